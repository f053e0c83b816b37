/*
 * Carries out the states of a `SpriteAI`: each action gives its orders through the AI's listener
 * and, on update, asks its conditions in their listed order whether to move on. `doAction` has to
 * come first, since it sets the countdown of a stand and the origin of a patrol. The actions
 * answer the finished condition themselves, while the other conditions question the unit and may
 * record the targets that attack and follow work with. An update only returns the identifier of
 * the next action; switching to it is left to the caller.
 */
#include "Classes/units/ai/AIActions.h"

#include <algorithm>
#include <array>

#include "Classes/units/ai/AIActionListener.h"
#include "Classes/units/ai/AIConditions.h"
#include "Classes/units/ai/SpriteAI.h"
#include "Classes/units/motion/Tiles.h"
#include "platform/engine/base/Random.h"
#include "velorasoft/core/documents/XMLNode.h"

namespace velora {
namespace {

using engine::Point;

/// The AI steps along the axes, and hands these numbers to the avatar as they are.
enum Step : uint8_t { kUp = 0, kLeft = 1, kDown = 2, kRight = 3 };
// Indexed by `Step`, so both must keep the same order. Up is one row less.
constexpr std::array<Point, 4> kStepOffsets{{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}};

// An exclusive bound: a patrol draws 2, 3 or 4 steps.
constexpr uint8_t kPatrolSteps = 5;
constexpr float kFollowInterval = 0.5f;
/// A follower that is near its friend halts before it starts the action in this place of the list.
constexpr int16_t kActionAfterHalt = 2;

}  // namespace

std::unique_ptr<AIAction> AIAction::read(SpriteAI& ai, const vl::XMLNode& element) {
    switch (element.getAttributeAsInt("aType")) {
        case kStand:
            return std::make_unique<AIActionStand>(ai, element);
        case kPatrol:
            return std::make_unique<AIActionPatrol>(ai, element);
        case kAttack:
            return std::make_unique<AIActionAttack>(ai, element);
        case kFollow:
            return std::make_unique<AIActionFollow>(ai, element);
        default:
            return nullptr;
    }
}

// The order of the child elements is kept and sets which condition is asked first. Without a
// `conditionId` list the action never names a successor.
AIAction::AIAction(SpriteAI& ai, const vl::XMLNode& element)
    : ai_(ai), type_(element.getAttributeAsInt("aType")), identifier_(element.getAttributeAsInt("id")) {
    if (const vl::XMLNode* list = element.findChild("conditionId")) {
        for (const auto& condition : list->children()) {
            conditionIds_.push_back(condition->getAttributeAsInt("id"));
        }
    }
}

AIActionListener* AIAction::unit() const {
    return ai_.getAIActionListener();
}

// The ids are positions in the AI's condition list, and those past its end are skipped. Asking can
// have effects, such as recording a target or halting the unit, so the order matters. The first
// condition that holds ends the round, even if its roll gives `kNoAction`.
int16_t AIAction::updateAction(float) {
    const auto& conditions = ai_.getCondition();
    for (const uint16_t id : conditionIds_) {
        if (id >= conditions.size()) {
            continue;
        }
        const AICondition& condition = *conditions[id];
        if (condition.getType() == AICondition::kFinished ? aciontFinish() : condition.satisfyCondition()) {
            return condition.getNextActionId();
        }
    }
    return AICondition::kNoAction;
}

AIActionStand::AIActionStand(SpriteAI& ai, const vl::XMLNode& element)
    : AIAction(ai, element), duration_(element.getAttributeAsInt("sTime")) {}

void AIActionStand::doAction() {
    if (unit()) {
        unit()->standSprite();
    }
    remaining_ = duration_;
}

int16_t AIActionStand::updateAction(float dt) {
    // Counted down before the conditions are asked, so the end shows in the same update: 2 seconds
    // at 0.5 per update finish in the fourth. This runs without a unit too.
    remaining_ -= dt;
    return AIAction::updateAction(dt);
}

AIActionPatrol::AIActionPatrol(SpriteAI& ai, const vl::XMLNode& element)
    : AIAction(ai, element), range_(element.getAttributeAsInt("range")) {}

void AIActionPatrol::doAction() {
    struct Candidate {
        Point tile;
        Step step;
        int distance;
    };

    if (!unit()) {
        return;
    }
    // Taken once and kept, so later patrols of this action stay around the same tile.
    // `getMovePoint` measures from it and needs it set.
    if (!origin_) {
        origin_ = unit()->getBornPoint();
    }
    const Point here = unit()->getCurrentPoint();
    std::vector<Candidate> candidates;
    int totalWeight = 0;
    for (const Step step : {kUp, kDown, kLeft, kRight}) {
        if (const Point tile = getMovePoint(here, step, kPatrolSteps); tile != here) {
            // At least 1, because the weights divide by it and the origin itself lies at distance
            // 0.
            const int distance = std::max(distanceFromOrigin(tile), 1);
            candidates.insert(std::ranges::upper_bound(candidates, distance, {}, &Candidate::distance),
                              {tile, step, distance});
            // Near tiles weigh more: with a range of 6, distances 1, 2, 3 and 6 weigh 6, 3, 2 and
            // 1, in sum 12.
            totalWeight += range_ / distance;
        }
    }
    // No direction allows even one step, as when the unit is shut in or well outside its range.
    // The path finder then takes it back to the origin.
    if (candidates.empty()) {
        unit()->moveSprite(tiles::cornerOf(*origin_), kUp, true);
        return;
    }

    // Each weight is taken off the roll until it falls below 0. With weights 6, 3, 2 and 1, a roll
    // of 7 leaves 1 and then -2, which draws the second tile.
    int roll = engine::Random::below(totalWeight);
    const auto drawn =
        std::ranges::find_if(candidates, [&](const Candidate& each) { return (roll -= range_ / each.distance) < 0; });
    const Candidate& chosen = drawn != candidates.end() ? *drawn : candidates.front();
    unit()->moveSprite(tiles::cornerOf(chosen.tile), chosen.step, false);
}

// Stops before the first tile that is blocked or out of range, so the walk may be shorter than
// drawn. Getting `from` back means that no step was possible, and the caller drops that direction.
// `maxSteps` must be above 2.
Point AIActionPatrol::getMovePoint(Point from, uint8_t direction, uint8_t maxSteps) const {
    for (int steps = engine::Random::below(maxSteps - 2) + 2; steps > 0; --steps) {
        const Point next = from + kStepOffsets[direction];
        if (!unit()->canMoveToGrid(static_cast<int>(next.x), static_cast<int>(next.y)) ||
            distanceFromOrigin(next) > range_) {
            break;
        }
        from = next;
    }
    return from;
}

int AIActionPatrol::distanceFromOrigin(Point tile) const {
    return static_cast<int>(std::max(std::abs(tile.x - origin_->x), std::abs(tile.y - origin_->y)));
}

bool AIActionPatrol::aciontFinish() {
    return unit() && !unit()->isMoving();
}

AIActionAttack::AIActionAttack(SpriteAI& ai, const vl::XMLNode& element)
    : AIAction(ai, element), camp_(static_cast<int16_t>(element.getAttributeAsInt("tCamp"))) {}

void AIActionAttack::doAttack() {
    if (unit()) {
        unit()->aiAttackEnemy(camp_);
    }
}

int16_t AIActionAttack::updateAction(float dt) {
    // The attack order is given again on every update, before the conditions are asked.
    doAttack();
    return AIAction::updateAction(dt);
}

bool AIActionAttack::aciontFinish() {
    if (unit() && unit()->haveTarget(AIActionListener::kEnemy)) {
        if (unit()->aiTargetCanPK()) {
            return false;
        }
        // A target that can no longer be attacked is let go here, so that a later search starts
        // without it.
        unit()->removeTarget(AIActionListener::kEnemy);
    }
    return true;
}

AIActionFollow::AIActionFollow(SpriteAI& ai, const vl::XMLNode& element)
    : AIAction(ai, element),
      camp_(static_cast<int16_t>(element.getAttributeAsInt("tCamp"))),
      range_(element.getAttributeAsInt("range")) {}

// Does not check the unit; callers make sure that there is one.
bool AIActionFollow::isFriendNear() const {
    return unit()->isTargetInRange(AIActionListener::kFriend, range_);
}

int16_t AIActionFollow::updateAction(float dt) {
    // The friend may move, so the walk is planned anew, but only once more than half a second has
    // gathered: at 0.2 per update, on every third.
    if ((timer_ += dt) > kFollowInterval) {
        doFollow();
        timer_ = 0;
    }
    const int16_t next = AIAction::updateAction(dt);
    if (next == kActionAfterHalt && unit() && unit()->isMoving() && isFriendNear()) {
        unit()->standSprite();
    }
    return next;
}

// More than a question: it halts a unit that has come near, and sends one that stopped too early
// on its way again.
bool AIActionFollow::aciontFinish() {
    if (!unit()) {
        return true;
    }
    if (isFriendNear()) {
        unit()->standSprite();
        return true;
    }
    if (!unit()->isMoving()) {
        doFollow();
    }
    return false;
}

void AIActionFollow::doFollow() {
    if (!unit()) {
        return;
    }
    if (!unit()->haveTarget(AIActionListener::kFriend)) {
        unit()->searchTarget(AIActionListener::kFriend, AIActionListener::kAnyRange, camp_);
    }
    const Point there = unit()->getTargetPoint(AIActionListener::kFriend);
    // The point (0, 0) stands for a search that found nobody.
    if (there == Point() || isFriendNear()) {
        return;
    }
    const Point way = there - tiles::cornerOf(unit()->getCurrentPoint());
    // The longer axis gives the direction, and a tie goes to the horizontal: a way of (30, -80) is
    // up, (50, 50) is right.
    const bool vertical = std::trunc(std::abs(way.x)) < std::trunc(std::abs(way.y));
    unit()->moveSprite(there, vertical ? (way.y > 0 ? kDown : kUp) : (way.x > 0 ? kRight : kLeft), true);
}

}  // namespace velora
