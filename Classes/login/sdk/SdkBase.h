#pragma once

#include <cstdint>

namespace velora {

class PaySdkData;

/// How the player logs in, as a channel's `loginType` answers.
enum SdkLoginType { kOfficialLogin = 0, kChannelLogin = 2, kAppLogin = 3 };

/// What the game asks of the channel through which a build is published. Only payment has no harmless default.
class SdkBase {
public:
    virtual ~SdkBase() = default;

    virtual void init(int /*appId*/, int16_t /*channelId*/) {}
    /// The outcome comes back through the login bridge.
    virtual void login(bool /*flag*/) {}
    virtual void regist() {}
    virtual void logout() {}
    virtual void pay(const PaySdkData& order) = 0;
    /// True if the channel takes over the exit, so that the game must not end itself.
    virtual bool exit() { return false; }
    /// True if the channel makes the update check, and will report its end through the update bridge.
    virtual bool update() { return false; }

    /// An `SdkKind`.
    virtual int which() { return -1; }
    virtual int accountType() { return -1; }
    /// An `SdkLoginType`.
    virtual int loginType() { return -1; }
    virtual int payType() { return -1; }

    virtual bool hasUserCenter() { return false; }
    virtual void userCenter() {}
    virtual void share() {}
    /// The answer comes back as `ThirdSdkMgr::setIsUCVip`.
    virtual void isUCVip() {}
    virtual void enterUCUI() {}

    // Role events. The facts are in `ThirdSdkMgr::getSdkGameInfo`.
    virtual void onUpateDataToSdk() {}
    virtual void createRole() {}
    virtual void enterGame() {}
    virtual void levelUp() {}
};

}  // namespace velora
