#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/StorageNotice.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/items/ItemDetaiFuction.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/items/records/ItemDetailSections.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/role/TitleMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/PurchaseOutcome.h"
#include "Classes/shop/records/MallMessages.h"
#include "Classes/update/download/DownLoadResources.h"
#include "platform/engine/base/Clock.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/engine/Logged.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/Relogin.h"
#include "tests/support/game/RoleWire.h"
#include "tests/support/game/Unanswered.h"
#include "tests/support/game/WorldTest.h"
#include "velorasoft/core/files/OwnRecords.h"

namespace velora {
namespace {

using rig::Wire;

constexpr const char* kNotMade = "Your purchase did not go through, and nothing was taken.";
constexpr const char* kMade = "Your purchase went through: what you bought is in your bag.";
constexpr const char* kNoneMade = "Your purchases did not go through, and nothing was taken.";
constexpr const char* kSomeMade = "Your purchases went through, at least one of them: see your bag.";
constexpr const char* kNotKnown = "Whether your purchase went through is not known yet: see your bag and purse.";
constexpr const char* kNoneKnown = "Whether your purchases went through is not known yet: see your bag and purse.";
/// The colour of a success told, which a problem's red never is.
constexpr uint32_t kGoodNews = 0xFFFF00;
constexpr const char* kNotAnswered =
    "The server has not answered your purchase yet: you will be told whether it went through.";
constexpr const char* kNotAskedAgain = "Not asked again: you will be told whether your purchase went through.";
/// The purchase's own reply, come after its wait ran out, that tells what the bag could not.
constexpr const char* kNotMadeLate = "The server has answered your purchase after all: it did not go through.";
constexpr const char* kMadeLate = "The server has answered your purchase after all: it went through.";

/// An offer of the mall: one purchase of it brings one item of its template for its price in diamonds.
struct Offer {
    uint16_t pack;
    uint32_t tempId;
    uint32_t price;
};
constexpr Offer kElixir{1, 500, 10};
constexpr Offer kEther{2, 600, 20};
constexpr uint32_t kFang = 700;

Wire mallArea(std::initializer_list<Offer> offers) {
    Wire body = Wire().u16(0).u16(offers.size());
    for (const Offer& offer : offers) {
        body.u32(offer.tempId).u16(offer.pack).str("Elixir").u8(1).u32(offer.price).u32(offer.price).u8(0).u8(0);
        body.u16(1).u32(1).u16(0).u32(0).u32(0).u8(0).u32(0).u32(0).u32(0);
    }
    return body;
}

/// Whether the server carried out a purchase whose reply was lost, and what the player is then told of it, where
/// nothing else makes it unsure.
struct Outcome {
    const char* name;
    bool made;
    const char* told;
};
constexpr Outcome kEitherOutcome[] = {{"not carried out", false, kNotMade}, {"carried out", true, kMade}};

/// The hero's file of the purchases whose outcome is not told yet, in the data folder's library: one of each game
/// server.
std::string untoldFile() {
    return vl::own_files::playerPath(static_cast<uint32_t>(accountData().getCurrentLoginServerInfo()->getLogicSvrID()),
                                     rig::kHeroRoleId,
                                     "purchases/outcomes-untold-" + std::to_string(rig::kHeroRoleId) + ".dat");
}

/// Where the earlier builds kept it: under the id of the server list's entry, which entries of other zones share, and
/// named by the entity id that the server gave the hero in the login that wrote it.
std::string earlierUntoldFile(uint64_t heroId = rig::kHeroId) {
    return vl::own_files::playerPath(static_cast<uint32_t>(accountData().getCurrentLoginServerInfo()->getSvrID()),
                                     rig::kHeroRoleId, "purchases/untold-" + std::to_string(heroId) + ".dat");
}

/// The hero's game server, as two entries of the server list name it (a merged server); another game server under the
/// same entry id in another zone, whose role of the hero's id is another role.
constexpr rig::WireServer kHeroServer{.zone = 1, .id = 1, .logic = 11};
constexpr rig::WireServer kHeroServerMerged{.zone = 3, .id = 5, .logic = 11};
constexpr rig::WireServer kOtherServer{.zone = 2, .id = 1, .logic = 21};

/// The hero's role, as the server names its hero in a map that it enters at another login: the same role.
const rig::WireMap kHeroNamedAnew{.heroId = rig::entity(3, 40)};

/// While it lives, nothing in the folder can be made, removed or written again, as on a disk that keeps what it holds,
/// whoever asks. Setting it needs the right to; `isSet` tells whether it was.
class KeptFolder {
public:
    explicit KeptFolder(const std::string& folder) : folder_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        set_ = folder_ >= 0 && ioctl(folder_, FS_IOC_GETFLAGS, &flags_) == 0 && setFlags(flags_ | FS_IMMUTABLE_FL);
    }
    ~KeptFolder() {
        if (set_) {
            setFlags(flags_);
        }
        if (folder_ >= 0) {
            close(folder_);
        }
    }
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;

    bool isSet() const { return set_; }

private:
    bool setFlags(int flags) const { return ioctl(folder_, FS_IOC_SETFLAGS, &flags) == 0; }

    int folder_;
    int flags_ = 0;
    bool set_ = false;
};

/// The mall's offers have been listed, as the mall lists them when it opens, and the bag is known to be empty.
class PurchaseOutcomeTest : public rig::WorldTest {
protected:
    PurchaseOutcomeTest() {
        listMall();
        showBag();
        server.takeRequests();  // what the game asks by itself meanwhile
    }

    /// The mall lists its offers, as it does when it opens.
    void listMall() {
        NewSendHandler::sendNetMsg(new ShopAreaDteailNetMsg(0, 0));
        server.expect(0x4E02);
        server.reply(0x4E03, mallArea({kElixir, kEther}));
    }

    static uint32_t diamonds() { return static_cast<uint32_t>(MainController::userData->getDiamond()); }

    /// As the mall's scripted form and the item detail send it.
    void buy(const Offer& offer) {
        NewSendHandler::sendNetMsg(new ShopBuyNetMsg(offer.pack, 1), nullptr, true, true);
        server.expect(0x4E06);
    }

    /// An offer that the mall has not listed, whose goods are not known; `looted`: loot comes into the bag meanwhile.
    void buyUnlisted(bool looted) {
        NewSendHandler::sendNetMsg(new ShopBuyNetMsg(9, 1), nullptr, true, true);
        server.expect(0x4E06);
        if (looted) {
            give(kFang, true);
        }
    }

    /// Sent, and its wait runs out while its place stands on the link.
    void buySlowly(const Offer& offer) {
        buy(offer);
        rig::leaveUnanswered();
        settle();
    }

