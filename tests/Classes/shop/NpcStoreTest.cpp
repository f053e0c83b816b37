#include <algorithm>
#include <iterator>

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/Pack.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/npcstore/NpcTrade.h"
#include "Classes/shop/npcstore/NpcTradeUI.h"
#include "Classes/shop/records/NpcStoreMessages.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/ItemWire.h"
#include "ui/components/UEPImageBox.h"
#include "ui/components/UEPToggleButton.h"

namespace velora {
namespace {

using rig::Wire;

constexpr uint64_t kNpc = 0x0300000000000007;
/// A frame of the game's image set, which the sample draws for brave money.
constexpr int kBraveMoneyIcon = 62;

/// An item as the store sends it, without its slot.
Wire goods(uint32_t templateId) {
    Wire body = Wire().u32(templateId).u64(templateId).u16(1).str("Potion");
    body.u8(2).u8(0).u8(0).u8(1).u16(1).u16(1).u16(0).u32(0);
    return body.u32(0).u16(99).u32(0).u16(0).u8(0).u8(0).u8(0);
}

/// Each tab holds one item, from `firstItem` on.
Wire store(uint8_t tabs, uint8_t shopType, uint32_t firstItem = 100) {
    Wire body = Wire().u8(tabs);
    for (uint8_t tab = 0; tab < tabs; ++tab) {
        body.str("Tab").u32(tab).u8(1).u8(0).u16(0).u8(0).u32(0);
        body.add(goods(firstItem + tab));
    }
    body.u8(shopType);
    if (shopType == NpcPackRequest::kBraveShop || shopType == NpcPackRequest::kPvpShop) {
        body.u32(1).str("Sergeant").u32(kBraveMoneyIcon).u32(300);
    }
    return body;
}

/// The kind of store that the window asks the server for, by the source that opened it. The test holds these values
/// itself rather than ask the window's own table: they are what the request carries, by which the server tells its
/// stores apart, so the request is checked against them as the server reads them. The brave, PvP and exchange shops
/// have kinds of their own; every other source, the plain store's and those of the screens that no store is opened from
/// in the game, asks for kind 0.
struct StoreKind {
    tEPacksackFrom source;
    uint32_t kind;
};
constexpr StoreKind kStoreKinds[] = {
    {kPacksackFromNpcStore, 0},          {kPacksackFromBraveShop, 4},   {kPacksackFromPvpShop, 2},
    {kPacksackFromExchangeShop, 0x1000}, {kPacksackFromOwnWindow, 0},   {kPacksackFromChat, 0},
    {kPacksackFromNpcBuyBack, 0},        {kPacksackFromNpcTradeBag, 0}, {kPacksackFromMercenaryBag, 0},
    {kPacksackFromMercenaryWorn, 0},     {kPacksackFromSmelting, 0},
};

/// The kind that a store opened from that source asks for; one that no row names fails the test.
uint32_t storeKind(tEPacksackFrom source) {
    const StoreKind* row = std::ranges::find(kStoreKinds, source, &StoreKind::source);
    if (row == std::end(kStoreKinds)) {
        ADD_FAILURE() << "no kind of store is known for source " << source;
        return ~0u;
    }
    return row->kind;
}

class NpcStoreTest : public rig::GameTest {
protected:
    NpcTrade* openStore(tEPacksackFrom source, uint8_t tabs, uint8_t shopType) {
        rig::player();
        NpcTrade* window = open(NpcTrade::create(kNpc, nullptr, source));
        server.expect(0x2600, Wire().u64(kNpc).u32(storeKind(source)));
        server.reply(0x2601, store(tabs, shopType));
        settle();
        server.takeRequests();  // the details of the goods
        return window;
    }
};

TEST_F(NpcStoreTest, TheGoodsShowTheirPricesAndTheBuyButtonAndItsQuestionNameTheSamePrice) {
    rig::player();
    open(NpcTrade::create(kNpc, nullptr, kPacksackFromNpcStore));
    server.expect(0x2600);
    server.reply(0x2601, store(2, 0));
    settle();
    // The cell waits for its detail, then shows what the detail asks.
    EXPECT_FALSE(sees("dgk/\"10\""));
    const std::vector<rig::ClientFrame> asked = server.takeRequests();
    ASSERT_TRUE(std::ranges::any_of(asked, [](const rig::ClientFrame& frame) { return frame.type == 0x260B; }));
    server.reply(0x260C, rig::WireItem{.tempId = 100, .name = "Potion"}.plainDetail());
    settle();
    EXPECT_TRUE(sees("dgk/ItemShow[0]/\"10\""));

    tap("dgk/ItemShow[0]");  // asks for the detail afresh
    server.expect(0x260B);
    server.reply(0x260C, rig::WireItem{.tempId = 100, .name = "Potion"}.plainDetail());
    settle();
    // The price stands above the caption, clear of it.
    const engine::Node* button = node("ItemDetail/but1");
    const engine::Node* price = node("ItemDetail/but1/\"10\"");
    const engine::Node* caption = button->getChildByTag(333);
    ASSERT_NE(caption, nullptr);
    const auto onScreen = [](const engine::Node* shown) {
        const engine::Size size = shown->getContentSize();
        const engine::Point a = shown->convertToWorldSpace({0, 0});
        const engine::Point b = shown->convertToWorldSpace({size.width, size.height});
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    EXPECT_FALSE(onScreen(price).intersectsRect(onScreen(caption))) << "the price lies over the caption";

    tap("ItemDetail/but1");
    settle();
    // The money's icon stands before the price.
    const std::string question = text("PopUpUI/waikuang");
    EXPECT_TRUE(question.starts_with("Buy\u00a0Potion\u00a0for\u00a0")) << question;
    EXPECT_TRUE(question.ends_with("10?")) << question;
}

TEST_F(NpcStoreTest, ACellOfTheBuyBackTabThatTakesOtherGoodsShowsTheirPrice) {
    NpcTrade* window = openStore(kPacksackFromNpcStore, 2, 0);
    window->switchLabel(1);
    server.expect(0x2600);
    server.reply(0x2601, store(2, 0));
    settle();
    server.takeRequests();
    server.reply(0x260C, rig::WireItem{.tempId = 101, .name = "Potion"}.plainDetail());
    settle();
    ASSERT_TRUE(sees("dgk/ItemShow[0]/\"10\""));

    // A sale puts other goods in the same cell.
    server.push(0x2606, Wire().u8(1).u8(0).add(goods(555)));
    settle();
    server.takeRequests();
    server.reply(0x260C, rig::WireItem{.tempId = 555, .name = "Potion", .price = 25}.plainDetail());
    settle();
    EXPECT_TRUE(sees("dgk/ItemShow[0]/\"25\""));
    EXPECT_FALSE(sees("dgk/ItemShow[0]/\"10\""));
}

TEST_F(NpcStoreTest, TheShopTypeDecidesTheFirstTabAndTheLastTabBuysBack) {
    NpcTrade* window = openStore(kPacksackFromNpcStore, 3, NpcPackRequest::kPvpShop);
    NpcTradeUI* panel = NpcTradeUI::getInstance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSource(), kPacksackFromPvpShop);
    EXPECT_EQ(panel->getBraveMoney(), 300);
    EXPECT_EQ(text("dq2"), "Sergeant");

    window->switchLabel(0);
    server.expectNothing();

    window->switchLabel(2);
    server.expect(0x2600);
    server.reply(0x2601, store(3, NpcPackRequest::kPvpShop));
    server.takeRequests();
    EXPECT_EQ(panel->getStoreGrid()->getPackType(), tEPackBagType::NpcBuyBack);

    window->switchLabel(1);
    server.expect(0x2600);
    server.reply(0x2601, store(3, NpcPackRequest::kPvpShop));
    server.takeRequests();
    // The mapping holds for the first showing only.
    EXPECT_EQ(panel->getSource(), kPacksackFromNpcStore);
}

// Each source asks for its kind of store, that of every other source being the plain store's, and so does each switch
// of tab, which asks again.
TEST_F(NpcStoreTest, EachSourceAsksForItsOwnKindOfStore) {
    for (const StoreKind& row : kStoreKinds) {
        SCOPED_TRACE(testing::Message() << "source " << row.source);
        const engine::Weak window = openStore(row.source, 2, 0);
        ASSERT_TRUE(window);
        window->switchLabel(1);
        server.expect(0x2600, Wire().u64(kNpc).u32(row.kind));
        window->setClosedNoAppear();
        settle();
        server.takeRequests();
    }
}

TEST_F(NpcStoreTest, AStoreWhoseFirstReplyIsRefusedClosesButALaterRefusalKeepsIt) {
    rig::player();
    const engine::Weak refused = open(NpcTrade::create(kNpc, nullptr, kPacksackFromNpcStore));
    server.expect(0x2600);
    server.refuse(0x2601, "Closed");
    settle();
    EXPECT_FALSE(refused);

    const engine::Weak window = openStore(kPacksackFromNpcStore, 3, NpcPackRequest::kPvpShop);
    window->switchLabel(1);
    server.expect(0x2600);
    server.refuse(0x2601, "Busy");
    settle();
    EXPECT_TRUE(window);
}

// The goods reply names no store: one link answers in order, so the goods of a store closed before they came are not
// drawn in the store opened after it, which shows its own.
TEST_F(NpcStoreTest, AStoreOpenedAfterOneClosedUnansweredShowsItsOwnGoods) {
    rig::player();
    engine::Weak first = open(NpcTrade::create(kNpc, nullptr, kPacksackFromNpcStore));
    server.expect(0x2600, Wire().u64(kNpc).u32(0));
    first->setClosedNoAppear();
    settle();
    const engine::Weak second = open(NpcTrade::create(kNpc + 1, nullptr, kPacksackFromNpcStore));
    server.expect(0x2600, Wire().u64(kNpc + 1).u32(0));
    server.reply(0x2601, store(2, 0, 100));
    settle();
    EXPECT_EQ(NpcTradeUI::getInstance(), nullptr) << "the first store's goods are drawn nowhere";
    server.reply(0x2601, store(2, 0, 200));
    settle();
    ASSERT_TRUE(second);
    ASSERT_NE(NpcTradeUI::getInstance(), nullptr);
    const Pack* shown = NpcTradeUI::getInstance()->getStoreGrid()->getPackData();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getItemsNumByTempId(200), 1);
    EXPECT_EQ(shown->getItemsNumByTempId(100), 0);
}

TEST_F(NpcStoreTest, AnItemWhoseDetailNeverComesIsToldOnceAfterTheWait) {
    openStore(kPacksackFromNpcStore, 2, 0);
    tap("dgk/ItemShow[0]");
    server.expect(0x260B);
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting());
    pass(12);
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    EXPECT_EQ(count("ItemDetail"), 0u);
}

