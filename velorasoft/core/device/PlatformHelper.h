#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vl {

/// The device's services, each a call into the host. When the host lacks one, that is logged and the result is 0,
/// false or empty.
class PlatformHelper {
public:
    static constexpr const char* kHelperClass = "com/velora/lib/VLHelper";
    static constexpr const char* kAssetsClass = "com/velora/lib/VLAssetsHelp";
    static constexpr const char* kAlbumClass = "com/velora/lib/capture/VLAlbumManager";
    static constexpr const char* kVoiceClass = "com/velora/lib/voice/VLMediaVoice";
    static constexpr const char* kNotificationClass = "com/velora/lib/VLNotification";

    /// The connection type that callers look for.
    static constexpr int kWifi = 1;

    using EventListener = std::function<void(std::string name, std::string value)>;

    /// The same on every call on one device.
    static std::string getDeviceUUID();
    static std::string getDeviceModel();
    static bool isPad() { return false; }
    static bool isHDDevice() { return false; }

    /// In bytes.
    static int64_t getFreeMemory();
    static uint64_t getSelfMemory();
    /// The free space of the storage directory, in KB.
    static int getDirFreeMemory();
    /// What the host last said about it, without asking again.
    static int getRememberedDirFreeMemory();

    static void setScreenBrightness(int level);
    static int getCurrenBrigthness();
    /// This platform has neither an idle timer nor badges.
    static void setIdleTimerDisable(bool) {}
    static void setApplicationIconBadgeNum(int) {}

    static void openURL(const std::string& url, bool inApplication = false);
    static int getNetworkConnectedType();
    static void openWIFI();
    /// The public key is two decimal numbers. False when no cipher text came back.
    static bool RSAEnCrypto(const std::string& text, std::string& out, const std::string& exponent,
                            const std::string& modulus);

    /// The three numbers are the host's own; it reports no picture back.
    static void openLocalAlbums(int first, int second, int third);
    static void openCamera(int first, int second, int third);
    static void saveScreenShotToAlbums();

    /// The host reports recordings and finished playback through the voice service's own entries.
    static void startRecording(const std::string& file);
    /// 1 hands the recording over, 0 drops it.
    static void stopRecording(int keep);
    static void startPlayVoice(const std::string& file);
    static void stopPlayVoice();
    static int getVoicePercent();
    static void readUploadVoiceFile(const std::string& file);

    static void pushLocalNotification(int id, int time, const std::string& first, const std::string& second,
                                      const std::string& third);
    static void cancelLocalNotification(int id);
    static void removeAllLocalNotification();
    static void clearNotificationBar();

    static void setEventListener(EventListener listener);
    static void fireEvent(std::string name, std::string value);
};

/// The host's report on its storage, before start-up and on any thread. `mounted` selects the second directory.
void nativeCheckSDCard(bool mounted, const std::string& first, const std::string& second, int pid, int freeKB);

}  // namespace vl
