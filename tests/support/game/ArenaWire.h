#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game/Wire.h"

// The arena's replies, as the server writes them.
namespace rig::arena {

/// A row of the standings: a level 30 warrior of 900 points in the grade whose picture is 200.
inline Wire rankRow(uint32_t rank, std::string_view name, bool isSelf = false) {
    return Wire().u32(rank).u32(200).str("").str(name).u8(0).u16(30).u8(1).u32(900).u8(isSelf);
}

/// The arena's overview, 0xD05A. With its defaults nobody stands first, the player is ranked in Gold with no row
/// of the standings, and the arena is open.
struct WireArena {
    Wire top = rankRow(1, "");
    /// Whether the player has fought enough to be ranked: a grade and the next follow the rows, else the fights
    /// still needed.
    bool ranked = true;
    std::vector<Wire> rows = {};  ///< such as `rankRow(2, "Ann", true)`, at most 255
    uint32_t nextGradePicture = 201;
    std::string nextGrade = "Platinum";
    uint32_t gradePicture = 200;
    std::string grade = "Gold";
    std::string toTheNext = "120 more";
    uint8_t fightsNeeded = 3;
    std::string endsOn = "Sunday";
    bool open = true;

    Wire wire() const {
        Wire body = Wire().add(top).u8(ranked).u8(static_cast<uint8_t>(rows.size()));
        for (const Wire& row : rows) {
            body.add(row);
        }
        if (ranked) {
            body.u32(nextGradePicture).str(nextGrade).u32(gradePicture).str(grade).str(toTheNext);
        } else {
            body.u8(fightsNeeded);
        }
        return body.str(endsOn).u8(open);
    }
};

}  // namespace rig::arena
