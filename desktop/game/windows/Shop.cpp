#include "Classes/shop/recharge/FirstRechargeUI.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kFirstRecharge("FirstRechargeUI", &velora::FirstRechargeUI::create);

}  // namespace
}  // namespace desktop
