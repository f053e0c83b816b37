#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

/// Where the voice stand-in reports. The library's entries belong to the game, which lies above this layer, so
/// desktop/game fills these in. They are called on the GL thread, before a later frame.
struct VoiceCallbacks {
    std::function<void(const std::string& path, const std::string& seconds)> recordingFinished;
    std::function<void(const std::vector<uint8_t>& clip)> uploadData;
    /// With the path that startPlayVoice was given; not called for a clip that was stopped.
    std::function<void(const std::string& path)> playFinished;
    /// A clip of the data folder is there but could not be read, with the errno: the player hears that the storage
    /// fails, as when a save fails, rather than nothing at all. A missing clip is not told.
    std::function<void(int error)> storageFailed;
};

VoiceCallbacks& voiceCallbacks();

}  // namespace desktop
