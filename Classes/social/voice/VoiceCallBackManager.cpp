/*
 * Carries a voice clip from the microphone into the chat, and a downloaded one to the speaker.
 * After a recording the host reports its length and data, the data is uploaded, and the service's
 * reply triggers the chat message. A finished download starts playback, and the host's report of
 * its end brings the music back and releases the bubble. The host's reports are queued under a
 * mutex and run by the scheduler, so the other members need no lock.
 */
#include "Classes/social/voice/VoiceCallBackManager.h"

#include <algorithm>

#include "Classes/app/config/PublicConst.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/social/chat/ChatRoom.h"
#include "Classes/social/voice/VoiceResManager.h"
#include "Classes/social/voice/VoiceRoomShow.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

constexpr const char* kRecordingFile = "vlt2test.amr";
constexpr int16_t kMusicUnderVoice = 10;
constexpr int16_t kFullMusic = 100;

}  // namespace

VoiceCallBackManager* VoiceCallBackManager::getInstance() {
    static VoiceCallBackManager manager;
    return &manager;
}

void VoiceCallBackManager::startRecording(const std::string&) {
    SoundController::getInstance()->stopBGMusic();
    SoundController::getInstance()->stopAllEffect();
    // Music, effects and playing clips are silenced before the microphone opens, or they could end
    // up in the recording.
    closeAllPlayingVoice();
    recording_ = true;
    // Has to come before the host is started: post() only queues, and without the scheduled
    // runReports() a report would stay in the queue.
    awaitReports();
    vl::PlatformHelper::startRecording(VoiceResManager::getAbsoluteSavePath(kRecordingFile));
}

void VoiceCallBackManager::stopRecording(int send) {
    SoundController::getInstance()->playBGMusic();
    vl::PlatformHelper::stopRecording(send);
    recording_ = false;
}

int VoiceCallBackManager::getVoicePercent() const {
    return vl::PlatformHelper::getVoicePercent();
}

void VoiceCallBackManager::startPlay(const std::string& path) {
    SoundController::getInstance()->stopAllEffect();
    playing_ = true;
    awaitReports();
    vl::PlatformHelper::startPlayVoice(path);
    // Keeps the music faintly audible under the clip, at 10; playVoiceFinish() sets it to 100
    // again.
    SoundController::getInstance()->setBGVolume(kMusicUnderVoice);
}

void VoiceCallBackManager::stopPlay() {
    // Only tells the host. playing_ and the bubbles are updated by playVoiceFinish() or
    // closeAllPlayingVoice().
    vl::PlatformHelper::stopPlayVoice();
}

VoiceRoomShow* VoiceCallBackManager::findBubble(const std::string& fileName) const {
    // A bubble destroyed in the meantime leaves a null weak reference, which must be skipped
    // before its name is read.
    const auto found =
        std::ranges::find_if(bubbles_, [&](const auto& bubble) { return bubble && bubble->getFileName() == fileName; });
    return found == bubbles_.end() ? nullptr : found->get();
}

void VoiceCallBackManager::addVoicePlayShow(VoiceRoomShow* bubble) {
    // One bubble per file name: a second one for the same clip is ignored while the first is
    // alive.
    if (bubble && !findBubble(bubble->getFileName())) {
        bubbles_.emplace_back(bubble);
    }
}

void VoiceCallBackManager::playVoiceFinish(const std::string& fileName) {
    // Done before the name is checked, so the music returns to full volume even if the host
    // reports no name.
    SoundController::getInstance()->setBGVolume(kFullMusic);
    if (fileName.empty()) {
        engine::log("VoiceCallBackManager::playVoiceFinish file name is empty");
        return;
    }
    if (VoiceRoomShow* finished = findBubble(fileName)) {
        finished->stopPlay();
        // Searches again by pointer instead of keeping a position, because stopPlay() runs foreign
        // code that might change the list.
        std::erase_if(bubbles_, [&](const auto& bubble) { return bubble.get() == finished; });
    }
    removeAutoPlayFile(fileName);
    playing_ = false;
}

bool VoiceCallBackManager::closeAllPlayingVoice() {
    // Dead references go first, so the result counts only living bubbles and the loop can
    // dereference each of them.
    std::erase_if(bubbles_, [](const auto& bubble) { return !bubble; });
    if (bubbles_.empty()) {
        return false;
    }
    // The list is emptied before the loop, so a stopPlay() that calls back into this manager
    // cannot disturb the iteration.
    for (const auto& bubble : std::exchange(bubbles_, {})) {
        bubble->stopPlay();
    }
    playing_ = false;
    return true;
}

