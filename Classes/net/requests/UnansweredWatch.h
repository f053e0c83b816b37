#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Classes/app/config/TextId.h"
#include "Classes/net/NetMsgListener.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/net/StatementShows.h"
#include "platform/engine/base/Ref.h"

namespace velora {

/// Puts right, for its owner, what sending a request changed before its reply, once no reply is to be expected: one of
/// the request's own listeners, which the dispatcher tells as it tells the others. A window needs one, since its own
/// `onUnanswered` keeps the window rule; a store or hub that sends can use one as well. Destroyed with its owner, it
/// hears nothing more. Main thread only.
class UnansweredWatch : public NetMsgListener {
public:
    using Handler = std::function<void(NormalNetMsg* request)>;

    explicit UnansweredWatch(Handler unanswered, Handler answered = nullptr)
        : unanswered_(std::move(unanswered)), answered_(std::move(answered)) {}

    /// Joins the own listeners of a request that has just been sent: sending it with a listener replaces them.
    void watch(NormalNetMsg* request);

    void onReceived(NormalNetMsg* message) override;
    void onUnanswered(NormalNetMsg* request) override;

private:
    Handler unanswered_;
    Handler answered_;
};

/// Runs what is to be asked again after a request went unanswered: at once, or, when the link is down or the requests
/// were dropped for a reconnect, once the game has been entered again on the new link, since a request sent before
/// that goes out on the old link or ahead of the login and is lost. Asked for several times meanwhile, it runs once.
///
/// It watches what it asks, so that every asking that it starts ends: one lost with its link is asked again once the
/// game is entered on the next; one that the server leaves unanswered on a link that stands (six minutes, as for any
/// request, also one that does not count time otherwise, or a wait that ran out) is given up. Nothing is asked again
/// for it on that link, so that a server that never answers is not asked without end, and the player is told, once,
/// that what the server did is not known yet and where to look: unless a later asking, which answers for the same
/// losses and more, is still under way or came. A refusal of it says no more of what the server did, and is told the
/// same. The word is its own (`whereToLook` names the place in it) unless its owner tells the player itself from what
/// it asked (`OwnerTells`), as the door and a purchase do, or asks nothing through it, as kept requests do.
class AskAgainWhenLinked : public NetPackageListener {
public:
    /// Sends what is to be asked again, and returns those requests; null ones are left out.
    using Ask = std::function<std::vector<NormalNetMsg*>()>;
    /// An owner that judges what came of its askings and tells the player itself: `givenUp`, if any, hears each request
    /// that it asked and the server left unanswered on a link that stands, and nothing else is told for it.
    struct OwnerTells {
        std::function<void(NormalNetMsg* request)> givenUp;
    };

    /// `whereToLook` is where the player sees what the server holds ("your quests"), named in the word told when an
    /// asking is given up or refused; `givenUp`, if any, runs then.
    AskAgainWhenLinked(Ask ask, TextId whereToLook, std::function<void()> givenUp = nullptr);
    AskAgainWhenLinked(Ask ask, OwnerTells owner);
    AskAgainWhenLinked(const AskAgainWhenLinked&) = delete;
    AskAgainWhenLinked& operator=(const AskAgainWhenLinked&) = delete;

    /// From the `onUnanswered` of `request`.
    void lost(const NormalNetMsg* request);
    /// Whether it waits for the game to be entered again.
    bool waits() const { return waiting_; }
    /// While the listeners of a request hear `onUnanswered`: whether what is asked again for it must wait for the game
    /// to be entered on a new link, its own having ended or being down.
    static bool waitsForLink(const NormalNetMsg* request);

    void onReceived(NetPackage* package) override;

private:
    void askNow();
    void askedLost(NormalNetMsg* request);
    /// One of the latest asking was given up or refused: the player is told, once for that asking, that what the
    /// server did is not known yet.
    void tellNotKnown(const NormalNetMsg* request);

    Ask ask_;
    std::optional<TextId> whereToLook_;
    std::function<void()> givenUp_;
    std::function<void(NormalNetMsg*)> ownerGivenUp_;
    bool waiting_ = false;
    /// What the latest asking sent, until one of it is given up and the player is told: an earlier asking given up
    /// tells nothing, since the latest answers for its losses too.
    std::vector<engine::Weak<NormalNetMsg>> latest_;
    UnansweredWatch asked_;
};

/// Requests that their owner keeps (auto release off) and asks again only when they are missing or failed: one that
/// went unanswered would be waited for for good, as one asked before a reconnect is, so it is to be asked again too.
class KeptRequests {
public:
    /// `askAgain` is run once such a request went unanswered and the link stands, so that its owner may ask again.
    explicit KeptRequests(std::function<void()> askAgain = nullptr);
    KeptRequests(const KeptRequests&) = delete;
    KeptRequests& operator=(const KeptRequests&) = delete;

