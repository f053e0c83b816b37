#pragma once

#include <cstdint>

#include "platform/engine/base/Geometry.h"

namespace velora {

class NetPackage;

/// One damage or recovery event, which the unit that it befalls shows as a floating number.
struct DamagedData {
    enum Kind : uint8_t {
        kNone = 0,
        kHit = 1,
        kState = 2,  ///< a miss, a dodge and the like
        kRecoveryHp = 3,
        kRecoveryMp = 4,
        kOtherMp = 5,  ///< not shown
        kKill = 18,
        kBonus = 99,
    };

    uint64_t targetId = 0;
    uint64_t attackerId = 0;
    uint8_t kind = kNone;
    int32_t value1 = 0;      ///< the amount; for `kState`, the state's number
    int32_t value2 = 0;      ///< 1 when critical
    int32_t value3 = 0;      ///< for a hit, the effect that the target shows
    bool isShock = false;    ///< shakes the camera
    bool hurtsSelf = false;  ///< befell the player's own unit
    /// Set by the unit that shows the number: the sign picks the side, and the size keeps successive numbers apart.
    int32_t stackIndex = 0;
    /// Half the box of that unit. The number lands at a random point within it.
    engine::Size spread;

    void readDamage(NetPackage* package);

    bool isHit() const { return kind == kHit; }
    bool isRecoveryHp() const { return kind == kRecoveryHp; }
    bool isRecoveryMp() const { return kind == kRecoveryMp; }
    bool getIsShock() const { return isShock; }
};

}  // namespace velora
