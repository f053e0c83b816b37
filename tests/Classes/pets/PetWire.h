#pragma once

#include <cstdint>
#include <string>

#include "tests/support/game/Wire.h"

namespace rig {

/// One pet card as the server writes it.
struct PetCardWire {
    uint64_t id = 1;
    uint8_t kind = 1;
    uint32_t templateId = 500;
    std::string name = "Ember";
    uint16_t model = 4001;
    uint8_t level = 5;
    uint8_t levelCap = 40;
    uint8_t quality = 3;
    uint8_t stars = 2;
    uint32_t power = 1200;
    uint8_t element = 1;
    uint8_t expCard = 0;
    uint8_t locked = 0;
    uint8_t onAltar = 0;
    uint8_t modifier = 100;
    uint16_t count = 1;

    Wire wire() const {
        return Wire()
            .u8(kind)
            .u64(id)
            .u32(templateId)
            .str(name)
            .u16(model)
            .u8(level)
            .u8(levelCap)
            .u8(quality)
            .u8(stars)
            .u32(power)
            .u8(element)
            .u8(expCard)
            .u8(locked)
            .u8(onAltar)
            .u8(modifier)
            .u16(count);
    }
    /// As the list carries it: fighting, a value, and the "new" mark.
    Wire listed(uint8_t fighting = 0, uint8_t isNew = 0) const { return wire().u8(fighting).u32(0).u8(isNew); }
};

/// A card's detail with no skills: experience, its level's end, the cap, the states and the bonuses.
inline Wire petDetail(const PetCardWire& card, uint32_t experience = 30, uint32_t toLevel = 100, uint32_t cap = 0,
                      uint8_t evolveState = 1, uint8_t upgradeState = 1, uint32_t bonus1 = 0, uint32_t bonus2 = 0) {
    return card.wire().u32(experience).u32(toLevel).u32(cap).u8(evolveState).u8(upgradeState).u32(bonus1).u32(bonus2);
}

}  // namespace rig
