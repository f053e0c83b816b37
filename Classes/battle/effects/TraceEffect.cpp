/*
 * Chases a moving target by reading its position anew on each update. The plain chase covers a
 * growing share of the way that is left. The other kind first runs a chain of short moves, each
 * started by the end of the last, and then hands over to the plain chase, whose clock starts only
 * then.
 */
#include "Classes/battle/effects/TraceEffect.h"

#include "Classes/units/motion/Tiles.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/scene/Node.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr float kDuration = 1;
constexpr float kMeetingSquare = 32;
constexpr float kShortestStep = 16;
constexpr float kTimeStep = 0.01f;

int positiveDegrees(int degrees) {
    // The remainder keeps its sign in C++, so -90 goes through 270 and stays 270.
    return (degrees % 360 + 360) % 360;
}

}  // namespace

TraceEffect::TraceEffect(engine::Node* mover, engine::Node* target, engine::Point offset)
    : mover_(mover), target_(target), offset_(offset) {}

engine::Point TraceEffect::getTarget() const {
    return target_->getPosition() + offset_;
}

bool TraceEffect::isInArea() const {
    return tiles::isWithin(mover_->getPosition(), getTarget(), kMeetingSquare);
}

void TraceEffect::update(float dt) {
    if (getIsFinish()) {
        return;
    }
    elapsed_ = std::min(elapsed_ + dt, kDuration);
    const engine::Point here = mover_->getPosition();
    // With updates of 0.1 s, a distance of 100 shrinks to 90 and then to 72. At the full second
    // the share is 1, which puts the mover on the target.
    mover_->setPosition(here + (getTarget() - here) * (elapsed_ / kDuration));
    finished_ = isInArea();
}

TraceOtherEffect::TraceOtherEffect(engine::Node* mover, engine::Node* target, engine::Point offset)
    : TraceEffect(mover, target, offset) {
    if (!getIsFinish()) {
        // Starts directly away from the target, give or take 45 degrees.
        degree_ = positiveDegrees(getFinalDegree() + 180 + engine::Random::below(90) - 45);
        move();
    }
}

int TraceOtherEffect::getFinalDegree() const {
    return positiveDegrees(
        static_cast<int>(-tiles::heading(tiles::whole(mover_->getPosition()), tiles::whole(getTarget()))));
}

void TraceOtherEffect::move() {
    if (getIsFinish()) {
        return;
    }
    stepTime_ -= kTimeStep;
    // The steps are 48, 32 and then 16 long, lasting 0.09 s, 0.08 s and so on.
    stepLength_ = std::max(stepLength_ - kShortestStep, kShortestStep);
    const int apart = degree_ - getFinalDegree();
    if (stepTime_ < kTimeStep || apart == 0) {
        closingIn_ = true;
        return;
    }
    // An eighth of the difference, the shorter way round.
    degree_ = positiveDegrees(degree_ + (std::abs(apart) < 180 ? -apart : apart) / 8);
    mover_->runAction(act::sequence(act::moveBy(stepTime_, tiles::along(static_cast<float>(-degree_), stepLength_)),
                                    act::call(this, &TraceOtherEffect::moveActionEnd)));
}

void TraceOtherEffect::moveActionEnd() {
    if (getIsFinish()) {
        return;
    }
    finished_ = isInArea();
    if (!finished_) {
        move();
    }
}

void TraceOtherEffect::update(float dt) {
    if (closingIn_) {
        TraceEffect::update(dt);
    } else if (!getIsFinish()) {
        finished_ = isInArea();
    }
}

}  // namespace velora