    /// The same purchase tapped again while the server may still carry the first out: the player is told why, and it
    /// is not sent twice.
    void expectHeldBack(const Offer& offer) {
        NewSendHandler::sendNetMsg(new ShopBuyNetMsg(offer.pack, 1), nullptr, true, true);
        settle();
        EXPECT_EQ(warning(), kNotAskedAgain);
        for (const rig::ClientFrame& frame : server.takeRequests()) {
            EXPECT_NE(frame.type, 0x4E06) << "sent twice";
        }
    }

    /// The server takes diamonds, and pushes the purse.
    void spend(uint32_t spent) {
        server.push(0x350C, Wire().u8(2).u32(-int64_t{spent}).u32(diamonds() - spent).str(""));
        settle();
    }

    /// The server takes coins, and pushes the purse.
    void spendCoins(uint32_t spent) {
        const auto money = static_cast<uint32_t>(MainController::userData->getMoney());
        server.push(0x350C, Wire().u8(4).u32(-int64_t{spent}).u32(money - spent).str(""));
        settle();
    }

    /// The server puts an item into the bag; the client sees it at once only when it is pushed.
    void give(uint32_t tempId, bool pushed = false, uint16_t num = 1) {
        const rig::WireItem item{
            .pos = static_cast<uint16_t>(bag_.size()), .tempId = tempId, .uId = 900 + bag_.size(), .num = num};
        bag_.push_back(item);
        if (pushed) {
            server.push(0x2504, Wire().u8(0).u8(0).add(rig::itemList({item})));
            settle();
        }
    }

    /// The server carries out a purchase of the offer, and its pushes are lost or come after the bag.
    void carryOut(const Offer& offer) {
        spend(offer.price);
        give(offer.tempId);
    }

    /// The bag that the door asked for again comes, as the server holds it.
    void bagComes() {
        server.expectAmongOthers(0x2500);
        server.reply(0x2501, rig::fullBag(40, 40, bag_));
        settle();
    }

    /// The link ends while the purchases are under way, which loses their replies for good, and the game is entered on
    /// the next, whose role record states the purse as it was.
    void loseTheLink() {
        reconnectUntilEntering();
        server.reply(0x2007);
        settle();
        server.push(0x2101, rig::WireRole{.money = static_cast<uint32_t>(MainController::userData->getMoney()),
                                          .diamonds = diamonds()}
                                .wire());
        settle();
    }

    /// The player opens the bag, which is asked for and comes.
    void showBag() {
        NewSendHandler::sendNetMsg(new EquipBagPackNetMsg);
        server.expect(0x2500);
        server.reply(0x2501, rig::fullBag(40, 40, bag_));
        settle();
    }

    void fade() {
        server.takeRequests();
        pass(7);
    }

    /// The link lost and given up, back to the login, and into the game again as the role of `map`: the bags that the
    /// way in asked for come as the server holds them.
    /// `atTheLogin` runs as the login shows.
    void logInAgain(const rig::WireMap& map, const rig::WireRole& role, const std::function<void()>& atTheLogin = {}) {
        rig::logInAgain(*this, map, role, atTheLogin);
        for (const rig::ClientFrame& frame : entryRequests) {
            if (frame.type == 0x2500) {
                server.reply(0x2501, rig::fullBag(40, 40, bag_));
            }
        }
        settle();
        server.takeRequests();  // what the game asks by itself meanwhile
        listMall();
    }

    std::vector<rig::WireItem> bag_;
};

// A purchase whose reply was lost may have been carried out: its wait ran out on a link that stands, or the link went.
// Once the server has stated the purse and the bag again (the bag asked for anew, with the purse pushed before it or
// the role's record of the new link), the player hears which, and only that: its price and its goods must both tell.
TEST_F(PurchaseOutcomeTest, APurchaseWhoseReplyWasLostIsToldAsTheServerThenHoldsIt) {
    struct Case {
        const char* name;
        bool linkLost;
        uint32_t spent;
        bool goods;
        const char* told;
    };
    // Those of the link that stands first: their places stand until the link ends, and a bag answered meanwhile may
    // have been answered before the purchase was carried out, as the server's order across types is not known: it
    // tells a purchase made, never one not made, and the purchase's own late reply tells the rest.
    const Case cases[] = {{"no answer, nothing changed", false, 0, false, kNotKnown},
                          {"no answer, its price taken and its goods in the bag", false, 10, true, kMade},
                          {"no answer, as many diamonds gone but not its goods", false, 10, false, kNotKnown},
                          {"the link lost, nothing changed", true, 0, false, kNotMade},
                          {"the link lost, its price taken and its goods in the bag", true, 10, true, kMade},
                          {"the link lost, its goods in the bag but no price taken", true, 0, true, kNotKnown}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const uint32_t before = diamonds();
        buy(kElixir);
        if (each.goods) {
            give(kElixir.tempId);
        }
        if (each.linkLost) {
            reconnectUntilEntering();
            server.reply(0x2007);
            settle();
            server.push(0x2101, rig::WireRole{.diamonds = before - each.spent}.wire());
        } else {
            rig::leaveUnanswered();
            settle();
            if (each.spent != 0) {  // the server carried it out after all
                spend(each.spent);
            }
        }
        settle();
        EXPECT_NE(warning(), kNotMade) << "not before the server has stated the bag";
        EXPECT_NE(warning(), kMade);
        bagComes();
        EXPECT_EQ(warning(), each.told);
        // That it went through is good news, told as a success is; that it did not, or is not known, is a warning.
        EXPECT_EQ(warningColour() == kGoodNews, each.told == std::string{kMade});
        if (!each.linkLost) {
            // Its place stands until the server answers: the late word ends it, so that the next case buys anew, and
            // tells what the bag could not.
            each.spent != 0 && each.goods ? server.reply(0x4E07) : server.refuse(0x4E07, "Not enough diamonds");
            settle();
            if (each.told != std::string{kMade}) {
                EXPECT_EQ(warning(), kNotMadeLate);
            }
        }
        fade();
    }

    // A purchase that was refused, one that was answered, and a reconnect with none under way, say nothing more.
    buy(kElixir);
    server.refuse(0x4E07, "Not enough diamonds");
    settle();
    EXPECT_EQ(warning(), "Not enough diamonds");
    buy(kElixir);
    server.reply(0x4E07);
    settle();
    reconnect();
    server.push(0x2101, rig::WireRole{.diamonds = diamonds()}.wire());
    give(kElixir.tempId);
    bagComes();
    EXPECT_EQ(warning(), "Not enough diamonds");
}

// What a lost purchase leaves unknown is not guessed: its wait running out asks for no second purchase, the figures
// are those of its sending though the purse was pushed before its wait ran out, a refused bag tells that the outcome
// is not known and leaves nothing stale for the next, two lost purchases are told in one line true of both, and one
// whose goods are not known is told only that nothing changed, or that it is not known.
TEST_F(PurchaseOutcomeTest, ALostPurchaseIsToldOnlyWhatIsKnown) {
    // The wait runs out: the player is not asked to buy again, also when another wait runs out after it.
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another wait after it" : "its wait alone");
        buy(kElixir);
        if (another) {
            NewSendHandler::sendNetMsg(new EquipBagPackNetMsg, nullptr, true, true);
            server.expect(0x2500);
        }
        rig::leaveUnanswered();
        settle();
        EXPECT_EQ(warning(), kNotAnswered);
        if (another) {  // the first bag that comes is the answer to the older question
            server.reply(0x2501, rig::fullBag(40, 40, bag_));
        }
        bagComes();
        EXPECT_EQ(warning(), kNotKnown) << "its place stands: the bag may have been answered before it";
        server.refuse(0x4E07, "Not enough diamonds");  // late, which ends its place
        settle();
        EXPECT_EQ(warning(), kNotMadeLate);
        fade();
    }

