/*
 * Keeps the registers of who hears which message, and walks them when a package comes or a reply
 * is given up. `deliver` fills the message, then runs `tellListeners` and `doCallBack`;
 * `tellUnanswered` tells a sending's own listeners that nothing will come. Both keep an entry on
 * `delivering_` while they tell, so that the removal methods, which search the sendings under way,
 * `dropping_` and `delivering_`, still reach a listener whose turn has not come. The entries nest
 * when a listener's call leads to another delivery.
 */
#include "Classes/net/MessageListeners.h"

#include <algorithm>
#include <utility>

#include "Classes/net/NetPackage.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"

namespace velora {

// A null listener is ignored, and one added twice to the same id is heard once.
void MessageListeners::addToId(uint16_t responseId, NetMsgListener* listener) {
    if (listener != nullptr) {
        listeners_[responseId].addUnique(listener);
    }
}

// With `everyId` false, the second step touches only sendings and deliveries of this response id;
// the listener stays on those of other ids.
void MessageListeners::removeFromId(uint16_t responseId, NetMsgListener* listener,
                                    const SendingOrder::Sendings& underWay) {
    listeners_[responseId].remove(listener);
    for (OwnListeners* listeners : ownListenersUnderWay(underWay, responseId, false)) {
        listeners->remove(listener);
    }
}

void MessageListeners::addToMessage(NormalNetMsg* message, NetMsgListener* listener, bool underWay) {
    message->addListener(listener);
    if (listener != nullptr && underWay) {
        // The old value is put back rather than false, so that an `addToMessage` made inside
        // `onAsked` does not end the joining of the outer one.
        const bool wasJoining = std::exchange(joining_, true);
        listener->onAsked(message);
        joining_ = wasJoining;
    }
}

// Matched by message, not by id, so that a listener can leave this request and still hear others
// of the same response id.
void MessageListeners::removeFromMessage(NormalNetMsg* message, NetMsgListener* listener,
                                         const SendingOrder::Sendings& underWay) {
    message->removeListener(listener);
    for (const auto& request : underWay) {
        if (request->message == message) {
            request->listeners().remove(listener);
        }
    }
    for (const Sending* request : dropping_) {
        if (request->message == message) {
            request->listeners().remove(listener);
        }
    }
    for (const Delivery& delivery : delivering_) {
        if (delivery.message == message) {
            delivery.listeners->remove(listener);
        }
    }
}

void MessageListeners::addJoiner(uint16_t requestType, NetMsgListener* listener) {
    if (listener != nullptr) {
        joiners_[requestType].addUnique(listener);
    }
}

void MessageListeners::addJoiners(NormalNetMsg* message) {
    if (const auto joiners = joiners_.find(message->getRequestType()); joiners != joiners_.end()) {
        joiners->second.forEach([&](NetMsgListener* listener) {
            // Made an own listener before it hears `onAsked`. `joining_` is not set here, unlike
            // in `addToMessage`, as this is no late joining.
            message->addListener(listener);
            listener->onAsked(message);
        });
    }
}

// Package listeners and call-backs stay: they have removals of their own.
void MessageListeners::removeFromIds(NetMsgListener* listener) {
    for (auto* byId : {&listeners_, &joiners_}) {
        for (auto& [id, listeners] : *byId) {
            listeners.remove(listener);
        }
    }
}

void MessageListeners::removeFromMessages(NetMsgListener* listener, const SendingOrder::Sendings& underWay) {
    for (NormalNetMsg* message : listened_) {
        message->removeListener(listener);
    }
    for (OwnListeners* listeners : ownListenersUnderWay(underWay, 0, true)) {
        listeners->remove(listener);
    }
}

// This also empties the list of a delivery or a loss being told at this moment, so that those not
// yet called are passed over.
void MessageListeners::clearUnderWay(const SendingOrder::Sendings& underWay) {
    for (OwnListeners* listeners : ownListenersUnderWay(underWay, 0, true)) {
        listeners->clear();
    }
}

void MessageListeners::clearIds() {
    listeners_.clear();
    joiners_.clear();
}

void MessageListeners::noteListened(NormalNetMsg* message) {
    listened_.insert(message);
}

// Has to run before the message's memory goes, since `removeFromMessages` and `types` dereference
// each pointer in `listened_`. `delivering_` needs no sweep: the message is kept alive for as long
// as its entry stands.
void MessageListeners::forget(NormalNetMsg* message) {
    std::erase_if(dropping_, [&](const Sending* request) { return request->message == message; });
    listened_.erase(message);
}

void MessageListeners::addPackageListener(uint16_t type, NetPackageListener* listener) {
    if (listener != nullptr) {
        packageListeners_[type].addUnique(listener);
    }
}

void MessageListeners::removePackageListener(uint16_t type, NetPackageListener* listener) {
    packageListeners_[type].remove(listener);
}

void MessageListeners::removePackageListener(NetPackageListener* listener) {
    for (auto& [type, listeners] : packageListeners_) {
        listeners.remove(listener);
    }
}

// Added without a check for duplicates, unlike the listeners: the same target and function
// registered twice are called twice, and removal by that pair takes both.
void MessageListeners::addCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function,
                                   bool removeAfterCall) {
    callBacks_[responseId].add({target, function, removeAfterCall});
}

