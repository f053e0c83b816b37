/*
 * Chooses among three recharge windows by the client's SDK kind and channel, and registers the
 * choice as the native screen 2000. SDK kind 0 is decided first, so the channel counts only for
 * clients with another SDK.
 */
#include "Classes/shop/recharge/RechargeNode.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/shop/recharge/RechargeAppStore.h"
#include "Classes/shop/recharge/RechargeSdk.h"

namespace velora {
namespace {

constexpr int kNoSdk = 0;
constexpr int kAppStoreSdk = 1;
constexpr uint16_t kAppStoreChannel = 1684;

const NativeScreen kRoute({2000}, [](const ScreenRequest&) { return RechargeNode::create(0); });

}  // namespace

RechargeOfficial* RechargeNode::create(int preUIID) {
    const int sdk = ThirdSdkMgr::instance()->whichSdk();
    if (sdk == kNoSdk) {
        return RechargeOfficial::create(preUIID);
    }
    // The casts give both branches one common type, which the conditional expression needs.
    RechargeOfficial* window = isStoreBuild() ? static_cast<RechargeOfficial*>(RechargeAppStore::create())
                                              : static_cast<RechargeOfficial*>(RechargeSdk::create());
    // Neither create call takes the asking screen, so it is set afterwards.
    if (window) {
        window->setPreUIID(preUIID);
    }
    return window;
}

bool RechargeNode::isStoreBuild() {
    return ThirdSdkMgr::instance()->whichSdk() == kAppStoreSdk ||
           PublicConst::getInstance()->getChannelId() == kAppStoreChannel;
}

}  // namespace velora
