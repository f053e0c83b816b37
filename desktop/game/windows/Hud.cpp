#include "Classes/app/GameScene.h"
#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/menus/MainMenuUI.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

// Opened as the portrait's tap opens it: the HUD's parts that the menu's panels would lie across, as the joystick and
// the top icons, give way while it shows, and come back as it goes.
const NamedWindow kMainMenu("MainMenuUI", [] {
    velora::MainMenuUI* menu = velora::MainMenuUI::create();
    if (menu) {
        menu->setGamefunInterface(velora::GameScene::getInstance());
        velora::NotificationShowMainMenuUI::create(true)->post();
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
