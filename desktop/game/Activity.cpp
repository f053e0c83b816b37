#include "desktop/game/Activity.h"

#include <unistd.h>

#include <algorithm>
#include <limits>

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Transition.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace desktop {

void announceStorage(const std::filesystem::path& package, const std::filesystem::path& data) {
    const std::string folder = data / "";
    engine::files::setResourceDirectory(package / "");
    engine::files::setWritableDirectory(folder);

    const std::string card = folder.substr(0, folder.size() - 1);
    std::error_code unknown;
    const uintmax_t freeKB = std::filesystem::space(data, unknown).available / 1024;
    vl::nativeCheckSDCard(true, card, card, getpid(),
                          static_cast<int>(std::min<uintmax_t>(freeKB, std::numeric_limits<int>::max())));
}

bool isWaitingForOthers() {
    // TODO(gameui): also while TopMessage has a network wait
    // TODO(login): also while an HTTP request is under way
    // TODO(update): also while a download or a task runs
    return false;
}

bool isInputBlocked() {
    // TODO(gameui): also while TopMessage has a network wait, or an appear animation's touch blocker is in the scene
    return dynamic_cast<engine::Transition*>(engine::Director::instance().getRunningScene()) != nullptr;
}

}  // namespace desktop
