#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "Classes/net/MessageListeners.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/net/SendingOrder.h"
#include "Classes/net/StatementShows.h"

namespace engine {
class Node;
}

namespace velora {

class TopMessage;

/// The dispatcher of typed messages: sends requests, pairs each reply with its request, makes the pushed messages and
/// calls the listeners. Main thread only. A listener may send, register, unregister or be destroyed during its call.
///
/// Replies carry no request number, and one link answers in the order asked: a reply goes to the oldest sending of its
/// type that the server has not answered yet, whether its asker still waits, gave up or left. A reply that names what
/// it answers goes only to a sending that asked about that (`NormalNetMsg::asksAbout`), and to none if none did. When a
/// sending that nobody waited for any more took the reply, the next one asked after it was left, should its wait run
/// out, is taken to be answered but keeps its place: the next reply goes on to a younger sending only if that one asked
/// the same question byte for byte, and otherwise to no window, so that a late reply never answers another question.
/// The same question asked again after its asker went before its wait ran out has the next reply likewise. A sending
/// belongs to the link that it was written on, and only a reply read from that link answers it; when the link ends, so
/// does the sending. Each sending's state is a `SendingState`. See docs/protocol.md.
///
/// Which sending a reply answers is decided by `SendingOrder`, and who hears it by `MessageListeners`; this class
/// sends, ties the two together, keeps the overlay's waits and ages the sendings.
class NewSendHandler {
public:
    /// Makes the single instance, unless it exists. Every other operation does so too.
    static void createNewSendHandler() { getInstance(); }
    static NewSendHandler* getInstance();
    virtual ~NewSendHandler();

    /// Sends a message made with `new`, and takes over that reference unless its auto release is off. One that expects
    /// no reply is gone when the call returns. A message sent again before its reply came waits twice, and the earlier
    /// sending keeps the listeners that it had; but a purchase (`NormalNetMsg::isPurchase`) that asks the same, byte
    /// for byte, as one that still stands unanswered on the link, its wait run out or not, is not sent again, since the
    /// server may carry out both: the player is told that the first is not answered yet, and the message is let go as
    /// one that expects no reply is. Another purchase is sent.
    static void sendNetMsg(NormalNetMsg* message);
    /// `listener` replaces the message's own listeners. With `wait`, a spinner covers the screen until the reply, and
    /// `showFailure` lets it show the text of a failed one, as the warning of the window that asked: `asker`, or else
    /// the listener's `askingNode`, for a window that asks with no listener or with one that is not its own.
    static void sendNetMsg(NormalNetMsg* message, NetMsgListener* listener, bool wait = false, bool showFailure = false,
                           const engine::Node* asker = nullptr);
    /// The same for a message that the caller keeps; it can be sent again and again.
    template <typename Message, typename... Options>
    static void sendNetMsg(const engine::Ref<Message>& message, Options... options) {
        if (message->isAutoRelease()) {
            message->retain();
        }
        sendNetMsg(message.get(), options...);
    }

    /// For a request that was just sent by a window that closes as it sends it, or may close before its reply: the
    /// question is the player's, not the window's. Its wait goes on when its listeners leave, so that the overlay still
    /// shows its failure, and a failure of one sent without a wait is shown all the same: the player is told once.
    static void outliveAsker(NormalNetMsg* message);
    /// For a request that was just sent with a wait, which the game asks of itself and the player never asked: its wait
    /// running out says nothing to him, as its refusal does not. Whoever asked puts a loss right itself.
    static void askedForItself(NormalNetMsg* message);
    /// Adds one of the message's own listeners. One added while the request waits for its reply has asked it too.
    static void addNetMsgListener(NormalNetMsg* message, NetMsgListener* listener);
    /// Takes the listener off every sending of the message that a reply may still reach, also one that it was sent
    /// before; a sending that it leaves without a listener is waited for no more.
    static void removeNetMsgListener(NormalNetMsg* message, NetMsgListener* listener);
    /// Listens to every message that completes under an id, whoever asked for it.
    static void addNetMsgListener(uint16_t responseId, NetMsgListener* listener);
    /// The same by class: `NewSendHandler::listenTo<NewMailNetMsg, MailListNetMsg>(this);`.
    template <typename... Messages>
    static void listenTo(NetMsgListener* listener) {
        (addNetMsgListener(Messages::kResponse, listener), ...);
    }
    /// Also takes the listener off the requests that are under way for that id.
    static void removeNetMsgListener(uint16_t responseId, NetMsgListener* listener);
    /// Makes the listener one of the own listeners of every sending of the request from now on, whoever sends it and
    /// with whatever listener: a store that is to hear how each one ends, its loss among them.
    static void joinEverySending(uint16_t requestType, NetMsgListener* listener);
    /// Takes the listener off every id and every message.
    static void removeNetMsgListener(NetMsgListener* listener);
    /// Package listeners and callbacks stay.
    static void removeAllNetMsgListener();

