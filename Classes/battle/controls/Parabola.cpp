/*
 * Flies a glow to its target in short straight steps, each an action whose end starts the next.
 * The heading starts roughly opposite to the target and bends round while the steps grow shorter
 * and quicker. Arrival is tested after each step and on each frame, and the first success ends the
 * flight.
 */
#include "Classes/battle/controls/Parabola.h"

#include <algorithm>
#include <numbers>

#include "Classes/battle/effects/EffectArt.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr float kParticleLife = 1;
constexpr float kShortestStep = 16;
constexpr float kShortestTime = 0.01f;
constexpr float kArrivalBox = 32;

float folded(int degree) {
    return static_cast<float>(degree > 180 ? degree - 360 : degree);
}

}  // namespace

Parabola::Parabola(engine::Point from, engine::Point target, ui::ActionListener* listener, ui::Action* action)
    : listener_(listener),
      action_(action),
      particle_(engine::ParticleEmitter::create(engine::ParticleSettings::galaxy())),
      target_(target) {
    particle_->settings().life = {kParticleLife, 0.3f};
    effect_art::useFireTexture(particle_);
    particle_->setPosition(from);
    addChild(particle_);
    // Comes last, because the first heading is worked out from the particle's position.
    start();
}

void Parabola::setCurrentPoint(unsigned value) {
    if (action_) {
        action_->setTag(value);
    }
}

engine::Point Parabola::getCurrent() const {
    return particle_->getPosition();
}

float Parabola::getFinalDegree(int x0, int y0, int x1, int y1) {
    return vl::Math::toDegree(vl::Math::getDegree(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)));
}

float Parabola::degreeToTarget() const {
    const engine::Point at = getCurrent();
    return getFinalDegree(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(target_.x),
                          static_cast<int>(target_.y));
}

bool Parabola::hasArrived() const {
    // The boxes are equal, so they meet once the glow is within about 32 of the target on both
    // axes; the last steps, 16 long, cannot jump over that.
    const engine::Point at = getCurrent();
    return vl::Math::intersectRectWH(at.x, at.y, kArrivalBox, kArrivalBox, target_.x, target_.y, kArrivalBox,
                                     kArrivalBox);
}

void Parabola::start() {
    const auto spread = static_cast<float>(engine::Random::below(90) - 45);
    // With the target at 90 degrees and a spread of 10 this is 280, folded to -80.
    heading_ = folded(static_cast<int>(spread + degreeToTarget() + 180) % 360);
    move();
    scheduleUpdate();
}

void Parabola::turnTowards(float degree) {
    const int from = (static_cast<int>(heading_) + 360) % 360;
    const int to = (static_cast<int>(degree) + 360) % 360;
    const int gap = from - to;
    // Whole-number division: from 200 to 40 the gap is 160, so the heading drops by 20 to 180. A
    // gap under 8 gives no turn and is left to the straight last phase.
    const int turn = std::abs(gap) / 8;
    const bool backwards = (gap > 0 && gap <= 179) || gap < -179;
    const int next = backwards ? from - turn : from + turn;
    const bool overshoots = (next - to) * gap < 0;
    heading_ = gap == 0 || overshoots ? degree : folded(next);
}

void Parabola::move() {
    stepTime_ -= kShortestTime;
    step_ = std::max(step_ - kShortestStep, kShortestStep);
    // After about nine steps the curve ends and the glow aims straight at the target.
    if (stepTime_ < kShortestTime) {
        stepTime_ = kShortestTime;
        heading_ = degreeToTarget();
    } else {
        turnTowards(degreeToTarget());
    }
    const float radians = heading_ * std::numbers::pi_v<float> / 180;
    const engine::Point next = getCurrent() + engine::Point(std::cos(radians), std::sin(radians)) * step_;
    particle_->runAction(act::sequence(act::moveTo(stepTime_ / 3, next), act::call(this, &Parabola::moveActionEnd)));
}

void Parabola::moveActionEnd() {
    hasArrived() ? moveEnd() : move();
}

void Parabola::update(float /*seconds*/) {
    if (hasArrived()) {
        moveEnd();
    }
}

void Parabola::moveEnd() {
    unscheduleUpdate();
    particle_->stopAllActions();
    particle_->stop();
    // The node stays for one particle life, so that particles already sent out can fade.
    scheduleOnce(&Parabola::deletePartical, kParticleLife);
    // Clearing the listener as it is read keeps the report to one.
    if (ui::ActionListener* listener = std::exchange(listener_, nullptr)) {
        ui::ActionEvent event{nullptr, action_};
        listener->itemAction(nullptr, &event);
    }
}

}  // namespace velora
