#pragma once

#include <string>

namespace rig {

/// Runs Lua code on the default engine. Gives what it returns as text, several values joined by spaces, or "error: "
/// and the message.
std::string runLua(const std::string& code);

}  // namespace rig
