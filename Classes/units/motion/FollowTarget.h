#pragma once

#include "Classes/units/motion/ActPack.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class SkillFast;
class Unit;

/// What the hero needs to reach a unit or a point: the distance that counts as there, the skill to use on arrival and
/// the planned route. The static functions turn the path finder's tiles into few turning points, on any queue.
class FollowTarget : public engine::Watchable {
public:
    /// A route is planned again no sooner than this many seconds after the last time.
    static constexpr float kReplanInterval = 2;

    /// `target` is null for a walk to a point; `range` is in pixels.
    FollowTarget(Unit* target, float range);

    Unit* getTarget() const { return target_; }
    float getRange() const { return range_; }
    void setRange(float range) { range_ = range; }
    SkillFast* getSkillFast() const { return skillFast_; }
    /// Also makes the skill's reach the range.
    void setSkillFast(SkillFast* skill);

    /// Whether the unit needs no further approach.
    bool doFollowTarget(const Unit* follower) const;
    /// Plans a route if there is none and the last plan is old enough, and tells whether it did.
    bool isNeedAStar(engine::Point from);
    void caculateAllRoots(engine::Point from);
    void removeAllRoots() { roots.clear(); }

    /// A move that heads from one point to the other; its own point is `at`.
    static ActPack createMove(engine::Point at, engine::Point from, engine::Point to);
    /// Appends a turning point: the last packet becomes a move towards it, and a stop there follows.
    static void createRoots(ActQueue& route, engine::Point point);
    /// A route that ends one tile short of `to`.
    static void createSmoothRoots(ActQueue& route, engine::Point from, engine::Point to);
    /// A route that starts with a packet at `from`.
    static void caculateAutoRunRoots(ActQueue& route, engine::Point from, engine::Point to);

    ActQueue roots;
    float astarTimer = 0;           ///< seconds until the next plan is allowed
    bool mapChangeChecked = false;  ///< the run has asked for the portal at its end

private:
    engine::Weak<Unit> target_;
    float range_;
    engine::Weak<SkillFast> skillFast_;
};

}  // namespace velora
