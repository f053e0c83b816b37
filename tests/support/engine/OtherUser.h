#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>

#include "tests/support/engine/Child.h"

namespace rig {

/// A user that is not the test's, for what only shows when files belong to someone else: root reads and writes any
/// file whatever its owner and mode.
inline constexpr uid_t kOtherUser = 65534;

/// Whether the test may give files to the other user and act as it: only root may.
bool canActAsAnotherUser();

/// Runs `body` in a child process as the other user, and gives what it returned; nothing when the child could not
/// become that user or ended otherwise. The child shares no later state with the test. One that hangs is killed at the
/// bound, failing the case.
std::optional<int> asAnotherUser(const std::function<int()>& body, std::chrono::milliseconds bound = Child::kBound);

}  // namespace rig
