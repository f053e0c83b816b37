#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "velorasoft/core/files/OwnFiles.h"

namespace velora {

/// The cache of voice clips, in which each is named by the last part of its path on the voice service.
class VoiceResManager {
public:
    using Clip = std::vector<uint8_t>;
    /// The clips are kept where what can be fetched again lies, beside the downloads.
    static constexpr vl::own_files::Place kPlace = vl::own_files::Place::Caches;

    /// Paths come from other players, so only plain names between slashes pass. Any other is reported to the player.
    static bool checkClipPath(const std::string& path);

    static std::string getFileNameFromPath(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    static std::string getSavePath(const std::string& path) { return "res/cache/v/" + getFileNameFromPath(path); }
    static std::string getAbsoluteSavePath(const std::string& path);

    // For a clip that is not cached these two give nothing, and start its download.
    static std::string getVoicePathWithName(const std::string& path);
    /// The bytes stay in memory until they are replaced or released.
    static const Clip* getVoiceDataWithName(const std::string& path);

    /// The old way, which gives nothing for a clip that cannot be read as for a missing one: a new reader takes
    /// `getVoiceDataWithName`, or `vl::own_files::read` with `kPlace`.
    static std::unique_ptr<vl::FileControl> getVoiceFileHandle(const std::string& path);
    static void addVoiceDataInMemoryCache(const std::string& path, Clip bytes);
    static void releaseAllVoiceData();

private:
    /// Held by the login, with the chat that the clips came from.
    static std::map<std::string, Clip>& clips();
};

}  // namespace velora