    // The purse is pushed before the wait runs out, and the reply comes only after the bag: it went through.
    buy(kElixir);
    carryOut(kElixir);
    rig::leaveUnanswered();
    settle();
    bagComes();
    EXPECT_EQ(warning(), kMade);
    server.reply(0x4E07);
    fade();

    // The server carries it out but refuses the bag: not known, and the next lost purchase is compared afresh once
    // the bag is known again.
    buy(kElixir);
    rig::leaveUnanswered();
    settle();
    carryOut(kElixir);
    server.expectAmongOthers(0x2500);
    server.refuse(0x2501, "busy");
    settle();
    EXPECT_EQ(warning(), kNotKnown);
    server.reply(0x4E07);
    fade();
    showBag();
    // Slow rather than lost: the bag may have been answered before it, and its own late word tells.
    buy(kElixir);
    rig::leaveUnanswered();
    settle();
    bagComes();
    EXPECT_EQ(warning(), kNotKnown);
    server.refuse(0x4E07, "Not enough diamonds");
    settle();
    EXPECT_EQ(warning(), kNotMadeLate) << "compared afresh";
    fade();

    // The same purchase tapped again while the first is unanswered is not sent: one purchase is weighed, not two.
    for (const bool waitRanOut : {false, true}) {
        SCOPED_TRACE(waitRanOut ? "tapped again after its wait ran out" : "tapped again while it waits");
        buy(kElixir);
        if (waitRanOut) {
            rig::leaveUnanswered();
            settle();
        }
        NewSendHandler::sendNetMsg(new ShopBuyNetMsg(kElixir.pack, 1), nullptr, true, true);
        settle();
        EXPECT_EQ(warning(), kNotAskedAgain);
        if (!waitRanOut) {
            server.expectNothing();
            rig::leaveUnanswered();
            settle();
        }
        carryOut(kElixir);
        bagComes();
        EXPECT_EQ(warning(), kMade) << "one purchase, carried out";
        for (const rig::ClientFrame& frame : server.takeRequests()) {
            EXPECT_NE(frame.type, 0x4E06) << "sent twice";
        }
        server.reply(0x4E07);
        fade();
    }

    // Two lost before the bag comes, of two goods: one line for both.
    struct Case {
        const char* name;
        bool oneMade;
        const char* told;
    };
    // Slow on a link that stands, the bag may have been answered before them: only their late words tell.
    for (const Case& each : {Case{"neither", false, kNoneKnown}, Case{"one", true, kSomeMade}}) {
        SCOPED_TRACE(each.name);
        buy(kElixir);
        buy(kEther);
        rig::leaveUnanswered();
        settle();
        if (each.oneMade) {
            carryOut(kElixir);
        }
        server.expectAmongOthers(0x2500);
        server.takeRequests();  // the bag asked at the first loss, and again at the second
        server.reply(0x2501, rig::fullBag(40, 40, bag_));
        server.reply(0x2501, rig::fullBag(40, 40, bag_));
        settle();
        EXPECT_EQ(warning(), each.told);
        EXPECT_EQ(warningColour() == kGoodNews, each.oneMade);
        // The late words end both places, the elixir's first, and tell what the bag could not.
        each.oneMade ? server.reply(0x4E07) : server.refuse(0x4E07, "Not enough diamonds");
        server.refuse(0x4E07, "Not enough diamonds");
        settle();
        if (!each.oneMade) {
            EXPECT_EQ(warning(), kNotMadeLate);
        }
        fade();
    }

    // An offer that the mall has not listed: its goods are not known, so only a bag and purse that nothing changed
    // tell.
    for (const bool looted : {false, true}) {
        SCOPED_TRACE(looted ? "something came meanwhile" : "nothing changed");
        buyUnlisted(looted);
        rig::leaveUnanswered();
        settle();
        bagComes();
        EXPECT_EQ(warning(), kNotKnown);
        server.refuse(0x4E07, "Not enough diamonds");
        settle();
        EXPECT_EQ(warning(), kNotMadeLate);
        fade();
    }

    // Other requests keep the overlay's own word.
    NewSendHandler::sendNetMsg(new EquipBagPackNetMsg, nullptr, true, true);
    server.expect(0x2500);
    rig::leaveUnanswered();
    settle();
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
}

// The same purchases lost with the link, whose replies can come no more: the bag asked on the next link tells what the
// purchase changed, compared afresh, as the server then holds it: that it did not go through when nothing changed, for
// one or for two, and for an offer that the mall did not list only when nothing at all changed.
TEST_F(PurchaseOutcomeTest, APurchaseLostWithTheLinkIsToldFromTheNextLinksBag) {
    showBag();
    buy(kElixir);
    loseTheLink();
    bagComes();
    EXPECT_EQ(warning(), kNotMade) << "compared afresh";
    fade();

    buy(kElixir);
    buy(kEther);
    loseTheLink();
    bagComes();
    EXPECT_EQ(warning(), kNoneMade);
    fade();

    for (const bool looted : {false, true}) {
        SCOPED_TRACE(looted ? "something came meanwhile" : "nothing changed");
        buyUnlisted(looted);
        loseTheLink();
        bagComes();
        EXPECT_EQ(warning(), looted ? kNotKnown : kNotMade);
        fade();
    }
}

