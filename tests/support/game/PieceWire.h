#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/game/ItemWire.h"
#include "tests/support/game/Wire.h"

namespace rig {

/// The smithy's materials: what refining takes, and the ruby that three of compose into a fine one.
constexpr uint32_t kRefineStone = 500;
constexpr uint32_t kRefineDust = 501;
constexpr uint32_t kRuby = 600;
constexpr uint32_t kFineRuby = 601;

/// A cost of the smithy: the money, and a count of each material by its template.
inline Wire materialCost(uint32_t money, const std::vector<std::pair<uint32_t, uint32_t>>& materials) {
    Wire body = Wire().u32(money).u16(materials.size());
    for (const auto& [templateId, count] : materials) {
        body.u32(templateId).u32(70).u32(count).u32(1);
    }
    return body;
}

/// The gems that compose, 0x2B4B: three rubies and 2000 coins make a fine ruby.
inline Wire gemComposition() {
    return Wire().u32(1).u32(kRuby).u32(kFineRuby).u32(70).str("Fine Ruby").u8(2).add(materialCost(2000, {{kRuby, 3}}));
}

/// What each of the ten refine levels costs, 0x2B41: 3000 coins, five stones and a dust.
inline Wire refineCosts() {
    Wire costs = Wire().u32(10);
    for (int level = 1; level <= 10; ++level) {
        costs.u16(level).u32(1).u32(0).add(materialCost(3000, {{kRefineStone, 5}, {kRefineDust, 1}}));
    }
    return costs;
}

/// A piece of equipment with 100 health, worn in the slot of its part.
struct WirePiece {
    uint8_t part = 1;
    uint64_t id = 71;
    uint8_t level = 0;
    uint32_t health = 100;
    /// For each red hole, the gem in it or 0. Any gem gives 4 defence.
    std::vector<uint32_t> gems{};
    std::string magic{};
    /// The health that each refine level gave, sent when the piece is refined.
    std::vector<uint32_t> refineBonuses{};
    std::string name = "Sword";
    uint16_t icon = 1;

    WireItem item() const {
        return {.pos = part, .uId = id, .name = name, .itemType = 1, .equipPos = part, .icon = icon};
    }

    Wire detail() const {
        Wire body = item().detailHead().u8(2).u8(part).u8(0).zeros(8).u8(1).u32(106).u32(health).u8(level);
        if (level > 0) {
            body.u8(refineBonuses.size());
            for (const uint32_t bonus : refineBonuses) {
                body.u32(106).u32(bonus);
            }
        }
        body.u8(gems.size()).u8(gems.size());
        for (const uint32_t gem : gems) {
            body.u32(1).u32(gem);
            if (gem != 0) {
                body.str("Ruby").u8(0).u16(70).u8(1).u8(1).u32(3).u32(4);
            }
        }
        return body.u8(0).u8(0).zeros(12).u8(0).u8(0).str(magic).u8(!magic.empty()).u8(0).u8(0).u8(0);
    }
};

}  // namespace rig
