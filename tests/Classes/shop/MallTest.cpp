#include <gmock/gmock.h>

#include <array>
#include <set>
#include <utility>

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/shop/mall/ShopTryOn.h"
#include "Classes/shop/records/MallMessages.h"
#include "Classes/shop/records/ShopAreaNetMsg.h"
#include "platform/engine/scene/HostEntry.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/BackKey.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/scroll/UEPScrollPan.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using rig::Wire;
using testing::Contains;
using testing::ContainsRegex;
using testing::Each;
using testing::ElementsAre;
using testing::Not;

constexpr uint8_t kPushedGuide = 2;

struct Offer {
    uint16_t pack = 1;
    uint8_t hot = 0;  ///< only 1 is hot
    uint32_t limitA = 0, leftA = 0;
    bool timed = false;
    uint32_t seconds = 0;
    uint32_t num = 1;  ///< of the item in one purchase
    std::string name = "Ether";
    uint8_t quality = 1;
    uint32_t price = 8;  ///< of `original` before the discount
    uint32_t original = 10;
};

Wire offerWire(const Offer& offer) {
    return Wire()
        .u32(100)
        .u16(offer.pack)
        .str(offer.name)
        .u8(offer.quality)
        .u32(offer.price)
        .u32(offer.original)
        .u8(0)
        .u8(offer.hot)
        .u16(1)
        .u32(offer.num)
        .u16(0)
        .u32(offer.limitA)
        .u32(offer.leftA)
        .u8(offer.timed)
        .u32(offer.seconds)
        .u32(0)
        .u32(0);
}

Wire area(uint16_t id, const std::vector<Offer>& offers) {
    Wire body = Wire().u16(id).u16(offers.size());
    for (const Offer& offer : offers) {
        body.add(offerWire(offer));
    }
    return body;
}

std::vector<Offer> plainOffers(uint16_t count) {
    std::vector<Offer> offers;
    for (uint16_t pack = 1; pack <= count; ++pack) {
        offers.push_back({.pack = pack});
    }
    return offers;
}

TEST(MallMessagesTest, OnlyTheFirstTwoOffersMarkedOneStandApartAsHot) {
    std::vector<Offer> offers = plainOffers(8);
    offers[1].hot = offers[4].hot = offers[6].hot = 1;
    offers[2].hot = 2;
    const auto reply = rig::decode<ShopAreaDteailNetMsg>(area(9, offers), int16_t{7}, int8_t{1});
    EXPECT_EQ(reply->getAreaId(), 9);
    EXPECT_EQ(reply->getAreaType(), 1);
    EXPECT_EQ(reply->getHotNum(), 2);
    EXPECT_EQ(reply->getHotIndex(), (std::array<int16_t, 2>{1, 4}));
    std::vector<uint16_t> normal;
    for (const ShopItem* offer : reply->getShopItemListOnlyNormal()) {
        normal.push_back(offer->getPackId());
    }
    EXPECT_EQ(normal, (std::vector<uint16_t>{1, 3, 4, 6, 7, 8}));  // the third hot one among them

    const auto empty = rig::decode<ShopAreaDteailNetMsg>(area(9, {}), int16_t{9}, int8_t{0});
    EXPECT_EQ(empty->getHotNum(), 0);
    EXPECT_EQ(empty->getHotIndex(), (std::array<int16_t, 2>{-1, -1}));
    EXPECT_TRUE(empty->getShopItemList().empty());
    EXPECT_TRUE(empty->getShopItemListOnlyNormal().empty());

    EXPECT_EQ(rig::bodyOf(ShopBuyTryOnNetMsg({5, 6, 7})), Wire().u16(3).u16(5).u16(6).u16(7));
    EXPECT_EQ(rig::bodyOf(ShopBuyNetMsg(5, 1)), Wire().u16(5).u16(1));
}

/// The mall in the plain game, or in the world where a guide can point at it.
template <class Game>
class MallIn : public Game {
protected:
    using Game::Game;

    /// The mall, asked for the first of its three areas.
    ShopMainUI* openEmptyMall() {
        if (rig::player().getShopArea()->getAreaNum() == 0) {
            EXPECT_EQ(ShopMainUI::createShopMainUI({}), nullptr);
            this->server.expect(0x4E00);
            this->server.reply(0x4E01, Wire().u16(3).u16(7).u16(8).u16(9));
        }
        ShopMainUI* mall = this->open(ShopMainUI::createShopMainUI({}));
        this->server.expect(0x4E02, Wire().u16(7));
        return mall;
    }

    ShopMainUI* openMall(const std::vector<Offer>& offers) {
        ShopMainUI* mall = openEmptyMall();
        this->server.reply(0x4E03, area(7, offers));
        this->settle();
        return mall;
    }

    /// The first area, with as many offers as a frame holds, each named by its place.
    ShopMainUI* openFullMall() {
        const rig::FullFrame offers = rig::fullFrame(
            4, [](int index) { return offerWire({.pack = static_cast<uint16_t>(index + 1), .name = nameOf(index)}); });
        ShopMainUI* mall = openEmptyMall();
        this->server.reply(0x4E03, Wire().u16(7).u16(offers.count).add(offers.entries));
        this->settle();
        return mall;
    }

    static std::string nameOf(int index) { return "Offer " + std::to_string(index); }

    static vl::UIScrollView* grid() { return rig::ScreenTest::node<ui::UEPScrollPan>("hd")->getUIScrollView(); }

