#include "Classes/net/requests/UnansweredWatch.h"

#include <algorithm>

#include "Classes/net/NetPackage.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/requests/SendHandler.h"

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

SendingMark SendingMark::ofLastSending() {
    // A sending takes its place in the order as it is made, so the one just made is the last place given.
    return SendingMark(NewSendHandler::sendingMark() - 1);
}

bool SendingMark::isStatedBy(const NormalNetMsg& statement) const {
    return NewSendHandler::answersSendingAfter(&statement, mark_);
}

void AskAgainWhenLinked::lost(const NormalNetMsg* request) {
    const SocketController* link = SocketController::getCurrent();
    if (waiting_ || (!NewSendHandler::isDroppedForReconnect(request) && link && link->getIsConnected())) {
        if (!waiting_) {
            ask_();
        }
        return;
    }
    waiting_ = true;
    NewSendHandler::addPackageListener(SendHandler::kGameEntered, this);
}

void AskAgainWhenLinked::onReceived(NetPackage* package) {
    if (!waiting_ || package->getResult() != 0) {
        return;
    }
    waiting_ = false;
    NewSendHandler::removePackageListener(SendHandler::kGameEntered, this);
    ask_();
}

KeptRequests::KeptRequests(std::function<void()> askAgain)
    : watch_([this](NormalNetMsg* request) { lose(request); },
             [this](NormalNetMsg* reply) {
                 std::erase_if(lost_, [&](const engine::Weak<NormalNetMsg>& lost) { return lost == reply; });
             }) {
    if (askAgain) {
        askAgain_.emplace(std::move(askAgain));
    }
}

void KeptRequests::sent(NormalNetMsg* request) {
    std::erase_if(lost_, [&](const engine::Weak<NormalNetMsg>& lost) { return !lost || lost == request; });
    watch_.watch(request);
}

bool KeptRequests::needsAsking(const NormalNetMsg* request) const {
    return request == nullptr || (request->isComplete() && !request->succeeded()) ||
           std::ranges::any_of(lost_, [&](const engine::Weak<NormalNetMsg>& lost) { return lost == request; });
}

void KeptRequests::lose(NormalNetMsg* request) {
    if (request->isComplete() && request->succeeded()) {
        return;  // sent again, and an earlier sending's reply has come: it holds what was asked
    }
    lost_.emplace_back(request);
    lostToReconnect_ = NewSendHandler::isDroppedForReconnect(request);
    if (askAgain_) {
        askAgain_->lost(request);
    }
}

}  // namespace velora
