#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

/// The one door to the time of day. It follows the system's clock until a test or a replay sets it. Any thread.
class Clock {
public:
    /// Since 1970, UTC.
    static int64_t nowMicros();
    static int64_t nowMillis() { return nowMicros() / 1000; }
    static int64_t nowSeconds() { return nowMicros() / 1'000'000; }

    /// The calendar date and time in the device's time zone.
    static std::tm localTime(int64_t seconds = nowSeconds());

    /// Stops the clock at a moment. From then on only `advance` moves it, which each hand-stepped frame does.
    static void set(int64_t millis);
    /// Does nothing while the clock follows the system's.
    static void advance(double seconds);
    static void followSystem();
};

}  // namespace engine