    /// The cell of the offer at that place among the normal ones, null unless it is in view.
    static ui::UEPFileNode* cellOf(int index) { return grid()->getComponentByTag<ui::UEPFileNode>(index); }

    /// The offers of a page of `offers`, and those of the first column of the next, which stands two points into the
    /// view.
    static std::vector<int> pageCells(int page, int offers) {
        std::vector<int> cells;
        for (int index = page * 9; index < std::min(page * 9 + 9, offers); ++index) {
            cells.push_back(index);
        }
        for (int index = page * 9 + 9; index < std::min(page * 9 + 12, offers); ++index) {
            cells.push_back(index);
        }
        return cells;
    }

    /// The offers whose cells are shown, by their places, in order.
    static std::vector<int> shownCells() {
        std::vector<int> shown;
        for (const engine::Ref<engine::Node>& cell : grid()->getComponents()) {
            if (cell->isVisible()) {
                shown.push_back(cell->getTag());
            }
        }
        std::ranges::sort(shown);
        return shown;
    }

    void turnTo(int page) {
        grid()->setPageIndex(1, page, false);
        this->settle();
    }
};

class MallTest : public MallIn<rig::GameTest> {};

TEST_F(MallTest, OpensOnceTheAreasAreKnownAndShowsTheCellsOfItsPageInView) {
    ShopMainUI* mall = openMall({});
    const size_t templates = grid()->getComponents().size();
    std::vector<Offer> offers = plainOffers(10);
    offers.insert(offers.begin(), Offer{.pack = 40, .hot = true});

    tap("bq2");
    server.expect(0x4E02, Wire().u16(8));
    server.reply(0x4E03, area(8, offers));
    frames();
    EXPECT_EQ(grid()->getComponents().size(), templates + 10);
    EXPECT_EQ(shownCells(), pageCells(0, 10));
    EXPECT_EQ(count("nk1/but1"), 2u);
    EXPECT_TRUE(sees("xxk1"));
    EXPECT_FALSE(sees("xxk2"));
    // The tenth offer starts the second page.
    turnTo(1);
    EXPECT_EQ(shownCells(), (std::vector<int>{9}));
    EXPECT_FLOAT_EQ(cellOf(9)->getPositionX(), grid()->getContentSize().width - 2);
    EXPECT_TRUE(node<ui::UEPToggleButton>("nk1/but1[1]")->getSelected());
    // The dots tell the page: the grid draws no bar of its own across the frames of its last row as it turns.
    EXPECT_FALSE(dynamic_cast<const ui::UIScrollViewExt&>(*grid()).showsBarAlong(false));

    tap("bq4");  // beyond the three areas
    server.expect(0x4E02, Wire().u16(0));
    EXPECT_FALSE(mall->checkArea(ShopMainUI::kTryOnArea));
}

// The hot column's heading heads its cells: an area without a hot offer, as the Limited one may be, shows none over
// the empty column, and the next area with one heads it again.
TEST_F(MallTest, TheHotOffersHeadingShowsOnlyOverHotOffers) {
    std::vector<Offer> withHot = plainOffers(3);
    withHot[0].hot = 1;
    openMall(withHot);
    EXPECT_TRUE(sees("ShopMainUI/\"Hot offers\""));
    EXPECT_TRUE(sees("xxk1"));

    tap("bq3");
    server.expect(0x4E02, Wire().u16(9));
    server.reply(0x4E03, area(9, plainOffers(4)));
    settle();
    EXPECT_FALSE(sees("xxk1"));
    EXPECT_FALSE(sees("xxk2"));
    EXPECT_FALSE(sees("ShopMainUI/\"Hot offers\""));
    EXPECT_FALSE(sees("ShopMainUI/\"Ends soon\""));

    tap("bq1");
    server.expect(0x4E02, Wire().u16(7));
    server.reply(0x4E03, area(7, withHot));
    settle();
    EXPECT_TRUE(sees("ShopMainUI/\"Hot offers\""));
}

