/*
 * Draws every number from one 48-bit generator that all threads share under a mutex; after `pin`,
 * `seed` changes nothing, while another `pin` still restarts the sequence.
 */
#include "platform/engine/base/Random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

using Generator = std::linear_congruential_engine<uint64_t, 0x5DEECE66D, 0xB, uint64_t{1} << 48>;

constexpr uint64_t stateFor(uint32_t seed) {
    return uint64_t{seed} << 16 | 0x330E;
}

std::mutex mutex;
Generator generator(stateFor(0x1234ABCD));
bool pinned = false;

}  // namespace

int32_t Random::next() {
    const std::lock_guard lock(mutex);
    // Keeps the top 31 of the 48 bits, so the result is never negative and never above `kMax`.
    return static_cast<int32_t>(generator() >> 17);
}

void Random::seed(uint32_t value) {
    const std::lock_guard lock(mutex);
    if (!pinned) {
        generator.seed(stateFor(value));
    }
}

void Random::pin(uint32_t value) {
    const std::lock_guard lock(mutex);
    generator.seed(stateFor(value));
    pinned = true;
}

}  // namespace engine
