#pragma once

#include <string>
#include <vector>

#include "tests/support/game/ItemWire.h"
#include "tests/support/game/Wire.h"

// The bodies of the replies that show another player, role 7 unless told, in his view: his person, his mercenary and
// his pet.
namespace rig {

/// The block of fighting values that a role's and a mercenary's details carry: each field holds its place in the
/// block, from 1, but for the attack's two.
inline Wire attributeBlock(uint32_t attackMin = 7, uint32_t attackMax = 8) {
    Wire body;
    for (uint16_t field = 1; field <= 34; ++field) {
        const uint32_t value = field == 7 ? attackMin : field == 8 ? attackMax : field;
        (field >= 3 && field <= 6) || field == 27 || field == 28 ? body.u16(field) : body.u32(value);
    }
    return body;
}

/// Ann, level 42, with that title and what she wears, as the reply 0x2207 to the view of her person.
inline Wire otherPerson(const std::string& title, const std::vector<WireItem>& items = {},
                        const Wire& attributes = attributeBlock(), uint32_t role = 7) {
    Wire body = Wire().u32(role).str("Ann").u8(1).u8(11).u16(42).str(title).str("Recruit").u32(0).str("").u8(0).str("");
    return body.u32(1234).u8(0).add(attributes).add(itemList(items)).u16(1).u16(4).u16(0).u16(3).zeros(17).u16(0);
}

/// Her pet Cinder of that power, as the reply 0x221B.
inline Wire otherPet(uint32_t power, uint32_t role = 7) {
    return Wire().u32(role).str("Cinder").u16(4001).u8(2).u8(3).u16(12).u16(60).u32(power).u8(0).u32(0).u32(0);
}

/// Her mercenary Kit, a Knight of level 30 with that head, as the reply 0x2219.
inline Wire otherMercenary(uint32_t headId, uint32_t role = 7) {
    Wire body = Wire().u32(role).str("Kit").u8(1).u16(30).u8(0).u32(headId).u16(0).u16(0).u32(350).u8(1);
    return body.add(attributeBlock()).u16(0).str("Knight").u32(13);
}

}  // namespace rig
