/*
 * Chooses the SDK object for a build from its application and channel ids and gives the caller
 * ownership. kindOf first settles on a kind: the channel table, then the overseas edition, then
 * Wp8Ayy, and at last the game's own SDK. createSdk then builds a special class for five kinds and
 * a table-driven ChannelSdk for the rest.
 */
#include "Classes/login/sdk/SdkFactory.h"

#include <algorithm>

#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"

namespace velora {
namespace {

bool isVersionHarlo(int appId) {
    return appId == 72;
}

bool isVersionWp8ayy(int appId, int16_t channelId) {
    return (appId == 50 || appId == 52) && channelId == 1292;
}

/// The App Store's channel ids are among those that fall to the game's own account SDK.
int kindOf(int appId, int16_t channelId) {
    const auto channels = allChannels();
    // The first match wins, so an id listed for two channels would go to the one earlier in the
    // table.
    const auto listed = std::ranges::find_if(channels, [channelId](const Channel& channel) {
        return std::ranges::count(channel.channelIds, channelId) > 0;
    });
    // The overseas edition gives way to every listed channel but Tencent's.
    if (listed != channels.end() && !(listed->kind == SdkKind::kTencent && isVersionHarlo(appId))) {
        return listed->kind;
    }
    // Application 72 gets here with an unlisted id or one of Tencent's; a listed id of another
    // channel has already returned.
    if (isVersionHarlo(appId)) {
        return SdkKind::kHarlo;
    }
    return isVersionWp8ayy(appId, channelId) ? SdkKind::kWp8Ayy : SdkKind::kVl;
}

}  // namespace

std::unique_ptr<SdkBase> SdkFactory::create(int appId, int16_t channelId) {
    return createSdk(appId, channelId);
}

std::unique_ptr<SdkBase> SdkFactory::createSdk(int appId, int16_t channelId) {
    switch (const int kind = kindOf(appId, channelId)) {
        case SdkKind::k91:
            return std::make_unique<Sdk_91>();
        case SdkKind::kUc:
            return std::make_unique<Sdk_uc>();
        case SdkKind::kPps:
            return std::make_unique<Sdk_pps>();
        case SdkKind::kYouyou:
            return std::make_unique<Sdk_youyou>();
        case SdkKind::kHarlo:
            ThirdSdkMgr::instance()->setIsHarloSDK(true);
            return std::make_unique<Sdk_harlo>();
        default:
            return std::make_unique<ChannelSdk>(kind);
    }
}

}  // namespace velora