void VoiceCallBackManager::addAutoPlayFile(const std::string& fileName) {
    if (!fileName.empty() && std::ranges::count(autoPlayFiles_, fileName) == 0) {
        autoPlayFiles_.push_back(fileName);
    }
}

void VoiceCallBackManager::onRecordingFinished(const std::string& fileName, const std::string& seconds) {
    engine::log("Recorded %s, %s seconds", fileName.c_str(), seconds.c_str());
    // Kept until the upload is answered, as the chat message needs the length only then.
    post([this, seconds] { voiceSeconds_ = seconds; });
}

void VoiceCallBackManager::onUploadData(std::vector<uint8_t> clip) {
    engine::log("Uploading a voice clip of %zu bytes", clip.size());
    post([this, clip = std::move(clip)] {
        VoiceRequest* service = VoiceRequest::getInstance();
        // Registered before the upload starts, so that its result reaches onRequestResult().
        service->addRequestListener(this);
        service->uploadVoice(PublicConst::getInstance()->getAppid(), accountData().getUserAccount(), clip);
    });
}

void VoiceCallBackManager::onPlayFinished(const std::string& fileName) {
    engine::log("Played %s", fileName.c_str());
    post([this, fileName] { playVoiceFinish(fileName); });
}

void VoiceCallBackManager::post(std::function<void()> report) {
    const std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
}

void VoiceCallBackManager::awaitReports() {
    engine::Scheduler::instance().schedule(this, &VoiceCallBackManager::runReports);
}

void VoiceCallBackManager::runReports() {
    std::unique_lock lock(mutex_);
    // Takes the whole queue and releases the lock before running it. The mutex is not recursive,
    // so a report that posts another would otherwise deadlock; the new one waits for the next run.
    const auto reports = std::exchange(reports_, {});
    lock.unlock();
    for (const auto& report : reports) {
        report();
    }
}

void VoiceCallBackManager::onRequestResult(VoiceRequestPack pack) {
    engine::log("Voice service: %s", pack.getResult().c_str());
    // Ends the waiting display that VoiceRequest::send() put up, whatever the outcome of the
    // request.
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->closeNetWaiting();
    }
    switch (pack.getType()) {
        case VoiceRequestPack::kUploaded:
            return onUploaded(pack.getResult());
        case VoiceRequestPack::kDownloaded:
            return onDownloaded(pack.getResult());
        case VoiceRequestPack::kFailed:
            // For a failed request the result is the response code as text, so a 404 is shown as
            // "error:404".
            return warn("error:" + pack.getResult());
        default:
            return warn("unkown error");
    }
}

void VoiceCallBackManager::onUploaded(const std::string& reply) {
    if (VoiceRequest::getJsonValueFromKey(reply, "status") != "1") {
        if (const std::string reason = VoiceRequest::getJsonValueFromKey(reply, "message"); !reason.empty()) {
            warn(reason);
        }
        return;
    }
    const std::string fileName = VoiceRequest::getJsonValueFromKey(reply, "filename");
    // The name comes from the server and becomes part of a local path below, so it has to pass the
    // clip path check first.
    if (fileName.empty() || !VoiceResManager::checkClipPath(fileName)) {
        return;
    }
    // An open chat window takes precedence; the stored channel serves only when the window is
    // gone, and with kNoChannel no message is sent.
    if (ChatRoom* window = ChatRoom::getInstance()) {
        window->doSendVoiceChat(fileName, voiceSeconds_);
    } else if (m_sendVoiceChannel != kNoChannel) {
        ChatManager::getInstance()->sendVoice(m_sendVoiceChannel, fileName, voiceSeconds_);
    }
    // Every recording is written to the same file. Moving it to the name the service assigned
    // keeps the next recording from overwriting it.
    vl::own_files::move(VoiceResManager::kPlace, VoiceResManager::getSavePath(kRecordingFile),
                        VoiceResManager::getSavePath(fileName));
}

void VoiceCallBackManager::onDownloaded(const std::string& fileName) {
    const ChatRoom* window = ChatRoom::getInstance();
    // An empty name means that the clip arrived but was empty or could not be stored; see
    // VoiceRequest::httpComplete().
    if (fileName.empty()) {
        closeAllPlayingVoice();
    } else if (window && window->isVisible()) {
        startPlay(VoiceResManager::getAbsoluteSavePath(fileName));
        // The animation needs a bubble that is registered and still alive; the sound plays without
        // one.
        if (VoiceRoomShow* bubble = findBubble(fileName)) {
            bubble->startPlayAnim();
        }
    }
}

}  // namespace velora
