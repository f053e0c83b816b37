#include "desktop/services/Voice.h"

#include "Classes/app/StorageNotice.h"
#include "Classes/social/voice/VoiceCallBackManager.h"
#include "Classes/social/voice/VoiceResManager.h"

namespace desktop {
namespace {

using velora::VoiceCallBackManager;

/// Leads the reports of the voice stand-in to the game.
[[maybe_unused]] const VoiceCallbacks& kConnected = voiceCallbacks() = {
    .recordingFinished =
        [](const std::string& path, const std::string& seconds) {
            VoiceCallBackManager::getInstance()->onRecordingFinished(path, seconds);
        },
    .uploadData = [](const std::vector<uint8_t>& clip) { VoiceCallBackManager::getInstance()->onUploadData(clip); },
    .playFinished =
        [](const std::string& path) {
            VoiceCallBackManager::getInstance()->onPlayFinished(velora::VoiceResManager::getFileNameFromPath(path));
        },
    .storageFailed = [](int error) { velora::tellDataNotSaved(error); },
};

}  // namespace
}  // namespace desktop