// What else changed while a purchase waited is told apart from it: loot of other goods and coins, and what another
// purchase answered in time meanwhile bought and cost, neither of which makes the lost one seem carried out.
TEST_F(PurchaseOutcomeTest, WhatElseChangedWhileAPurchaseWaitedIsSetAside) {
    // Lost with the link, the bag tells either outcome; slow on a link that stands, it may have been answered before
    // the purchase was carried out, and tells it made, never not made: the purchase's own late word tells the rest.
    for (const bool lost : {false, true}) {
        for (const bool otherAnswered : {false, true}) {
            for (const Outcome& each : kEitherOutcome) {
                SCOPED_TRACE(lost ? "lost with the link" : "slow");
                SCOPED_TRACE(otherAnswered ? "another purchase answered meanwhile" : "loot meanwhile");
                SCOPED_TRACE(each.name);
                if (otherAnswered) {
                    buy(kEther);  // sent first, so that the first reply of the type is its own
                    buy(kElixir);
                    spend(kEther.price);
                    give(kEther.tempId, true);
                    server.reply(0x4E07);
                    settle();
                } else {
                    buy(kElixir);
                    give(kFang, true, 3);
                    server.push(0x350C, Wire().u8(4).u32(50).u32(MainController::userData->getMoney() + 50).str(""));
                    settle();
                }
                if (lost) {
                    loseTheLink();
                } else {
                    rig::leaveUnanswered();
                    settle();
                }
                if (each.made) {
                    carryOut(kElixir);
                }
                bagComes();
                EXPECT_EQ(warning(), each.made || lost ? each.told : kNotKnown);
                if (!lost) {
                    // The late reply ends the purchase's place, which the next case's answer would otherwise take.
                    each.made ? server.reply(0x4E07) : server.refuse(0x4E07, "Not enough diamonds");
                    settle();
                    if (!each.made) {
                        EXPECT_EQ(warning(), kNotMadeLate);
                    }
                }
                fade();
            }
        }
    }

    // Loot of the very goods bought cannot be told apart from them.
    buy(kElixir);
    give(kElixir.tempId, true);
    loseTheLink();
    bagComes();
    EXPECT_EQ(warning(), kNotKnown);
}

// Every place of purchase is held to its row of the table: it went through only when its own goods came and its own
// price went, each seen where it lands (the bag asked again, the purse that the server states); it did not only when
// every place that it could change was seen unchanged; otherwise it is not known yet, with where to look. A price in
// brave money, honour or the guild's contribution is not seen, nor a mail that brings goods when the bag is full.
TEST_F(PurchaseOutcomeTest, EveryPlaceOfPurchaseIsToldOnlyWhatItsRowLetsBeSeen) {
    constexpr const char* kElsewhere =
        "Whether your purchase went through is not known yet: see your bag, your mail and what it was paid with.";
    const auto detailed = [](ItemDetailTempNetMsg& offer, uint32_t tempId, uint16_t num, uint32_t price) {
        const auto detail = engine::makeRef<PropItemDetailCommonData>();
        detail->tempId = tempId;
        detail->num = num;
        detail->price = price;
        offer.setDetailCommonData(detail.get());
    };
    const auto trade = engine::makeRef<ItemDetaiFuction>(nullptr);
    const auto npcOffer = engine::makeRef<NpcStoreItemSaleNetMsg>(33, kFang, 0, 0, 0);
    detailed(*npcOffer, kFang, 2, 30);
    const auto braveOffer = engine::makeRef<NpcStoreItemSaleNetMsg>(33, kFang, 0, 0, 1);
    detailed(*braveOffer, kFang, 1, 0);
    braveOffer->getDetailData()->braveAndPvPInfo = std::make_unique<BraveAndPvPItemInfo>(kSourceBraveShop);
    const auto guildOffer = [&](uint8_t costType) {
        const auto offer = engine::makeRef<ItemDetailLegionShopNetMsg>(3);
        detailed(*offer, 800, 1, 0);
        auto cost = std::make_unique<CorpsShopItemInfo>();
        rig::readWhole(Wire().u8(costType).u32(40), [&](NetPackage* package) { cost->read(package); });
        offer->getDetailData()->corpsShopInfo = std::move(cost);
        return offer;
    };
    const auto forContribution = guildOffer(0);
    const auto forDiamonds = guildOffer(2);
    struct Case {
        const char* name;
        std::function<void()> send;
        uint16_t request;
        /// What the server did meanwhile, as the client sees it once the bag has come.
        std::function<void()> happened;
        const char* told;
    };
    const auto nothing = [] {};
    const auto tryOn = [] {
        NewSendHandler::sendNetMsg(new ShopBuyTryOnNetMsg({kElixir.pack, kEther.pack}), nullptr, true, true);
    };
    const auto npcBuy = [&] { trade->npcTradebuyItem(npcOffer.get(), kFang); };
    const auto braveBuy = [&] { trade->npcTradebuyItem(braveOffer.get(), kFang); };
    const Case cases[] = {
        {"tried on, carried out", tryOn, 0x4E0A,
         [&] {
             spend(kElixir.price + kEther.price);
             give(kElixir.tempId);
             give(kEther.tempId);
         },
         kMade},
        {"tried on, not carried out", tryOn, 0x4E0A, nothing, kNotMade},
        {"an NPC's goods, carried out", npcBuy, 0x2602,
         [&] {
             spendCoins(30);
             give(kFang, false, 2);
         },
         kMade},
        {"an NPC's goods, not carried out", npcBuy, 0x2602, nothing, kNotMade},
        // Fails today: the goods alone told.
        {"an NPC's goods that never reached the server, as many looted meanwhile", npcBuy, 0x2602,
         [&] { give(kFang, true, 2); }, kNotKnown},
        {"an NPC's goods that go elsewhere than the bag", npcBuy, 0x2602, [&] { spendCoins(30); }, kNotKnown},
        // Fails today: told that it did not go through.
        {"the brave shop's, carried out and mailed", braveBuy, 0x2602, nothing, kElsewhere},
        {"the brave shop's, carried out into the bag", braveBuy, 0x2602, [&] { give(kFang); }, kElsewhere},
        {"the guild shop's for contribution, carried out and mailed",
         [&] { trade->LegionShopBuy(forContribution.get(), 0); }, 0x387F, nothing, kElsewhere},
        {"the guild shop's for diamonds, carried out into the bag", [&] { trade->LegionShopBuy(forDiamonds.get(), 0); },
         0x387F,
         [&] {
             spend(40);
             give(800);
         },
         kMade},
        {"the guild shop's for diamonds, nothing seen", [&] { trade->LegionShopBuy(forDiamonds.get(), 0); }, 0x387F,
         nothing, kElsewhere},
        {"an exchange, not carried out", [&] { trade->npcExchangebuyItem(npcOffer.get(), 901, 3); }, 0x2602, nothing,
         kNotMade},
        {"an exchange, carried out", [&] { trade->npcExchangebuyItem(npcOffer.get(), 901, 3); }, 0x2602,
         [&] { give(kFang, false, 3); }, kNotKnown},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        each.send();
        server.expect(each.request);
        rig::leaveUnanswered();
        settle();
        each.happened();
        bagComes();
        // Its place stands: the bag, which may have been answered before it, tells it made, never not made; its own
        // late refusal does. Lost with the link, below, the bag tells it not made.
        const bool notMade = each.told == std::string{kNotMade};
        EXPECT_EQ(warning(), notMade ? kNotKnown : each.told);
        if (notMade) {
            server.refuse(each.request + 1, "Not enough diamonds");
            settle();
            EXPECT_EQ(warning(), kNotMadeLate);
        }
        fade();
        // Each case is a purchase of its own: the sending given up ages out, or the same purchase would not be sent
        // again while it may still be carried out.
        rig::leaveUnanswered(rig::Unanswered::agesOut);
        server.takeRequests();
        fade();
    }
    // Lost with the link, a place that was seen unchanged everywhere it could change tells that it did not go through.
    for (const Case& each : cases) {
        if (each.told != std::string{kNotMade}) {
            continue;
        }
        SCOPED_TRACE(std::string{each.name} + ", lost with the link");
        each.send();
        server.expect(each.request);
        loseTheLink();
        each.happened();
        bagComes();
        EXPECT_EQ(warning(), kNotMade);
        fade();
    }
}

