#pragma once

#include <string>

#include "platform/engine/base/Geometry.h"
#include "tests/support/game/RoleWire.h"

// What a server says of the units in view, with the sample's art: `WireUnit{...}.enterView()`.
namespace rig {

inline constexpr uint32_t kHeroRoleId = 1;
inline constexpr uint64_t kHeroId = entity(3, kHeroRoleId);

struct Tile {
    uint16_t x = 0;
    uint16_t y = 0;

    /// In map pixels.
    engine::Point centre() const { return {x * 32 + 16, y * 32 + 16}; }
};

inline WireMap townMap() {
    return {.x = 37, .y = 29, .majorCity = true, .mapId = 1, .resourceId = 1, .name = "Emberwatch"};
}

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
