/*
 * Takes a dying listener off the dispatcher's lists, and by default names the listener itself as
 * the asking node, or null if it is none.
 */
#include "Classes/net/NetMsgListener.h"

#include "Classes/net/NewSendHandler.h"
#include "platform/engine/scene/Node.h"

namespace velora {

NetMsgListener::~NetMsgListener() {
    NewSendHandler::removeNetMsgListener(this);
}

const engine::Node* NetMsgListener::askingNode() const {
    return dynamic_cast<const engine::Node*>(this);
}

NetPackageListener::~NetPackageListener() {
    NewSendHandler::removePackageListener(this);
}

}  // namespace velora
