#include "Classes/gameui/menus/GameMenu.h"

#include <algorithm>
#include <vector>

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/world/GameWorld.h"
#include "velorasoft/uiedit/UEButton.h"

namespace velora {
namespace {

engine::Weak<GameMenu> current;

}  // namespace

GameMenu* GameMenu::createGameMenu() {
    return current = engine::create<GameMenu>();
}

GameMenu* GameMenu::getGameMenu() {
    return current;
}

GameMenu::GameMenu() {
    scheduleUpdate();
}

bool GameMenu::isShown() const {
    return std::ranges::any_of(getChildren(), [](const auto& window) { return window->isVisible(); });
}

void GameMenu::onEnter() {
    ui::UEEditDecode::getInstance()->addGlobalListener(this);
    engine::keypad::addDelegate(this);
    MenuController::onEnter();
}

void GameMenu::onExit() {
    ui::UEEditDecode::getInstance()->removeGlobalListener(this);
    engine::keypad::removeDelegate(this);
    MenuController::onExit();
}

void GameMenu::keyBackClicked() {
    // As on any phone: the back key leaves what is in front, and the game only when nothing is open.
    if (TopLayer::getInstance()->answerBack() || closeFrontWindow()) {
        return;
    }
    TopLayer::getInstance()->addExitGamePopup();
}

bool GameMenu::closeFrontWindow() {
    std::vector<engine::Node*> windows(getChildren().begin(), getChildren().end());
    std::ranges::stable_sort(windows, {}, &engine::Node::getZOrder);
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        auto* form = dynamic_cast<ui::VLFormBase*>(*window);
        auto* game = dynamic_cast<MenuController*>(form);
        // One on its way out has been closed already: a second press is for the window behind it.
        if (!form || !form->isVisible() || (game && game->isLeaving())) {
            continue;
        }
        // The spinner's cover takes the touches on the windows beneath it, and so the key, which would otherwise touch
        // again what the player has touched: a leave sent twice.
        if (const TopMessage* overlay = TopMessage::existing(); overlay && overlay->getIsNetWaitting()) {
            return true;
        }
        if (game) {
            game->closeAsThePlayerDoes();
        } else {
            form->setClosed();
        }
        return true;
    }
    return false;
}

void GameMenu::onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    if (component->getName() == "close") {
        playSound(Sound::Close);
    } else if (dynamic_cast<vl_uiedit::UEButton*>(component) || dynamic_cast<vl_uiedit::UEToggleButton*>(component)) {
        playSound(Sound::Button);
    }
}

void GameMenu::onDestorySurface(ui::UESurfaceNode* surface) {
    if (GameWorld* world = GameWorld::current(); world && surface->getIsBackBlack()) {
        world->setVisible(true);
    }
}

}  // namespace velora
