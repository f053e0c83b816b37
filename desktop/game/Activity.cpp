#include "desktop/game/Activity.h"

#include "desktop/services/Storage.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Transition.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/net/NHttpClient.h"

namespace desktop {

void announceStorage(const std::filesystem::path& package, const std::filesystem::path& data) {
    engine::files::setResourceDirectory(package / "");
    engine::files::setWritableDirectory(data / "");
    reportSdCard();
}

bool isWaitingForOthers() {
    // TODO(gameui): also while TopMessage has a network wait
    // TODO(update): also while a download or a task runs
    return vl::NHttpClient::isBusy();
}

bool isInputBlocked() {
    // TODO(gameui): also while TopMessage has a network wait, or an appear animation's touch blocker is in the scene
    return dynamic_cast<engine::Transition*>(engine::Director::instance().getRunningScene()) != nullptr;
}

}  // namespace desktop
