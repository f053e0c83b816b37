#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "Classes/battle/SkillDisplay.h"
#include "Classes/units/motion/Tiles.h"

namespace velora {

/// Stands for the normal attack wherever a skill id is passed.
inline constexpr uint32_t kNormalAttackSkill = 250;

/// One queued action of a unit.
struct ActPack {
    enum Kind : int8_t {
        kStop = 0,
        kMove = 1,
        kStopAtEnd = 2,  ///< a stop that also turns the avatar afterwards
        kBlink = 3,      ///< a jump that leaves after-images
        kAttack = 4,
        kCancel = 5,
        kReaimedMove = 11,  ///< takes the place of a move when the unit cuts the last corner
        kPlace = 20,
    };
    static constexpr int16_t kKeepDirection = 100;

    int8_t kind = kStop;
    engine::Point point{};  ///< in map pixels
    int16_t direction = 0;
    int16_t speed = 0;
    int32_t angle = 0;  ///< the heading, in degrees

    // Of an attack.
    uint32_t skillId = 0;
    std::optional<SkillDisplay> skillDisplay{};
    uint64_t aim = 0;
    uint8_t targetType = 0;
    uint8_t range = 0;

    void setAim(uint64_t unitId) { aim = unitId; }
};

using ActQueue = std::deque<ActPack>;

/// How a unit moves now. The world advances it by the velocity while `moving` is set.
struct MoveData {
    int16_t speed = 0;  ///< pixels a second
    float velocityX = 0;
    float velocityY = 0;
    bool moving = false;
    float heading = 0;  ///< degrees, anticlockwise on the screen

    int16_t getSpeed() const { return speed; }
    void setSpeed(int16_t value) { speed = value; }
    /// Also sets the velocity, from the present speed.
    void setHeading(float degrees) {
        const engine::Point velocity = tiles::along(degrees, speed);
        heading = degrees;
        velocityX = velocity.x;
        velocityY = velocity.y;
    }
};

}  // namespace velora
