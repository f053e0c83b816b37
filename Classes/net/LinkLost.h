#pragma once

#include "Classes/app/config/PublicConst.h"
#include "Classes/net/SocketController.h"

namespace velora {

/// The connection's own word that the link to the server is lost: it turns at once when a read or a send fails or the
/// pings go unanswered, before the scene offers to reconnect, and turns back when a new link stands. Offline there is
/// no link to lose. What counts the server's time, as a fight's clock, stands while this holds.
inline bool linkLost() {
    const SocketController* socket = SocketController::getCurrent();
    return socket != nullptr && !socket->getIsConnected() && !PublicConst::getInstance()->isSingleMode();
}

}  // namespace velora