void MessageListeners::removeCallBack(engine::Object* target) {
    for (auto& [responseId, callBacks] : callBacks_) {
        // A target that calls this from its destructor has expired already.
        callBacks.removeIf(
            [&](const CallBack& callBack) { return callBack.target == target || callBack.target.expired(); });
    }
}

void MessageListeners::removeCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function) {
    callBacks_[responseId].removeIf(
        [&](const CallBack& callBack) { return callBack.target == target && callBack.function == function; });
}

std::vector<std::type_index> MessageListeners::types(const SendingOrder::Sendings& underWay) const {
    std::vector<std::type_index> types;
    for (const auto* byId : {&listeners_, &joiners_}) {
        for (const auto& [id, listeners] : *byId) {
            listeners.forEach([&](NetMsgListener* listener) { types.emplace_back(typeid(*listener)); });
        }
    }
    for (const auto& [type, listeners] : packageListeners_) {
        listeners.forEach([&](NetPackageListener* listener) { types.emplace_back(typeid(*listener)); });
    }
    std::vector<OwnListeners*> own = ownListenersUnderWay(underWay, 0, true);
    for (NormalNetMsg* message : listened_) {
        own.push_back(&message->listeners_);
    }
    // One list can be reached both through a delivery and through its sending or message, so
    // repeats are dropped by address: A, B, A sorts to A, A, B and ends as A, B. Without this its
    // listeners would be counted twice.
    std::ranges::sort(own);
    const auto [last, end] = std::ranges::unique(own);
    own.erase(last, end);
    for (OwnListeners* listeners : own) {
        listeners->forEach([&](NetMsgListener* listener) { types.emplace_back(typeid(*listener)); });
    }
    for (const auto& [responseId, callBacks] : callBacks_) {
        callBacks.forEach([&](const CallBack& callBack) {
            if (engine::Object* target = callBack.target.get()) {
                types.emplace_back(typeid(*target));
            }
        });
    }
    return types;
}

void MessageListeners::showPackage(const NetPackage& package) {
    packageListeners_[package.getType()].forEach(
        [&](NetPackageListener* listener) { listener->onReceived(NetPackage::packWithPackage(&package).get()); });
}

void MessageListeners::deliver(NormalNetMsg* message, NetPackage* package, OwnListeners& own, uint64_t ticket) {
    // The caller keeps the message alive: its owner may let go of it in a listener.
    delivering_.push_back({message, &own, std::nullopt, ticket});
    // The message's state is set before anyone is told. Result 0 goes to `read` and any other to
    // `unhappyResult`, but both then reach the same listeners and call-backs.
    ++message->answers_;
    message->complete_ = true;
    message->result_ = package->getResult();
    if (const auto body = NetPackage::packWithPackage(package); message->result_ == 0) {
        message->read(body.get());
    } else {
        message->unhappyResult(body.get());
    }
    tellListeners(message, own);
    doCallBack(message);

    // Nested deliveries have popped their own entries by now, so the last one is this call's. It
    // goes before the release, as it points at the message.
    delivering_.pop_back();
    if (message->autoRelease_) {
        message->release();
    }
}

