#pragma once

#include <functional>
#include <string>

namespace rig {

/// The lines that the program logged while `body` ran, each ending in a newline. The host's record of its calls starts
/// afresh first, so that nothing logged before is among them.
std::string loggedBy(const std::function<void()>& body);

}  // namespace rig
