#include "Classes/net/NetMsgListener.h"

#include "Classes/net/NewSendHandler.h"

namespace velora {

NetMsgListener::~NetMsgListener() {
    NewSendHandler::removeNetMsgListener(this);
}

NetPackageListener::~NetPackageListener() {
    NewSendHandler::removePackageListener(this);
}

}  // namespace velora
