#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Layer.h"

namespace velora {

class SingleUser;
class Unit;

/// A world of its own in which a script stages a scene without a game server: one map, the units on it, the player's
/// unit and a camera, with skills resolved by the local skill server. GL thread only.
class MiniWorld : public engine::Layer {
public:
    /// The units on the map; removed ones leave a null entry.
    const std::vector<engine::Ref<Unit>>& getAllSprite() const { return units_; }
    /// Null when no unit has the id.
    Unit* findSpriteByUnitId(uint64_t unitId) const;
    /// The player's unit, null until the script makes it.
    SingleUser* getUser() const { return user_; }

    /// Shows a skill's impact on the unit, or on the projectile that is flying at it with the same skill.
    void addSkillDisplay(uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect, uint32_t direction);
    /// Gives the unit a buff for `durationTenths` tenths of a second (0 for good); the name is not used.
    void spStateAdd(uint64_t stateUnitId, uint64_t targetId, uint32_t stateId, uint16_t valueA, const std::string& name,
                    uint16_t valueB, uint16_t sound, uint16_t effect, uint32_t durationTenths, uint32_t valueC,
                    int8_t flag);

protected:
    std::vector<engine::Ref<Unit>> units_;
    engine::Ref<SingleUser> user_;
};

}  // namespace velora
