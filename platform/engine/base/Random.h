#pragma once

#include <cstdint>

namespace engine {

/// The one door to chance: the 48-bit generator of `lrand48`, with a state of its own. Any thread.
class Random {
public:
    static constexpr int32_t kMax = 0x7FFFFFFF;

    /// From 0 to `kMax`.
    static int32_t next();
    /// From 0 to `bound` - 1; 0 when `bound` is not positive.
    static int32_t below(int32_t bound) { return bound > 0 ? next() % bound : 0; }
    /// From 0 to 1.
    static float unit() { return static_cast<float>(static_cast<double>(next()) / kMax); }
    /// From -1 to 1.
    static float signedUnit() { return 2 * unit() - 1; }

    /// Restarts the sequence, unless it is pinned.
    static void seed(uint32_t value);
    /// Restarts the sequence and ignores every later `seed`, so that a test or a replay can be repeated.
    static void pin(uint32_t value);
};

}  // namespace engine
