/*
 * Decides whether a follower is near enough to its target and, if not, plans the way there. The
 * path finder's tiles are thinned to turning points: a tile becomes one only where the straight
 * line from the last turning point is blocked, or at the end. createRoots keeps each route it
 * extends ending in a stop, and both planners append to the queue they are given.
 */
#include "Classes/units/motion/FollowTarget.h"

#include <array>

#include "Classes/battle/records/Fast.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/motion/Paths.h"
#include "Classes/units/motion/Tiles.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

constexpr float kRangeWithoutSkill = 1600;
// Indexed by a move's direction, which must be 0 to 3.
constexpr std::array<int32_t, 4> kStopAngleByDirection{90, 180, 270, 0};

}  // namespace

FollowTarget::FollowTarget(Unit* target, float range) : target_(target), range_(range) {
    // Such a range is only logged; doFollowTarget then takes the unit as already there.
    if (range_ < 1) {
        engine::log("dddd");
    }
}

void FollowTarget::setSkillFast(SkillFast* skill) {
    skillFast_ = skill;
    // The skill's reach is in tiles and the range in pixels. A null skill sets the wide default.
    range_ = skill ? static_cast<float>(skill->getTargetRange() * tiles::kSize) : kRangeWithoutSkill;
    if (range_ < 1) {
        engine::log("ddd");
    }
}

// Also true when there is nothing to approach: no target, a range below 1 or a skill that aims at
// nothing. A distance equal to the range is still too far.
bool FollowTarget::doFollowTarget(const Unit* follower) const {
    if (!target_ || range_ < 1 || (skillFast_ && skillFast_->getTargetType() == UnitSprite::kAtNothing)) {
        return true;
    }
    return range_ > follower->getPosition().distanceTo(target_->getPosition());
}

bool FollowTarget::isNeedAStar(engine::Point from) {
    if (!roots.empty() || !target_ || target_->getPosition() == from || astarTimer > 0) {
        return false;
    }
    caculateAllRoots(from);
    // Set whatever the search found, so a target without a path is not searched for again at once
    // either.
    astarTimer = kReplanInterval;
    return true;
}

void FollowTarget::caculateAllRoots(engine::Point from) {
    // createSmoothRoots appends, so an old route left here would be walked first.
    removeAllRoots();
    if (target_) {
        createSmoothRoots(roots, from, target_->getPosition());
    }
}

ActPack FollowTarget::createMove(engine::Point at, engine::Point from, engine::Point to) {
    return {.kind = ActPack::kMove,
            .point = at,
            .direction = Unit::getMoveDirection(from.x, from.y, to.x, to.y),
            .angle = static_cast<int32_t>(tiles::heading(from, to))};
}

void FollowTarget::createRoots(ActQueue& route, engine::Point point) {
    if (route.empty()) {
        // An empty route gets a packet at the point itself, because the next lines need a last
        // packet to turn into a move.
        route.push_back({.point = point});
    }
    const engine::Point last = route.back().point;
    // From a stop at A, adding B gives a move at A towards B and a stop at B. Adding C then turns
    // that stop into a move towards C, followed by a stop at C.
    route.back() = createMove(last, last, point);
    const int16_t direction = route.back().direction;
    route.push_back({.kind = ActPack::kStopAtEnd,
                     .point = point,
                     .direction = direction,
                     .angle = kStopAngleByDirection[direction]});
}

void FollowTarget::createSmoothRoots(ActQueue& route, engine::Point from, engine::Point to) {
    const engine::Point start = tiles::at(from);
    const engine::Point goal = tiles::at(to);
    engine::log("astar from x:%d,y:%d to x:%d,y:%d", static_cast<int>(start.x), static_cast<int>(start.y),
                static_cast<int>(goal.x), static_cast<int>(goal.y));

    const std::vector<engine::Point> path = paths::find(from, to);
    engine::Point anchor = tiles::whole(from);
    engine::Point previous = tiles::whole(to);
    for (const engine::Point& node : path) {
        // The last tile is told by its address. With five tiles all in sight, only the fifth gets
        // here, and it adds the fourth. A path of one tile adds `to` instead, the starting value
        // of `previous`.
        if (&node == &path.back() || !paths::isLineFree(anchor, node)) {
            createRoots(route, previous);
            anchor = node;
        }
        previous = node;
    }
}

void FollowTarget::caculateAutoRunRoots(ActQueue& route, engine::Point from, engine::Point to) {
    // With a free line no search is needed: one move and one stop make the route.
    if (paths::isLineFree(from, to)) {
        route.push_back(createMove(from, from, to));
        route.push_back({.kind = ActPack::kStopAtEnd, .point = to, .direction = route.back().direction});
        return;
    }

    const std::vector<engine::Point> path = paths::find(from, to);
    engine::Point anchor = tiles::whole(from);
    engine::Point previous = anchor;
    // It becomes a move with the first turning point. Alone, a move would keep the unit walking for ever.
    route.push_back({.kind = ActPack::kStopAtEnd, .point = anchor});
    for (const engine::Point& node : path) {
        if (!paths::isLineFree(anchor, node)) {
            createRoots(route, previous);
            anchor = node;
        } else if (&node == &path.back()) {
            createRoots(route, node);
        }
        previous = node;
    }
}

}  // namespace velora
