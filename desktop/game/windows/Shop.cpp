#include "Classes/shop/recharge/FirstRechargeUI.h"
#include "Classes/shop/recharge/RechargeCardInput.h"
#include "Classes/shop/vip/VipMainMenu.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kFirstRecharge("FirstRechargeUI", &velora::FirstRechargeUI::create);
/// The game opens it through the VIP script, which in the sample opens this.
const NamedWindow kVip("VipMainMenu", [] { return velora::VipMainMenu::create(velora::VipMainMenu::kMainTab); });
/// No screen of the game lists prepaid cards, so this one is made up; its key is the sample server's.
const NamedWindow kPrepaidCard("RechargeCardInput", [] {
    return velora::RechargeCardInput::create(1, 50, "prepaid card of 50", "sample-key", {480, 320});
});

}  // namespace
}  // namespace desktop
