#pragma once

#include "Classes/units/Unit.h"

namespace velora {

class SkillElement;

/// A projectile. It homes on its aim and shows a hit there; without an aim, or off the map, it just disappears. The
/// world moves it, and calls `doEffect` in place of a step that `checkMove` says would arrive.
class FlySkill : public Unit {
public:
    static FlySkill* initFlySkill(Unit* from, Unit* to, uint32_t skillId, uint32_t flyEffect, uint32_t flySound);
    FlySkill(const Unit& from, Unit& to, uint32_t skillId);

    void setShow(uint16_t sound, uint16_t resource);
    /// It exists only inside this part of the map.
    void setShowRect(uint32_t x, uint32_t y, uint32_t width, uint32_t height) { bounds_ = {x, y, width, height}; }
    /// What the aim shows on arrival.
    void setTargetEffect(uint32_t resource, uint32_t sound, uint16_t direction);

    uint32_t getSkillId() const { return skillId_; }
    MoveData* getMoveData() { return &moveData_; }
    bool haveTarget() const { return getAimId() != 0; }
    float getFromX() const { return from_.x; }
    float getFromY() const { return from_.y; }
    float getTargetX() const { return target_.x; }
    float getTargetY() const { return target_.y; }

    void update(float dt) override;
    /// Whether a step to `next` reaches the target.
    bool checkMove(const engine::Point& next) const;
    void doEffect();
    void doRemove() { leaveWorld(); }

private:
    void aimFrom(engine::Point source);
    void caculateDir();
    bool checkCollistion() const;
    bool checkInBound() const { return bounds_.containsPoint(getPosition()); }

    MoveData moveData_;
    engine::Point from_;
    engine::Point target_;
    uint32_t skillId_;
    engine::Weak<SkillElement> effect_;
    engine::Rect bounds_;
    uint32_t hitResource_ = 0;
    uint32_t hitSound_ = 0;
    uint16_t hitDirection_ = 0;
};

}  // namespace velora
