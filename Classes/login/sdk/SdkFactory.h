#pragma once

#include <cstdint>
#include <memory>

namespace velora {

class SdkBase;

/// Picks the channel of a build. One that nobody claims uses the game's own account SDK, so there always is one.
class SdkFactory {
public:
    static std::unique_ptr<SdkBase> create(int appId, int16_t channelId);
    static std::unique_ptr<SdkBase> createSdk(int appId, int16_t channelId);
};

}  // namespace velora
