#pragma once

#include <cstdint>

namespace velora {

/// What a statement of the server (a reply, a push) shows of a change that a sending asked for, as its owner reads it.
/// The link keeps the order of what is sent and read, and the server answers the requests of one type in the order
/// asked, but its order across types is not known: a statement read while the sending's reply has not come may have
/// been made before the sending was carried out. See `NewSendHandler::statesSince`.
enum class StatementShows : uint8_t {
    /// The change made: the server has carried the sending out, whatever the order.
    theChange,
    /// The key as it was before the change: while the sending holds its place, it says nothing of what the server
    /// will make of it.
    noChange,
    /// The server's own figure, which replaces whatever the sending showed for the key: were the sending undone over
    /// it, a change that the server made would be given back (the points that a level-up spent).
    itsOwnFigure,
};

}  // namespace velora