// The label beside the bag holds the gold, or in the brave and PvP shops the diamonds; its caption names the money that
// it holds in every kind of store.
TEST_F(NpcStoreTest, TheMoneyBesideTheBagIsCaptionedWithTheMoneyThatItHoldsInEveryKindOfStore) {
    struct Case {
        tEPacksackFrom source;
        uint8_t shopType;
        bool diamonds;  ///< or gold, in the label beside the bag
    };
    for (const Case& store :
         {Case{kPacksackFromNpcStore, 0, false}, Case{kPacksackFromExchangeShop, NpcPackRequest::kExchangeShop, false},
          Case{kPacksackFromBraveShop, NpcPackRequest::kBraveShop, true},
          Case{kPacksackFromPvpShop, NpcPackRequest::kPvpShop, true},
          Case{kPacksackFromNpcStore, NpcPackRequest::kPvpShop, true}}) {
        SCOPED_TRACE(testing::Message() << "source " << store.source << ", shop type " << int{store.shopType});
        rig::player().setMoney(2'000'005);
        rig::player().setDiamond(49'998);
        NpcTrade* window = openStore(store.source, 2, store.shopType);
        EXPECT_EQ(text("szmc"), store.diamonds ? "Diamonds" : "Gold");
        EXPECT_EQ(text("sz"), store.diamonds ? "49,998" : "2,000,005");
        // The label beside it holds the diamonds, or the brave money under its own picture.
        const vl::Rectangle2D brave = atlas::frame(itemart::kGameSet, kBraveMoneyIcon)->getSourceRect();
        const vl::Rectangle2D icon = NpcTradeUI::getInstance()->getUEImageBox("sz1tb")->getLayerRect()->getSourceRect();
        EXPECT_EQ(std::tie(icon.x, icon.y) == std::tie(brave.x, brave.y), store.diamonds);
        if (store.diamonds) {
            EXPECT_EQ(text("sz1"), "300");
        }
        window->setClosed();
        settle();
    }
}

// The money beside the bag follows its money while the store is open, and no other money's change writes over it: in
// the brave and PvP shops it holds the diamonds, and the gold that a quest pays meanwhile is not shown under
// "Diamonds".
TEST_F(NpcStoreTest, TheMoneyBesideTheBagFollowsItsOwnMoneyWhileTheStoreIsOpen) {
    struct Case {
        tEPacksackFrom source;
        uint8_t shopType;
        const char* shown;  ///< in "sz" after the gold and then the diamonds change
        const char* afterDiamonds;
    };
    for (const Case& store : {Case{kPacksackFromNpcStore, 0, "1,880", "1,880"},
                              Case{kPacksackFromBraveShop, NpcPackRequest::kBraveShop, "49,998", "49,990"},
                              Case{kPacksackFromPvpShop, NpcPackRequest::kPvpShop, "49,998", "49,990"}}) {
        SCOPED_TRACE(testing::Message() << "source " << store.source);
        rig::player().setPacksack(engine::makeRef<Pack>(16, tEPackBagType::Bag).get());
        rig::player().setMoney(2'000);
        rig::player().setDiamond(49'998);
        NpcTrade* window = openStore(store.source, 2, store.shopType);
        rig::player().setMoney(1'880);
        settle();
        EXPECT_EQ(text("sz"), store.shown);
        rig::player().setDiamond(49'990);
        settle();
        EXPECT_EQ(text("sz"), store.afterDiamonds);
        window->setClosed();
        settle();
    }
}

// Each kind of store shows the tabs of the packs that it has, side by side from the start of the row, and the tab of
// the goods shown is the checked one. What was sold, the last pack, is under the buy-back tab however many packs come
// before it. The brave, PvP and exchange shops buy nothing, so they show no tab onto what was sold.
TEST_F(NpcStoreTest, AStoreShowsTheTabsOfItsPacksWithNoGapAndChecksTheOneShown) {
    NpcTrade* window = nullptr;
    // Shown or hidden.
    const auto tab = [&](const char* name) { return dynamic_cast<ui::UEPToggleButton*>(window->getUENode(name)); };
    struct Case {
        tEPacksackFrom source;
        uint8_t packs;
        uint8_t shopType;
        std::vector<std::string> shown;  ///< from left to right
    };
    std::vector<float> places;
    for (const Case& kind :
         {Case{kPacksackFromNpcStore, 3, 0, {"bq2", "bq3", "bq1"}}, Case{kPacksackFromNpcStore, 2, 0, {"bq2", "bq1"}},
          Case{kPacksackFromBraveShop, 2, NpcPackRequest::kBraveShop, {"bq2"}},
          Case{kPacksackFromPvpShop, 3, NpcPackRequest::kPvpShop, {"bq2", "bq3"}},
          Case{kPacksackFromExchangeShop, 3, NpcPackRequest::kExchangeShop, {"bq2", "bq3"}}}) {
        SCOPED_TRACE(testing::Message() << "source " << kind.source << ", " << int{kind.packs} << " packs");
        window = openStore(kind.source, kind.packs, kind.shopType);
        if (places.empty()) {  // all three, where the layout puts them
            for (const char* name : {"bq2", "bq3", "bq1"}) {
                places.push_back(tab(name)->getPositionX());
            }
            ASSERT_TRUE(std::ranges::is_sorted(places));
        }
        std::vector<std::string> shown;
        for (const char* name : {"bq1", "bq2", "bq3"}) {
            if (tab(name)->isVisible()) {
                shown.push_back(name);
            }
        }
        std::ranges::sort(shown, {}, [&](const std::string& name) { return tab(name.c_str())->getPositionX(); });
        EXPECT_EQ(shown, kind.shown);
        for (size_t place = 0; place < shown.size(); ++place) {
            EXPECT_FLOAT_EQ(tab(shown[place].c_str())->getPositionX(), places[place]) << shown[place];
        }
        EXPECT_TRUE(tab("bq2")->getSelected());
        EXPECT_FALSE(tab("bq3")->getSelected());

        // Each tab shown, tapped, shows its pack and is the only one checked.
        const auto showTab = [&](const char* name) {
            tap(name);
            server.expect(0x2600);
            server.reply(0x2601, store(kind.packs, kind.shopType));
            settle();
            server.takeRequests();
            for (const char* other : {"bq1", "bq2", "bq3"}) {
                EXPECT_EQ(tab(other)->getSelected(), std::string_view(other) == name) << other;
            }
        };
        if (tab("bq3")->isVisible()) {
            showTab("bq3");
            EXPECT_EQ(window->getCurrentTab(), 1);
        }
        if (tab("bq1")->isVisible()) {
            showTab("bq1");
            EXPECT_EQ(window->getCurrentTab(), kind.packs - 1);
            EXPECT_EQ(NpcTradeUI::getInstance()->getStoreGrid()->getPackType(), tEPackBagType::NpcBuyBack);
        }
        window->setClosed();
        settle();
    }
}

TEST_F(NpcStoreTest, ASaleReplacesTheBuyBackTabAndBraveMoneyFollowsItsPush) {
    openStore(kPacksackFromBraveShop, 2, NpcPackRequest::kBraveShop);
    NpcTradeUI* panel = NpcTradeUI::getInstance();
    Pack* shown = panel->getStoreGrid()->getPackData();

    server.push(0x2606, Wire().u8(1).u8(0).add(goods(555)));
    EXPECT_EQ(panel->getStoreGrid()->getPackData(), shown);  // another tab is shown

    server.push(0x2615, Wire().u32(120));
    EXPECT_EQ(panel->getBraveMoney(), 120);
    EXPECT_EQ(rig::player().getBraveMoney(), 120u);
    EXPECT_EQ(text("sz1"), "120");
}

}  // namespace
}  // namespace velora
