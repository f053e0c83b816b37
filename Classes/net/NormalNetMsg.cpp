/*
 * Keeps NewSendHandler informed of a message's newly added listeners and of its end.
 */
#include "Classes/net/NormalNetMsg.h"

#include "Classes/net/NewSendHandler.h"

namespace velora {

NormalNetMsg::~NormalNetMsg() {
    NewSendHandler::forget(this);
}

void NormalNetMsg::addListener(NetMsgListener* listener) {
    if (listener != nullptr && listeners_.addUnique(listener)) {
        NewSendHandler::noteListened(this);
    }
}

void NormalNetMsg::addListeners(const std::set<NetMsgListener*>& listeners) {
    // An empty set still clears the old listeners, and noteListened is then not called.
    removeAlllisteners();
    for (NetMsgListener* listener : listeners) {
        addListener(listener);
    }
}

}  // namespace velora