// The table of the places of purchase has a row for each that the game sends, and each row names what it pays with
// and where its goods go, as its place of purchase sends it.
TEST_F(PurchaseOutcomeTest, ThePlacesOfPurchaseAreOneTable) {
    std::set<PurchasePlace> places;
    for (const PlaceOfPurchase& row : placesOfPurchase()) {
        EXPECT_TRUE(places.insert(row.place).second) << row.sentBy << ": one row for each place";
        EXPECT_NE(std::string(row.sentBy).find("::"), std::string::npos) << row.sentBy;
    }
    EXPECT_EQ(places.size(), static_cast<size_t>(PurchasePlace::guildShopForDiamonds) + 1);
}

// A purchase still under way when the bag was asked for after another was lost may be in that bag or not: when its own
// reply is lost too, it is weighed from the figures of its sending, never from that bag, which would make a purchase
// carried out seem not to have gone through.
TEST_F(PurchaseOutcomeTest, APurchaseUnderWayWhenTheBagWasAskedForIsNotWeighedFromIt) {
    TopMessage* overlay = TopMessage::existing();
    buy(kElixir);
    overlay->update(5);  // each wait runs out in its own time: the second is asked later
    buy(kEther);
    // The second is carried out, and its pushes come, before the bag asked for once the first was lost.
    spend(kEther.price);
    give(kEther.tempId, true);
    overlay->update(5.5f);  // the first wait alone runs out
    overlay->endRunOutWait();
    settle();
    bagComes();
    EXPECT_EQ(warning(), kNotKnown) << "its diamonds went for the other, which has not been answered";
    fade();
    rig::leaveUnanswered();
    settle();
    bagComes();
    EXPECT_EQ(warning(), kNotKnown);
}

// A purchase whose reply was lost on a link that stands is held back while its word is to come: tapped again, it says
// so and sends nothing. Once the player has been told what the server held after it, the same purchase is a purchase
// anew: it is sent, and the reply that comes is its own.
TEST_F(PurchaseOutcomeTest, APurchaseToldAfterItsReplyWasLostMayBeMadeAgain) {
    for (const bool made : {false, true}) {
        SCOPED_TRACE(made ? "the first went through" : "the first did not go through");
        showBag();  // what the last case bought is seen before this one is sent
        server.takeRequests();
        buy(kElixir);
        rig::leaveUnanswered();
        settle();
        EXPECT_EQ(warning(), kNotAnswered);
        server.expectAmongOthers(0x2500);
        NewSendHandler::sendNetMsg(new ShopBuyNetMsg(kElixir.pack, 1), nullptr, true, true);
        settle();
        EXPECT_EQ(warning(), kNotAskedAgain);
        server.expectNothing();
        if (made) {
            carryOut(kElixir);
        }
        server.reply(0x2501, rig::fullBag(40, 40, bag_));
        settle();
        if (made) {
            EXPECT_EQ(warning(), kMade);
        } else {
            // The bag may have been answered before the purchase, whose place stands: it is still held back, until
            // its own late reply tells what became of it.
            EXPECT_EQ(warning(), kNotKnown);
            NewSendHandler::sendNetMsg(new ShopBuyNetMsg(kElixir.pack, 1), nullptr, true, true);
            settle();
            EXPECT_EQ(warning(), kNotAskedAgain);
            server.expectNothing();
            server.refuse(0x4E07, "Not enough diamonds");
            settle();
            EXPECT_EQ(warning(), kNotMadeLate);
        }
        fade();

        buy(kElixir);
        EXPECT_NE(warning(), kNotAskedAgain);
        carryOut(kElixir);
        server.reply(0x4E07);
        settle();
        pass(11);
        EXPECT_NE(warning(), kNotAnswered) << "its reply was taken for the first's";
        fade();
    }
}

// The server answers the requests of one type in the order asked, but its order across types is not known: on a link
// that stands, the bag asked after a slow purchase may be answered before the purchase is carried out. The player is
// told neither that it did not go through nor let to send it again, which could charge him twice; its own late reply
// tells that it went through.
TEST_F(PurchaseOutcomeTest, ABagAnsweredBeforeASlowPurchaseNeitherSaysItFailedNorSendsItTwice) {
    showBag();
    server.takeRequests();
    buy(kElixir);
    rig::leaveUnanswered();
    settle();
    EXPECT_EQ(warning(), kNotAnswered);
    bagComes();  // before the purchase was carried out: nothing changed yet
    EXPECT_EQ(warning(), kNotKnown);
    expectHeldBack(kElixir);
    carryOut(kElixir);
    server.reply(0x4E07);
    settle();
    EXPECT_EQ(warning(), kMadeLate);
    EXPECT_EQ(warningColour(), kGoodNews);
}

// The word that a bag could not give belongs to the purchase whose place stood: a later purchase told made from the
// next bag does not free the one still held back, which is not sent twice, and its own late reply still tells it; one
// lost with its link after the bag owes no word, and the next purchase's late reply tells nothing that its bag does.
TEST_F(PurchaseOutcomeTest, TheWordABagCouldNotGiveIsOwedByThatPurchaseAlone) {
    buySlowly(kElixir);
    bagComes();
    EXPECT_EQ(warning(), kNotKnown);
    fade();
    buySlowly(kEther);
    carryOut(kEther);
    bagComes();
    EXPECT_EQ(warning(), kMade);
    fade();
    expectHeldBack(kElixir);                       // it may still be carried out
    server.refuse(0x4E07, "Not enough diamonds");  // the elixir's
    settle();
    EXPECT_EQ(warning(), kNotMadeLate);
    server.reply(0x4E07);  // the ether's, which its bag told
    settle();
    EXPECT_NE(warning(), kMadeLate);
    fade();

    buySlowly(kElixir);
    bagComes();
    EXPECT_EQ(warning(), kNotKnown);
    fade();
    loseTheLink();  // its reply can come no more
    bagComes();     // the bag that the way in asks for
    fade();
    buySlowly(kElixir);
    carryOut(kElixir);
    server.reply(0x4E07);
    settle();
    EXPECT_NE(warning(), kMadeLate) << "the word owed was the first's, lost with its link";
    bagComes();
    EXPECT_EQ(warning(), kMade);
}