    /// The class of everyone who listens now, once for each registration: to an id, to packages, as one of a live
    /// message's own, and as the target of a call-back that still lives. When a login has ended, nothing of it may be
    /// left here (`LoginSession`): whatever is was made outside the login's stores and hears the next login.
    static std::vector<std::type_index> listenerTypes();

    static void addPackageListener(uint16_t type, NetPackageListener* listener);
    static void removePackageListener(uint16_t type, NetPackageListener* listener);
    static void removePackageListener(NetPackageListener* listener);

    /// Calls a member function after the listeners of an id, for as long as `target` lives. Added twice, it runs twice.
    static void addCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function,
                            bool removeAfterCall);
    template <typename Target>
    static void addCallBack(uint16_t responseId, engine::Object* target, void (Target::*function)(NormalNetMsg*),
                            bool removeAfterCall) {
        addCallBack(responseId, target, static_cast<SEL_NetMessageNotify>(function), removeAfterCall);
    }
    static void removeCallBack(engine::Object* target);
    static void removeCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function);
    template <typename Target>
    static void removeCallBack(uint16_t responseId, engine::Object* target, void (Target::*function)(NormalNetMsg*)) {
        removeCallBack(responseId, target, static_cast<SEL_NetMessageNotify>(function));
    }

    /// Dispatches one received package. Its own read point is left alone.
    static void checkPackages(NetPackage* package, float frameTime = 0);
    /// A new message of the class registered in PushedMessages.h, which the caller releases; or null.
    static NormalNetMsg* checkNTType(uint16_t type);
    /// Lets `message` read the package, delivers it, and releases it if its auto release is on.
    void processNetMsg(NormalNetMsg* message, NetPackage* package);
    void doCallBack(NormalNetMsg* message);

    /// Ages the pending requests, after the data pump has handed over what it received. One that has waited six minutes
    /// is dropped, unless its owner keeps it, and either way its listeners hear `onUnanswered`.
    static void checkNetMsgTimeout(float frameTime);
    void countNetMsgTimeout(float seconds);
    /// Drops the requests that wait for an id; their listeners hear `onUnanswered`.
    static void cleanNetMsg(uint16_t responseId);
    /// Ends the link: a reconnect, a logout, a change of server or role. Every request under way is dropped, and its
    /// listeners hear `onUnanswered` once; nothing read from now on answers them. A new connection ends its link too:
    /// the requests written on the last one are dropped in the same way when the dispatcher next runs.
    static void cleanAllNetMsg();
    /// While the listeners of a sending hear `onUnanswered`: whether it has waited six minutes, rather than lost its
    /// wait or been dropped.
    static bool isAgedOut(const NormalNetMsg* request);
    /// The same: whether its link ended (a reconnect, a logout, a new connection), so that what is asked again waits
    /// for the game's new link.
    static bool isDroppedForReconnect(const NormalNetMsg* request);
    /// Whether a sending of that request still waits for its reply, or for the six minutes after which none comes.
    static bool isUnderWay(uint16_t requestType);
    /// The message of the latest sending of that request on the current link that still waits for its reply; null when
    /// none does. An asker that would ask the same again joins it rather than pile up sendings.
    static NormalNetMsg* latestUnderWay(uint16_t requestType);
    /// How many sendings hold a place in the order: never more than the dispatcher keeps (`kMostHeld`).
    static size_t heldSendings();
    /// The most sendings that hold a place at once. No session comes near it; beyond it the oldest is dropped.
    static constexpr size_t kMostHeld = SendingOrder::kMostHeld;
    /// The same: whether the overlay's wait for it ran out, which tells the player itself; otherwise nobody has told
    /// the player yet (a wait closed early by something else, six minutes, a reconnect).
    static bool isToldByWait(const NormalNetMsg* request);
    /// While a listener hears `onAsked`: whether it joined a sending that another made (a window that asks through a
    /// cache or hub), rather than sent it.
    static bool isJoining();
    /// A mark in the order of sending: the sendings made from now on come after it.
    static uint64_t sendingMark();

    // What the server's answer to a request asked after a sending proves of that sending. The link keeps the order of
    // what is sent and read, and the server answers the requests of one type in the order asked, but its order across
    // types is not known: while a sending still holds its place on the link that stands, its reply not come, the server
    // may carry it out after it answered anything of another type asked after it. Each judge below asks
    // `mayStillAnswer`.

    /// The player has been told what the server held after the purchases sent before `mark` whose replies were lost
    /// (their waits ran out or they aged on a link that stands), as he was promised: the same purchase asked again is
    /// sent from now on, rather than held back as one that the server may still carry out. One whose place still
    /// stands stays held back until the server answers it, unless the player was told that it went through
    /// (`shownCarriedOut`): the server has carried it out, and will not again.
    /// A purchase whose late word is owed (`owesLateWord`) is not freed by a later one shown carried out.
    static void lostPurchasesTold(uint64_t mark, bool shownCarriedOut = false);
    /// Whether a purchase sent before `mark` whose listeners were told that no reply comes (its wait ran out), and of
    /// which the player has been told nothing since, still holds its place: what was answered of what was asked after
    /// it says nothing of what the server made of it.
    static bool lostStandBefore(uint64_t mark);
    /// The player has been told that what the server answered after `mark` does not tell what became of the purchases
    /// sent before it whose places still stand (`lostStandBefore`): each one's own late reply is to tell him, and it
    /// is held back until then.
    static void owesLateWord(uint64_t mark);
    /// While a message is delivered: whether it is the server's word since the sending at `mark`, from what it shows of
    /// that sending's change. It is not when it answers a request asked before the sending: it states what the server
    /// held before. Otherwise it is (it answers the sending, one made after, or came unasked), unless it shows the key
    /// as it was before the change while the sending still holds its place: it may then have been answered before the
    /// sending was carried out.
    static bool statesSince(const NormalNetMsg* message, uint64_t mark, StatementShows shows);

