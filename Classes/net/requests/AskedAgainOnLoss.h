#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "Classes/net/NetMsgListener.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace velora {

/// A store of what the server holds for the player, which a request may change and which can be asked for anew.
enum class HeldStore : uint8_t {
    /// The bag and the fashion bag.
    bag,
    /// What the hero wears.
    worn,
    /// The warehouse.
    warehouse,
    /// The mercenaries and their bag.
    mercenaries,
    /// The mounts, through the mounts' hub while the mount feature is open.
    mounts,
    /// The guild's record.
    guild,
    /// The dungeons' stamina.
    stamina,
    /// The VIP standing and its gifts.
    vip,
    /// The quest list.
    quests,
    /// The daily gift's state, while its window shows it.
    dailyGift,
    /// The online gifts' state, while their window shows it.
    onlineGifts,
    /// The achievements and their categories, while their window shows them.
    achievements,
    /// The escorts' page: the escort under way, what it brings, the robberies left; while its window shows it.
    escorts,
    /// The manor: its plots, buildings and explorations, while its screens show them.
    manor,
    /// The pet cards, while their list shows them.
    pets,
    /// The hero's sheet and its titles, while its window shows it.
    heroSheet,
};

/// What an open window shows of a store from its own replies, which the stores' holders do not hear: while it lives,
/// the door asks the store again through the window's own asking, and waits for those replies too. Held by the window.
/// Main thread only.
class ShownWhileOpen {
public:
    /// `ask` sends the window's requests for what it shows, as it asks for them itself, and returns them.
    ShownWhileOpen(HeldStore store, std::function<std::vector<NormalNetMsg*>()> ask);
    ~ShownWhileOpen();
    ShownWhileOpen(const ShownWhileOpen&) = delete;
    ShownWhileOpen& operator=(const ShownWhileOpen&) = delete;

    HeldStore store() const { return store_; }
    std::vector<NormalNetMsg*> ask() const { return ask_(); }

private:
    HeldStore store_;
    std::function<std::vector<NormalNetMsg*>()> ask_;
};

/// What a request may change: the stores that the server may have changed when its reply did not come.
struct ChangedStores {
    uint16_t request;
    std::initializer_list<HeldStore> stores;
};

/// The table of the requests that change the player's state, by request id, and the stores that each may change; the
/// stores of a request that is not in it, and of one that changes nothing, are none.
std::span<const HeldStore> storesChangedBy(uint16_t requestType);

/// The door that every sending passes as it is settled unanswered (a wait that ran out, six minutes, the end of its
/// link): a refusal is the server's word, but a loss leaves the client not knowing what the server did. The stores that
/// the request may have changed are asked again, at once or once the game is entered on the new link, and once they
/// have all come the player is told that what is shown is what the server holds; should the server refuse to say what
/// a store holds, the player is told that it is not known yet, and that store is not asked again until another request
/// that may change it is lost. A store that only windows show is
/// asked through each open window that shows it (`ShownWhileOpen`), and nothing is asked of it while none is open. Held
/// by the login. Main thread only.
class AskedAgainOnLoss {
public:
    /// From the dispatcher, once for each sending settled unanswered. Nothing is held for a request of no row, nor
    /// while no login is open.
    static void lost(const NormalNetMsg& request);
    /// For the late reply of a purchase of the table that the dispatcher settled unanswered while its sending kept its
    /// place (`PurchaseOutcome::answeredLate` tells it): whether the door tells it, with its own line once the stores
    /// asked again have come, since some are still under way. False when none is: it is told alone.
    static bool tellsWithTheStores(bool wentThrough);
    /// The door of the login, if one holds it.
    static AskedAgainOnLoss* existing();

    AskedAgainOnLoss();
    ~AskedAgainOnLoss();

    /// The stores to be asked again, that have not been yet: they wait for the link.
    const std::set<HeldStore>& doubted() const { return doubted_; }

private:
    /// Asks the stores doubted, and returns the requests that it sent for them.
    std::vector<NormalNetMsg*> askAgain();
    void ask(HeldStore store, std::vector<NormalNetMsg*>& sent);
    /// Sends a store's request and waits for its own reply: an older sending of its type, answered first, says what
    /// the server held before the request that was lost.
    void awaitOwn(NormalNetMsg* request, HeldStore store, std::vector<NormalNetMsg*>& sent);
    /// A reply to a store's request asked again: a refusal leaves that store not known.
    void came(NormalNetMsg* reply);
    /// Tells the player what is known once every store asked again has come, been refused, or can no longer be asked
    /// (no window shows it any more).
    void tellOnceAllCame();
    /// A store's request asked again went unanswered itself: lost with its link, the store is doubted again and asked
    /// on the next; left unanswered on a link that stands, it is not known, and not asked again for that loss.
    void lostAgain(NormalNetMsg* request);

    /// A late reply of a purchase that came while stores were still being asked: whether it went through.
    std::optional<bool> wentThroughLate_;
    std::set<HeldStore> doubted_;
    /// Where the order of sending stood as the stores were last asked: what was lost before is told from them.
    uint64_t askedAt_ = 0;
    /// Since the player was last told: the stores asked again that came, those whose request the server refused, and
    /// those whose request it left unanswered on a link that stands; the last two are not known yet.
    std::set<HeldStore> came_;
    std::set<HeldStore> refused_;
    std::set<HeldStore> unanswered_;
    /// The requests that the door sent itself and whose replies have not come, with the store that each asks for.
    std::map<NormalNetMsg*, HeldStore> underWay_;
    UnansweredWatch watch_{[this](NormalNetMsg* request) { lostAgain(request); },
                           [this](NormalNetMsg* reply) { came(reply); }};
    /// The door tells the player itself, from what came of all the stores asked (`watch_`).
    AskAgainWhenLinked again_{[this] { return askAgain(); }, AskAgainWhenLinked::OwnerTells{}};
};

}  // namespace velora
