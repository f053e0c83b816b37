#pragma once

#include <cstdint>

#include "platform/engine/base/Geometry.h"

namespace velora {

/// The unit that a `SpriteAI` drives: every question and every order of the AI goes through it. Ranges are in pixels.
class AIActionListener {
public:
    enum TargetKind : uint8_t { kSelf = 0, kFriend = 1, kEnemy = 2 };
    /// The tens digit of a camp is its side; a units digit other than 0 names one camp of that side.
    static constexpr int16_t kNoCamp = -1;
    static constexpr uint16_t kAnyRange = 0xFFFF;

    virtual ~AIActionListener() = default;

    /// In tiles, like the next.
    virtual engine::Point getBornPoint() const = 0;
    virtual engine::Point getCurrentPoint() const = 0;
    /// In pixels; (0, 0) without such a target.
    virtual engine::Point getTargetPoint(uint8_t kind) const = 0;
    virtual int32_t getTargetHP(uint8_t kind) const = 0;
    /// Whether the enemy target is there, alive and open to attack.
    virtual bool aiTargetCanPK() const = 0;
    /// Whether it has queued movement.
    virtual bool isMoving() const = 0;
    virtual bool canMoveToGrid(int column, int row) const = 0;
    virtual bool haveTarget(uint8_t kind) const = 0;
    virtual bool isTargetInRange(uint8_t kind, uint16_t range) const = 0;

    /// Looks for a unit and records it as the friend or enemy target.
    virtual bool searchTarget(uint8_t kind, uint16_t range, int16_t camp) = 0;
    virtual void removeTarget(uint8_t kind) = 0;
    /// Makes an enemy target of a unit that attacks this one (`kSelf`) or its friend.
    virtual bool lockAttackEnemy(uint8_t kind) = 0;
    virtual void standSprite() = 0;
    /// To a point in pixels, by the path finder or straight.
    virtual void moveSprite(engine::Point target, uint8_t direction, bool findPath) = 0;
    virtual void aiAttackEnemy(int16_t camp) = 0;
};

}  // namespace velora