private:
    friend class NormalNetMsg;
    friend class SendingWait;

    using OwnListeners = MessageListeners::OwnListeners;
    using Loss = MessageListeners::Loss;

    NewSendHandler();

    static void noteListened(NormalNetMsg* message);
    static void forget(NormalNetMsg* message);
    /// The link that requests are written on now.
    static uint32_t currentLink();
    /// Whether the sending holds its place on the link that stands, its reply not come nor taken to have come: the
    /// server may carry it out yet, whatever it has answered since of another type. The one judge of that.
    static bool mayStillAnswer(const Sending& request);
    /// A purchase sent before `mark`, told unanswered, of which the player has been told nothing since.
    static bool isUntoldLostPurchase(const Sending& request, uint64_t mark);

    /// Whether the message now waits for a reply. A purchase asked again while the same one stands unanswered is not
    /// sent.
    bool send(NormalNetMsg* message);
    /// Drops the oldest sending held, so that a server that never answers makes the order grow no further. Its
    /// listeners hear of it at the dispatcher's next pass (`tellDroppedByTheBound`), once the order is within its
    /// bound: told at once, one that asks again would send from within `send`, and the order would grow by what it
    /// drops, the calls nesting as deep.
    void dropOldest();
    /// Once the table is within its bound, and after the sendings of a link that ended have gone: those of that link
    /// are told as lost with it, so that nothing that they ask again goes on it.
    void tellDroppedByTheBound();
    /// Gives the sending up: its own listeners hear, once, that no reply is to be expected, and leave it unless the
    /// message's owner keeps it.
    static void giveUp(uint64_t ticket, Loss loss);
    void tellUnanswered(Sending& request, Loss loss);
    /// Takes the matching sendings out of the order, tells their listeners unless the dispatcher itself is going, and
    /// releases the messages that the dispatcher owns.
    void dropPending(const std::function<bool(const Sending&)>& matches, bool tell, Loss loss);
    /// A sending taken out of the order unanswered, watched until its listeners are told, since telling or releasing
    /// one may destroy another, or a message sent twice.
    struct Dropped {
        std::unique_ptr<Sending> request;
        engine::Weak<NormalNetMsg> message;
        bool owned;
        bool unsettled;
    };
    /// Ends the waits of the sendings taken out, and holds them where a listener that goes finds its way off them.
    std::vector<Dropped> holdDropped(std::vector<SendingOrder::Dropped> taken);
    /// Tells their listeners unless `tell` is false, and releases the messages that the dispatcher owns.
    void settle(std::vector<Dropped> dropped, bool tell, Loss loss);
    /// The one way in which a link's sendings end: those written on another link than the current one are dropped, and
    /// their listeners hear `onUnanswered`, once.
    void endOtherLinks();

    // The overlay's waits.

    /// Opens the overlay's wait for the sending, which gives it up should it run out.
    /// With `seconds` 0, the overlay's own time.
    void openWait(TopMessage& overlay, Sending& request, bool showFailure, float seconds = 0);
    /// Before a reply of `type` is delivered to `answered`, or to no sending: see that it does not end the wait of
    /// another sending.
    void keepWaiting(uint16_t type, Sending* answered);
    /// Runs `remove`, which takes a listener off sendings, and ends the wait of each sending that it left without one.
    void leaveSendings(const std::function<void()>& remove);
    /// Ends the overlay's wait for the sending, if it has one, without a word.
    void endWait(const Sending& request);
    /// Gives up the sendings whose wait the overlay closed before their reply, ten seconds after.
    void countClosedWaits(float seconds);

    /// Which sending each reply answers.
    SendingOrder order_;
    /// Who hears it.
    MessageListeners listeners_;
    /// The sendings dropped to keep the bound, whose listeners hear of it at the next pass.
    std::vector<Dropped> droppedByTheBound_;
    float sinceAgeing_ = 0;
};

}  // namespace velora
