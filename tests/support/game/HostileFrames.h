#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/game/Wire.h"

namespace rig {

/// The largest body that a server's frame can carry: its length is 16 bits and counts the 5-byte head.
inline constexpr size_t kLargestBody = 0xFFFF - 5;

/// A body that a hostile server would send whatever the type: one that names no type's fields yet reaches the limits of
/// every reading of them.
struct HostileBody {
    std::string name;
    Wire wire;
};

/// Empty, all 0xFF, strings of printf conversions, 0x80000000 and 0xFFFFFFFF repeated to the largest frame, and counts
/// at their limits, with and without entries behind them.
std::vector<HostileBody> hostileBodies();

/// The types that leave the game scene for the login's or the roles' (tested with those): a sweep of the world does
/// without them.
inline constexpr uint16_t kLeavesTheScene[] = {0x1105, 0x2009, 0x200D};

/// Every type that a world in its scene hears: the world's table of typed messages, its raw commands and every pushed
/// type, in rising order, less those that leave the scene.
std::vector<uint16_t> everyHeardType();

/// The bytes that the program holds allocated now.
size_t liveHeap();

}  // namespace rig
