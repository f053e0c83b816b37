/*
 * Passes two requests of the game to static methods of the host's Java classes and logs a request
 * that could not be made. Neither method keeps any state, and a failure never goes further than
 * the log and, for notifications, the returned bool.
 */
#include "Classes/login/sdk/TarvoIIPlatformHelper.h"

#include "platform/engine/base/Log.h"
#include "platform/java/Java.h"

namespace vl {

bool TarvoIIPlatformHelper::setNotification(const std::string& first, const std::string& second,
                                            const std::string& third, int fourth, int fifth) {
    // Only the presence of an answer counts: a host that answers false still gives true here, and
    // only a call that could not be made gives false.
    const bool asked =
        java::tryCall<bool>(kNotificationClass, "setNotification", first, second, third, fourth, fifth).has_value();
    if (!asked) {
        engine::log("error to get methodInfo : VLNotification.setNotification(string,string,string,int,int)");
    }
    return asked;
}

void TarvoIIPlatformHelper::startCheckDownLoadState() {
    if (!java::tryCall(kDownloadClass, "startCheckDownLoadState")) {
        engine::log("error to get methodInfo : VLHelper.startCheckDownLoadState()");
    }
}

}  // namespace vl
