#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "desktop/host/StandIns.h"
#include "desktop/host/Window.h"
#include "desktop/services/Rsa.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/crypto/MD5.h"
#include "velorasoft/core/device/AndroidMemInfo.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/text/StringUtil.h"

namespace desktop {
namespace {

/// The phone that the desktop stands in for, as far as memory goes: one of 1 GB, the kind that the game was made for,
/// with 700 MB left to the game besides what the system keeps. With the machine's own figures the game would believe
/// that it never runs short, and its memory rules would never act. Every program that has this host (the game, its
/// tests and its benchmarks) reports these figures from its start.
constexpr vl::DeviceMemory kPhone{
    .total = int64_t{1} << 30, .freeBesideThisProcess = int64_t{700} << 20, .thisProcess = 0};

/// What the game holds standing in town; only the sanitized and emulated builds name it.
[[maybe_unused]] constexpr int64_t kHeldInTown = int64_t{200} << 20;

constexpr int kFullBrightness = 255;
/// Only remembered: the monitor is the user's.
std::atomic<int> brightness = kFullBrightness;

/// Made up from the machine's identity, so that it is stable and gives no real address away.
std::string macAddress() {
    std::string identity;
    std::ifstream("/etc/machine-id") >> identity;
    char hostName[256]{};
    gethostname(hostName, sizeof(hostName) - 1);
    const std::string digest = vl::getMd5WithString("velora" + (identity.empty() ? hostName : identity));
    std::string address = "02";  // locally administered
    for (int byte = 0; byte < 5; ++byte) {
        address += ":" + digest.substr(2 * byte, 2);
    }
    return address;
}

/// The phone, holding what this program holds, or under a sanitizer or an emulator what the game holds standing in
/// town.
vl::DeviceMemory phone() {
    vl::DeviceMemory phone = kPhone;
    // A sanitized program holds several times what the game would, and one that runs through an emulator holds the
    // emulator's translated code too: on its own figure every test would stand at the lowest tier of memory, and the
    // journeys that the checks play and the benchmarks' single runs would meet the low-memory question. That is every
    // program built so, which is why it is said here and not in the tests' rig; nor should a run depend on what its
    // process happens to hold.
#if defined(VELORA_EMULATED)
    phone.thisProcess = kHeldInTown;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    phone.thisProcess = kHeldInTown;
#endif
#endif
    return phone;
}

// The library reads the device's figures itself: from the start, they are the phone's. The Java services answer
// from the same reader, so that what a run sets there is what every caller sees.
[[maybe_unused]] const bool phoneReported = [] {
    vl::AndroidMemInfo::getAndroidMemInfo()->setDevice(phone());
    return true;
}();

int64_t heldMemory() {
    return vl::AndroidMemInfo::getAndroidMemInfo()->getCurrentMem();
}

int64_t availableMemory() {
    vl::AndroidMemInfo& memory = *vl::AndroidMemInfo::getAndroidMemInfo();
    memory.GetAvailPhys();
    return memory.availPhys();
}

bool hasDisplay() {
    const Window* window = Window::current();
    return window && window->isSeen();
}

void openUrl(const std::string& url) {
    const std::string page = url.substr(0, url.find_first_of("?#"));  // the rest may hold credentials
    const std::string lower = vl::stringToLowerCase(page);
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) {
        engine::log("Not a web address: %s", page.c_str());
    } else if (hasDisplay() && SDL_OpenURL(url.c_str()) == 0) {
        engine::log("Opened %s", page.c_str());
    } else {
        engine::log("No browser to open %s", page.c_str());
    }
}

bool classExists(std::string dottedName) {
    std::ranges::replace(dottedName, '.', '/');
    return StandIns::instance().hasClass(dottedName);
}

const StandInClass kHelper(vl::PlatformHelper::kHelperClass, [](StandInClass& helper) {
    helper.method("getLocalMacAddress", macAddress);
    helper.method("getSystemAvaialbeMemorySize", availableMemory);
    helper.method("getProcessMemoryUsed", heldMemory);
    helper.method("setScreenBrightness", [](int level) { brightness = level; });
    helper.method("getScreenBrightness", [] { return brightness.load(); });
    helper.method("getNetworkConnectedType", [] { return vl::PlatformHelper::kWifi; });
    helper.method("openWIFI", [] { engine::log("The game asks for the network settings"); });
    helper.method("checkClass", classExists);
    helper.method("openURL", openUrl);
    helper.method("RSAEnCrypto", rsaEncrypt);
});

}  // namespace
}  // namespace desktop
