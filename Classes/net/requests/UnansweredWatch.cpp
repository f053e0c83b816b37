#include "Classes/net/requests/UnansweredWatch.h"

#include <algorithm>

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

KeptRequests::KeptRequests(std::function<void(NormalNetMsg*)> lost)
    : watch_([this](NormalNetMsg* request) { lose(request); },
             [this](NormalNetMsg* reply) {
                 std::erase_if(lost_, [&](const engine::Weak<NormalNetMsg>& lost) { return lost == reply; });
             }),
      lostHandler_(std::move(lost)) {}

void KeptRequests::sent(NormalNetMsg* request) {
    std::erase_if(lost_, [&](const engine::Weak<NormalNetMsg>& lost) { return !lost || lost == request; });
    watch_.watch(request);
}

bool KeptRequests::needsAsking(const NormalNetMsg* request) const {
    return request == nullptr || (request->isComplete() && !request->succeeded()) ||
           std::ranges::any_of(lost_, [&](const engine::Weak<NormalNetMsg>& lost) { return lost == request; });
}

void KeptRequests::lose(NormalNetMsg* request) {
    lost_.emplace_back(request);
    if (lostHandler_) {
        lostHandler_(request);
    }
}

}  // namespace velora
