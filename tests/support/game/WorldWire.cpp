/*
 * Turns a WireUnit into the two messages that bring it into view: a template, and the entry that
 * places it on its tile. Both bodies branch on the type in the top byte of the id, and both write
 * the key that templateOf works out, so the entry names the same template that the first message
 * described.
 */
#include "tests/support/game/WorldWire.h"

namespace rig {
namespace {

enum Type : uint8_t { kNpc = 0, kMonster = 1, kPlayer = 3, kMaterial = 5, kPet = 26 };

constexpr uint16_t kNaturalSize = 10;
constexpr uint16_t kShadow = 1;
constexpr uint8_t kFacingDown = 2;

uint8_t typeOf(const WireUnit& unit) {
    return static_cast<uint8_t>(unit.id >> 56);
}

uint32_t templateOf(const WireUnit& unit) {
    const auto orElse = [&](uint16_t look) { return unit.look != 0 ? unit.look : look; };
    switch (typeOf(unit)) {
        case kPlayer:
            // Keeps the low 32 bits of the id and ignores look.
            return static_cast<uint32_t>(unit.id);
        case kNpc:
            return orElse(2001);
        case kMaterial:
            return orElse(6001);
        case kPet:
            return orElse(4001);
        default:
            return orElse(1001);
    }
}

}  // namespace

uint16_t WireUnit::templateType() const {
    const uint8_t type = typeOf(*this);
    return type == kMaterial ? 0 : type == kNpc ? 0x9002 : type == kPlayer ? 0x900E : 0x9003;
}

Wire WireUnit::templateBody() const {
    const uint32_t key = templateOf(*this);
    switch (typeOf(*this)) {
        case kNpc:
            // The key fits in 16 bits here, as it is look or a default such as 2001; a player's
            // key may not, and is written only in 32.
            return Wire().u32(key).u16(kNaturalSize).u16(key).u16(kShadow).str(name).str("");
        case kPlayer:
            return Wire().u32(key).str(name).u8(0).u8(1).u8(0);
        default:
            return Wire().u32(key).zeros(3).str(name).u16(kNaturalSize).u16(key).u16(kShadow).str("").zeros(5);
    }
}

uint16_t WireUnit::enterViewType() const {
    return typeOf(*this) == kPlayer ? 0x900F : 0x9006;
}

Wire WireUnit::enterView() const {
    const uint8_t type = typeOf(*this);
    const uint32_t key = templateOf(*this);
    Wire body = Wire().u64(id).u16(tile.x).u16(tile.y).u8(kFacingDown);
    if (type == kNpc) {
        return body.u32(key).u8(1).u8(1).u32(hp);
    }
    if (type == kMaterial) {
        return body.str(name).u16(0).u16(key).str("Gathering").u16(2).u32(0).u32(key);
    }
    body.u32(key).u8(1).u16(0).u32(hp).u32(hp).zeros(8).u16(speed).u8(!hostile && type != kMonster);
    if (type == kPlayer) {
        body.u16(1000);
    }
    body.u8(dead).u8(0);
    // A pet's tail comes after the dead flag and the zero that also end a monster's or a player's
    // body.
    return type == kPet ? body.u8(0).str("").str("").u16(0).u8(mine).zeros(10) : body;
}

}  // namespace rig
