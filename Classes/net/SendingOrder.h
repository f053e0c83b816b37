#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Classes/net/NetMsgListener.h"
#include "Classes/net/SendingState.h"
#include "platform/engine/base/ListenerList.h"

namespace velora {

class NetPackage;
class NormalNetMsg;
class SendingWait;

/// Ends the overlay's wait for a sending, which only the dispatcher knows.
struct SendingWaitDeleter {
    void operator()(SendingWait* wait) const;
};

/// One sending of a request that waits for its reply. Its state (`SendingState`) changes only in
/// `SendingOrder::advanceSending`.
struct Sending {
    Sending(NormalNetMsg* message, uint64_t ticket, uint32_t link, std::vector<uint8_t> asked);

    // Its place in the order of its type.

    /// Null once its owner destroyed the message before its reply came: the sending keeps its place in the order, so
    /// that its reply is taken for no other, until it comes or ages out.
    NormalNetMsg* message;
    uint64_t ticket;
    /// The link that it was written on: only a reply read from that link answers it.
    uint32_t link;
    uint16_t type;
    std::optional<uint64_t> asksAbout;
    /// The body that it sent: two sendings with the same body asked the same question.
    std::vector<uint8_t> asked;
    SendingState state = SendingState::asked;
    /// Once nobody waits for it any more (its listeners told that no reply comes or gone, its message destroyed): the
    /// ticket of the next sending. A sending of its type with that ticket or a later one was asked after it was left.
    uint64_t leftBefore = 0;
    /// A later sending of its type had its reply: as the server answers in order, its own is lost.
    bool passedBy = false;
    /// Its asker went before it was told anything (its window closed, its message destroyed): given up since, as no
    /// wait stands for it any more, it is abandoned all the same.
    bool askerWent = false;
    /// When a reply taken to be an older sending's was passed on to this one, which asked the same: the ticket of that
    /// older place, whose answer the reply holds on a slow link. The reply is delivered as one to a request that old.
    uint64_t answersTicket = 0;
    int waitedSeconds = 0;

    // Who hears it and waits for it: the dispatcher's, which the order never reads.

    /// Seconds since it was sent, counted by the dispatcher's frames: one whose reply an older place may have taken
    /// is given up after a wait's time.
    float secondsUnderWay = 0;

    /// Once the message is sent again before this reply came: the listeners that this sending had. Until then its
    /// listeners are the message's own.
    std::unique_ptr<engine::ListenerList<NetMsgListener*>> earlierListeners;
    /// Its listeners were told that no reply is to be expected while it kept its place: a reply that still comes for it
    /// is late.
    bool toldUnanswered = false;
    /// The player's question, which outlives the window that asked it: see `NewSendHandler::outliveAsker`.
    bool outlivesAsker = false;
    /// The request of a purchase (`NormalNetMsg::isPurchase`), or 0: its late word is owed also once its message is
    /// gone.
    uint16_t purchase = 0;
    /// A purchase told unanswered, and then told from what the server held after it (`NewSendHandler::
    /// lostPurchasesTold`): the same purchase asked again is sent, and takes its place.
    bool outcomeTold = false;
    /// A purchase told unanswered whose place still stood as the player was told that what the server answered after
    /// it could not tell what became of it (`NewSendHandler::owesLateWord`): its own late reply tells him, and until
    /// then nothing answered of another type frees it.
    bool lateWordOwed = false;
    std::unique_ptr<SendingWait, SendingWaitDeleter> wait;

    engine::ListenerList<NetMsgListener*>& listeners() const;
    /// Whether its asker still waits for it: its message lives and nobody told its listeners that no reply comes.
    bool waits() const { return message != nullptr && !isSettled(state); }
    /// Whether its asker went before it was told anything (its window closed, or its message was destroyed), also once
    /// it has been given up since.
    bool abandoned() const {
        return (leftBefore != 0 && !isSettled(state)) || (askerWent && state != SendingState::takenToBeAnswered);
    }
    /// Whether it ages out: a place whose reply is taken to have come does, kept or not, as no reply is waited for so
    /// long.
    bool ages() const;
};

/// Which sending a reply belongs to. Replies carry no request number, and one link answers in the order asked: the
/// order holds every sending that a reply may still answer, oldest first, and takes out the one that each reply
/// answers, or none. Nothing here calls a listener or touches the screen; the dispatcher (`NewSendHandler`) tells
/// whoever hears. See docs/protocol.md.
///
/// - The order: a reply goes to the oldest sending of its type, written on the link that it was read from, that the
///   server has not answered yet, whether its asker still waits, gave up or left.
/// - What a reply names: one that names what it answers (`NormalNetMsg::asksAbout`) goes only to a sending that asked
///   about that, and the older ones it passes by have had their replies lost.
/// - The same question: when the oldest place is one that nobody waits for, or taken to be answered, a younger sending
///   that asked the same byte for byte has the reply, and the older place stands for it; a reply that may answer
///   another question reaches no window.
/// - The places left: when the sending that takes a reply that names nothing is one that nobody waited for any more,
///   the reply may be the next one's, should the server have dropped the older request; the next sending of its type
///   asked after it was left (`noteLeft`) is then marked (`SendingState::askedReplyMayBeTaken`), and the dispatcher
///   gives it up if no reply of its own comes within a wait's time.
/// - The places dropped: the sendings dropped to keep the bound still stand in front of every sending held, counted by
///   link and type, until they age out.
class SendingOrder {
public:
    using Sendings = std::vector<std::unique_ptr<Sending>>;

