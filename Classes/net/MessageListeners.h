#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "Classes/net/NetMsgListener.h"
#include "Classes/net/SendingOrder.h"
#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class NetPackage;
class NormalNetMsg;

using SEL_NetMessageNotify = void (engine::Object::*)(NormalNetMsg*);

/// Who hears a message, and in what order: the package listeners of its type; then the listeners of its id, its own
/// listeners (a sending's, or a pushed message's) and the call-backs of its id. Also who hears that no reply comes to a
/// sending: its own listeners, once. Which sending a reply answers is the order's (`SendingOrder`); the dispatcher
/// (`NewSendHandler`) asks it and hands the answer here.
///
/// Every list survives its listeners' additions and removals during a call, and a listener that goes while others are
/// told is never called afterwards: it leaves every sending under way, and every delivery and news still being told.
class MessageListeners {
public:
    using OwnListeners = engine::ListenerList<NetMsgListener*>;

    /// Why the listeners of a sending hear that no reply is to be expected.
    enum class Loss : uint8_t {
        /// The overlay's wait ran out, and the overlay has told the player.
        waitRanOut,
        /// Nobody has told the player: a wait closed early by something else, a place taken to be answered, a clean-up.
        quiet,
        /// It has waited six minutes.
        agedOut,
        /// The link that it was written on ended: a reconnect, a logout, a new connection.
        linkEnded,
    };

    /// A message that is being delivered, or whose listeners hear that no reply comes, and the own listeners that hear.
    struct Delivery {
        NormalNetMsg* message;
        OwnListeners* listeners;
        /// For news that no reply comes: why.
        std::optional<Loss> loss;
        /// The sending whose answer it holds (an older place of the same question, when passed on), or 0 for a message
        /// that came unasked.
        uint64_t ticket;
    };

    // Registrations. The ones that take a listener off sendings are given the sendings under way.

    void addToId(uint16_t responseId, NetMsgListener* listener);
    /// Off the id, and off the own listeners of what is under way for it.
    void removeFromId(uint16_t responseId, NetMsgListener* listener, const SendingOrder::Sendings& underWay);
    /// Adds one of the message's own listeners, which hears `onAsked` when the message is under way.
    void addToMessage(NormalNetMsg* message, NetMsgListener* listener, bool underWay);
    /// Off the message, and off every sending, delivery or news of it under way.
    void removeFromMessage(NormalNetMsg* message, NetMsgListener* listener, const SendingOrder::Sendings& underWay);
    void addJoiner(uint16_t requestType, NetMsgListener* listener);
    /// Adds those who join every sending of the message's request to its own listeners, and tells each `onAsked`.
    void addJoiners(NormalNetMsg* message);
    /// Off every id, and every joining.
    void removeFromIds(NetMsgListener* listener);
    /// Off every message that has had it, and every sending, delivery or news under way.
    void removeFromMessages(NetMsgListener* listener, const SendingOrder::Sendings& underWay);
    /// Empties the own listeners of everything under way.
    void clearUnderWay(const SendingOrder::Sendings& underWay);
    /// Empties the listeners of the ids and the joinings.
    void clearIds();
    /// A message gained an own listener: a listener that goes must find it.
    void noteListened(NormalNetMsg* message);
    /// The message is being destroyed.
    void forget(NormalNetMsg* message);

    void addPackageListener(uint16_t type, NetPackageListener* listener);
    void removePackageListener(uint16_t type, NetPackageListener* listener);
    void removePackageListener(NetPackageListener* listener);

    void addCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function, bool removeAfterCall);
    void removeCallBack(engine::Object* target);
    void removeCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function);

    /// The class of each registration: see `NewSendHandler::listenerTypes`.
    std::vector<std::type_index> types(const SendingOrder::Sendings& underWay) const;
    /// While a listener hears `onAsked` from `addToMessage`: whether it joined a sending that another made.
    bool isJoining() const { return joining_; }

    // Hearing.

    /// Gives each package listener of its type a copy of the package.
    void showPackage(const NetPackage& package);
    /// Lets the message read the package, calls the listeners of its id, then `own`, then the call-backs, and releases
    /// it if its auto release is on. `ticket` is that of the sending answered, 0 for a message that came unasked. The
    /// caller keeps the message alive.
    void deliver(NormalNetMsg* message, NetPackage* package, OwnListeners& own, uint64_t ticket = 0);
    void doCallBack(NormalNetMsg* message);
    /// Tells the sending's own listeners that no reply is to be expected, and hands the request to the door that asks
    /// again what it may have changed. Those of a sending that the dispatcher owns leave it first. That they hear it
    /// once is the caller's: the dispatcher calls this only on the event that settles the sending unanswered
    /// (`SendingOrder::advanceSending`), having noted first that nobody waits for it (`SendingOrder::noteLeft`).
    void tellUnanswered(Sending& request, Loss loss);
    /// A sending taken out of the order whose listeners are still to be told: one that goes meanwhile leaves it too.
    void holdUntilTold(Sending* request) { dropping_.push_back(request); }
    void told(const Sending* request) { std::erase(dropping_, request); }
    /// The delivery or news under way for the message, the latest if several are; null when there is none.
    const Delivery* findDelivery(const NormalNetMsg* message) const;

private:
    struct CallBack {
        engine::Weak<engine::Object> target;
        SEL_NetMessageNotify function;
        bool removeAfterCall;
    };

    void tellListeners(NormalNetMsg* message, OwnListeners& own);
    /// Every list of own listeners that a reply may still reach.
    std::vector<OwnListeners*> ownListenersUnderWay(const SendingOrder::Sendings& underWay, uint16_t responseId,
                                                    bool everyId) const;

    std::vector<Delivery> delivering_;
    /// Sendings taken out of the order whose listeners are still to be told.
    std::vector<Sending*> dropping_;
    /// Every live message that has had a listener of its own, so that a dying listener can leave them all.
    std::unordered_set<NormalNetMsg*> listened_;
    std::map<uint16_t, OwnListeners> listeners_;
    /// By request id: who joins each sending of it.
    std::map<uint16_t, OwnListeners> joiners_;
    std::map<uint16_t, engine::ListenerList<NetPackageListener*>> packageListeners_;
    std::map<uint16_t, engine::ListenerList<CallBack>> callBacks_;
    bool joining_ = false;
};

}  // namespace velora
