#pragma once

#include <source_location>
#include <string>

namespace rig {

class GameTest;

/// Presses the back key over a question that a window lays in front of it, which `shown` finds where it lies, and
/// checks that the key answered it as its cancel does: nothing named `question` shows any more, and the server heard
/// nothing. A failure names the caller's line. The window under it is the caller's to check.
void expectTheBackKeyCancels(GameTest& test, const std::string& shown, const std::string& question,
                             std::source_location where = std::source_location::current());

}  // namespace rig
