#pragma once

#include <string>

namespace vl {

/// The device services that belong to this game and not to the framework.
class TarvoIIPlatformHelper {
public:
    static constexpr const char* kNotificationClass = "com/tarvo2/tools/VLNotification";
    static constexpr const char* kDownloadClass = "com/tarvo2/tools/DownLoadResources";

    /// Whether the host was asked, whatever it answered.
    static bool setNotification(const std::string& first, const std::string& second, const std::string& third,
                                int fourth, int fifth);
    /// From now on the host looks at the resource downloader's state.
    static void startCheckDownLoadState();
    /// This platform has no push id.
    static bool getApnsID(std::string&) { return false; }
};

}  // namespace vl
