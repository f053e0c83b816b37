#pragma once

#include <string>

#include "platform/engine/base/Geometry.h"
#include "tests/support/game/Wire.h"

// What a server says of the hero, the map and the units in it, with the sample's art: `WireUnit{...}.enterView()`.
namespace rig {

inline constexpr uint32_t kHeroRoleId = 7;
inline constexpr uint64_t kHeroId = entity(3, kHeroRoleId);

struct Tile {
    uint16_t x = 0;
    uint16_t y = 0;

    /// In map pixels.
    engine::Point centre() const { return {x * 32 + 16, y * 32 + 16}; }
};

/// A skill in a shortcut slot.
struct WireSkill {
    uint32_t id = 1001;
    uint8_t targetType = 0;
    uint8_t range = 3;
    uint16_t coolDown = 0;  ///< in tenths of a second

    Wire record() const;
};

/// The body of 0x2101: a warrior with a sword, whose normal attack is the default `WireSkill`.
struct WireRole {
    std::string name = "Ann";
    uint8_t profession = 1;
    uint16_t level = 10;
    uint16_t weapon = 10;
    uint16_t mount = 0;
    uint32_t gold = 5000;
    uint32_t diamonds = 100;

    Wire record() const;
};

/// The body of 0x9001. By default the field, with the hero on the open road near its western end.
struct WireMap {
    uint16_t id = 2;
    uint16_t scenery = 2;
    uint8_t type = 0;
    bool city = false;
    bool safe = false;
    Tile born{15, 28};

    static WireMap town() { return {.id = 1, .scenery = 1, .city = true, .safe = true, .born = {37, 29}}; }
    Wire entry() const;
};

/// An NPC, a monster, a player, a material or a pet, as the type of its id says.
struct WireUnit {
    uint64_t id = 0;
    Tile tile{};
    /// The template, which is also the look; 0 is one that suits the type. A player's role id is its id's number.
    uint16_t look = 0;
    std::string name = "Somebody";
    /// Monsters are hostile whatever this says.
    bool hostile = false;
    uint32_t hp = 100;
    uint16_t speed = 0;
    bool dead = false;
    bool mine = false;  ///< of a pet

    /// The message that brings its template, and its body. A material needs none, and gives 0.
    uint16_t templateType() const;
    Wire templateBody() const;
    uint16_t enterViewType() const;
    Wire enterView() const;
};

}  // namespace rig
