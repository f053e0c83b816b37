#pragma once

#include <array>
#include <cstdint>

#include "Classes/gameui/util/UtilExt.h"

namespace velora {

/// Where a line is said. The first four also number the tabs of the chat window.
enum ChatChannel : int { kChannelLocal, kChannelWorld, kChannelPrivate, kChannelLegion, kChannelSystem };

/// What stands for a channel on the wire, and the 0xRRGGBB of its lines.
struct ChatChannelInfo {
    uint32_t flags;
    int color;
};

/// The system's lines take the readable red of the hue of the pure red they were meant in.
inline constexpr std::array<ChatChannelInfo, 5> kChatChannels{
    {{0x01, 0xE4E4E4}, {0x02, 0xFF80C1}, {0x08, 0xFF00FF}, {0x04, 0x10FF00}, {0, static_cast<int>(UtilExt::kTextRed)}}};

}  // namespace velora
