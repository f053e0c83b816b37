#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velora {

/// Where one argument of a call into a channel's Java wrapper comes from.
enum class ChannelArgument {
    // Of the login
    Flag,
    FlagAsIndex,  ///< 0 for true, 1 for false
    // Of the role facts
    RoleName,
    ServerIdText,
    PpsServerText,
    // Of the order
    Order,
    Amount,
    AmountText,
    UserId,
    UserName,
    AccessToken,
    Extra,
    Level,
    VipLevel,
    Balance,
    ServerName,
    ItemId,
};

/// A static void method of a wrapper. Its signature follows from the arguments.
struct ChannelCall {
    /// Null if the channel has no such call.
    const char* method = nullptr;
    std::vector<ChannelArgument> arguments = {};
    /// Null for the channel's usual wrapper.
    const char* wrapper = nullptr;
};

/// All that tells most channels apart.
struct Channel {
    const char* name;
    /// An `SdkKind`.
    int kind;
    /// The builds that use it, unless the factory goes by the application id.
    std::vector<int16_t> channelIds = {};
    int payType = 3;
    bool hasUserCenter = false;
    /// Has no exit call, and still keeps the game from ending itself.
    bool keepsExit = false;

    const char* wrapper = nullptr;
    ChannelCall login = {};
    ChannelCall logout = {};
    ChannelCall exit = {};
    ChannelCall userCenter = {};
    ChannelCall pay = {};
};

/// In order of kind.
std::span<const Channel> allChannels();
/// `kind` must be that of a channel.
const Channel& channelOfKind(int kind);

}  // namespace velora
