/*
 * Adds up how far the acceleration changes from one sample to the next, and posts a notification
 * when the sum passes a threshold soon enough.
 */
#include "Classes/territory/ShakeMobile.h"

#include <cmath>

#include "platform/engine/base/Log.h"

namespace velora {
namespace {

/// In units of gravity.
constexpr int kMovementPerJolt = 10;

}  // namespace

ShakeMobile::ShakeMobile() {
    engine::accelerometer::setListener(this);
}

ShakeMobile::~ShakeMobile() {
    // Another detector may have become the listener since, and must not be unregistered.
    if (engine::accelerometer::getListener() == this) {
        engine::accelerometer::setListener(nullptr);
    }
}

void ShakeMobile::setProperty(float time, int times) {
    timeLimit_ = time;
    // For 3 times, the sum must exceed 30.
    threshold_ = times * kMovementPerJolt;
}

void ShakeMobile::didAccelerate(const engine::Acceleration& sample) {
    if (!actived_) {
        return;
    }
    // A sum of zero marks a new attempt, whose clock starts at this sample.
    if (shakeSum_ == 0) {
        startTime_ = sample.timestamp;
    }
    const engine::Acceleration last = std::exchange(lastSample_, sample);
    shakeSum_ += static_cast<float>(std::hypot(last.x - sample.x, last.y - sample.y, last.z - sample.z));
    engine::log("shake: %f so far", shakeSum_);
    if (shakeSum_ <= static_cast<float>(threshold_)) {
        return;
    }
    const double seconds = sample.timestamp - startTime_;
    engine::log("shake: enough movement, after %f s", seconds);
    // Reset first, since an observer may destroy the detector.
    const float level = std::exchange(shakeSum_, 0);
    // A sum reached too slowly posts nothing, but it has been reset all the same, so the next
    // sample starts afresh.
    if (seconds <= timeLimit_) {
        engine::log("shake: in time");
        onShaked(timeLimit_, level);
    }
}

void ShakeMobile::onShaked(float time, float level) {
    NotificationShakeOk* shake = NotificationShakeOk::create();
    shake->shakeLevel = level;
    shake->shakeTime = time;
    shake->post();
}

}  // namespace velora
