#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "Classes/net/NetPackage.h"

namespace fuzz {

/// A package as the game server sends it: the head of that type and result, then as much of the body as a frame holds.
std::unique_ptr<velora::NetPackage> serverPackage(uint16_t type, uint8_t result, std::span<const uint8_t> body);

/// Makes the player's record, where some messages keep what they read.
void preparePlayer();

}  // namespace fuzz
