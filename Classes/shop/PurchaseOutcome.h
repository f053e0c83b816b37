#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "Classes/app/PlayedRole.h"
#include "Classes/net/NetMsgListener.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class ShopAreaDteailNetMsg;

/// What a place of purchase pays with.
enum class PaidWith : uint8_t {
    /// The purse's diamonds and coins, which the server states by its pushes and as the game is entered.
    diamonds,
    coins,
    /// Items of the bag, which is asked for again.
    items,
    /// What the client does not hold for good: the brave money (stated only to an open NPC store), the honour points,
    /// the guild's contribution (its record, asked only by the guild's windows).
    braveMoney,
    honour,
    contribution,
};

/// Where the goods of a place of purchase land.
enum class GoodsGo : uint8_t {
    /// Into the bag, which is asked for again.
    bag,
    /// Into the bag, or by mail when the bag is full, which is not looked at.
    bagOrMail,
};

/// The places of purchase: each names what one buys, apart from the others that send the same request.
enum class PurchasePlace : uint8_t {
    mall,
    mallTriedOn,
    npcStore,
    braveShop,
    pvpShop,
    npcExchange,
    guildShopForContribution,
    guildShopForCoins,
    guildShopForDiamonds,
};

/// One place of purchase: the function that sends it, its request, what it pays with and where its goods go.
struct PlaceOfPurchase {
    PurchasePlace place;
    /// As `tools/sending-places` names it.
    const char* sentBy;
    uint16_t request;
    PaidWith paidWith;
    GoodsGo goodsGo;
};

/// The table of every place of purchase, which `PurchaseOutcome` holds each lost purchase to; a test fails for a
/// function that makes a purchase and has no row.
std::span<const PlaceOfPurchase> placesOfPurchase();

/// Tells the player what became of a purchase whose reply did not come: its wait ran out on a link that stands, or the
/// link went. The server may have carried it out and taken the price, so nothing is told until the server has stated
/// the purse and the bag again. As soon as the link stands (at once, or once the game is entered on a new link) the bag
/// is asked for again; the server answers that after the purchase, and states the purse before it: by the pushes of the
/// purse that carrying a purchase out makes, or by the role's record that entering the game on a new link brings.
///
/// What changed since the purchase was sent is then looked at only where the purchase itself would change it: its
/// price and its goods, by kind. Loot, a reward or a sale of other things counts for nothing, and what the purchases
/// answered in time meanwhile bought is set aside. Each is held to its row of the places of purchase: it went through
/// if exactly its goods came and exactly its price went, each seen where it lands; it did not if every place that it
/// could change was seen unchanged; anything else, a purchase whose goods are not known, and one that pays with what
/// the client does not see or whose goods may be mailed, leaves it not known: the player is told where to look. Several
/// lost before the bag came are told in one line that holds for all of them. Held by the login, so that a purchase is
/// never told to another role; those that a login ends before it could tell them (a return to the login while the
/// server did not answer) are kept for the run by the role that made them and its server (`PlayedRole`), and told as
/// that role's next login has asked for the bag again. What a purchase under way or lost would be told from is also
/// kept in a file of the role's on that server from the moment it is sent until it is told, so that a game ended
/// meanwhile, or killed, tells it at the role's next login after the restart; the file goes once nothing is left to
/// tell. A day after the first of them was sent, what is kept is dropped untold: the purse and the bag have been seen
/// and changed since. The server's reply to a purchase is its result alone, and nothing it states later names the
/// purchase that brought an item or took a price, so what is told after a restart, across a time in which the client
/// saw nothing and the role may have played elsewhere (the same offer bought on another device), is never that it went
/// through: a change that matches it exactly is told as not known, with where to look. Main thread only.
class PurchaseOutcome : public NetMsgListener {
public:
    /// What the player's purse and bag hold: the bag by the template of its items.
    struct Holdings {
        int64_t money = 0;
        int64_t diamonds = 0;
        std::map<uint32_t, int64_t> goods;
        bool operator==(const Holdings&) const = default;
    };

    /// What a purchase changes once the server has carried it out: the price as a change of the purse (negative), and
    /// the goods that come into the bag, by template. A currency that is not known is left empty and is not looked at.
    struct Effect {
        std::optional<int64_t> money;
        std::optional<int64_t> diamonds;
        std::map<uint32_t, int64_t> goods;
    };

    /// What purchases lost with the end of a login left untold: the figures of their sending and what they change.
    struct Untold {
        Holdings before;
        std::vector<std::optional<Effect>> answered;
        std::vector<std::optional<Effect>> lost;
        bool priceUnseen = false;
        bool goodsUnseen = false;
        /// When `before` was taken, in seconds of the wall clock.
        int64_t since = 0;
        /// Read from the file that an earlier run left.
        bool acrossRestart = false;
    };

    /// Made as the game is entered: from then on it joins every purchase sent, whatever it buys, from whom, and
    /// whoever sends it (a window, the item detail, a script).
    static PurchaseOutcome& instance();
    ~PurchaseOutcome() override;
    static Holdings holdings();
    /// For the place that sends a purchase whose message does not name its goods or its price (the NPC store's, the
    /// guild shop's), just after sending it: what it changes where the client sees it, or nothing when that is not
    /// known. Nothing for one that is not under way. The mall's offers are known from the areas that the server listed;
    /// a purchase whose place is not named is never told either way.
    static void expect(const NormalNetMsg& purchase, PurchasePlace place, std::optional<Effect> effect);

