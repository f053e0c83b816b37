#pragma once

#include <string>
#include <vector>

#include "tests/support/game/Wire.h"

namespace rig {

/// An item as the server sends it: `WireItem{.pos = 3, .uId = 70}.wire()`.
struct WireItem {
    uint16_t pos = 0;
    uint32_t tempId = 100;
    uint64_t uId = 1;
    uint16_t num = 1;
    std::string name = "Potion";
    uint8_t itemType = 2;
    uint8_t subType = 0;
    uint8_t equipPos = 0;
    uint8_t quality = 1;
    uint16_t icon = 1;
    uint32_t actionFlags = 0;
    uint8_t isNew = 0;
    /// What a store asks for it.
    uint32_t price = 10;

    /// With its slot in front, and without the fields of mercenary equipment.
    Wire wire() const {
        Wire body = Wire().u16(pos).u32(tempId).u64(uId).u16(num).str(name);
        body.u8(itemType).u8(subType).u8(equipPos).u8(quality).u16(icon).u16(1).u16(0).u32(0);
        return body.u32(actionFlags).u16(99).u32(0).u16(0).u8(isNew).u8(0).u8(0);
    }

    /// The item's detail up to its type section.
    Wire detailHead() const {
        Wire body = Wire().u32(tempId).u16(icon).str(name).u16(num).u16(1).u8(quality).u8(0);
        return body.u32(price).str("").u32(actionFlags).u8(itemType).u16(subType).u8(0);
    }

    /// The whole detail of an item whose type has no section of its own, outside any shop.
    Wire plainDetail() const { return detailHead().zeros(9).u8(0); }
};

/// A count and the items: a change set, or what a role wears.
inline Wire itemList(const std::vector<WireItem>& items) {
    Wire body = Wire().u16(items.size());
    for (const WireItem& item : items) {
        body.add(item.wire());
    }
    return body;
}

inline Wire fullBag(uint16_t slots, uint16_t unlocked, const std::vector<WireItem>& items) {
    return Wire().u16(slots).u16(unlocked).add(itemList(items));
}

}  // namespace rig
