#pragma once

#include <chrono>
#include <functional>

namespace rig {

/// How long a test waits for another thread or a peer before it gives up; generous, for a busy machine.
inline constexpr std::chrono::seconds kPeerPatience{30};

/// Yields until `condition` holds; false if it still does not after a generous time.
bool eventually(const std::function<bool()>& condition);

}  // namespace rig
