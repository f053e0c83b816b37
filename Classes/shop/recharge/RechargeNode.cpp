#include "Classes/shop/recharge/RechargeNode.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "platform/engine/base/Log.h"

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
    // TODO(shop): RechargeAppStore::create() in a store build, else RechargeSdk::create(); then setPreUIID(preUIID)
    engine::log("There is no recharge window for the channel SDK %d", sdk);
    return nullptr;
}

bool RechargeNode::isStoreBuild() {
    return ThirdSdkMgr::instance()->whichSdk() == kAppStoreSdk ||
           PublicConst::getInstance()->getChannelId() == kAppStoreChannel;
}

}  // namespace velora
