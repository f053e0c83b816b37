#include "Classes/net/SendingOrder.h"

#include <algorithm>
#include <tuple>

#include "Classes/net/NetPackage.h"
#include "Classes/net/NormalNetMsg.h"
#include "platform/engine/base/Log.h"

namespace velora {

Sending::Sending(NormalNetMsg* message, uint64_t ticket, uint32_t link, std::vector<uint8_t> asked)
    : message(message),
      ticket(ticket),
      link(link),
      type(message->getResponseType()),
      asksAbout(message->asksAbout()),
      asked(std::move(asked)),
      purchase(message->isPurchase() ? message->getRequestType() : 0) {}

engine::ListenerList<NetMsgListener*>& Sending::listeners() const {
    return earlierListeners ? *earlierListeners : message->listeners_;
}

bool Sending::ages() const {
    return message == nullptr || state == SendingState::takenToBeAnswered || message->needCountTime_;
}

SendingOrder::~SendingOrder() = default;

Sending* SendingOrder::find(uint64_t ticket) const {
    // The order is that of sending, and tickets grow with it.
    const auto found =
        std::ranges::lower_bound(pending_, ticket, {}, [](const auto& request) { return request->ticket; });
    return found == pending_.end() || (*found)->ticket != ticket ? nullptr : found->get();
}

Sending* SendingOrder::latestOf(const NormalNetMsg* message) const {
    const auto latest = std::ranges::find(pending_.rbegin(), pending_.rend(), message,
                                          [](const auto& request) { return request->message; });
    return latest == pending_.rend() ? nullptr : latest->get();
}

bool SendingOrder::isUnderWay(uint16_t requestType, uint32_t link) const {
    return std::ranges::any_of(pending_, [&](const std::unique_ptr<Sending>& request) {
        // A sending whose message its owner destroyed keeps its place in the order but asks nothing any more.
        return request->message != nullptr && request->state != SendingState::takenToBeAnswered &&
               request->link == link && request->message->getRequestType() == requestType;
    });
}

NormalNetMsg* SendingOrder::latestUnderWay(uint16_t requestType, uint32_t link) const {
    const auto latest = std::ranges::find_if(pending_.rbegin(), pending_.rend(), [&](const auto& request) {
        return request->waits() && request->link == link && request->message->getRequestType() == requestType;
    });
    return latest == pending_.rend() ? nullptr : (*latest)->message;
}

bool SendingOrder::standsUnanswered(uint16_t responseType, uint32_t link, const std::vector<uint8_t>& asked) const {
    // One given up (its wait ran out, its asker went) still holds its place: the server may yet carry it out.
    return std::ranges::any_of(pending_, [&](const std::unique_ptr<Sending>& request) {
        return request->state != SendingState::takenToBeAnswered && !request->outcomeTold && request->link == link &&
               request->type == responseType && request->asked == asked;
    });
}

Sending& SendingOrder::place(NormalNetMsg* message, uint32_t link, std::vector<uint8_t> asked) {
    pending_.push_back(std::make_unique<Sending>(message, nextTicket_++, link, std::move(asked)));
    return *pending_.back();
}

uint64_t SendingOrder::leaveOldest() {
    // A server that never answers would otherwise make the order grow with every request, and every package scan it.
    // The oldest is settled unanswered as any lost sending is; its place is only counted from now on, in front of every
    // sending held, so that a reply that still comes for it is taken for none of them.
    const Sending& oldest = *pending_.front();
    if (!oldest.passedBy) {
        DroppedPlaces& places = droppedPlaces_[{oldest.link, oldest.type}];
        ++places.count;
        places.leftBefore = nextTicket_;
        places.ages = places.ages && oldest.ages();
        places.waitedSeconds = oldest.waitedSeconds;
    }
    return oldest.ticket;
}

void SendingOrder::noteAskerWent(Sending& request) const {
    request.askerWent = request.askerWent || !isSettled(request.state);
    noteLeft(request);
}

void SendingOrder::noteLeft(Sending& request) const {
    if (request.leftBefore == 0) {
        request.leftBefore = nextTicket_;
    }
}

bool SendingOrder::advanceSending(Sending& request, SendingEvent event) {
    const SendingState before = request.state;
    request.state = advance(before, event);
    return !isSettled(before) && isSettled(request.state) && request.state != SendingState::answered;
}

SendingOrder::Taken SendingOrder::take(const NetPackage& reply) {
    const uint16_t type = reply.getType();
    const bool succeeded = reply.getResult() == 0;
    // Only the sendings of its type that were written on the link that it was read from can be what it answers.
    const auto ofReply = [&](const Sending& request) {
        return request.type == type && request.link == reply.getLink();
    };
    // A reply that names what it answers fits only a sending that asked about that. A failed one names nothing.
    const auto fits = [&](const Sending& request) {
        if (!ofReply(request)) {
            return false;
        }
        if (!request.asksAbout || !succeeded) {
            return true;
        }
        if (request.message == nullptr) {
            return false;  // what it asked about can no longer be read from its reply
        }
        const std::optional<uint64_t> named = request.message->answersAbout(*NetPackage::packWithPackage(&reply));
        return !named || named == request.asksAbout;
    };
    const auto byName = [&](const Sending& request) { return request.asksAbout && succeeded; };
    // One link answers in the order asked: a reply that names nothing is the oldest sending's of its type that the
    // server has not answered yet, whether its asker waits, gave up or left. One that a younger sending's named reply
    // passed by has had its reply lost. A reply that names what it answers goes to the oldest that asked about that.
    const auto reaches = [&](const Sending& request) {
        return fits(request) && (byName(request) || !request.passedBy);
    };
    const auto chosen = std::ranges::find_if(pending_, [&](const auto& request) { return reaches(*request); });
    // The places dropped to keep the bound are older than every sending held: a reply that goes to the oldest of its
    // type is theirs, and one that a sending held has by name passes them by.
    if (const auto dropped = droppedPlaces_.find({reply.getLink(), type}); dropped != droppedPlaces_.end()) {
        if (chosen != pending_.end() && byName(**chosen)) {
            droppedPlaces_.erase(dropped);
        } else {
            takenByDroppedPlace(dropped->second, ofReply);
            if (--dropped->second.count == 0) {
                droppedPlaces_.erase(dropped);
            }
            return {};
        }
    }
    if (chosen == pending_.end()) {
        if (std::ranges::any_of(pending_, [&](const auto& request) { return ofReply(*request); })) {
            engine::log("A reply %#x names what no request under way asks about", type);
        }
        return {};
    }
    Sending& oldest = **chosen;
    std::vector<Sending*> later;
    for (auto request = pending_.begin(); request != pending_.end(); ++request) {
        if (request < chosen && ofReply(**request)) {
            (*request)->passedBy = true;
        } else if (request > chosen && reaches(**request)) {
            later.push_back(request->get());
        }
    }
    Sending* taker = &oldest;
    bool ownListenersHear = true;
    if (oldest.abandoned() || (!byName(oldest) && oldest.state == SendingState::takenToBeAnswered)) {
        std::tie(taker, ownListenersHear) = settleUnsurePlace(oldest, later);
    }
    // Taken by a sending that nobody waits for any more: that is right on a slow link, but if the server dropped that
    // request, the reply is the next one's that was asked after it was left and still waits. That one learns which
    // when its wait runs out.
    if (taker->leftBefore != 0 && !byName(*taker)) {
        const auto next = std::ranges::find_if(later, [&](const Sending* request) {
            return request->ticket > taker->ticket && request->ticket >= taker->leftBefore &&
                   request->state == SendingState::asked && request->message != nullptr;
        });
        if (next != later.end()) {
            advanceSending(**next, SendingEvent::olderTookReply);
        }
    }
    advanceSending(*taker, SendingEvent::replied);
    const auto taken = std::ranges::find(pending_, taker, &std::unique_ptr<Sending>::get);
    Taken answered{std::move(*taken), ownListenersHear};
    pending_.erase(taken);
    return answered;
}

void SendingOrder::takenByDroppedPlace(const DroppedPlaces& places,
                                       const std::function<bool(const Sending&)>& ofReply) {
    // Nobody waits for a dropped place: should the server have dropped that request, the reply is the next sending's
    // that was asked after it was left, which learns which when its wait runs out, as for any place left.
    const auto next = std::ranges::find_if(pending_, [&](const auto& request) {
        return ofReply(*request) && request->ticket >= places.leftBefore && request->state == SendingState::asked &&
               request->message != nullptr;
    });
    if (next != pending_.end()) {
        advanceSending(**next, SendingEvent::olderTookReply);
    }
}

std::pair<Sending*, bool> SendingOrder::settleUnsurePlace(Sending& oldest, const std::vector<Sending*>& later) {
    // The reply is the oldest place's if it was only late, or else that of a younger one: of a place after it that is
    // taken to be answered too, or of the first sending after those. When all of them asked the same question, byte for
    // byte, the reply answers it either way, and the first that still waits has it (a window opened again after the
    // first asker went, or after a place was taken to be answered); the oldest then stands for its place, should its
    // own reply still come. A reply that may answer another question reaches no window.
    const auto standing = std::ranges::find_if(
        later, [](const Sending* request) { return request->state != SendingState::takenToBeAnswered; });
    Sending* next = standing == later.end() ? nullptr : *standing;
    const bool sameQuestion = std::all_of(later.begin(), standing + (next != nullptr ? 1 : 0),
                                          [&](const Sending* request) { return request->asked == oldest.asked; });
    if (next != nullptr && next->waits() && sameQuestion) {
        advanceSending(oldest, SendingEvent::standsForYounger);
        oldest.waitedSeconds = next->waitedSeconds;
        next->answersTicket = oldest.ticket;
        return {next, true};
    }
    // Not even the listeners of a message that its owner keeps hear it.
    return {&oldest, !(oldest.state == SendingState::takenToBeAnswered && (next != nullptr || !sameQuestion))};
}

std::vector<SendingOrder::Dropped> SendingOrder::drop(const std::function<bool(const Sending&)>& matches) {
    std::vector<Dropped> dropped;
    for (auto& request : pending_) {
        if (matches(*request)) {
            const bool unsettled = advanceSending(*request, SendingEvent::dropped);
            dropped.push_back({std::move(request), unsettled});
        }
    }
    std::erase(pending_, nullptr);
    return dropped;
}

void SendingOrder::age(int seconds) {
    for (auto& [key, places] : droppedPlaces_) {
        if (places.ages) {
            places.waitedSeconds += seconds;
        }
    }
    std::erase_if(droppedPlaces_, [](const auto& entry) {
        return entry.second.ages && entry.second.waitedSeconds > kLongestWaitSeconds;
    });
    for (const auto& request : pending_) {
        if (request->ages()) {
            request->waitedSeconds += seconds;
        }
    }
}

void SendingOrder::forgetDroppedPlaces(const std::function<bool(uint32_t link, uint16_t type)>& matches) {
    std::erase_if(droppedPlaces_, [&](const auto& entry) { return matches(entry.first.first, entry.first.second); });
}

}  // namespace velora