    /// The kept request has just been sent.
    void sent(NormalNetMsg* request);
    /// Whether it is missing, failed, or went unanswered since it was last sent.
    bool needsAsking(const NormalNetMsg* request) const;
    /// Whether the last one that went unanswered was dropped for a reconnect: the owner's limit on asking again holds
    /// for one link, and the new link may be asked once more.
    bool lostToReconnect() const { return lostToReconnect_; }

private:
    void lose(NormalNetMsg* request);

    std::vector<engine::Weak<NormalNetMsg>> lost_;
    bool lostToReconnect_ = false;
    UnansweredWatch watch_;
    std::optional<AskAgainWhenLinked> askAgain_;
};

/// What a store has asked for, by key: a key is asked once while its reply may come or after it came, even a failed
/// one, and may be asked again once its request went unanswered (a wait that ran out, six minutes, a reconnect).
template <typename Key>
class AskedMarks {
public:
    /// `forgotten` hears each key whose mark went with an unanswered request.
    explicit AskedMarks(std::function<void(const Key&)> forgotten = nullptr)
        : watch_([this](NormalNetMsg* request) { forget(request); },
                 [this](NormalNetMsg* reply) { underWay_.erase(reply); }),
          forgotten_(std::move(forgotten)) {}
    AskedMarks(const AskedMarks&) = delete;
    AskedMarks& operator=(const AskedMarks&) = delete;

    /// Whether the key is not marked; it is then marked, and the caller sends its request and names it to `sent`.
    bool mark(const Key& key) { return marked_.insert(key).second; }
    /// The request that asks for a key that `mark` has just marked.
    void sent(const Key& key, NormalNetMsg* request) {
        underWay_[request] = key;
        watch_.watch(request);
    }

private:
    void forget(NormalNetMsg* request) {
        const auto found = underWay_.find(request);
        if (found == underWay_.end()) {
            return;
        }
        const Key key = found->second;
        underWay_.erase(found);
        marked_.erase(key);
        if (forgotten_) {
            forgotten_(key);
        }
    }

    /// Keyed by the message while it waits; it is taken out when its reply or its end comes, so no other message born
    /// at the same address is taken for it.
    std::map<NormalNetMsg*, Key> underWay_;
    std::set<Key> marked_;
    UnansweredWatch watch_;
    std::function<void(const Key&)> forgotten_;
};

/// Where a sending stands in the order of sending, to judge the server's statements by when their requests were asked:
/// a reply to a request asked before it states what the server held before the sending.
class SendingMark {
public:
    /// The sending made last: a request that has just been sent.
    static SendingMark ofLastSending();
    /// While `statement` is delivered: whether it is the server's word since this sending, from what it `shows` of the
    /// sending's change (`NewSendHandler::statesSince`).
    bool isStatedBy(const NormalNetMsg& statement, StatementShows shows) const;

private:
    explicit SendingMark(uint64_t mark) : mark_(mark) {}
    uint64_t mark_;
};

/// What sendings showed at once, by key, before their replies: the one path by which a refusal and a loss both put back
/// what the key showed before. A refusal comes as a reply that has not succeeded, a loss as `onUnanswered` (a wait that
/// ran out, six minutes, a reconnect); either calls `restore` once with what the key showed before, unless the server
/// has stated the key's value since (`stated`) or the reply succeeded. A reply that carries the value, even a refusal,
/// is such a statement: its owner calls `stated` as it shows it, so that it holds whichever hears the reply first. A
/// statement counts only when it answers the key's sending or one made after it, or came unasked: a reply to a request
/// asked before the sending (a list asked just before a mark) says what the server held before it, and the key's
/// sending stays under way. The owner says with each statement what it shows of the sending's change
/// (`StatementShows`): one that shows the key as it was, read while the sending's reply has not come, may have been
/// made before the server carried the sending out, and the sending stays under way as well. `restore` may check that
/// what is shown is still what the sending showed, or that the key is still listed, before it puts anything back.
template <typename Key, typename Shown>
class RestoredOnFailure {
public:
    using Restore = std::function<void(const Key& key, const Shown& before)>;

    explicit RestoredOnFailure(Restore restore)
        : watch_([this](NormalNetMsg* request) { fail(request); },
                 [this](NormalNetMsg* reply) { reply->succeeded() ? forget(reply) : fail(reply); }),
          restore_(std::move(restore)) {}
    RestoredOnFailure(const RestoredOnFailure&) = delete;
    RestoredOnFailure& operator=(const RestoredOnFailure&) = delete;

