#include "desktop/services/Voice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "desktop/host/StandIns.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/services/DataFolder.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/files/FileControl.h"

// There is no microphone: a clip is made-up bytes, as many as the recording was long, and plays as silence.
namespace desktop {
namespace {

constexpr int64_t kBytesPerSecond = 1000;
constexpr int64_t kLongestClipSeconds = 60;
constexpr int kHandOver = 1;

struct Recording {
    std::filesystem::path path;
    int64_t startMillis = 0;
};

std::optional<Recording> recording;
/// Counts starts and stops, so that a clip's end can tell whether it is still the one playing.
int playback = 0;

template <typename Callback, typename... Args>
void report(const Callback& callback, const Args&... args) {
    if (callback) {
        callback(args...);
    }
}

/// A clip of the package, or of the data folder, which is read only when it is a plain file there: through a link,
/// another file would be sent to the voice service as the player's words.
std::optional<std::vector<uint8_t>> clipAt(const std::string& path) {
    const std::string root = vl::FileControl::getDataFolder();
    if (!path.starts_with(root)) {
        return engine::files::loadBundled(path);
    }
    const engine::files::ReadResult read = engine::files::readWhole(root, path.substr(root.size()));
    if (!read.bytes && !read.isMissing()) {
        engine::logWarning("Cannot read the clip %s (%d)", path.c_str(), read.error);
        StandIns::instance().post([error = read.error] { report(voiceCallbacks().storageFailed, error); });
    }
    return read.bytes ? std::optional(std::vector<uint8_t>(read.bytes->begin(), read.bytes->end())) : std::nullopt;
}

void handOver(const std::string& path) {
    if (const auto clip = clipAt(path)) {
        StandIns::instance().post([clip] { report(voiceCallbacks().uploadData, *clip); });
    }
}

void stopRecording(int flag) {
    const std::optional<Recording> ended = std::exchange(recording, std::nullopt);
    if (!ended || flag != kHandOver) {
        return;
    }
    const int64_t millis = engine::Clock::nowMillis() - ended->startMillis;
    const int64_t seconds = std::clamp<int64_t>((millis + 500) / 1000, 1, kLongestClipSeconds);
    // The game names a file of its data folder; nothing is written anywhere else.
    const std::string root = vl::FileControl::getDataFolder();
    const std::string path = ended->path.string();
    if (!path.starts_with(root) ||
        !engine::files::writeWhole(root, path.substr(root.size()), std::string(seconds * kBytesPerSecond, '~'))) {
        engine::logWarning("Cannot write the recording %s", ended->path.c_str());
        return;
    }
    StandIns::instance().post([path = ended->path.string(), seconds] {
        report(voiceCallbacks().recordingFinished, path, std::to_string(seconds));
    });
    handOver(ended->path);
}

/// A level that rises and falls like speech.
int recordingLevel() {
    constexpr double kMillisPerRadian = 150;
    if (!recording) {
        return 0;
    }
    const auto millis = static_cast<double>(engine::Clock::nowMillis() - recording->startMillis);
    return static_cast<int>(50 + 40 * std::sin(millis / kMillisPerRadian));
}

void finishPlayingAt(int64_t endMillis, const std::string& path) {
    StandIns::instance().post([=, started = playback] {
        if (started != playback) {
            return;
        }
        if (engine::Clock::nowMillis() < endMillis) {
            finishPlayingAt(endMillis, path);
        } else {
            report(voiceCallbacks().playFinished, path);
        }
    });
}

void startPlaying(const std::string& path) {
    ++playback;
    const auto clip = clipAt(path);
    finishPlayingAt(engine::Clock::nowMillis() + (clip ? std::ssize(*clip) * 1000 / kBytesPerSecond : 0), path);
}

const StandInClass kVoice(vl::PlatformHelper::kVoiceClass, [](StandInClass& voice) {
    voice.method("startRecording", [](const std::string& path) { recording = {path, engine::Clock::nowMillis()}; });
    voice.method("stopRecording", stopRecording);
    voice.method("getRecordingVoicePercent", recordingLevel);
    voice.method("readUploadVoiceFile", handOver);
    voice.method("startPlayVoice", startPlaying);
    voice.method("stopPlayVoice", [] { ++playback; });
});

}  // namespace

VoiceCallbacks& voiceCallbacks() {
    static VoiceCallbacks callbacks;
    return callbacks;
}

}  // namespace desktop
