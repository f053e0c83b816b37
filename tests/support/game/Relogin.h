#pragma once

#include <functional>

#include "tests/support/game/WorldTest.h"

namespace rig {

/// The player comes back to the login and logs in again, as opposed to a reconnect, which stays in the game: the link
/// lost and given up on its box, and into the game again as the role of `map`. What the way in asked is in the test's
/// `entryRequests`, to be answered by the test. `atTheLogin` runs as the login shows (a restart's stand-in, say).
void logInAgain(WorldTest& test, const WireMap& map = {}, const WireRole& role = {},
                const std::function<void()>& atTheLogin = {});

}  // namespace rig
