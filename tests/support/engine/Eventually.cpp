/*
 * Polls a condition on the calling thread, testing it before the deadline, so that one already
 * true returns at once.
 */
#include "tests/support/engine/Eventually.h"

#include <thread>

namespace rig {

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

}  // namespace rig
