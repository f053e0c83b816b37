#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Log.h"

namespace rig {

/// The lines that the program logged since the host's record of its calls last started afresh (as it does before each
/// test), oldest first.
std::vector<std::string> logged();
/// The same, only those logged at `level`.
std::vector<std::string> logged(engine::LogLevel level);
/// The same lines as one text, each ending in a newline.
std::string loggedText();

/// The lines that the program logged while `body` ran, each ending in a newline. The host's record of its calls starts
/// afresh first, so that nothing logged before is among them.
std::string loggedBy(const std::function<void()>& body);

}  // namespace rig