// What the server has not answered since a purchase was lost does not free the purchase: a title chosen and lost with
// it, which nothing can be asked again for, tells that it is not known yet, and the same purchase is still held back.
TEST_F(PurchaseOutcomeTest, APurchaseStaysHeldBackWhileTheServerSaysNothingAfterIt) {
    buy(kElixir);
    NewSendHandler::sendNetMsg(new SelectTitleNetMsg(2), nullptr, true, true);
    server.expect(0x6402);
    rig::leaveUnanswered();
    settle();
    server.takeRequests();
    NewSendHandler::sendNetMsg(new ShopBuyNetMsg(kElixir.pack, 1), nullptr, true, true);
    settle();
    EXPECT_EQ(warning(), kNotAskedAgain);
    server.expectNothing();
}

// The bag asked for after a purchase was lost ends as any request does: lost with its link, it is asked on the next;
// left unanswered on a link that stands, the player is told after six minutes that it is not known, once, and nothing
// more is asked. Its answer in time tells as above.
TEST_F(PurchaseOutcomeTest, ABagAskedAgainThatIsNeverAnsweredEndsInNotKnown) {
    rig::leaveUnanswered(rig::Unanswered::agesOut);  // what the game asked by itself and nobody answered
    settle();
    const size_t held = NewSendHandler::heldSendings();
    buy(kElixir);
    rig::leaveUnanswered();
    settle();
    server.expectAmongOthers(0x2500);
    EXPECT_EQ(warning(), kNotAnswered);
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    settle();
    EXPECT_EQ(warning(), kNotKnown);
    EXPECT_EQ(NewSendHandler::heldSendings(), held);
    fade();
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    settle();
    EXPECT_FALSE(NewSendHandler::isUnderWay(0x2500));
    EXPECT_NE(warning(), kNotKnown);

    // Lost with its link, the bag is asked on the next, and its reply tells.
    buy(kElixir);
    rig::leaveUnanswered();
    settle();
    server.expectAmongOthers(0x2500);
    reconnectUntilEntering();
    server.takeRequests();
    server.reply(0x2007);
    settle();
    server.push(0x2101, rig::WireRole{.diamonds = diamonds()}.wire());
    bagComes();
    EXPECT_EQ(warning(), kNotMade);
}

// A return to the login while a purchase waits for its answer ends the login that promised to tell it: the role's
// next login tells it, once the role's record has stated the purse and the bag has come again, whatever entity id the
// server gives its hero in the map entered, and a login of another role is told nothing of it.
TEST_F(PurchaseOutcomeTest, APurchaseLostWithItsLoginIsToldAtTheRolesNextLogin) {
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    for (const Outcome& each : kEitherOutcome) {
        SCOPED_TRACE(each.name);
        const uint32_t before = diamonds();
        buy(kElixir);
        rig::leaveUnanswered();
        settle();
        EXPECT_EQ(warning(), kNotAnswered);
        if (each.made) {  // the server carried it out after all
            give(kElixir.tempId);
        }
        const rig::WireRole role{.diamonds = each.made ? before - kElixir.price : before};

        rig::logInAs(*this, 2, role);
        EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase"))) << "told to another role";
        logInAgain(kHeroNamedAnew, role);
        EXPECT_EQ(warning(), each.told);
        fade();
        logInAgain({}, role);
        EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase"))) << "told twice";
    }
}

// A role of the hero's id on another game server is another role: what the hero left untold is told to neither it nor
// anyone but the hero, whichever entry of the server list leads to his game server, in this run and after a restart.
TEST_F(PurchaseOutcomeTest, APurchaseLostOnOneServerIsToldOnlyToItsRoleOnThatServer) {
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    rig::listServers({kHeroServer, kOtherServer, kHeroServerMerged});
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "in this run");
        for (const rig::WireServer& back : {kHeroServer, kHeroServerMerged}) {
            SCOPED_TRACE(back.zone);
            logInAgain({}, {.diamonds = diamonds()}, [] { rig::chooseServer(kHeroServer); });
            fade();
            buy(kElixir);
            rig::leaveUnanswered();
            settle();
            EXPECT_EQ(warning(), kNotAnswered);
            const rig::WireRole role{.diamonds = diamonds()};
            const auto on = [&](const rig::WireServer& server) {
                return [&, server] {
                    if (restarted) {
                        RunSession::drop(RunStore::untoldPurchases);
                    }
                    rig::chooseServer(server);
                };
            };
            logInAgain({}, role, on(kOtherServer));
            EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase"))) << "told to another server's role";
            fade();
            logInAgain({}, role, on(back));
            EXPECT_EQ(warning(), kNotMade);
            fade();
        }
    }
}

