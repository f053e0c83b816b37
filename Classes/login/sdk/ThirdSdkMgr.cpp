/*
 * Holds the channel object that the factory makes and passes traffic both ways: the game's
 * requests go down to it, and its callbacks go up through bridges that the game registers. The
 * manager comes into being on first use, and `initSdk` or `initSdkEnv` must run before requests
 * have any effect. Bridges are plain pointers that are not owned here, so a bridge's owner must
 * replace it or set it to null before it goes away.
 */
#include "Classes/login/sdk/ThirdSdkMgr.h"

#include "Classes/login/sdk/SdkFactory.h"
#include "Classes/login/sdk/SdkHooks.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "platform/engine/base/Log.h"
#include "platform/java/Java.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {

ThirdSdkMgr* ThirdSdkMgr::instance() {
    if (!sm_pInstance) {
        sm_pInstance = new ThirdSdkMgr;
    }
    return sm_pInstance;
}

ThirdSdkMgr::~ThirdSdkMgr() {
    // Clearing the pointer lets the next `instance()` build a fresh manager instead of returning a
    // deleted one.
    if (sm_pInstance == this) {
        sm_pInstance = nullptr;
    }
}

// Makes the channel object and then starts it, while `initSdkEnv` alone stops after making it.
void ThirdSdkMgr::initSdk(int appId, uint16_t channelId) {
    initSdkEnv(appId, channelId);
    sdk_->init(appId, static_cast<int16_t>(channelId));
}

int ThirdSdkMgr::initSdkEnv(int appId, uint16_t channelId) {
    harlo_ = false;  // the factory sets it again for that edition
    sdk_ = SdkFactory::create(appId, static_cast<int16_t>(channelId));
    appId_ = appId;
    channelId_ = channelId;
    return 1;
}

void ThirdSdkMgr::clean() {
    // The channel object goes first, while `instance()` still finds this manager. Left to the
    // destructor, it would go after the shared pointer was cleared, and a call to `instance()`
    // from its own destructor would make a second manager.
    sdk_.reset();
    // This object is normally the one deleted, so no member may be touched after this line.
    delete sm_pInstance;
}

void ThirdSdkMgr::loginSdk(Sdk2GameBridge_Login* bridge, bool flag) {
    if (sdk_) {
        // The bridge is stored before the call, so that an answer arriving during `login` already
        // finds it. It replaces the one from `setLoginBridge`.
        loginBridge_ = bridge;
        sdk_->login(flag);
    }
}

void ThirdSdkMgr::registerSdk(Sdk2GameBridge_Login* bridge) {
    if (sdk_) {
        loginBridge_ = bridge;
        sdk_->regist();
    }
}

void ThirdSdkMgr::paySdk(const PaySdkData& order) {
    if (sdk_) {
        sdk_->pay(order);
    }
}

void ThirdSdkMgr::enterUserCenter() {
    // Also false without a channel object, so the pointer needs no check of its own.
    if (hasUserCenter()) {
        sdk_->userCenter();
    }
}

void ThirdSdkMgr::onReqLoginFromSdk(char accountType, std::string account, std::string addInfo,
                                    std::string sdkVersion) {
    if (loginBridge_) {
        loginBridge_->onReqLogin(accountType, std::move(account), std::move(addInfo), std::move(sdkVersion));
    }
}

void ThirdSdkMgr::onReqLogoutFromSdk() {
    if (logoutBridge_) {
        logoutBridge_->onReqLogout();
    }
}

void ThirdSdkMgr::onReqExitFromSdk() {
    if (exitBridge_) {
        exitBridge_->onReqExit();
    }
}

void ThirdSdkMgr::onReqUpdateFromSdk() {
    if (updateBridge_) {
        updateBridge_->onReqUpdateFinish();
    }
}

void ThirdSdkMgr::onReqGotoUIShop() {
    if (logicBridge_) {
        logicBridge_->onReqGotoUIShop();
    }
}

Sdk_harlo* ThirdSdkMgr::getHarloSDK() const {
    return dynamic_cast<Sdk_harlo*>(sdk_.get());
}

void ThirdSdkMgr::startVLPushService(const std::string& account) {
    if (checkClass("com.tarvo2.tools.VLPush")) {
        Sdk_VLPush::startPushService(account, appId_, channelId_);
    }
}

bool ThirdSdkMgr::checkClass(const std::string& className) {
    const auto exists = java::tryCall<bool>(vl::PlatformHelper::kHelperClass, "checkClass", className);
    if (!exists) {
        engine::log("error to get methodInfo : VLHelper.checkClass()");
    }
    // A host that could not be asked counts as one without the class, so the push service is then
    // not started.
    return exists.value_or(false);
}

}  // namespace velora