    /// The most sendings held at once; beyond it the oldest is dropped (`leaveOldest`).
    static constexpr size_t kMostHeld = 256;
    /// A sending that has waited longer ages out.
    static constexpr int kLongestWaitSeconds = 359;

    SendingOrder() = default;
    SendingOrder(const SendingOrder&) = delete;
    SendingOrder& operator=(const SendingOrder&) = delete;
    ~SendingOrder();

    /// Every sending held, in the order of sending, and so by ticket.
    const Sendings& sendings() const { return pending_; }
    /// The ticket that the next sending will have: every sending made from now on has it or a later one.
    uint64_t nextTicket() const { return nextTicket_; }
    Sending* find(uint64_t ticket) const;
    /// The latest sending of the message held; null when none is.
    Sending* latestOf(const NormalNetMsg* message) const;
    /// Whether a sending of that request written on `link` still asks something.
    bool isUnderWay(uint16_t requestType, uint32_t link) const;
    /// The message of the latest sending of that request on `link` whose asker still waits; null when none does.
    NormalNetMsg* latestUnderWay(uint16_t requestType, uint32_t link) const;
    /// Whether a sending written on `link` that asked the same question, byte for byte, under the response id still
    /// stands for its reply: it was not answered, nor taken to be, whether or not its asker still waits for it, and,
    /// for a purchase, the player has not been told since what the server held after it.
    bool standsUnanswered(uint16_t responseType, uint32_t link, const std::vector<uint8_t>& asked) const;

    /// Appends a sending of the message, written on `link` with the body `asked`. Make room first (`isFull`).
    Sending& place(NormalNetMsg* message, uint32_t link, std::vector<uint8_t> asked);
    bool isFull() const { return pending_.size() >= kMostHeld; }
    /// Counts the oldest sending's place in front of every sending held, so that a reply that still comes for it is
    /// taken for none of them, and gives its ticket: the caller drops it.
    uint64_t leaveOldest();
    /// Nobody waits for the sending any more: later sendings of its type are asked after it was left.
    void noteLeft(Sending& request) const;
    /// Its asker went before it was told anything: a window closed, its message destroyed. Left as by `noteLeft`.
    void noteAskerWent(Sending& request) const;

    /// What a reply answers.
    struct Taken {
        /// The sending, taken out of the order and answered; null when the reply answers none under way.
        std::unique_ptr<Sending> sending;
        /// False when the reply may answer another question than the sending's: its own listeners do not hear it.
        bool ownListenersHear = true;
    };
    /// Takes the sending that the reply answers out of the order, and moves on what the reply tells of the others: the
    /// older ones of its type that it passed by have lost their replies, a younger one may stand to have had its reply
    /// taken (the places left), a place dropped to keep the bound may be the one answered, and an older place may now
    /// stand for a younger one.
    Taken take(const NetPackage& reply);

    /// A sending taken out unanswered, and whether that settled it (its listeners are to hear that no reply comes).
    struct Dropped {
        std::unique_ptr<Sending> request;
        bool unsettled;
    };
    /// Takes the matching sendings out of the order, ended.
    std::vector<Dropped> drop(const std::function<bool(const Sending&)>& matches);

    /// Ages the sendings that age, and the places dropped to keep the bound, by `seconds`. The dropped places that have
    /// waited longer than `kLongestWaitSeconds` go; the sendings stay, for the caller to give up or drop.
    void age(int seconds);
    /// Forgets the places dropped to keep the bound of the matching links and types.
    void forgetDroppedPlaces(const std::function<bool(uint32_t link, uint16_t type)>& matches);

    /// Moves the sending on: the one place where its state changes. Tells whether its own listeners are to hear now
    /// that no reply is to be expected: once, on the event that settles it unanswered.
    static bool advanceSending(Sending& request, SendingEvent event);

private:
    /// Sendings dropped to keep `kMostHeld`, which are all older than every sending held, counted by link and type:
    /// their replies may still come, and each is taken for none of the sendings held.
    struct DroppedPlaces {
        uint32_t count = 0;
        /// The ticket after the latest dropped: a sending with it or a later one was asked after they were left.
        uint64_t leftBefore = 0;
        /// Whether they age out, and the seconds that the youngest of them has waited.
        bool ages = true;
        int waitedSeconds = 0;
    };

    /// A reply of their type was taken by the places dropped to keep the bound.
    void takenByDroppedPlace(const DroppedPlaces& places, const std::function<bool(const Sending&)>& ofReply);
    /// When the oldest fitting sending's reply may be a younger one's (it is taken to be answered, or its asker went):
    /// the sending that takes the reply, and whether its own listeners may hear it.
    std::pair<Sending*, bool> settleUnsurePlace(Sending& oldest, const std::vector<Sending*>& later);

    Sendings pending_;
    std::map<std::pair<uint32_t, uint16_t>, DroppedPlaces> droppedPlaces_;
    uint64_t nextTicket_ = 1;
};

}  // namespace velora
