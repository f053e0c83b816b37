/*
 * Draws the seconds left inside a ring whose fill moves in coarse steps and blinks between two
 * sizes, until the dial removes itself.
 */
#include "Classes/battle/panels/CDCartoon.h"

#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/text/CharMapLabel.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr float kStepPercent = 8.3f;
constexpr float kBlinkPercent = 8;
constexpr float kBlinkSeconds = 0.3f;

}  // namespace

CDCartoon::CDCartoon(int seconds)
    : total_(static_cast<float>(seconds)),
      remaining_(total_),
      ring_(engine::ProgressTimer::create(engine::Sprite::create("fonts/countdown.png"))),
      digits_(engine::CharMapLabel::create("", "fonts/cdnum.png", 22, 28, '0')) {
    setContentSize(ring_->getContentSize());
    centreUpright(ring_);
    addChild(ring_);
    if (digits_) {
        centreUpright(digits_);
        addChild(digits_);
    }
}

void CDCartoon::update(float seconds) {
    remaining_ -= seconds;
    // This return also keeps a total of 0 away from the division below.
    if (remaining_ <= 0) {
        unscheduleUpdate();
        safeRemoveFromParent(true);
        return;
    }
    if ((blinkTimer_ += seconds) >= kBlinkSeconds) {
        blinkTimer_ = 0;
        blinkPhase_ = !blinkPhase_;
    }
    // With 5 of 10 seconds left, 50 / 8.3 gives 6 whole steps; 6 * 8.3 + 1 is cut to 50, and the
    // blink phase adds 8.
    const float steps = std::trunc(remaining_ * 100 / total_ / kStepPercent);
    ring_->setPercentage(std::trunc(steps * kStepPercent + 1) + (blinkPhase_ ? kBlinkPercent : 0));
    if (digits_) {
        digits_->setString(std::to_string(vl::clampTo<int>(remaining_)));
    }
}

}  // namespace velora
