#include <algorithm>
#include <cmath>
#include <ranges>
#include <span>

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextParse.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/MapPortalData.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/text/Label.h"

namespace velora {
namespace {

constexpr int kCapitalMapId = 1;
/// On maps of this type a portal does not say what lies beyond it.
constexpr uint8_t kMapTypeWithoutStatus = 1;
constexpr int kTextTable = 40;

struct Status {
    int text;
    uint32_t colour;
};
constexpr Status kCapital{100, 0xFFF100};
constexpr Status kSafe{101, 0xFFFFFF};
/// In the readable red, as the map's banner and the overlay's warnings tell the same danger, not pure red, which sank
/// into the label's dark outline.
constexpr Status kDangerous{102, UtilExt::kTextRed};

const engine::Rect kBounds(-340, -283, 680, 566);
constexpr float kFrameSeconds = 0.05f;
constexpr float kMemoryLevel = 100;
constexpr float kLabelY = -141;
constexpr float kFontSize = 18;
constexpr int kBorder = 8;
/// A unit that stands in the portal is drawn over it.
constexpr float kDepthOffset = -30;

SpriteExt1* createSwirl() {
    SpriteExt1* swirl = SpriteExt1::spriteWithNULL();
    swirl->setBlend(vl::BLEND_ALPHA);
    swirl->loadAnimation("uieffect/telepot/output/effect.xml", "telepot", false, true, kMemoryLevel);
    swirl->setAction(0, true);
    swirl->schedule(&SpriteExt1::updateFrame, kFrameSeconds);
    return swirl;
}

/// Gives the height that the label takes.
float addLabel(engine::Node* portal, const std::string& text, uint32_t colour, float y) {
    if (text.empty()) {
        return 0;
    }
    const float size = kFontSize / GameWorld::gameMapScale();
    auto* label = engine::Label::labelWithStringCBG(text, "fonts/123.ttf", size, kBorder, colour, 0);
    label->setScaleY(-1);
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(0, y);
    portal->addChild(label);
    return std::trunc(label->getContentSize().height);
}

}  // namespace

void GameMap::parsePortal() {
    for (const auto& portal : MainController::userData->getMapPortal()) {
        showProtal(portal);
    }
}

void GameMap::showProtal(const MapPortalData* portal) {
    if (!portal || !portal->getNeedVisible() || portal->getPortalCoord().empty()) {
        return;
    }
    const engine::Point point = portal->getPortalCoord().front();
    if (MainController::userData->getMapType() == kMapTypeWithoutStatus) {
        addPortalEffect(point, portal->getMapName(), "", kSafe.colour);
        return;
    }
    const Status& status = portal->getMapId() == kCapitalMapId ? kCapital : portal->getMapCanPK() ? kDangerous : kSafe;
    addPortalEffect(point, portal->getMapName(), TextParse::getString(kTextTable, status.text), status.colour);
}

void GameMap::showPortalByIdName(const std::string& idName) {
    if (idName.empty()) {
        return;
    }
    const auto& portals = MainController::userData->getMapPortal();
    const auto found =
        std::ranges::find_if(portals, [&](const auto& portal) { return portal && portal->getIdName() == idName; });
    if (found != portals.end() && !(*found)->getNeedVisible()) {
        (*found)->setNeedVisible(true);
        showProtal(*found);
    }
}

void GameMap::addPortalEffect(engine::Point point, const std::string& name, const std::string& text, uint32_t colour) {
    addPortalEffect2(point, name, text, colour, false, true);
}

void GameMap::addPortalEffect2(engine::Point point, const std::string& name, const std::string& text, uint32_t colour,
                               bool popIn, bool visible) {
    vl::VLNode* portal = vl::VLNode::create();
    portal->setAnchorPoint({0.5f, 0.5f});
    portal->setPosition(point);
    portal->setRect(kBounds);
    portal->addChild(createSwirl());
    const float statusHeight = addLabel(portal, text, colour, kLabelY);
    addLabel(portal, name, colour, kLabelY - statusHeight);
    if (popIn) {
        portal->setScale(0);
        portal->runAction(engine::act::scaleTo(1, 1));
    }
    addSprite(portal, static_cast<int>(point.y + kDepthOffset), 0);
    portal->setVisible(visible);
    portals_.emplace_back(portal);
}

void GameMap::keepPortalNamesOn(const engine::Rect& screen, const engine::Rect& keepClear,
                                std::span<const engine::Rect> hud) {
    std::erase_if(portals_, [](const engine::Weak<engine::Node>& portal) { return !portal.get(); });
    // This runs in every frame, so the names are found among the portal's children each time rather than gathered.
    const auto isName = [](const engine::Node* child) { return dynamic_cast<const engine::Label*>(child) != nullptr; };
    for (const engine::Weak<engine::Node>& held : portals_) {
        engine::Node* portal = held.get();
        // The lines are moved together, so that they stay centred on each other and the status under the name.
        float left = screen.getMaxX();
        float right = screen.getMinX();
        float bottom = screen.getMaxY();
        float top = screen.getMinY();
        float y = kLabelY;
        int lines = 0;
        for (engine::Node* name : portal->getChildren() | std::views::filter(isName)) {
            name->setPosition(0, y);
            y -= std::trunc(name->getContentSize().height);
            ++lines;
            const engine::Rect box = decorations::boxOnScreen(*name);
            left = std::min(left, box.getMinX());
            right = std::max(right, box.getMaxX());
            bottom = std::min(bottom, box.getMinY());
            top = std::max(top, box.getMaxY());
        }
        if (lines == 0 || !portal->isVisible()) {
            continue;
        }
        const float width = right - left;
        if (width <= 0 || width > screen.size.width) {
            continue;
        }
        float shift = 0;
        if (left < screen.getMinX()) {
            shift = screen.getMinX() - left;
        } else if (right > screen.getMaxX()) {
            shift = screen.getMaxX() - right;
        }
        // No further than keeps the name over its portal: one that has left the screen says nothing of where it is.
        shift = std::clamp(shift, -width / 2, width / 2);
        const engine::Point origin = portal->convertToWorldSpace({0, 0});
        // Moved down just clear of the HUD's buttons and frames that they would lie under, as those at the top of a
        // wide screen, while that keeps them over the portal: a portal whose picture shows says where it leads, rather
        // than wait, nameless, for the hero to walk nearer. Where that is not far enough, the world hides them under
        // the HUD until they are clear.
        float rise = 0;
        for (size_t tries = 0; tries < hud.size(); ++tries) {
            const engine::Rect names{left + shift, bottom + rise, width, top - bottom};
            float under = names.getMaxY();
            for (const engine::Rect& part : hud) {
                if (decorations::textsMeet(names, part)) {
                    under = std::min(under, part.getMinY());
                }
            }
            const float drop = names.getMaxY() - under;
            if (drop <= 0 || names.getMinY() - drop < origin.y) {
                break;
            }
            rise -= drop;
        }
        // Moved just clear of the hero, however he stands at it: under his feet while that keeps them over the portal,
        // as where he comes out in front of it, or else over his head, a line's height above his own lines, so that
        // they do not read as one more of them.
        if (decorations::textsMeet({left + shift, bottom + rise, width, top - bottom}, keepClear)) {
            const float base = bottom + rise;
            const float drop = top + rise - keepClear.getMinY();
            const float over = keepClear.getMaxY() + (top - bottom) / static_cast<float>(lines) - base;
            rise += base - drop >= origin.y && drop < over ? -drop : over;
        }
        const float pointsPerUnitX = portal->convertToWorldSpace({1, 0}).x - origin.x;
        const float pointsPerUnitY = portal->convertToWorldSpace({0, 1}).y - origin.y;
        if ((shift == 0 && rise == 0) || pointsPerUnitX == 0 || pointsPerUnitY == 0) {
            continue;
        }
        for (engine::Node* name : portal->getChildren() | std::views::filter(isName)) {
            name->setPosition(name->getPositionX() + shift / pointsPerUnitX,
                              name->getPositionY() + rise / pointsPerUnitY);
        }
    }
}

bool GameMap::isPortalName(const engine::Node& text) const {
    return dynamic_cast<const engine::Label*>(&text) && std::ranges::any_of(portals_, [&](const auto& portal) {
               return portal.get() && portal.get() == text.getParent();
           });
}

}  // namespace velora