TEST_F(MallTest, APageFillsAColumnOfThreeBeforeTheNextAndTheDiamondsAreGroupedAsInTheBag) {
    rig::player().setDiamond(2'000'200);
    openMall(plainOffers(4));
    EXPECT_EQ(text("sz1"), "2,000,200");
    rig::player().setDiamond(50'000);
    EXPECT_EQ(text("sz1"), "50,000");

    // Four offers stand three down the first column and one at the top of the second.
    const float column = grid()->getContentSize().width / 3;
    const float line = cellOf(0)->getContentSize().height;
    for (int index = 0; index < 4; ++index) {
        EXPECT_FLOAT_EQ(cellOf(index)->getPositionX(), static_cast<float>(index / 3) * column - 2) << index;
        EXPECT_FLOAT_EQ(cellOf(index)->getPositionY(), static_cast<float>(index % 3) * line) << index;
    }
}

// Twelve hundred offers: the grid holds the cells of the page in view, each showing its own offer as the pages turn,
// and a tap on a cell far on asks for that offer.
TEST_F(MallTest, AFullFrameOfOffersBuildsTheCellsOfThePagesInViewAndATapFarOnShowsItsOffer) {
    ShopMainUI* mall = openFullMall();
    const int offers =
        static_cast<int>(mall->getShopAreaDteail(ShopMainUI::kPlainArea)->getShopItemListOnlyNormal().size());
    ASSERT_GT(offers, 1000);
    frames(30);
    EXPECT_EQ(shownCells(), pageCells(0, offers));
    EXPECT_EQ(grid()->getComponents().size(), 2u + 12);

    const int lastPage = (offers - 1) / 9;
    std::set<const engine::Node*> cells;
    for (const int page : {1, lastPage / 2, lastPage, 3}) {
        turnTo(page);
        const std::vector<int> shown = shownCells();
        EXPECT_EQ(shown, pageCells(page, offers)) << page;
        for (const int index : shown) {
            EXPECT_EQ(ui::Descendants(cellOf(index)).getText("tx1"), nameOf(index)) << index;
            cells.insert(cellOf(index));
        }
        EXPECT_TRUE(node<ui::UEPToggleButton>("nk1/but1[" + std::to_string(page) + "]")->getSelected()) << page;
    }
    EXPECT_EQ(cells.size(), 12u);  // the same cells, shown for each page's offers
    // Half way through a swipe: the columns of both pages that can be seen.
    grid()->lookAt(grid()->getContentSize().width * 7.5f, 0, false);
    settle();
    EXPECT_EQ(grid()->getComponents().size(), 2u + 4 * 3);

    turnTo(lastPage - 1);
    const int far = lastPage * 9 - 2;
    tapAt(desktop::probe::centreOf(ui::Descendants(cellOf(far)).getUENode("bt1")));
    server.expect(0x4E04, Wire().u16(static_cast<uint16_t>(far + 1)).u32(100));
    EXPECT_EQ(mall->getSelectedPackId(), far + 1);
}

TEST_F(MallTest, TheLimitedAreaCountsDownAndRefusesWhatIsGone) {
    ShopMainUI* mall = openMall({});
    tap("bq3");
    server.expect(0x4E02, Wire().u16(9));
    server.reply(0x4E03, area(9, {{.pack = 1, .timed = true, .seconds = 2}, {.pack = 2, .limitA = 5, .leftA = 0}}));
    frames();
    EXPECT_THAT(texts("tx4"), Contains("Ends in 00:00:02"));
    EXPECT_THAT(texts("tx4"), Contains("0 left"));

    frames(46);
    EXPECT_THAT(texts("tx4"), Contains("Ends in 00:00:01"));
    frames(92);
    EXPECT_EQ(count("bs"), 2u);
    // Whether its time or its count ran out, the mark says that the offer is over, and nothing says that it was sold.
    EXPECT_THAT(texts("bs"), ElementsAre("Ended", "Ended"));
    EXPECT_THAT(texts("hd"), Each(Not(ContainsRegex("[Ss]old"))));

    mall->seleteNormalItem(0);
    EXPECT_EQ(warning(), "That offer can no longer be bought.");
    server.expectNothing();
    mall->seleteNormalItem(1);
    EXPECT_EQ(warning(), "That offer can no longer be bought.");
    server.expectNothing();
}

/// Where a node is drawn across the screen, from its left edge to its right.
std::pair<float, float> spanOf(const engine::Node& node) {
    return {node.convertToWorldSpace({0, 0}).x, node.convertToWorldSpace({node.getContentSize().width, 0}).x};
}

// The line through an old price runs over that price's digits, however many there are, in the grid of the limited area
// and over the hot offer's second line.
TEST_F(MallTest, TheLineThroughAnOldPriceSpansThatPriceAsItIsDrawn) {
    openMall({});
    tap("bq3");
    server.expect(0x4E02, Wire().u16(9));
    server.reply(0x4E03, area(9, {{.pack = 1, .hot = 1, .price = 2, .original = 5},
                                  {.pack = 2, .price = 2, .original = 5},
                                  {.pack = 3, .price = 20, .original = 12'345}}));
    frames();
    const auto expectStruck = [](engine::Node* cell, const char* price, const std::string& shown) {
        const ui::Descendants parts(cell);
        ASSERT_EQ(parts.getText(price), shown);
        const vl_uiedit::UEComponent* strike = parts.getUENode("xian");
        ASSERT_TRUE(strike->isVisible()) << shown;
        const auto [textLeft, textRight] = spanOf(*parts.getUELabel(price)->getLabel());
        const auto [left, right] = spanOf(*strike);
        EXPECT_NEAR(left, textLeft, 0.5f) << shown;
        EXPECT_NEAR(right, textRight, 0.5f) << shown;
    };
    expectStruck(node("xxk1"), "tx3", "5");
    expectStruck(cellOf(0), "tx2", "5");
    expectStruck(cellOf(1), "tx2", "12,345");
    const float one = spanOf(*ui::Descendants(cellOf(0)).getUENode("xian")).second -
                      spanOf(*ui::Descendants(cellOf(0)).getUENode("xian")).first;
    const float five = spanOf(*ui::Descendants(cellOf(1)).getUENode("xian")).second -
                       spanOf(*ui::Descendants(cellOf(1)).getUENode("xian")).first;
    EXPECT_GT(five, 3 * one);
}

// The mall lays its first area's cells as it opens, growing from nothing: the hot offer's line is laid while the window
// is flat, and spans the old price all the same, of a length that draws, once it has grown.
TEST_F(MallTest, TheHotOffersLineLaidWhileTheWindowGrowsSpansItsPriceOnceGrown) {
    openMall({{.pack = 1, .hot = 1, .price = 40, .original = 50}});
    const ui::Descendants parts(node("xxk1"));
    const vl_uiedit::UEComponent* strike = parts.getUENode("xian");
    ASSERT_TRUE(strike->isVisible());
    const auto [textLeft, textRight] = spanOf(*parts.getUELabel("tx3")->getLabel());
    const auto [left, right] = spanOf(*strike);
    EXPECT_NEAR(left, textLeft, 0.5f);
    EXPECT_NEAR(right, textRight, 0.5f);
}

// A cell shown for another offer of the limited area shows all that the new one has, and nothing of the last: the first
// page's offers are discounted, sold out or timed, the second's are none of these.
TEST_F(MallTest, ACellShownForAnotherOfferShowsOnlyWhatThatOfferHas) {
    openMall({});
    std::vector<Offer> offers;
    for (uint16_t pack = 1; pack <= 18; ++pack) {
        Offer offer{.pack = pack, .name = nameOf(pack - 1)};
        if (pack <= 9) {
            offer.quality = 5;
            offer.timed = pack % 2;  // and ended
            offer.limitA = offer.timed ? 0 : 5;
        } else {
            offer.quality = 2;
            offer.price = 10;
        }
        offers.push_back(offer);
    }
    tap("bq3");
    server.expect(0x4E02, Wire().u16(9));
    server.reply(0x4E03, area(9, offers));
    frames();
    std::set<const engine::Node*> firstPage;
    for (int index = 0; index < 9; ++index) {
        firstPage.insert(cellOf(index));
    }
    EXPECT_EQ(count("hd/bs"), 9u);  // sold out or at their end, all of them

    turnTo(1);
    ASSERT_EQ(shownCells(), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16, 17}));
    for (const int index : shownCells()) {
        const ui::Descendants cell(cellOf(index));
        // The first column of this page was built beside the first page, whose edge it stands on.
        EXPECT_TRUE(firstPage.contains(cellOf(index)) || index < 12) << index;
        EXPECT_EQ(cell.getText("tx1"), nameOf(index));
        EXPECT_EQ(cell.getUELabel("tx1")->getLabel()->getColor().toRGB(), 0x6AA4EEu) << index;
        EXPECT_EQ(cell.getText("tx3"), "10");
        EXPECT_EQ(cell.getText("tx4"), "") << index;
        for (const char* mark : {"bs", "xian", "zs1", "tx2"}) {
            EXPECT_FALSE(cell.getUENode(mark)->isVisible()) << mark << " of " << index;
        }
        int icons = 0;
        cell.getUENode("wp")->forEachChild(
            [&](engine::Node* child) { icons += dynamic_cast<ItemShow*>(child) ? 1 : 0; });
        EXPECT_EQ(icons, 1) << index;
    }

    turnTo(0);
    EXPECT_EQ(count("hd/bs"), 9u);
    EXPECT_EQ(ui::Descendants(cellOf(0)).getText("tx4"), "Ends in 00:00:00");
    EXPECT_EQ(ui::Descendants(cellOf(1)).getText("tx4"), "0 left");
    EXPECT_TRUE(ui::Descendants(cellOf(1)).getUENode("xian")->isVisible());
}

// The time of an offer on a page not in view runs on, and its cell shows the time left when it comes into view.
TEST_F(MallTest, ALimitedOfferOffScreenCountsDownAndItsCellShowsItsTimeWhenItComesIntoView) {
    openMall({});
    std::vector<Offer> offers = plainOffers(13);
    offers[0].timed = offers[12].timed = true;
    offers[0].seconds = 5;
    offers[12].seconds = 5;
    tap("bq3");
    server.expect(0x4E02, Wire().u16(9));
    server.reply(0x4E03, area(9, offers));
    frames();
    EXPECT_EQ(cellOf(12), nullptr);

    pass(3.5f);
    const std::string inView = ui::Descendants(cellOf(0)).getText("tx4");
    EXPECT_THAT(inView, testing::AnyOf("Ends in 00:00:01", "Ends in 00:00:02"));
    turnTo(1);
    EXPECT_EQ(ui::Descendants(cellOf(12)).getText("tx4"), inView);
    EXPECT_FALSE(ui::Descendants(cellOf(12)).getUENode("bs")->isVisible());
    pass(3);
    turnTo(0);
    EXPECT_EQ(ui::Descendants(cellOf(0)).getText("tx4"), "Ends in 00:00:00");
    EXPECT_TRUE(ui::Descendants(cellOf(0)).getUENode("bs")->isVisible());
}

class MallGuideTest : public MallIn<rig::WorldTest> {};

// A guide that points at the mall's hot offer finds it, at its size, beside a grid of many pages.
TEST_F(MallGuideTest, AGuideFindsTheHotOfferBesideAGridOfManyPages) {
    std::vector<Offer> offers = plainOffers(100);
    offers.insert(offers.begin(), Offer{.pack = 500, .hot = 1, .name = "Hot"});
    openMall(offers);
    rig::mountFiles({{"helplua/help70.lua", R"(api = PlayerHelpScriptExecutorLua:getGameFunInterface()
createCoroutine(api, function()
    local offer = api:getUI(800, -1):getItem("xxk1", -1)
    found = offer:isVisible()
    width = offer:getRect():getContentSizeWidth()
    api:wait(1000)
end))"}});
    MainController::userData->setPlayerHelpExecutor(70, kPushedGuide);
    pass(2);
    EXPECT_EQ(rig::runLua("return found"), "true");
    EXPECT_EQ(rig::runLua("return width"), std::to_string(static_cast<int>(node("xxk1")->getContentSize().width)));
    EXPECT_EQ(text("xxk1/tx1"), "Hot");
}

// An offer's time left beyond what an int holds shows as the longest clock, never as a wrapped one.
TEST_F(MallTest, ALimitedOfferOfTheLongestTimeShowsTheLongestClock) {
    openMall({});
    tap("bq3");
    server.expect(0x4E02, Wire().u16(9));
    server.reply(0x4E03, area(9, {{.pack = 1, .timed = true, .seconds = UINT32_MAX}}));
    frames();
    EXPECT_THAT(texts("tx4"), Contains("Ends in 596523:14:07"));
}

TEST_F(MallTest, APurchaseReloadsTheAreaWithoutASpinnerAndKeepsThePage) {
    openMall(plainOffers(12));
    grid()->setPageIndex(1, 1, false);
    frames();

    NewSendHandler::sendNetMsg(new ShopBuyNetMsg(3, 1));
    server.expect(0x4E06, Wire().u16(3).u16(1));
    server.reply(0x4E07);
    server.expect(0x4E02, Wire().u16(7));
    server.reply(0x4E03, area(7, plainOffers(11)));
    frames();

    EXPECT_EQ(grid()->getPageIndex(1), 1);
    EXPECT_TRUE(node<ui::UEPToggleButton>("nk1/but1[1]")->getSelected());
    EXPECT_EQ(shownCells(), (std::vector<int>{9, 10}));
}

TEST_F(MallTest, AMallWhoseFirstAreaIsRefusedClosesForItHasNothingToShow) {
    const engine::Weak mall = openEmptyMall();
    server.refuse(0x4E03, "Busy");
    settle();
    EXPECT_FALSE(mall);
}

TEST_F(MallTest, ATabAfterAFailedReloadIsBuiltAfresh) {
    openMall(plainOffers(12));
    NewSendHandler::sendNetMsg(new ShopBuyNetMsg(3, 1));
    server.expect(0x4E06);
    server.reply(0x4E07);
    server.expect(0x4E02);
    server.refuse(0x4E03, "Busy");

    tap("bq2");
    server.expect(0x4E02, Wire().u16(8));
    server.reply(0x4E03, area(8, plainOffers(2)));
    frames();
    // Not drawn into the old area's cells: those are gone.
    EXPECT_EQ(shownCells(), (std::vector<int>{0, 1}));
    EXPECT_EQ(grid()->getComponents().size(), 2u + 2);
}

/// The ways in which a tab's request ends without offers to show: its wait runs out, a reconnect clears it, or the
/// server refuses it.
enum class Lost { WaitRunsOut, Reconnect, Refused };

class MallTabTest : public MallTest, public testing::WithParamInterface<Lost> {};

// Tab two, tab one, then tab two again with its reply lost: the page goes on showing the first area, so its tab is the
// one checked, and a cell sells the offer that it shows, not one of the second area's earlier reply.
TEST_P(MallTabTest, ATabWhoseOffersNeverComeGoesBackAndTheCellsSellWhatThePageShows) {
    ShopMainUI* mall = openMall(plainOffers(3));
    tap("bq2");
    server.expect(0x4E02, Wire().u16(8));
    server.reply(0x4E03, area(8, {{.pack = 41}, {.pack = 42}}));
    frames();
    tap("bq1");
    server.expect(0x4E02, Wire().u16(7));
    server.reply(0x4E03, area(7, plainOffers(3)));
    frames();

    tap("bq2");
    server.expect(0x4E02, Wire().u16(8));
    if (GetParam() == Lost::WaitRunsOut) {
        pass(10.5f);
    } else if (GetParam() == Lost::Refused) {
        // Left checked over the first area's page, the tab would stand for offers that are not shown.
        server.refuse(0x4E03, "Busy");
    } else {
        NewSendHandler::cleanAllNetMsg();
        TopMessage::getInstance()->closeNetWaiting();  // the reconnect's own wait, once it is back
    }
    settle();
    EXPECT_TRUE(node<ui::UEPToggleButton>("bq1")->getSelected());
    EXPECT_FALSE(node<ui::UEPToggleButton>("bq2")->getSelected());
    EXPECT_TRUE(mall->checkArea(ShopMainUI::kPlainArea));
    EXPECT_EQ(count("hd/bt1"), 3u);
    tap("hd/bt1[1]");
    EXPECT_EQ(mall->getSelectedPackId(), 2);

    if (GetParam() == Lost::Refused) {
        return;
    }
    // The reply that still comes is not drawn over the page.
    server.reply(0x4E03, area(8, {{.pack = 41}, {.pack = 42}}));
    frames();
    EXPECT_EQ(count("hd/bt1"), 3u);
    mall->seleteNormalItem(1);
    EXPECT_EQ(mall->getSelectedPackId(), 2);
    EXPECT_TRUE(node<ui::UEPToggleButton>("bq1")->getSelected());
}

INSTANTIATE_TEST_SUITE_P(Lost, MallTabTest, testing::Values(Lost::WaitRunsOut, Lost::Reconnect, Lost::Refused));

// A mall closed while a tab is asked is gone before that request is given up: nothing of it is called then.
TEST_F(MallTest, AMallClosedWhileATabIsAskedHearsNothingOfItsEnd) {
    const engine::Weak<ShopMainUI> mall = openMall(plainOffers(3));
    tap("bq2");
    server.expect(0x4E02, Wire().u16(8));
    mall->setClosed();
    settle();
    ASSERT_FALSE(mall);
    NewSendHandler::cleanAllNetMsg();
    settle();
    server.expectNothing();
}

// A tab asked while the reply of another is under way: only the reply of the tab checked last is drawn.
TEST_F(MallTest, AReplyForAnEarlierTabIsKeptButNotDrawnUnderALaterOne) {
    ShopMainUI* mall = openMall(plainOffers(3));
    mall->setArea(ShopMainUI::kTryOnArea);
    mall->setArea(ShopMainUI::kLimitedArea);
    server.expect(0x4E02, Wire().u16(8));
    server.expect(0x4E02, Wire().u16(9));
    server.reply(0x4E03, area(8, {{.pack = 41}, {.pack = 42}}));
    frames();
    mall->seleteNormalItem(1);
    EXPECT_EQ(mall->getSelectedPackId(), 2);
    EXPECT_NE(mall->getShopAreaDteail(ShopMainUI::kTryOnArea), nullptr);

    server.reply(0x4E03, area(9, {{.pack = 51}, {.pack = 52}}));
    frames();
    mall->seleteNormalItem(1);
    EXPECT_EQ(mall->getSelectedPackId(), 52);
    EXPECT_TRUE(node<ui::UEPToggleButton>("bq3")->getSelected());
}

// Trying on

Wire detail(std::vector<std::pair<uint8_t, uint16_t>> looks, uint32_t price, const std::string& name = "Robe") {
    Wire body = rig::WireItem{.name = name}.detailHead().zeros(9).u8(4).u32(price).u32(price).u16(looks.size());
    for (const auto& [slot, look] : looks) {
        body.u8(slot).u16(look).u16(4).u32(0);
    }
    return body;
}

engine::Ref<ItemDetailShop> offer(int16_t pack, std::vector<std::pair<uint8_t, uint16_t>> looks, uint32_t price,
                                  int8_t vip = 0) {
    return rig::decode<ItemDetailShop>(detail(std::move(looks), price), pack, 100, vip, 1);
}

TEST_F(MallTest, TheDetailBehindTheScriptFormClosesAfterAPurchaseUnlessThePlayerClosedItFirst) {
    ShopMainUI* mall = openMall(plainOffers(2));
    EXPECT_EQ(rig::runLua("return ShopMainUI:getInstance():bindButton('but1', nil) == kItemBtnSourceBuy, "
                          "kGameUIVipCDKey, kCornerTypeVIPFund"),
              "true 704 6");
    for (const bool closedFirst : {false, true}) {
        mall->seleteNormalItem(0);
        server.expect(0x4E04, Wire().u16(1).u32(100));
        server.reply(0x4E05, detail({}, 8));
        settle();
        tap("ItemDetail/but1");  // areas 0 and 3 buy through the script form
        // It asks as every purchase does.
        const std::string question = text("VLForm/wz");
        EXPECT_TRUE(question.starts_with("Buy\u00a0Robe\u00a0for\u00a0")) << question;
        EXPECT_TRUE(question.ends_with("8?")) << question;
        if (closedFirst) {
            tap("VLForm/close");
            node<ItemDetail>("ItemDetail")->setClosed();
            settle();
            EXPECT_FALSE(sees("ItemDetail"));
            NewSendHandler::sendNetMsg(new ShopBuyNetMsg(1, 1));
        } else {
            tap("buy");
        }
        server.expect(0x4E06, Wire().u16(1).u16(1));
        server.reply(0x4E07);
        server.expect(0x4E02, Wire().u16(7));
        server.reply(0x4E03, area(7, plainOffers(2)));
        settle();
        EXPECT_FALSE(sees("ItemDetail"));
    }
}

// The item's name is an outside text: markup in it is shown as its letters, at the question's own size, never laid out
// (read as markup, the alphabet at 3,000 took 45 MB).
TEST_F(MallTest, TheQuestionShowsTheItemsNameAsWrittenAtItsOwnSize) {
    ShopMainUI* mall = openMall(plainOffers(2));
    rig::runLua("ShopMainUI:getInstance():bindButton('but1', nil)");
    mall->seleteNormalItem(0);
    server.expect(0x4E04, Wire().u16(1).u32(100));
    server.reply(0x4E05, detail({}, 8, "<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>"));
    settle();
    tap("ItemDetail/but1");
    EXPECT_EQ(*rig::letterSizes(*node("VLForm/wz")).rbegin(), 24) << "no larger than the question's own size";
    EXPECT_THAT(text("VLForm/wz"), testing::HasSubstr("<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>"));
}

TEST_F(MallTest, AnOfferOfMoreThanAnIntHoldsShowsAndAsksToBuyTheMost) {
    ShopMainUI* mall = openMall({{.num = 0x8000'0000}});
    EXPECT_THAT(text("hd"), testing::HasSubstr("2147483647"));
    rig::runLua("ShopMainUI:getInstance():bindButton('but1', nil)");
    mall->seleteNormalItem(0);
    server.expect(0x4E04, Wire().u16(1).u32(100));
    server.reply(0x4E05, detail({}, 8));
    settle();
    tap("ItemDetail/but1");
    const std::string question = text("VLForm/wz");
    EXPECT_TRUE(question.starts_with("Buy 2147483647 ×\u00a0Robe")) << question;
}

TEST_F(MallTest, AnOfferThatCanBeTriedOnOffersToTryItOnAndThenToTakeItOffAndNothingElse) {
    ShopMainUI* mall = openMall(plainOffers(1));
    mall->seleteNormalItem(0);
    server.expect(0x4E04, Wire().u16(1).u32(100));
    server.reply(0x4E05, detail({{4, 1}}, 200));
    settle();
    EXPECT_TRUE(sees("ItemDetail/but3/\"Try on\""));
    EXPECT_FALSE(sees("ItemDetail/but4"));
    // The bag's own captions of these buttons have no place here: the offer is not the player's.
    EXPECT_FALSE(sees("\"Dismantle\""));
    tap("ItemDetail/but3");
    settle();
    EXPECT_FALSE(sees("ItemDetail/but3"));
    EXPECT_TRUE(sees("ItemDetail/but4/\"Take off\""));
}

// The try-on box slides into the hot column's place in the Fashion tab and heads itself "Trying on": it lies over the
// column's own heading too, which would otherwise stand above it as though its title were "Hot offers".
TEST_F(MallTest, TheTryOnBoxTakesTheHotColumnsPlaceWithItsHeading) {
    ShopMainUI* mall = openMall({});
    std::vector<Offer> offers = plainOffers(2);
    offers[0].hot = 1;  // which the column heads
    tap("bq2");
    server.expect(0x4E02, Wire().u16(8));
    server.reply(0x4E03, area(8, offers));
    settle();
    mall->tryOn(nullptr, offer(1, {{4, 1}}, 10).get());
    pass(1);
    const engine::Rect box = screenBoxOf(*node("wk1"));
    const engine::Rect heading = screenBoxOf(*node("bt"));
    EXPECT_TRUE(box.containsPoint({heading.getMinX(), heading.getMaxY()}) &&
                box.containsPoint({heading.getMaxX(), heading.getMinY()}))
        << "the hot column's heading stands outside the box that took its place";
}

TEST_F(MallTest, TheConfirmationForAllTriedOnOffersCentresAShortRowAndBreaksAfterThree) {
    ShopMainUI* mall = openMall({});
    const float cellWidth = mall->getUEFileNode("a1")->getContentSize().width;
    for (const size_t tried : {2u, 4u}) {
        mall->resetTryOn();
        for (size_t index = 0; index < tried; ++index) {
            const auto slot = static_cast<uint8_t>(index + 1);
            mall->tryOn(nullptr, offer(static_cast<int16_t>(slot), {{slot, 1}}, 10).get());
        }
        mall->buyTryOnQuery();
        settle();
        std::vector<engine::Point> cells;
        for (size_t index = 0; index < tried; ++index) {
            cells.push_back(node("PopUpUI/waikuang/a1[" + std::to_string(index) + "]")->getPosition());
        }
        const float width = node("PopUpUI/waikuang")->getContentSize().width;
        // The frame's top left corner, in the screen's upward y.
        const engine::Node* frame = node("PopUpUI/waikuang");
        EXPECT_EQ(frame->convertToWorldSpace({0, 0}),
                  engine::Point((960 - width) / 2, 640 - (640 - frame->getContentSize().height) / 2));
        if (tried == 2) {
            EXPECT_FLOAT_EQ(cells[0].x, 171);
            EXPECT_FLOAT_EQ(cells[1].x, width - 171 - cellWidth);
            EXPECT_FLOAT_EQ(cells[0].y, 40);
        } else {
            EXPECT_FLOAT_EQ(cells[0].x, 77);
            EXPECT_FLOAT_EQ(cells[0].y, 20);
            EXPECT_FLOAT_EQ(cells[3].x, (width - cellWidth) / 2);
            EXPECT_GT(cells[3].y, cells[0].y);
        }
        tap("PopUpUI/but1");
        Wire ids = Wire().u16(static_cast<uint16_t>(tried));
        for (uint16_t pack = 1; pack <= tried; ++pack) {
            ids.u16(pack);
        }
        server.expect(0x4E0A, ids);
        server.reply(0x4E0B);
        server.expect(0x4E02, Wire().u16(7));
        server.reply(0x4E03, area(7, {}));
        settle();
        EXPECT_EQ(mall->getTryOn()->getTotalNum(), tried);  // a purchase keeps them on
    }
}

// Buying what is tried on is the mall's question: its refusal is the mall's line, which goes as the mall closes.
TEST_F(MallTest, TheServersRefusalOfWhatIsTriedOnGoesWithTheMall) {
    ShopMainUI* mall = openMall({});
    mall->tryOn(nullptr, offer(1, {{4, 1}}, 10).get());
    mall->buyTryOnQuery();
    settle();
    tap("PopUpUI/but1");
    server.expect(0x4E0A, Wire().u16(1).u16(1));
    expectARefusalThatGoesWith(*mall, 0x4E0B, "Not enough diamonds");
}

TEST_F(MallTest, BuyingWhatIsTriedOnAsksOnlyForTheHighestVipLevelWhenThePlayerLacksIt) {
    ShopMainUI* mall = openMall({});
    mall->tryOn(nullptr, offer(1, {{3, 1}}, 10, 0).get());
    mall->tryOn(nullptr, offer(2, {{4, 1}}, 10, 3).get());
    mall->buyTryOnQuery();
    settle();
    EXPECT_TRUE(sees("\"Those offers ask for VIP level 3. Recharge to reach it?\""));
    EXPECT_FALSE(sees("PopUpUI/waikuang/a1"));
    server.expectNothing();
}

class MallInTheGameTest : public MallIn<rig::WorldTest> {};

// The question of buying what is tried on is laid in the mall: the back key answers it as its cancel does and sends
// nothing, and the mall stays.
TEST_F(MallInTheGameTest, TheBackKeyCancelsTheQuestionOfBuyingWhatIsTriedOnAndLeavesTheMall) {
    const engine::Weak<ShopMainUI> mall = openMall({});
    mall->tryOn(nullptr, offer(1, {{4, 1}}, 10).get());
    mall->buyTryOnQuery();
    settle();
    ASSERT_NO_FATAL_FAILURE(rig::expectTheBackKeyCancels(*this, "ShopMainUI/PopUpUI", "PopUpUI"));
    EXPECT_TRUE(mall && !mall->isLeaving()) << "the mall closed with the question in it";
}

// An ordinary offer is bought through the script's form, which the mall lays over the offer's detail: the back key is
// the form's cancel, and the detail and the mall stay until it comes again.
TEST_F(MallInTheGameTest, TheBackKeyCancelsTheScriptFormOfBuyingAnOfferAndLeavesTheDetail) {
    const engine::Weak<ShopMainUI> mall = openMall(plainOffers(2));
    mall->seleteNormalItem(0);
    server.expect(0x4E04, Wire().u16(1).u32(100));
    server.reply(0x4E05, detail({}, 8));
    settle();
    tap("ItemDetail/but1");
    settle();
    ASSERT_NO_FATAL_FAILURE(rig::expectTheBackKeyCancels(*this, "ShopMainUI/VLForm/wz", "VLForm"));
    EXPECT_TRUE(sees("ItemDetail")) << "the detail closed with the question over it";
    EXPECT_TRUE(mall && !mall->isLeaving());
    pressBack();
    settle();
    EXPECT_FALSE(sees("ItemDetail"));
    EXPECT_TRUE(mall && !mall->isLeaving()) << "the mall closed with its offer's detail";
}

TEST(ShopTryOnTest, ASlotHoldsOneOfferAndResetRestoresTheBareLook) {
    rig::player();
    ShopTryOn model(nullptr);
    EXPECT_TRUE(model.tryOn(*offer(1, {{4, 5}}, 300)));
    EXPECT_FALSE(model.tryOn(*offer(1, {{4, 5}}, 300)));
    EXPECT_TRUE(model.tryOn(*offer(2, {{4, 6}}, 200)));
    EXPECT_EQ(model.getTotalNum(), 1u);
    EXPECT_EQ(model.getTotalPrice(), 200u);
    EXPECT_EQ(model.shownLook().getEquipArray()[4], 6u);

    // One offer on two slots takes off both that use them.
    EXPECT_TRUE(model.tryOn(*offer(3, {{3, 1}}, 10)));
    EXPECT_TRUE(model.tryOn(*offer(4, {{3, 2}, {4, 2}}, 50)));
    EXPECT_EQ(model.getTotalId(), std::vector<int16_t>{4});

    EXPECT_TRUE(model.tryOn(*offer(5, {{0, 3}}, 800)));
    EXPECT_EQ(model.shownLook().getHorseId(), 3u);
    EXPECT_EQ(model.shownLook().getHorseOffset(), 4);
    EXPECT_FALSE(model.tryOff(*offer(9, {{0, 3}}, 800)));

    model.resetTryOn();
    EXPECT_EQ(model.getTotalNum(), 0u);
    EXPECT_EQ(model.getTotalPrice(), 0u);
    EXPECT_EQ(model.shownLook().getHorseId(), 0u);
    EXPECT_EQ(model.shownLook().getEquipArray()[4], 0u);
}

TEST(ShopTryOnTest, PricesBeyondWhatTheTotalHoldsAddUpToTheMost) {
    rig::player();
    ShopTryOn model(nullptr);
    model.tryOn(*offer(1, {{3, 1}}, 0xFFFF'FFF0));
    model.tryOn(*offer(2, {{4, 1}}, 0x20));
    EXPECT_EQ(model.getTotalPrice(), UINT32_MAX);
}

TEST(ShopTryOnTest, TheHighestLevelAskedForIsWhatThePlayerLacks) {
    rig::player();
    ShopTryOn model(nullptr);
    model.tryOn(*offer(1, {{3, 1}}, 10, 0));
    model.tryOn(*offer(2, {{4, 1}}, 10, 3));
    model.tryOn(*offer(3, {{5, 1}}, 10, 1));
    EXPECT_EQ(model.checkVIP(), 3);
}

/// The mall on a phone's wide screen.
class WideMallTest : public MallIn<rig::GameTest> {
protected:
    WideMallTest() : MallIn({2400, 1080}) {}
};

// The panel of what is tried on waits, hidden, beyond the mall's left edge: a screen narrowed, as a phone's split
// screen starts, must not take it for the mall's left edge and push the mall off the right one, nor a screen widened
// again keep the mall away from the middle.
TEST_F(WideMallTest, TheMallStaysWholeAndInTheMiddleAsTheScreenNarrowsAndWidensAgain) {
    openMall(plainOffers(10));
    const auto box = [](const char* name) {
        const engine::Node* shown = node(name);
        return shown->nodeToWorldTransform().apply(engine::Rect({}, shown->getContentSize()));
    };
    // From the tabs at the left to the close button at the right.
    const auto across = [&] { return std::pair(box("ShopMainUI/bq1").getMinX(), box("ShopMainUI/close").getMaxX()); };
    for (const auto [width, height] : {std::pair(960, 640), std::pair(800, 480), std::pair(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::host::surfaceResized(width, height);
        frames(2);
        const engine::Rect screen = ui::seenScreen();
        const auto [left, right] = across();
        EXPECT_GE(left, screen.getMinX());
        EXPECT_LE(right, screen.getMaxX());
        EXPECT_NEAR(left - screen.getMinX(), screen.getMaxX() - right, 40) << "beside the middle";
    }
    saveScreenshot("mall-widened-again");
    tap("ShopMainUI/close");
    settle();
    EXPECT_FALSE(sees("ShopMainUI"));
}

}  // namespace
}  // namespace velora
