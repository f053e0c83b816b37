#pragma once

#include <functional>
#include <initializer_list>

#include "tests/support/game/WorldTest.h"

namespace rig {

/// The player comes back to the login and logs in again, as opposed to a reconnect, which stays in the game: the link
/// lost and given up on its box, and into the game again as the role of `map`. What the way in asked is in the test's
/// `entryRequests`, to be answered by the test. `atTheLogin` runs as the login shows (a restart's stand-in, say).
void logInAgain(WorldTest& test, const WireMap& map = {}, const WireRole& role = {},
                const std::function<void()>& atTheLogin = {});

/// The same, where the player chooses another role of his at the login: the server names that role's hero by an entity
/// id of its own.
void logInAs(WorldTest& test, uint32_t roleId, const WireRole& role = {}, const std::function<void()>& atTheLogin = {});

/// An entry of the server list: its zone, its id within the zone, and the game server that it leads to, by the id that
/// the protocol knows it by.
struct WireServer {
    int zone = 0;
    int id = 0;
    int logic = 0;
};

/// The account service lists these servers, as its reply to the login does.
void listServers(std::initializer_list<WireServer> servers);

/// The player chooses the server at the login: the next way in enters it.
void chooseServer(const WireServer& server);

}  // namespace rig
