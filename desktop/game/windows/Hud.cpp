#include "Classes/app/GameScene.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/menus/MainMenuUI.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kMainMenu("MainMenuUI", [] {
    velora::MainMenuUI* menu = velora::MainMenuUI::create();
    if (menu) {
        menu->setGamefunInterface(velora::GameScene::getInstance());
    }
    return menu;
});

const NamedWindow kWarningIcons("RepairWarning", []() -> engine::Node* {
    if (velora::MainUI* hud = velora::MainUI::current()) {
        hud->addEquipRepairFrame();
    }
    return nullptr;
});

}  // namespace
}  // namespace desktop
