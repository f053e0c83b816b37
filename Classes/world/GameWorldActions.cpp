#include "Classes/world/GameWorld.h"

namespace velora {

void GameWorld::itemAction(ui::UIComponent*, ui::ActionEvent*) {
    // TODO(world): the shortcut buttons and the scripts' pop-ups
}

void GameWorld::messageAction(ui::UIComponent*, ui::ActionEvent*) {
    // TODO(world): the answers of the world's own pop-ups
}

void GameWorld::textLink(const std::string&, Point, PopUpNodeWithLink*) {
    // TODO(world): the links of invitations
}

}  // namespace velora
