#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/game/Wire.h"

// The bodies that put a hero into the world. With their defaults it stands on the sample's field, armed and able to
// attack: push `WireRole().wire()` as 0x2101, then `WireMap().wire()` as 0x9001.
namespace rig {

/// A skill in a shortcut slot.
struct WireSkill {
    uint32_t id = 1001;
    std::string name = "Strike";
    uint16_t icon = 1;
    uint8_t targetType = 0;
    uint8_t range = 3;      ///< in tiles
    uint16_t coolDown = 0;  ///< in tenths of a second
    uint16_t coolDownLeft = 0;
    uint32_t needMp = 0;
    uint16_t flyEffect = 0;
    uint32_t runeSkillId = 0;  ///< if not 0, the `own()` record of the variant must follow

    /// Without the leading byte that says it is available.
    Wire own() const {
        Wire body = Wire().u32(id).u8(1).str(name).u16(icon).u8(1).u8(targetType).u8(range).zeros(3);
        body.zeros(12).u16(coolDown).u16(coolDownLeft).zeros(4);
        return body.u16(0xFFFF).u32(needMp).u32(0).u16(0).u16(flyEffect).u8(0).u32(runeSkillId);
    }
    Wire wire() const { return Wire().u8(1).add(own()); }
    /// As an entry of a list of shortcuts.
    Wire inSlot(uint8_t slot) const { return Wire().u8(0).u8(slot).add(wire()); }
};

/// The role record, 0x2101.
struct WireRole {
    std::string name = "Ann";
    uint8_t gender = 0;
    uint8_t profession = 1;
    uint16_t level = 10;
    uint32_t hp = 800;
    uint32_t maxHp = 1000;
    uint32_t mp = 200;  ///< also the maximum
    uint16_t speed = 220;
    uint32_t money = 5000;
    uint32_t diamonds = 300;
    uint64_t legionId = 0;
    uint8_t legionRight = 0;
    std::map<uint8_t, uint16_t> equipment = {
        {1, 10}, {3, 1}, {4, 1}, {5, 1}, {18, 5}};  ///< appearances by slot; 1 is the weapon
    WireSkill normalAttack = {};
    std::vector<Wire> shortcuts = {};                     ///< such as `WireSkill{.id = 1002}.inSlot(0)`
    Wire specialSkills = Wire().u8(5).u8(0).u8(5).u8(0);  ///< the soul skill and the pet's; here neither
    uint32_t power = 0;
    uint32_t maxPower = 100;
    uint16_t horse = 0;

    Wire wire() const {
        Wire body = Wire().str(name).u8(gender).u8(0).u8(profession).u16(level).u32(0).u32(1000);
        body.u32(hp).u32(maxHp).u32(mp).u32(mp).u16(speed).u8(0).u32(money).zeros(8).u32(diamonds);
        body.u64(legionId).str(legionId != 0 ? "Lanterns" : "").u8(0).u8(legionRight).str("").u8(0);
        body.u8(equipment.size());
        for (const auto& [slot, appearance] : equipment) {
            body.u8(slot).zeros(4).u16(appearance).zeros(4);
        }
        body.add(normalAttack.wire()).u8(shortcuts.size());
        for (const Wire& shortcut : shortcuts) {
            body.add(shortcut);
        }
        body.add(specialSkills).u32(power).u32(maxPower).u16(horse).u16(0).u32(0).u16(1).u8(0);
        return body.u32(0).u32(1).u32(normalAttack.id).u32(0).u32(100);
    }
};

/// Entering a map, 0x9001.
struct WireMap {
    uint64_t heroId = entity(3, 1);
    uint16_t x = 15;  ///< in tiles
    uint16_t y = 28;
    bool majorCity = false;  ///< where no skill can be used
    uint8_t mapType = 0;
    uint16_t mapId = 2;
    uint16_t resourceId = 2;
    std::string name = "Field";
    uint32_t downloadLevel = 0;
    std::string story = {};
    std::string weather = {};
    uint16_t promptType = 0;
    Wire prompt = {};  ///< the fields that belong to the prompt's type

    Wire wire() const {
        Wire body = Wire().u64(heroId).u16(x).u16(y).u8(0).u8(0).u8(majorCity).u8(mapType);
        body.u16(mapId).u16(resourceId).u16(0).str(name).u16(0).u16(0).u16(0);
        body.u8(1).u32(1).u32(downloadLevel).str(story).u8(0).str(weather).u8(0).u32(0xFFFFFFFF).u16(promptType);
        return promptType == 0 ? body : body.add(prompt).str("Clear").u8(0).u32(0).u32(0);
    }
};

}  // namespace rig
