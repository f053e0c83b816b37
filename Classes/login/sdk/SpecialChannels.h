#pragma once

#include "Classes/login/sdk/ChannelSdk.h"
#include "Classes/login/sdk/SdkKind.h"

// The channels that do more than their row of the table says.
namespace velora {

/// Makes the update check itself, and has a few screens of its own.
class Sdk_91 : public ChannelSdk {
public:
    Sdk_91() : ChannelSdk(SdkKind::k91) {}

    bool update() override { return true; }
    void enterPlatform() { perform({"enterPlatform"}); }
    void enterAppBBS() { perform({"enterAppBBS"}); }
    void enterUserFeedback() { perform({"enterUserFeedback"}); }
};

/// Wants the role's data, and has a VIP standing of its own.
class Sdk_uc : public ChannelSdk {
public:
    Sdk_uc() : ChannelSdk(SdkKind::kUc) {}

    void onUpateDataToSdk() override;
    void isUCVip() override { perform({"isUCVip"}); }
    void enterUCUI() override { perform({"enterUI"}); }
};

/// Wants to know on which server a role is created or played.
class Sdk_pps : public ChannelSdk {
public:
    Sdk_pps() : ChannelSdk(SdkKind::kPps) {}

    void createRole() override { java::call(wrapper(), "createRole", ppsServerText()); }
    void enterGame() override { java::call(wrapper(), "enterGame", ppsServerText()); }
};

/// Wants the role's name and level with three events.
class Sdk_youyou : public ChannelSdk {
public:
    enum Event { kEnteredGame = 1, kLoggedOut = 2, kLevelledUp = 3 };

    Sdk_youyou() : ChannelSdk(SdkKind::kYouyou) {}

    void enterGame() override { lvup(kEnteredGame); }
    void logout() override { lvup(kLoggedOut); }
    void levelUp() override { lvup(kLevelledUp); }
    void lvup(int event);
};

/// The overseas publisher's edition: `login` is with Facebook, `VLLogin` with an account of the game's own.
class Sdk_harlo : public ChannelSdk {
public:
    static constexpr const char* kStoreWrapper = "com/velorasoft/tarvo3/sdk/harlo/GooglePlaySDK";
    static constexpr const char* kAccountWrapper = "com/velorasoft/tarvo3/sdk/harlo/VLSDK";
    /// The channel id says which of the two logins the player chose.
    static constexpr uint16_t kOwnAccountChannelId = 5100;
    static constexpr uint16_t kFacebookChannelId = 5103;

    enum StatisticsEvent { kRoleCreated = 35936, kReachedLevelTen = 35952 };

    Sdk_harlo() : ChannelSdk(SdkKind::kHarlo) {}

    void VLLogin(bool flag) { callWrapper(kAccountWrapper, "loginVLSDK", {flag}); }
    bool isFacebookLogin();
    void logoutFB();
    void share() override;
    void partyTrackStatistics(int event) { callWrapper(kStoreWrapper, "partyTrackStatistics", {event}); }
};

/// The App Store's login, purchases and advertising, none of which this platform has. The factory never makes one.
class Sdk_AppStore : public ChannelSdk {
public:
    Sdk_AppStore() : ChannelSdk(SdkKind::kAppStore) {}

    int accountType() override { return 0; }
    int loginType() override { return kAppLogin; }

    void purchaseReq(const char* /*product*/, void (* /*onReceipt*/)(const char*), void (* /*onFailure*/)()) {}
    static void initTransaction() {}
    static void finishTransactionQueue(const char* /*transaction*/) {}
    static void setTransactionCallBack(void (* /*onReceipt*/)(const char*)) {}
    static void releaseObj() {}

    static void initSDK() {}
    static void initIadSdk() {}
    static void initInMobi() {}
    static void showGad() {}
    static void hideGad() {}
    static void showIad() {}
    static void hideIad() {}
    static void graded(int /*stars*/) {}
};

}  // namespace velora
