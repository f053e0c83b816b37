#include "Classes/net/requests/UnansweredWatch.h"

#include "Classes/net/NewSendHandler.h"

namespace velora {

void UnansweredWatch::watch(NormalNetMsg* request) {
    NewSendHandler::addNetMsgListener(request, this);
}

void UnansweredWatch::onReceived(NormalNetMsg* message) {
    if (answered_) {
        answered_(message);
    }
}

void UnansweredWatch::onUnanswered(NormalNetMsg* request) {
    if (unanswered_) {
        unanswered_(request);
    }
}

}  // namespace velora
