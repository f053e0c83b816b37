#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/app/Session.h"
#include "Classes/social/voice/VoiceRequest.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class VoiceRoomShow;

/// Records and plays voice clips through the host, uploads what has been recorded and then says it in the chat.
/// GL thread only, but for the host's three reports.
class VoiceCallBackManager : public VoiceRequestListener, public engine::Watchable {
public:
    static constexpr int kNoChannel = -1;
    /// Where the clip that was recorded last is to be said, should the chat window have closed by then.
    static inline LoginValue<int, LoginStore::voiceChannel, kNoChannel> m_sendVoiceChannel;

    static VoiceCallBackManager* getInstance();

    /// There is one recording file, so the name is not used.
    void startRecording(const std::string& name = {});
    /// 1 uploads the clip, 0 drops it.
    void stopRecording(int send);
    /// The loudness of the recording, from 0 to 100.
    int getVoicePercent() const;
    bool isRecording() const { return recording_; }

    void startPlay(const std::string& path);
    void stopPlay();
    bool isPlaying() const { return playing_; }
    /// A bubble whose clip plays or is being fetched. It is watched, not kept.
    void addVoicePlayShow(VoiceRoomShow* bubble);
    void playVoiceFinish(const std::string& fileName);
    /// False when nothing was playing.
    bool closeAllPlayingVoice();

    /// Only a list: nothing is played automatically.
    void addAutoPlayFile(const std::string& fileName);
    void removeAutoPlayFile(const std::string& fileName) { std::erase(autoPlayFiles_, fileName); }
    void clearAutoPlayFiles() { autoPlayFiles_.clear(); }

    // The host's reports, from any thread. They take effect in the next frame.
    void onRecordingFinished(const std::string& fileName, const std::string& seconds);
    void onUploadData(std::vector<uint8_t> clip);
    void onPlayFinished(const std::string& fileName);

    void onRequestResult(VoiceRequestPack pack) override;

private:
    void post(std::function<void()> report);
    void awaitReports();
    void runReports();
    void onUploaded(const std::string& reply);
    void onDownloaded(const std::string& fileName);
    VoiceRoomShow* findBubble(const std::string& fileName) const;

    std::string voiceSeconds_ = "0";
    std::vector<engine::Weak<VoiceRoomShow>> bubbles_;
    std::vector<std::string> autoPlayFiles_;
    bool recording_ = false;
    bool playing_ = false;

    std::mutex mutex_;  // guards the reports
    std::vector<std::function<void()>> reports_;
};

}  // namespace velora
