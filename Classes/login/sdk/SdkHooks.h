#pragma once

#include <string>

#include "Classes/login/sdk/ChannelSdk.h"

namespace velora {

/// The game's own push service.
class Sdk_VLPush {
public:
    static constexpr const char* kWrapper = "com/tarvo2/tools/VLPush";

    static void startPushService(const std::string& account, int appId, int channelId) {
        callWrapper(kWrapper, "startPushService", {account, appId, channelId});
    }
};

/// The points at which a statistics service would be told. This platform has none.
class Sdk_BDtongji {
public:
    static void logEventWithDurationTime() {}
    static void logEventClick() {}
    static void logEventWithOneSeconde() {}
    static void logEventStart() {}
    static void logEventEnd() {}
};

}  // namespace velora
