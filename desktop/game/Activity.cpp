/*
 * Gives the engine its directories and answers, from the game's present state, whether it is busy,
 * blocked or showing a warning.
 */
#include "desktop/game/Activity.h"

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/update/download/PackageDownloader.h"
#include "desktop/services/Storage.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Transition.h"
#include "platform/engine/services/Files.h"
#include "ui/forms/BlockTouchNode.h"
#include "velorasoft/core/net/NHttpClient.h"

namespace desktop {

void announceStorage(const std::filesystem::path& package, const std::filesystem::path& data) {
    // Joining an empty name ends the path with a separator: /a/b becomes /a/b/.
    engine::files::setResourceDirectory(package / "");
    engine::files::setWritableDirectory(data / "");
    reportSdCard();
}

bool isWaitingForOthers() {
    // The overlay may not exist yet; null then counts as nothing to wait for.
    const velora::TopMessage* overlay = velora::TopMessage::existing();
    return vl::NHttpClient::isBusy() || velora::PackageDownloader::isAnyTaskRunning() ||
           (overlay && overlay->hasWaits());
}

bool isInputBlocked() {
    const velora::TopMessage* overlay = velora::TopMessage::existing();
    // The cast yields null for an ordinary scene and also when no scene runs, so neither counts as
    // blocked.
    return (overlay && overlay->getIsNetWaitting()) || velora::BlockTouchNode::isOpen() ||
           dynamic_cast<engine::Transition*>(engine::Director::instance().getRunningScene()) != nullptr;
}

std::string shownWarning() {
    const velora::TopMessage* overlay = velora::TopMessage::existing();
    return overlay ? overlay->getWarning() : std::string();
}

}  // namespace desktop
