/*
 * Gives the time from one atomic, `setMicros`, which holds either a moment that was set or a
 * marker that sends readers to the system's clock.
 */
#include "platform/engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int64_t kFollowsSystem = std::numeric_limits<int64_t>::min();

std::atomic<int64_t> setMicros{kFollowsSystem};

}  // namespace

int64_t Clock::nowMicros() {
    // Read once, so that a change from another thread cannot slip the marker out as a time.
    if (const int64_t micros = setMicros; micros != kFollowsSystem) {
        return micros;
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
}

std::tm Clock::localTime(int64_t seconds) {
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm calendar{};
    localtime_r(&moment, &calendar);
    return calendar;
}

void Clock::set(int64_t millis) {
    setMicros = millis * 1000;
}

void Clock::advance(double seconds) {
    if (setMicros != kFollowsSystem) {
        // Rounded to whole microseconds: a step of 1/60 s adds 16667.
        setMicros += std::llround(seconds * 1e6);
    }
}

void Clock::followSystem() {
    setMicros = kFollowsSystem;
}

}  // namespace engine
