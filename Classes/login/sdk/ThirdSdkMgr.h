#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Classes/login/sdk/SdkBase.h"
#include "Classes/login/sdk/SdkBridges.h"
#include "Classes/login/sdk/SdkGameInfo.h"
#include "Classes/login/sdk/SdkKind.h"
#include "platform/engine/base/Watchable.h"

namespace velora {

class Sdk_harlo;

/// The one place where the game meets the SDK of its channel. Without a channel object a request does nothing and a
/// question gets 0 or false; a callback without its bridge is dropped. GL thread only.
class ThirdSdkMgr : public engine::Watchable {
public:
    static ThirdSdkMgr* instance();
    ~ThirdSdkMgr() override;

    void initSdk(int appId, uint16_t channelId);
    int initSdkEnv(int appId, uint16_t channelId);
    /// Destroys the shared manager too. The next one has no channel object, which means the game's own login.
    void clean();
    int getAppId() const { return appId_; }
    uint16_t getChannelId() const { return channelId_; }

    void loginSdk(Sdk2GameBridge_Login* bridge, bool flag);
    void registerSdk(Sdk2GameBridge_Login* bridge);
    void logoutSdk() { forward(&SdkBase::logout); }
    void paySdk(const PaySdkData& order);
    void shareSdk() { forward(&SdkBase::share); }
    void enterUserCenter();
    void enterUCUI() { forward(&SdkBase::enterUCUI); }
    /// True if the channel takes over.
    bool exitSdk() { return forward(&SdkBase::exit); }
    bool updateSdk() { return forward(&SdkBase::update); }

    // Role events: set the role facts first.
    void createRole() { forward(&SdkBase::createRole); }
    void enterGame() { forward(&SdkBase::enterGame); }
    void roleLevelUp() { forward(&SdkBase::levelUp); }
    void onUpateDataToSdk() { forward(&SdkBase::onUpateDataToSdk); }
    SdkGameInfo getSdkGameInfo() const { return gameInfo_; }
    void setSdkGameInfo(SdkGameInfo info) { gameInfo_ = std::move(info); }

    /// An `SdkKind`.
    int whichSdk() { return forward(&SdkBase::which); }
    int accountTypeSdk() { return forward(&SdkBase::accountType); }
    /// An `SdkLoginType`.
    int loginTypeSdk() { return forward(&SdkBase::loginType); }
    int payTypeSdk() { return forward(&SdkBase::payType); }
    bool hasUserCenter() { return forward(&SdkBase::hasUserCenter); }

    void onReqLoginFromSdk(char accountType, std::string account, std::string addInfo, std::string sdkVersion);
    void onReqLogoutFromSdk();
    void onReqExitFromSdk();
    void onReqUpdateFromSdk();
    void onReqGotoUIShop();

    void setLoginBridge(Sdk2GameBridge_Login* bridge) { loginBridge_ = bridge; }
    void setLogoutBridge(Sdk2GameBridge_Logout* bridge) { logoutBridge_ = bridge; }
    void setExitBridge(Sdk2GameBridge_Exit* bridge) { exitBridge_ = bridge; }
    void setUpdateBridge(Sdk2GameBridge_Update* bridge) { updateBridge_ = bridge; }
    void setGameLogicBridge(Sdk2GameBridge_Logic* bridge) { logicBridge_ = bridge; }

    bool getIsUCVip() const { return ucVip_; }
    void setIsUCVip(bool vip) { ucVip_ = vip; }
    /// Whether this is the overseas publisher's edition.
    bool getIsHarloSDK() const { return harlo_; }
    void setIsHarloSDK(bool harlo) { harlo_ = harlo; }
    /// Null in any other edition. The class is in SpecialChannels.h.
    Sdk_harlo* getHarloSDK() const;
    SdkBase* getSdk() const { return sdk_.get(); }

    /// Starts the game's own push service, if the host has it.
    void startVLPushService(const std::string& account);
    /// Whether the host has the Java class of that dotted name.
    bool checkClass(const std::string& className);

private:
    template <class Result>
    Result forward(Result (SdkBase::*operation)()) {
        return sdk_ ? (*sdk_.*operation)() : Result();
    }

    SdkGameInfo gameInfo_;
    std::unique_ptr<SdkBase> sdk_;
    Sdk2GameBridge_Login* loginBridge_ = nullptr;
    Sdk2GameBridge_Logout* logoutBridge_ = nullptr;
    Sdk2GameBridge_Exit* exitBridge_ = nullptr;
    Sdk2GameBridge_Update* updateBridge_ = nullptr;
    Sdk2GameBridge_Logic* logicBridge_ = nullptr;
    int appId_ = 0;
    uint16_t channelId_ = 0;
    bool ucVip_ = false;
    bool harlo_ = false;

    static inline ThirdSdkMgr* sm_pInstance = nullptr;
};

}  // namespace velora