// A file that an earlier build kept, under the id of the server list's entry alone, is told after the restart when
// only the hero's game server has that id, whatever entity id the server gave the hero in the login that wrote it;
// where another game server of the list has it too, the file may be another role's: it goes untold, with a word in the
// log.
TEST_F(PurchaseOutcomeTest, AnUntoldFileOfTheEarlierPlaceIsToldOnlyWhereItsServerIsKnown) {
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    struct Case {
        const char* what;
        bool known;
        uint64_t heroIdThen;
    };
    const Case cases[] = {
        {"known", true, rig::kHeroId},
        {"known, written when the hero had another entity id", true, rig::kHeroId + 1000},
        {"shared by another game server", false, rig::kHeroId},
    };
    for (const auto& [what, known, heroIdThen] : cases) {
        SCOPED_TRACE(what);
        logInAgain({}, {.diamonds = diamonds()}, [] { rig::chooseServer(kHeroServer); });
        fade();
        buy(kElixir);
        const std::string file = untoldFile();
        const std::string earlier = earlierUntoldFile(heroIdThen);
        const vl::own_files::ReadResult atTheKill =
            vl::own_files::read(vl::own_files::Place::Library, file, engine::files::Access::OwnerOnly);
        ASSERT_TRUE(atTheKill.ok());
        const std::string said = rig::loggedBy([&] {
            logInAgain({}, {.diamonds = diamonds()}, [&] {
                RunSession::drop(RunStore::untoldPurchases);
                EXPECT_TRUE(vl::own_files::remove(vl::own_files::Place::Library, file));
                EXPECT_TRUE(vl::own_files::write(vl::own_files::Place::Library, earlier, atTheKill.bytes,
                                                 engine::files::Access::OwnerOnly)
                                .ok());
                rig::chooseServer(kHeroServer);
                if (known) {
                    rig::listServers({kHeroServer, kHeroServerMerged});
                } else {
                    rig::listServers({kHeroServer, kOtherServer});
                }
            });
        });
        if (known) {
            EXPECT_EQ(warning(), kNotMade);
        } else {
            EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase"))) << "told from another's file";
            EXPECT_NE(said.find("Purchases left untold by an earlier build under server 1 are dropped"),
                      std::string::npos)
                << "no word in the log";
        }
        EXPECT_FALSE(vl::own_files::read(vl::own_files::Place::Library, earlier).ok()) << "the earlier file is left";
        EXPECT_FALSE(vl::own_files::read(vl::own_files::Place::Library, file).ok()) << "the file is left behind";
        fade();
        logInAgain({}, {.diamonds = diamonds()}, [] {
            RunSession::drop(RunStore::untoldPurchases);
            rig::chooseServer(kHeroServer);
        });
        EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase"))) << "told twice";
        fade();
    }
}

// Earlier builds named the file by the entity id of each login, so that a role may have left several: the one written
// last is told, whose purse and bag were taken after what the others' purchases did, and all of them go. A file of the
// first form, which holds no sending time, came from a build before any that wrote one: it is the older.
TEST_F(PurchaseOutcomeTest, OfSeveralUntoldFilesOfTheEarlierPlaceTheLastWrittenIsTold) {
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    constexpr size_t kSendingTime = 8;  // the field that the first form did not have, after the version
    constexpr size_t kDiamondsBefore = 1 + kSendingTime + 8;  // after the version, the sending time and the money
    // A figure of the file, as it stands there: eight bytes, the low first.
    const auto change = [](std::string& bytes, size_t at, int64_t by) {
        uint64_t figure = 0;
        for (size_t byte = 0; byte < 8; ++byte) {
            figure |= uint64_t{static_cast<uint8_t>(bytes[at + byte])} << (8 * byte);
        }
        figure += static_cast<uint64_t>(by);
        for (size_t byte = 0; byte < 8; ++byte) {
            bytes[at + byte] = static_cast<char>(figure >> (8 * byte));
        }
    };
    // The file that a login before the last one left: its purse was taken before the last login's purchases.
    const auto older = [&](std::string bytes, bool firstForm) {
        change(bytes, kDiamondsBefore, 50);
        if (firstForm) {
            return '\x01' + bytes.substr(1 + kSendingTime);
        }
        change(bytes, 1, -600);  // sent ten minutes before the last
        return bytes;
    };
    for (const bool firstForm : {true, false}) {
        SCOPED_TRACE(firstForm ? "the older of the first form" : "both with a sending time");
        logInAgain({}, {.diamonds = diamonds()}, [] { rig::chooseServer(kHeroServer); });
        fade();
        buy(kElixir);
        const std::string file = untoldFile();
        const vl::own_files::ReadResult atTheKill =
            vl::own_files::read(vl::own_files::Place::Library, file, engine::files::Access::OwnerOnly);
        ASSERT_TRUE(atTheKill.ok());
        const std::pair<std::string, std::string> earlier[] = {
            {earlierUntoldFile(rig::kHeroId), older(atTheKill.bytes, firstForm)},
            {earlierUntoldFile(rig::kHeroId + 1000), atTheKill.bytes},
        };
        const std::string said = rig::loggedBy([&] {
            logInAgain({}, {.diamonds = diamonds()}, [&] {
                RunSession::drop(RunStore::untoldPurchases);
                EXPECT_TRUE(vl::own_files::remove(vl::own_files::Place::Library, file));
                for (const auto& [path, bytes] : earlier) {
                    EXPECT_TRUE(vl::own_files::write(vl::own_files::Place::Library, path, bytes,
                                                     engine::files::Access::OwnerOnly)
                                    .ok());
                }
                rig::chooseServer(kHeroServer);
                rig::listServers({kHeroServer, kHeroServerMerged});
            });
        });
        EXPECT_EQ(warning(), kNotMade) << "told from the older file";
        EXPECT_NE(said.find("in 1 older files are dropped"), std::string::npos) << "no word in the log";
        for (const auto& [path, bytes] : earlier) {
            EXPECT_FALSE(vl::own_files::read(vl::own_files::Place::Library, path).ok()) << path << " is left";
        }
        fade();
    }
}

// The game ended, or was killed, between the purchase and the next login: of what the run kept, only the data folder
// is left, and the role's first login after the restart tells what became of it, once, and to that role alone. Killed
// while the purchase still waited, the game had not yet given up its reply: the purchase under way counts as lost.
// The client saw nothing while it was away, and the server names no purchase in what it states: the price gone and
// the goods come may as well be the same offer bought on another device, so a change that matches is not known, and
// only a purse and bag that nothing changed tell. A record a day old is dropped untold, as is one from ahead of a clock
// set back since.
TEST_F(PurchaseOutcomeTest, APurchaseLostBeforeARestartIsToldAtTheRolesFirstLoginAfterIt) {
    struct Case {
        const char* name;
        bool killedWhileWaiting;
        bool made;
        const char* told;
        /// What the server gave the role by other ways between the two runs.
        uint32_t diamondsGiven = 0;
        /// How long the game was away, by the wall clock.
        int64_t hoursAway = 0;
    };
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    const std::string file = untoldFile();
    for (const Case& each :
         {Case{"ended, not carried out", false, false, kNotMade}, Case{"killed while it waited", true, false, kNotMade},
          Case{"ended, carried out or the same offer bought on another device", false, true, kNotKnown},
          Case{"killed while it waited, carried out", true, true, kNotKnown},
          Case{"ended, carried out, diamonds given meanwhile", false, true, kNotKnown, 40},
          Case{"away for most of a day", false, false, kNotMade, 0, 23},
          Case{"away for more than a day", false, false, nullptr, 0, 25},
          Case{"the clock set back by more than a day", true, false, nullptr, 0, -25}}) {
        SCOPED_TRACE(each.name);
        showBag();  // what the last case bought is seen before this one is sent
        server.takeRequests();
        const uint32_t before = diamonds();
        buy(kElixir);
        // What the disk holds at the moment the game is killed, before the purchase's wait runs out.
        const vl::own_files::ReadResult atTheKill =
            vl::own_files::read(vl::own_files::Place::Library, file, engine::files::Access::OwnerOnly);
        if (each.made) {  // the server carried it out after all, and its answer never came
            give(kElixir.tempId);
        }
        if (!each.killedWhileWaiting) {
            rig::leaveUnanswered();
            settle();
            EXPECT_EQ(warning(), kNotAnswered);
        }
        const rig::WireRole role{.diamonds = (each.made ? before - kElixir.price : before) + each.diamondsGiven};
        const int64_t sent = engine::Clock::nowMillis();
        const auto restart = [&] {
            RunSession::drop(RunStore::untoldPurchases);
            if (each.killedWhileWaiting) {
                EXPECT_TRUE(atTheKill.ok()) << "nothing kept as the purchase was sent";
                EXPECT_TRUE(vl::own_files::write(vl::own_files::Place::Library, file, atTheKill.bytes,
                                                 engine::files::Access::OwnerOnly)
                                .ok());
            }
            engine::Clock::set(sent + each.hoursAway * 3'600'000);
        };

        rig::logInAs(*this, 2, role, restart);
        EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase"))) << "told to another role";
        logInAgain(kHeroNamedAnew, role, restart);
        if (each.told != nullptr) {
            EXPECT_EQ(warning(), each.told);
            EXPECT_NE(warningColour(), kGoodNews);
        } else {
            EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase"))) << "told from long ago";
        }
        EXPECT_FALSE(vl::own_files::read(vl::own_files::Place::Library, file).ok()) << "the file is left behind";
        fade();
        logInAgain({}, role, [] { RunSession::drop(RunStore::untoldPurchases); });
        EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase"))) << "told twice";
        engine::Clock::set(sent);
    }
}