    /// From the dispatcher, for the late reply of a purchase (`NormalNetMsg::isPurchase`) whose wait ran out, whoever
    /// asked and whether or not it is still there: the player, told that he would hear whether it went through, is
    /// told so. One of the places of purchase is told from the bag asked again, which its reply cannot tell apart from
    /// the others, unless that bag could not tell it as its place still stood (`owed`,
    /// `NewSendHandler::owesLateWord`); one of the requests that the door of losses asks again for (`AskedAgainOnLoss`)
    /// with that door's line, once the stores that it asks have come, or at once when none is under way.
    static void answeredLate(uint16_t request, bool wentThrough, bool owed);

    /// A purchase has been sent: the first of those under way holds what the player had before any of them.
    void onAsked(NormalNetMsg* purchase) override;
    void onReceived(NormalNetMsg* reply) override;
    /// The purchase's reply is not to be expected.
    void onUnanswered(NormalNetMsg* purchase) override;

private:
    /// An offer of the mall, by what one purchase of it brings and costs.
    struct Offer {
        uint32_t templateId = 0;
        int64_t count = 0;
        int64_t price = 0;
    };

    PurchaseOutcome();

    /// Kept for the run, by the role and its server.
    using UntoldByRole = std::map<PlayedRole, Untold>;
    static UntoldByRole& untold();
    /// As the game is entered: takes over what this role's last login left untold, in this run or, after a restart,
    /// from its file, and asks for the bag to tell it.
    void takeOverUntold();
    /// What a file that an earlier build kept for the role holds, whatever id it is named by, where it can only have
    /// been made on this game server: moved to the role's file, which holds it before the earlier one goes. One that
    /// may be another's goes untold, and so do those that an earlier one of several holds.
    std::optional<Untold> takeOverEarlierFile();
    /// What would be told if the login ended now: the purchases under way count as lost.
    std::optional<Untold> untoldNow() const;
    /// Puts what is left to tell in the role's file, or takes the file away once nothing is: the one door of its
    /// writes.
    void keepOnDisk();
    /// Whether the role's file holds it now; the storage notice tells a failure.
    bool writeFile(const Untold& untold);
    /// Takes the role's file away. Where the disk keeps it, a record with nothing to tell takes its place; where that
    /// fails too, the run remembers that the file is stale, and the role's next login neither reads it nor tells it
    /// again, and tries again. False while the file may still hold what was told.
    bool clearFile();
    /// Marks the role's file, in place, as one that holds nothing to tell: for a disk that neither removes it nor lets
    /// another take its place. False when that fails too.
    static bool markToldInPlace(const std::string& file);

    void learnOffers(ShopAreaDteailNetMsg& area);
    std::optional<Effect> effectOf(const NormalNetMsg& purchase) const;
    void settleIfNoneInDoubt();
    std::vector<NormalNetMsg*> askForTheBag();
    void onBag(NormalNetMsg* bag);
    /// Tells what became of the purchases lost before the bag was asked for, once it came (`stated`: the server said
    /// what it holds), was refused, or went six minutes unanswered (`answered` false: the server said nothing).
    void tellFrom(const NormalNetMsg& bag, bool stated, bool answered);

    std::map<int16_t, Offer> offers_;
    /// What the player held when the first purchase still under way or lost was sent, and when that was.
    std::optional<Holdings> before_;
    int64_t since_ = 0;
    /// What is weighed from `before_` spans a restart, which the client did not see.
    bool acrossRestart_ = false;
    /// A purchase under way: what it changes (empty where that is not known), and its row of the places of purchase.
    struct Sent {
        std::optional<Effect> effect;
        const PlaceOfPurchase* place = nullptr;
    };
    /// The purchases whose reply may come.
    std::map<const NormalNetMsg*, Sent> underWay_;
    /// What those answered in time since then changed, and those whose reply was lost that are not told yet.
    std::vector<std::optional<Effect>> answered_;
    std::vector<std::optional<Effect>> lost_;
    /// Whether one of those lost pays with what the client does not see, or may land where it does not look: it is
    /// then never told that it went through, or that it did not, only where to look.
    bool lostPriceUnseen_ = false;
    bool lostGoodsUnseen_ = false;
    /// The bag asked for last: only its reply holds every purchase that was lost before it was asked.
    engine::Weak<NormalNetMsg> bag_;
    /// Where the order of sending stood as it was asked for: the purchases lost before it are told from it.
    uint64_t bagAskedAt_ = 0;
    /// The purchases that were under way when it was asked for and still are: it may hold what they did, or not.
    std::set<const NormalNetMsg*> sentBeforeBag_;
    /// The role that sent the purchases.
    PlayedRole role_;
    /// The role's file of what is left to tell, and whether it may hold anything.
    std::string file_;
    bool onDisk_ = false;
    UnansweredWatch bagWatch_;
    AskAgainWhenLinked askAgain_;
};

}  // namespace velora
