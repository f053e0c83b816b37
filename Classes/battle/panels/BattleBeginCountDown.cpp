#include "Classes/battle/panels/BattleBeginCountDown.h"

#include <algorithm>
#include <utility>

#include "Classes/app/media/SoundController.h"
#include "Classes/net/LinkLost.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/KeepAlive.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr float kFirstDigit = 9;
constexpr float kFirstSpokenDigit = 3;
/// A digit that has taken up to this many seconds counts as one.
constexpr int kTolerance = 2;

}  // namespace

BattleBeginCountDown::BattleBeginCountDown(float seconds, Callback onEnd)
    : lastClock_(engine::Clock::nowSeconds()), onEnd_(std::move(onEnd)) {
    SceneBuilderBaseLayer::loadFile("fight.ccbi");
    BattleBeginCountDown::refreshShow(seconds);
}

void BattleBeginCountDown::refreshShow(float seconds) {
    showTime_ = seconds;
    refreshed_ = true;
    unscheduleUpdate();
    scheduleUpdate();
}

int BattleBeginCountDown::takeElapsed() {
    const int64_t now = engine::Clock::nowSeconds();
    return static_cast<int>(std::max<int64_t>(now - std::exchange(lastClock_, now), 0));
}

void BattleBeginCountDown::update(float) {
    // A lost link ends on the server the fight that this counts down to: behind the box that offers to reconnect the
    // count-down stands as it was, and once a new link stands it goes, without a word of a fight that will not begin.
    if (linkLost()) {
        stood_ = true;
        return;
    }
    if (stood_) {
        removeFromParent();
        return;
    }
    // A time just given is shown as it is: the second in which a digit ended has been counted already, and counting it
    // again when the clock turns before this frame would skip the next digit.
    const int elapsed = takeElapsed();
    if (!std::exchange(refreshed_, false)) {
        showTime_ = std::max(showTime_ - static_cast<float>(elapsed), 0.0f);
    }
    if (showTime_ > kFirstDigit) {
        return;
    }
    unscheduleUpdate();
    const int digit = vl::clampTo<int>(showTime_);
    if (showTime_ <= kFirstSpokenDigit) {
        playSound(static_cast<Sound>(static_cast<int>(Sound::Fight) - digit));
    }
    if (m_pAnimationManager && m_pAnimationManager->runSequence(std::to_string(digit))) {
        m_pAnimationManager->setDelegate(this);
    } else {
        // The battle must begin even without the pictures.
        scheduleOnce("unseen digit", 1, [this] { completedAnimationSequenceNamed({}); });
    }
}

void BattleBeginCountDown::completedAnimationSequenceNamed(const std::string&) {
    if (linkLost()) {
        scheduleUpdate();  // stands there until a new link stands
        return;
    }
    const int elapsed = takeElapsed();
    if (const int next = vl::clampTo<int>(showTime_) - (elapsed <= kTolerance ? 1 : elapsed); next >= 0) {
        refreshShow(static_cast<float>(next));
        return;
    }
    const engine::KeepAlive held(this);
    if (onEnd_) {
        std::exchange(onEnd_, nullptr)(this);
    }
    removeFromParent();
}

}  // namespace velora