    /// `request` has just been sent, and shows for `key` what `before` held; it replaces any sending of the key. Called
    /// right after the send, before anything else may send: the sending's place in the order is taken as the last one
    /// given (`SendingMark::ofLastSending`).
    void sent(const Key& key, Shown before, NormalNetMsg* request) {
        sent_.insert_or_assign(key, Sent{request, std::move(before), SendingMark::ofLastSending()});
        watch_.watch(request);
    }
    /// `statement`, which is being delivered, carries the key's value, which `shows` what the sending changed or not.
    /// When it is the server's word since the key's sending, nothing is to be put back, and true says to show its
    /// value. Otherwise it may say what the server held before the sending, which stays under way: false says to go on
    /// showing what the sending showed.
    [[nodiscard]] bool stated(const Key& key, const NormalNetMsg& statement, StatementShows shows) {
        if (!statesSince(key, statement, shows)) {
            return false;
        }
        sent_.erase(key);
        return true;
    }
    /// The same for every key: `statement` carries all their values, as a whole list does, and `shows` tells for each
    /// key under way, from what its sending showed, what the statement shows of it.
    using Judge = std::function<StatementShows(const Key& key, const Shown& sent)>;
    void statedAll(const NormalNetMsg& statement, const Judge& shows) {
        std::erase_if(sent_, [&](const auto& entry) {
            return entry.second.mark.isStatedBy(statement, shows(entry.first, entry.second.before));
        });
    }
    /// The same, where the statement shows every key alike.
    void statedAll(const NormalNetMsg& statement, StatementShows shows) {
        statedAll(statement, [shows](const Key&, const Shown&) { return shows; });
    }
    /// Whether `statement`, which is being delivered, is the server's word on the key since its sending, as `stated`
    /// judges it, without ending the sending: for a statement of one part of what the key showed. True when the key has
    /// no sending under way.
    bool statesSince(const Key& key, const NormalNetMsg& statement, StatementShows shows) const {
        const auto found = sent_.find(key);
        return found == sent_.end() || found->second.mark.isStatedBy(statement, shows);
    }
    bool isUnderWay(const Key& key) const { return sent_.contains(key); }
    /// What `sent` was told for the key, while its sending is under way; null otherwise. An owner whose statement
    /// replaced the key's value although it was asked before the sending shows from it again what the sending showed.
    const Shown* underWay(const Key& key) const {
        const auto found = sent_.find(key);
        return found == sent_.end() ? nullptr : &found->second.before;
    }

private:
    struct Sent {
        engine::Weak<NormalNetMsg> request;
        Shown before;
        SendingMark mark;
    };

    void forget(NormalNetMsg* request) {
        std::erase_if(sent_, [&](const auto& entry) { return entry.second.request == request; });
    }

    void fail(NormalNetMsg* request) {
        const auto found =
            std::ranges::find_if(sent_, [&](const auto& entry) { return entry.second.request == request; });
        if (found == sent_.end()) {
            return;  // answered, stated or replaced since
        }
        const Key key = found->first;
        const Shown before = std::move(found->second.before);
        sent_.erase(found);
        if (restore_) {
            restore_(key, before);
        }
    }

    UnansweredWatch watch_;
    Restore restore_;
    std::map<Key, Sent> sent_;
};

/// A choice that the player makes before its reply can show it, such as a tab: the page goes on showing what was
/// answered last until the reply of the latest choice comes, and the choice goes back to what is shown when that
/// request goes unanswered.
template <typename Value>
class AskedChoice {
public:
    /// `goneBack` hears that the latest choice went unanswered, so that its control shows what is shown again. With
    /// `refusalGoesBack` a refusal of the latest choice goes back too, and its success ends it: for an owner that does
    /// not hear the replies itself.
    explicit AskedChoice(std::function<void()> goneBack, bool refusalGoesBack = false)
        : watch_([this](NormalNetMsg* request) { giveUp(request); }, [this](NormalNetMsg* reply) { replied(reply); }),
          goneBack_(std::move(goneBack)),
          refusalGoesBack_(refusalGoesBack) {}
    AskedChoice(const AskedChoice&) = delete;
    AskedChoice& operator=(const AskedChoice&) = delete;

    /// The request that has just been sent for `value`; it replaces any choice still under way.
    void ask(Value value, NormalNetMsg* request) {
        asked_ = value;
        latest_ = request;
        watch_.watch(request);
    }
    /// The value of the latest choice whose reply has not come, if any.
    const std::optional<Value>& asked() const { return asked_; }
    /// Whether a reply for `value` is what the latest choice waits for, or, with no choice under way, whether it is
    /// what is shown: the only replies to draw.
    bool isAwaited(Value value, Value shown) const { return asked_ ? *asked_ == value : value == shown; }
    /// The reply of the latest choice has been drawn.
    void answered() {
        asked_.reset();
        latest_ = nullptr;
    }

private:
    void replied(NormalNetMsg* reply) {
        if (!refusalGoesBack_ || !latest_ || latest_.get() != reply) {
            return;
        }
        if (reply->succeeded()) {
            answered();
        } else {
            giveUp(reply);
        }
    }

    void giveUp(NormalNetMsg* request) {
        if (!latest_ || latest_.get() != request) {
            return;  // an earlier choice, which a later one replaced
        }
        answered();
        if (goneBack_) {
            goneBack_();
        }
    }

    UnansweredWatch watch_;
    std::function<void()> goneBack_;
    bool refusalGoesBack_;
    std::optional<Value> asked_;
    engine::Weak<NormalNetMsg> latest_;
};

}  // namespace velora
