#pragma once

#include <compare>
#include <cstdint>

namespace velora {

/// A role as the game servers tell roles apart, for what the client keeps of a role beyond its login. Each game server
/// numbers its own roles, so a role of the same id may live on two servers; and the server list may name one game
/// server under two entries (a merged server, whose roles are the same). The game server is the one that the protocol
/// names (the logic server id): the role list is asked of it, and a role is made and deleted on it by that id. The role
/// is the one that the login chose, by its role id, which deleting it names with the server: not the hero's entity id,
/// which the server gives the hero with each map it enters.
struct PlayedRole {
    int32_t server = 0;
    uint32_t role = 0;

    auto operator<=>(const PlayedRole&) const = default;
};

/// The role that plays now, on the server that the login entered. In the game only.
PlayedRole playedRole();

}  // namespace velora
