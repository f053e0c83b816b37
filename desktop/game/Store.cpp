#include "Classes/shop/recharge/InAppPurchase.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"

namespace desktop {
namespace {

using velora::CInAppPurchase;

/// The desktop has no application store, so each purchase is cancelled: the game hears so once, before a later frame,
/// as a store answers on the GL thread.
void cancelPurchase(const std::string& productId) {
    engine::log("There is no application store to sell %s: the purchase is cancelled", productId.c_str());
    StandIns::instance().post([] {
        if (velora::InAppPurchaseListener* listener = CInAppPurchase::getInstance()->getPurchaseCallBack()) {
            listener->purchaseListener("", "");
        }
    });
}

[[maybe_unused]] const bool kStore = (CInAppPurchase::getInstance()->setStore(cancelPurchase), true);

}  // namespace
}  // namespace desktop