void MessageListeners::tellListeners(NormalNetMsg* message, OwnListeners& own) {
    // Whoever is registered both ways is told once, even if it sends the message again from its call.
    std::vector<NetMsgListener*> told;
    // Each listener leaves `own` before its call, so that the second pass does not meet it. If it
    // sends the message again from `onReceived` it may be back on `own`, and `told` then stops a
    // second call. `told` is only compared, never dereferenced, as a listener in it may have died.
    listeners_[message->getResponseType()].forEach([&](NetMsgListener* listener) {
        own.remove(listener);
        told.push_back(listener);
        listener->onReceived(message);
    });
    own.forEach([&](NetMsgListener* listener) {
        if (std::ranges::find(told, listener) == told.end()) {
            listener->onReceived(message);
        }
    });
}

void MessageListeners::doCallBack(NormalNetMsg* message) {
    auto& callBacks = callBacks_[message->getResponseType()];
    callBacks.forEach([&](const CallBack& callBack) {
        engine::Object* target = callBack.target;
        // An expired target is swept out here without a call. A one-time entry goes before its
        // call, so that a delivery started from there does not run it again; matching by address
        // leaves an equal registration in place.
        if (callBack.removeAfterCall || target == nullptr) {
            callBacks.removeIf([&](const CallBack& other) { return &other == &callBack; });
        }
        if (target != nullptr && callBack.function != nullptr) {
            (target->*callBack.function)(message);
        }
    });
}

void MessageListeners::tellUnanswered(Sending& request, Loss loss) {
    NormalNetMsg* message = request.message;
    if (message == nullptr) {
        return;  // its owner went, and its listeners with it
    }
    // The listeners leave a sending that the dispatcher owns before they are told, so that none hears of a reply after
    // it was told that none would come; a request that its owner keeps waits for as long as it takes, and its listeners
    // stay. A listener told may drop the request or send the message again, so only the message is touched after.
    const engine::Ref<NormalNetMsg> keepAlive(message);
    // A copy, because the sending's own list may be cleared below and the sending itself may go
    // during a call. Each listener leaves it before being called, so it holds just those still to
    // be told.
    OwnListeners told;
    request.listeners().forEach([&](NetMsgListener* listener) { told.add(listener); });
    if (message->autoRelease_) {
        request.listeners().clear();
    }
    // So that a listener that goes in the meantime is not told.
    delivering_.push_back({message, &told, loss, request.ticket});
    told.forEach([&](NetMsgListener* listener) {
        told.remove(listener);
        listener->onUnanswered(message);
    });
    // What the request may have changed is asked again, whoever still listens: the server may have done it.
    AskedAgainOnLoss::lost(*message);
    // Popped only after `lost`, so that `findDelivery` can still give the loss and the ticket
    // during that call.
    delivering_.pop_back();
}

// Searched from the newest: of the entries M, N, M the third is found, the innermost call. The
// pointer leads into a vector that changes with each delivery, so it must not be kept.
const MessageListeners::Delivery* MessageListeners::findDelivery(const NormalNetMsg* message) const {
    const auto found = std::ranges::find(delivering_.rbegin(), delivering_.rend(), message, &Delivery::message);
    return found == delivering_.rend() ? nullptr : &*found;
}

// With `everyId` the id is ignored, hence the 0 that callers pass. A list may appear twice, which
// does not matter for removing or clearing.
std::vector<MessageListeners::OwnListeners*> MessageListeners::ownListenersUnderWay(
    const SendingOrder::Sendings& underWay, uint16_t responseId, bool everyId) const {
    std::vector<OwnListeners*> lists;
    for (const auto& request : underWay) {
        if (everyId || request->type == responseId) {
            lists.push_back(&request->listeners());
        }
    }
    for (const Sending* request : dropping_) {
        if (everyId || request->type == responseId) {
            lists.push_back(&request->listeners());
        }
    }
    for (const Delivery& delivery : delivering_) {
        if (everyId || delivery.message->getResponseType() == responseId) {
            lists.push_back(delivery.listeners);
        }
    }
    return lists;
}

}  // namespace velora
