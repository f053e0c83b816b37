#include "Classes/shop/recharge/FirstRechargeUI.h"
#include "Classes/shop/vip/VipMainMenu.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kFirstRecharge("FirstRechargeUI", &velora::FirstRechargeUI::create);
/// The game opens it through the VIP script, which in the sample opens this.
const NamedWindow kVip("VipMainMenu", [] { return velora::VipMainMenu::create(velora::VipMainMenu::kMainTab); });

}  // namespace
}  // namespace desktop
