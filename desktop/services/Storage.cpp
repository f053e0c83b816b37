/*
 * Reports the free space of the engine's writable directory, both when the library asks through
 * the assets class and once through reportSdCard, which names that directory for both of its
 * folder arguments.
 */
#include "desktop/services/Storage.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "desktop/host/StandIns.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace desktop {
namespace {

int freeKilobytes() {
    std::error_code error;
    const uintmax_t bytes = std::filesystem::space(engine::files::getWritableDirectory(), error).available;
    // On an error the space is reported as the largest value, so error is tested first. The cap
    // keeps the cast in range: 4 TiB are 4294967296 KB and become INT_MAX.
    return error ? 0 : static_cast<int>(std::min<uintmax_t>(bytes / 1024, INT_MAX));
}

const StandInClass kAssets(vl::PlatformHelper::kAssetsClass,
                           [](StandInClass& assets) { assets.method("getCurrentDirFreeMemKB", freeKilobytes); });

}  // namespace

void reportSdCard() {
    const std::string folder = engine::files::getWritableDirectory();
    vl::nativeCheckSDCard(true, folder, folder, getpid(), freeKilobytes());
}

}  // namespace desktop
