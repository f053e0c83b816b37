#pragma once

#include <cstdint>

namespace velora {

/// The values of `UserData::getMapType`. Scripts use these names.
enum MapType : uint8_t {
    kMapTypeCommon = 0,
    kMapTypeUndercity = 1,
    kMapTypeArena = 2,
    kMapTypeBattlefield = 3,
    kMapTypeBravehalls = 10,
    kMapTypeRunbusiness = 11,
    kMapTypeLegionRaid = 13,
    kMapTypeLegion = 16,
    kMapTypeLegionhold = 17,
    kMapTypeLegionDefender = 18,
    kMapTypTrialTower = 19,
    kMapTypeUndercityHero = 20,
    kMapTypeWorldBoss = 21,
    kMapTypeUnderTemple = 22,
};

/// Whether two sides fight a duel there.
constexpr bool isDuelMap(uint8_t type) {
    return type == kMapTypeArena || type == kMapTypeBravehalls;
}

/// Whether crowds fight there, so that mounts and pets are left out.
constexpr bool isMassBattleMap(uint8_t type) {
    return type == kMapTypeBattlefield || type == kMapTypeLegionRaid || type == kMapTypeLegionhold ||
           type == kMapTypeLegionDefender || type == kMapTypeWorldBoss;
}

}  // namespace velora
