#include "Classes/login/sdk/ChannelCallbacks.h"
#include "Classes/login/sdk/SdkHooks.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/login/sdk/TarvoIIPlatformHelper.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"

// The desktop has no vendor's SDK. Which channel the game believes in follows from its channel id, which a script may
// change with `ThirdSdkMgr:instance():initSdk(appId, channelId)`.
namespace desktop {
namespace {

using velora::ThirdSdkMgr;

constexpr const char* kWrapperPackages[] = {"com/tarvo3/sdk/", "com/velorasoft/sdk/", "com/velorasoft/tarvo3/sdk/",
                                            "com/tencent/tmgp/tarvo3/sdk/"};
constexpr const char* kChannelAccount = "desktop";

/// The arguments stay out of the log, since they hold tokens.
std::optional<java::Value> acceptCall(const java::Method& method, std::span<const java::Value>) {
    engine::log("The channel is asked for %s.%s", method.className.c_str(), method.name.c_str());
    return method.signature.ends_with('Z') ? java::Value(false) : java::Value();
}

/// The game's own account SDK: its login succeeds at once, and all that its user centre offers is to log out.
void describeAccountSdk(StandInClass& sdk) {
    sdk.method("loginVLSDK", [](bool) {
        StandIns::instance().post([] {
            ThirdSdkMgr::instance()->onReqLoginFromSdk(velora::channel_callbacks::kOwnAccountType, kChannelAccount, "",
                                                       "");
        });
    });
    sdk.method("enterUserSetting",
               [] { StandIns::instance().post([] { ThirdSdkMgr::instance()->onReqLogoutFromSdk(); }); });
}

const StandInClass kAccountSdk("com/tarvo3/sdk/vl/VLSDK", [](StandInClass& sdk) {
    describeAccountSdk(sdk);
    for (const char* package : kWrapperPackages) {
        StandIns::instance().setFallback(package, acceptCall);
    }
});

const StandInClass kOverseasAccountSdk(velora::Sdk_harlo::kAccountWrapper, describeAccountSdk);

const StandInClass kPush(velora::Sdk_VLPush::kWrapper, [](StandInClass& push) {
    push.method("startPushService", [](const std::string&, int, int) {});
});

const StandInClass kNotification(vl::TarvoIIPlatformHelper::kNotificationClass, [](StandInClass& notification) {
    notification.method("setNotification",
                        [](const std::string&, const std::string&, const std::string&, int, int) { return true; });
});

const StandInClass kDownloads(vl::TarvoIIPlatformHelper::kDownloadClass,
                              [](StandInClass& downloads) { downloads.method("startCheckDownLoadState", [] {}); });

}  // namespace
}  // namespace desktop