// Far more purchases than a player makes between two answers: the file keeps only that they are not known, and the
// first login after the restart says so of them all, with where to look.
TEST_F(PurchaseOutcomeTest, MorePurchasesThanTheFileHoldsAreToldAsNotKnownAfterARestart) {
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    // Each of another count: the same purchase is not sent again while the first is unanswered.
    for (uint16_t purchase = 1; purchase <= 257; ++purchase) {
        NewSendHandler::sendNetMsg(new ShopBuyNetMsg(kElixir.pack, purchase), nullptr, false, false);
    }
    server.takeRequests();
    logInAgain({}, {.diamonds = diamonds()}, [] { RunSession::drop(RunStore::untoldPurchases); });
    EXPECT_EQ(warning(),
              "Whether your purchases went through is not known yet: see your bag, your mail and what they "
              "were paid with.");
}

// A file that cannot be written leaves the purchase untold after a restart: the player hears that his data cannot be
// saved as the purchase is sent, and this run still tells the purchase.
TEST_F(PurchaseOutcomeTest, AnUntoldFileThatCannotBeWrittenIsToldAsTheStorageFailing) {
    {
        const rig::FileSizeLimit full(4);
        buy(kElixir);
        EXPECT_EQ(warning(), "There is not enough free space. The game needs 1 MB.");
    }
    loseTheLink();
    bagComes();
    EXPECT_EQ(warning(), kNotMade) << "told all the same, from what the run holds";
}

// A purchase told whose file the disk will neither remove nor rewrite is not told again: the role's next login, in this
// run or after a restart, neither reads the file nor tells it, and takes it away once the disk lets it.
TEST_F(PurchaseOutcomeTest, AnUntoldFileThatTheDiskKeepsIsNotToldTwice) {
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    const std::string file = untoldFile();
    const auto held = [&] { return vl::own_files::read(vl::own_files::Place::Library, file).ok(); };
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "in this run");
        buy(kElixir);
        rig::leaveUnanswered();
        settle();
        {
            const KeptFolder kept(vl::own_files::folderOf(vl::own_files::Place::Library) +
                                  file.substr(0, file.rfind('/')));
            if (!kept.isSet()) {
                GTEST_SKIP() << "no right to keep a folder unchanged here";
            }
            bagComes();
            EXPECT_EQ(warning(), kNotKnown);  // its place stands: a bag tells it made, never not made
            EXPECT_TRUE(held()) << "the disk kept it";
        }
        fade();
        logInAgain({}, {.diamonds = diamonds()}, [&] {
            if (restarted) {
                RunSession::drop(RunStore::untoldPurchases);
            }
        });
        EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase"))) << "told twice";
        EXPECT_FALSE(held());
        fade();
    }
}

// A file that the builds before kept their purchases in, which held no sending time, is still told after the restart
// from what it holds, and goes once told.
TEST_F(PurchaseOutcomeTest, AnUntoldFileOfTheEarlierFormIsToldAfterARestart) {
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    const std::string file = untoldFile();
    buy(kElixir);
    const vl::own_files::ReadResult atTheKill =
        vl::own_files::read(vl::own_files::Place::Library, file, engine::files::Access::OwnerOnly);
    ASSERT_TRUE(atTheKill.ok());
    constexpr size_t kSendingTime = 8;  // the field that the earlier form did not have, after the version
    const std::string earlier = '\x01' + atTheKill.bytes.substr(1 + kSendingTime);
    logInAgain({}, {.diamonds = diamonds()}, [&] {
        RunSession::drop(RunStore::untoldPurchases);
        EXPECT_TRUE(
            vl::own_files::write(vl::own_files::Place::Library, file, earlier, engine::files::Access::OwnerOnly).ok());
    });
    EXPECT_EQ(warning(), kNotMade);
    EXPECT_FALSE(vl::own_files::read(vl::own_files::Place::Library, file).ok()) << "the file is left behind";
}

// A file of the role's that another program wrote, or that was cut short, claiming more than any purchase holds: the
// first login after the restart reads it within its bounds and tells no purchase from it.
TEST_F(PurchaseOutcomeTest, AnUntoldFileThatIsNotWholeTellsNothing) {
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    const std::string file = untoldFile();
    vl::own_files::RecordWriter record(1);
    record.u32(0).u32(0).u32(0).u32(0).u16(0xFFFF);  // a purse, then a bag of far more kinds than a bag holds
    const std::string bytes = record.bytes() + std::string(64, '\xff');
    for (const std::string& written : {bytes, bytes.substr(0, 5)}) {
        logInAgain({}, {}, [&] {
            RunSession::drop(RunStore::untoldPurchases);
            EXPECT_TRUE(
                vl::own_files::write(vl::own_files::Place::Library, file, written, engine::files::Access::OwnerOnly)
                    .ok());
        });
        EXPECT_THAT(warning(), testing::Not(testing::HasSubstr("purchase")));
        EXPECT_NE(warning(), kCannotWriteData.text()) << "told as a file that cannot be read";
    }
}

}  // namespace
}  // namespace velora
