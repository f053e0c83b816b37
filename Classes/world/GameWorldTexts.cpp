#include <algorithm>
#include <functional>

#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/CharMapLabel.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {
namespace {

bool isText(const engine::Node& node) {
    // Numbers that float up out of a fight are gone within a second.
    if (dynamic_cast<const engine::CharMapLabel*>(&node)) {
        return false;
    }
    const engine::Rect ink = decorations::inkOnScreen(node);
    return ink.size.width > 0 && ink.size.height > 0;
}

/// Where the HUD's visible pictures lie on the screen: its frames, panels and icons.
void gatherPictures(const engine::Node& root, std::vector<engine::Rect>& pictures) {
    if (!root.isVisible()) {
        return;
    }
    if (const auto* component = dynamic_cast<const vl::UICompoment*>(&root); component && component->getLayerRect()) {
        if (const engine::Rect box = decorations::boxOnScreen(root); box.size.width > 0 && box.size.height > 0) {
            pictures.push_back(box);
        }
    }
    for (const engine::Node* child : root.getChildren()) {
        gatherPictures(*child, pictures);
    }
}

/// Where the visible texts under `root` lie on the screen, but for those under `skip`.
void gatherTexts(const engine::Node& root, const engine::Node* skip, std::vector<engine::Rect>& texts) {
    if (!root.isVisible() || &root == skip) {
        return;
    }
    if (isText(root)) {
        texts.push_back(decorations::inkOnScreen(root));
    }
    for (const engine::Node* child : root.getChildren()) {
        gatherTexts(*child, skip, texts);
    }
}

}  // namespace

void GameWorld::keepTextsClear() {
    if (!user) {
        return;
    }
    if (GameMap* map = getGameMap()) {
        map->keepPortalNamesOn(engine::Director::instance().getScreenRect());
    }
    // What was hidden here is shown again first, and hidden again below only if it still lies under the HUD's texts.
    for (const engine::Weak<engine::Node>& hidden : std::exchange(hiddenUnderTheHud_, {})) {
        if (engine::Node* text = hidden.get()) {
            const auto* player = dynamic_cast<const Player*>(text->getParent());
            const int tag = text->getTag();
            const bool headLine = tag == Unit::kNameTag || tag == Unit::kTitleTag || tag == Unit::kLegionTag;
            // A player's head lines are shown as the settings say; any other text is shown whenever it exists.
            text->setVisible(!player || !headLine || Player::isHeadLineWanted(tag));
        }
    }
    std::vector<engine::Rect> hudTexts;
    std::vector<engine::Rect> hudParts;
    if (const MainUI* hud = MainUI::current()) {
        gatherTexts(*hud, nullptr, hudTexts);
        gatherPictures(*hud, hudParts);
    }
    hudParts.insert(hudParts.end(), hudTexts.begin(), hudTexts.end());
    // The HUD lies in front of the world: a name that slides under one of its captions, frames or icons is hidden until
    // it is clear, and with it the texts that stand beside it over the same unit or portal, which say nothing alone.
    const std::function<void(engine::Node&)> clear = [&](engine::Node& node) {
        if (!node.isVisible() || &node == user.get()) {
            return;
        }
        const auto underTheHud = [&](const engine::Node* child) {
            return child->isVisible() && isText(*child) && std::ranges::any_of(hudParts, [&](const engine::Rect& part) {
                       return decorations::textsMeet(decorations::inkOnScreen(*child), part);
                   });
        };
        if (std::ranges::any_of(node.getChildren(), underTheHud)) {
            for (engine::Node* child : node.getChildren()) {
                if (child->isVisible() && isText(*child)) {
                    child->setVisible(false);
                    hiddenUnderTheHud_.emplace_back(child);
                }
            }
        }
        for (engine::Node* child : node.getChildren()) {
            clear(*child);
        }
    };
    clear(*this);
    std::vector<engine::Rect> others;
    gatherTexts(*this, user.get(), others);
    others.insert(others.end(), hudTexts.begin(), hudTexts.end());
    user->keepHeadTextsClearOf(others);
}

}  // namespace velora
