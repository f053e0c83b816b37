#include "Classes/net/requests/UnansweredWatch.h"

#include <algorithm>

#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/net/NetPackage.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/requests/SendHandler.h"

namespace velora {
namespace {

/// What the server did is not known yet, and where to look.
constexpr TextId kNotKnownYet{TextTable::Warning, 236};

}  // namespace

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

bool SendingMark::isStatedBy(const NormalNetMsg& statement, StatementShows shows) const {
    return NewSendHandler::statesSince(&statement, mark_, shows);
}

AskAgainWhenLinked::AskAgainWhenLinked(Ask ask, TextId whereToLook, std::function<void()> givenUp)
    : ask_(std::move(ask)),
      whereToLook_(whereToLook),
      givenUp_(std::move(givenUp)),
      asked_([this](NormalNetMsg* request) { askedLost(request); },
             [this](NormalNetMsg* reply) {
                 // A refusal is the server's word that it will not say: what it did is as unknown as if no reply came.
                 if (!reply->succeeded()) {
                     tellNotKnown(reply);
                 }
             }) {}

AskAgainWhenLinked::AskAgainWhenLinked(Ask ask, OwnerTells owner)
    : ask_(std::move(ask)),
      ownerGivenUp_(std::move(owner.givenUp)),
      asked_([this](NormalNetMsg* request) { askedLost(request); }) {}

bool AskAgainWhenLinked::waitsForLink(const NormalNetMsg* request) {
    const SocketController* link = SocketController::getCurrent();
    return NewSendHandler::isDroppedForReconnect(request) || link == nullptr || !link->getIsConnected();
}

void AskAgainWhenLinked::lost(const NormalNetMsg* request) {
    if (waiting_) {
        return;
    }
    if (!waitsForLink(request)) {
        askNow();
        return;
    }
    waiting_ = true;
    NewSendHandler::addPackageListener(SendHandler::kGameEntered, this);
}

void AskAgainWhenLinked::askNow() {
    latest_.clear();
    for (NormalNetMsg* request : ask_()) {
        if (request == nullptr) {
            continue;
        }
        // Asked after a loss, it is given up after six minutes as any request is, even one that does not count time
        // otherwise (a bag asked as the game is entered waits for as long as it takes).
        request->setNeedCountTime(true);
        asked_.watch(request);
        latest_.emplace_back(request);
    }
}

void AskAgainWhenLinked::askedLost(NormalNetMsg* request) {
    if (waitsForLink(request)) {
        lost(request);  // asked again on the new link
        return;
    }
    if (!whereToLook_) {
        if (ownerGivenUp_) {
            ownerGivenUp_(request);
        }
        return;
    }
    tellNotKnown(request);
}

void AskAgainWhenLinked::tellNotKnown(const NormalNetMsg* request) {
    if (std::ranges::none_of(latest_, [&](const engine::Weak<NormalNetMsg>& asked) { return asked == request; })) {
        return;  // an earlier asking, which the latest answers for; or the player has been told of the latest
    }
    latest_.clear();
    warn(kNotKnownYet.format(whereToLook_->text()));
    if (givenUp_) {
        givenUp_();
    }
}

void AskAgainWhenLinked::onReceived(NetPackage* package) {
    if (!waiting_ || package->getResult() != 0) {
        return;
    }
    waiting_ = false;
    NewSendHandler::removePackageListener(SendHandler::kGameEntered, this);
    askNow();
}

KeptRequests::KeptRequests(std::function<void()> askAgain)
    : watch_([this](NormalNetMsg* request) { lose(request); },
             [this](NormalNetMsg* reply) {
                 std::erase_if(lost_, [&](const engine::Weak<NormalNetMsg>& lost) { return lost == reply; });
             }) {
    if (askAgain) {
        // The owner sends what it keeps through `sent`, which watches it: they are the owner's own questions, whose
        // loss it tells as of any.
        askAgain_.emplace(
            [askAgain = std::move(askAgain)] {
                askAgain();
                return std::vector<NormalNetMsg*>{};
            },
            AskAgainWhenLinked::OwnerTells{});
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
