#include <algorithm>
#include <span>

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

/// Hides the texts over each unit or portal under `node` of which one lies under a part of the HUD, and keeps them in
/// `hidden`: a name that slides under one of the HUD's captions, frames or icons is hidden until it is clear, and with
/// it the texts that stand beside it over the same unit or portal, which say nothing alone.
void hideTextsUnder(engine::Node& node, const engine::Node* hero, std::span<const engine::Rect> hudParts,
                    std::vector<engine::Weak<engine::Node>>& hidden) {
    if (!node.isVisible() || &node == hero) {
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
                hidden.emplace_back(child);
            }
        }
    }
    for (engine::Node* child : node.getChildren()) {
        hideTextsUnder(*child, hero, hudParts, hidden);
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
    // This runs in every frame: the lists are those of the frame before, emptied, so that a frame whose texts are
    // where they were allocates nothing.
    TextsClearRoom& room = textsClearRoom_;
    // What was hidden here is shown again first, and hidden again below only if it still lies under the HUD's texts.
    room.wasHidden.swap(hiddenUnderTheHud_);
    hiddenUnderTheHud_.clear();
    for (const engine::Weak<engine::Node>& hidden : room.wasHidden) {
        if (engine::Node* text = hidden.get()) {
            const auto* player = dynamic_cast<const Player*>(text->getParent());
            const int tag = text->getTag();
            const bool headLine = tag == Unit::kNameTag || tag == Unit::kTitleTag || tag == Unit::kLegionTag;
            // A player's head lines are shown as the settings say; any other text is shown whenever it exists.
            text->setVisible(!player || !headLine || Player::isHeadLineWanted(tag));
        }
    }
    room.wasHidden.clear();
    room.hudTexts.clear();
    room.hudParts.clear();
    if (const MainUI* hud = MainUI::current()) {
        gatherTexts(*hud, nullptr, room.hudTexts);
        gatherPictures(*hud, room.hudParts);
    }
    room.hudParts.insert(room.hudParts.end(), room.hudTexts.begin(), room.hudTexts.end());
    // The HUD lies in front of the world.
    hideTextsUnder(*this, user.get(), room.hudParts, hiddenUnderTheHud_);
    room.others.clear();
    gatherTexts(*this, user.get(), room.others);
    room.others.insert(room.others.end(), room.hudTexts.begin(), room.hudTexts.end());
    user->keepHeadTextsClearOf(room.others);
}

}  // namespace velora
