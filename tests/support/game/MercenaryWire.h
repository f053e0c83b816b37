#pragma once

#include <string>
#include <vector>

#include "tests/support/game/Wire.h"

namespace rig {

/// A mercenary as the server sends it, with one skill, 7, and nothing to wear.
struct WireMercenary {
    uint64_t id = 1;
    std::string name = "Bran";
    uint16_t level = 12;
    uint32_t headId = 1;
    uint8_t state = 0;  ///< 1 in battle
    uint8_t actionMode = 0;
    uint32_t hp = 500;
    bool dead = false;

    Wire baseInfo() const {
        Wire body = Wire().u64(id).u32(40).u8(1).u8(0).str(name).u16(level).u32(headId).u16(0).u16(0);
        return body.u8(state).u64(0).u8(dead).u64(0).u32(20).u8(actionMode).u32(1).str("Guard").u16(0);
    }
    Wire attributes() const { return Wire().u32(hp).zeros(36).u32(hp).zeros(112); }
    static Wire skill(uint32_t skillId, uint16_t skillLevel) {
        return Wire().u32(skillId).u16(1).u8(1).u16(skillLevel).u16(5).u16(9).u16(0).str("Bash");
    }
    Wire wire() const { return baseInfo().add(attributes()).u16(1).add(skill(7, 1)).u16(0); }
};

/// A mercenary's figures in a fight, as the reply to its detail, 0x6E11, carries them after its id: attack 30 to 40,
/// defence 17, element 3; the rest are zero.
inline Wire combatValues(uint32_t hp = 500) {
    return Wire().u32(hp).zeros(16).u32(30).u32(40).u32(17).zeros(8).u32(hp).zeros(68).u16(0).u8(3).zeros(41);
}

/// The roster, 0x6E01. `mapId` is that of its automatic walk.
inline Wire roster(const std::vector<WireMercenary>& mercenaries, uint32_t mapId = 1) {
    Wire body = Wire().u16(mercenaries.size());
    for (const WireMercenary& mercenary : mercenaries) {
        body.add(mercenary.wire());
    }
    return body.u16(1).u16(0).u16(200).u32(0).u32(mapId).u16(10).u16(20);
}

}  // namespace rig
