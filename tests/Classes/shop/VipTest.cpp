#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <tuple>

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/CDKeyMessages.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "Classes/shop/vip/CDKeyExchange.h"
#include "Classes/shop/vip/VipGiftBag.h"
#include "Classes/shop/vip/VipItemList.h"
#include "Classes/shop/vip/VipMainMenu.h"
#include "Classes/shop/vip/VipPrivilege.h"
#include "desktop/probe/Probe.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/Unanswered.h"
#include "ui/components/UEPCanvas.h"
#include "ui/components/UEPFileNode.h"
#include "ui/decoder/NamedComponents.h"
#include "ui/scroll/UEPScrollPan.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using rig::Wire;

Wire gift(uint32_t id, uint8_t level, bool canClaim) {
    return Wire().u32(id).u8(level).str("<items=7|Elixir|1|2|3|1>").u32(1).u8(2).u8(canClaim ? 1 : 0);
}

Wire standing(uint8_t level, uint32_t points) {
    return Wire()
        .u8(10)
        .u8(level)
        .u32(points)
        .u32(1000)
        .u32(0)
        .add(gift(level, level, true))
        .u8(1)
        .str("Gift")
        .str("x");
}

/// Item `index` of a gift: template 1000 + index, named "I<index>", a count that changes from item to item and a tip
/// kind that does too.
std::string giftItem(int index) {
    return vl::stringFormat("<items={0%d}|I{1%d}|{2%d}|{3%d}|{4%d}|{5%d}>", 1000 + index, index, index % 7 + 1,
                            index % 5, index % 9 + 2, index % 2);
}

/// Each node under `node`, shown or not, that is an item cell.
int itemCellsUnder(const engine::Node& node) {
    int cells = dynamic_cast<const ItemShow*>(&node) ? 1 : 0;
    for (const auto& child : node.getChildren()) {
        cells += itemCellsUnder(*child);
    }
    return cells;
}

class VipTest : public rig::GameTest {
protected:
    void SetUp() override {
        rig::GameTest::SetUp();
        rig::player().setVipInfo(rig::decode<VipLvChangeNotify>(Wire().u8(10).u8(2).u32(0).u32(1000).u32(0)).get());
    }

    /// Opens the gift bag's tab, which asks for the gifts.
    void openGiftBag() {
        VipMainMenu* window = open(VipMainMenu::create(VipMainMenu::kMainTab));
        server.expect(0x5600);
        server.reply(0x5601, standing(2, 0));
        window->switchMenu(VipMainMenu::kGiftBagTab);
        server.expect(0x5604);
    }

    /// Opens the gift bag's tab with one gift holding these items, and the list of its contents from its cell.
    VipItemList* openContents(const std::string& items) {
        openGiftBag();
        server.reply(0x5605, Wire().u8(1).add(Wire().u32(1).u8(1).str(items).u32(1).u8(2).u8(0)));
        settle();
        tap("VipGiftBag/wpk1");
        settle();
        return node<VipItemList>("VipItemList");
    }

    /// The place in the list that shows the item at `index`; null unless it is in view.
    static engine::Node* placeOf(const engine::Node& node, int index) {
        for (const auto& child : node.getChildren()) {
            const auto* place = dynamic_cast<const vl_uiedit::UEComponent*>(child.get());
            if (place && place->getName() == "1" && child->getTag() == index && child->isVisible()) {
                return child.get();
            }
            if (engine::Node* found = placeOf(*child, index)) {
                return found;
            }
        }
        return nullptr;
    }

    /// What the place of an item shows: its count, its name, and the template and tip that a tap asks for.
    static void expectShows(const VipItemList& list, int index) {
        engine::Node* place = placeOf(list, index);
        ASSERT_NE(place, nullptr) << index;
        EXPECT_TRUE(place->isVisible()) << index;
        EXPECT_THAT(desktop::probe::textsIn(place),
                    testing::ElementsAre(std::to_string(index % 9 + 2), vl::stringFormat("I{0%d}", index)))
            << index;
        const auto* cell = ui::Descendants(place).getUECanvas("nk")->getChildren().back().get();
        const auto* item = dynamic_cast<const ItemShow*>(cell);
        ASSERT_NE(item, nullptr) << index;
        EXPECT_EQ(item->getEventActionTag(), 1000u + index);
        EXPECT_EQ(item->getAction()->toString(), index % 2 != 0 ? "tspitem" : "ttspitem") << index;
    }
};

TEST_F(VipTest, TheMainPageAsksOnceGrownAndAClaimLowersTheBadgeAndReloads) {
    UserData& player = rig::player();
    player.setCornerInfo(kCornerTypeVIPGift, 2, false);
    VipMainMenu* window = open(VipMainMenu::create(VipMainMenu::kMainTab));
    server.expect(0x5600);
    server.reply(0x5601, standing(2, 350));
    EXPECT_EQ(text("exp"), "350/1000");
    EXPECT_TRUE(sees("xbt2"));

    server.push(0x5608, Wire().u8(10).u8(2).u32(400).u32(1000).u32(0));
    EXPECT_EQ(text("exp"), "400/1000");
    server.expectNothing();

    tap("an1");
    server.expect(0x5606, Wire().u32(2));
    server.reply(0x5607);
    server.expect(0x5600);
    EXPECT_EQ(player.getCornerInfo(kCornerTypeVIPGift), 1);

    window->switchMenu(VipMainMenu::kEmptyTab);
    EXPECT_TRUE(sees("VipMainPage"));
    server.push(0x5608, Wire().u8(10).u8(3).u32(0).u32(2000).u32(0));
    server.expectNothing();  // the first reply has not come
}

TEST_F(VipTest, PointsBeyondWhatAnIntHoldsShowAsTheMost) {
    open(VipMainMenu::create(VipMainMenu::kMainTab));
    server.expect(0x5600);
    server.reply(0x5601, standing(2, 0x8000'0000));
    EXPECT_EQ(text("exp"), "2147483647/1000");
    for (const auto& [points, needed, shown] : {std::tuple{0xFFFF'FFFFu, 0xFFFF'FFFFu, "2147483647/2147483647"},
                                                {5u, 0x8000'0000u, "5/2147483647"},
                                                {0x7FFF'FFFFu, 0x7FFF'FFFFu, "2147483647/2147483647"}}) {
        server.push(0x5608, Wire().u8(10).u8(2).u32(points).u32(needed).u32(0));
        EXPECT_EQ(text("exp"), shown) << points;
    }
}

TEST_F(VipTest, PrivilegesAppearTenFramesApartAndATallEntryGrows) {
    rig::player();
    VipMainMenu* window = open(VipMainMenu::create(VipMainMenu::kMainTab));
    server.expect(0x5600);
    window->switchMenu(VipMainMenu::kPrivilegeTab);
    server.expect(0x5602);
    Wire body = Wire().u8(3);
    for (uint8_t level = 1; level <= 3; ++level) {
        body.u8(level).u8(level == 2 ? 6 : 1);
        for (int line = 0; line < (level == 2 ? 6 : 1); ++line) {
            body.str("Title").str("A privilege");
        }
    }
    server.reply(0x5603, body);
    VipPrivilege* page = window->getPrivilege();
    frames();
    EXPECT_EQ(page->getShownCount(), 1);
    frames(10);
    EXPECT_EQ(page->getShownCount(), 2);
    frames(20);
    EXPECT_EQ(page->getShownCount(), 3);
    EXPECT_FALSE(page->isBuilding());
    const float plain = node("nk/1")->getContentSize().height;
    EXPECT_GT(node("nk/1[1]")->getContentSize().height, plain);
}

TEST_F(VipTest, AClaimOnTheGiftBagsPageMarksItsCellWithoutReloading) {
    rig::player().setCornerInfo(kCornerTypeVIPGift, 1, false);
    openGiftBag();
    Wire list = Wire().u8(5);
    for (uint8_t level = 1; level <= 5; ++level) {
        list.add(gift(level, level, level == 1));
    }
    server.reply(0x5605, list);
    settle();
    EXPECT_TRUE(sees("but2"));
    EXPECT_FALSE(sees("but3"));

    tap("VipGiftBag/an1");
    server.expect(0x5606, Wire().u32(1));
    server.reply(0x5607);
    EXPECT_FALSE(sees("VipGiftBag/an1"));
    EXPECT_EQ(rig::player().getCornerInfo(kCornerTypeVIPGift), 0);
    server.expectNothing();
}

// A gift bag of a level above the player's shows neither Claim nor the claimed mark, and its picture, the bag of its
// own level, and its word, the level it needs, say why: the one claimable shows Claim, and the one of a level reached
// but not claimable its mark.
TEST_F(VipTest, AGiftBagAboveThePlayersLevelShowsItsLevelAndNoClaim) {
    openGiftBag();  // the player is of VIP 2
    server.reply(
        0x5605,
        Wire().u8(4).add(gift(1, 1, false)).add(gift(2, 2, true)).add(gift(3, 3, false)).add(gift(4, 4, false)));
    settle();
    const std::vector<engine::Node*> pictures = desktop::probe::findAll("VipGiftBag/lbb");
    ASSERT_EQ(pictures.size(), 4u);
    for (uint8_t level = 1; level <= 4; ++level) {
        SCOPED_TRACE(testing::Message() << "VIP " << int{level});
        const ui::Descendants cell(pictures[level - 1]->getParent());
        const vl::UILayerRect* picture = cell.getUENode("lbb")->getLayerRect();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getImgName(), vl::stringFormat("big_picture/vip/vip_lb{0%d}.png", level));
        EXPECT_EQ(cell.getUENode("an1")->isVisible(), level == 2);
        EXPECT_EQ(cell.getUENode("lq")->isVisible(), level == 1);
        ASSERT_NE(cell.getUENode("vipneed"), nullptr);
        EXPECT_EQ(cell.getUENode("vipneed")->isVisible(), level > 2);
        if (level > 2) {
            EXPECT_EQ(desktop::probe::textsIn(cell.getUENode("vipneed")),
                      std::vector<std::string>{vl::stringFormat("Needs VIP {0%d}", level)});
        }
    }
}

// As many gifts as the list can name, only the second from the end claimable: the bag builds the cells of a page or
// two, and the cell that shows that gift far on claims it and marks it, while the cell reused for the first page shows
// each of those gifts as the server sent it.
TEST_F(VipTest, AFullListOfGiftsBuildsAPageOfCellsAndAGiftFarOnClaimsItself) {
    rig::player().setCornerInfo(kCornerTypeVIPGift, 1, false);
    openGiftBag();
    constexpr int kGifts = 255;
    constexpr int kFar = kGifts - 2;
    Wire list = Wire().u8(kGifts);
    for (int index = 0; index < kGifts; ++index) {
        list.add(gift(static_cast<uint32_t>(1000 + index), 1, index == kFar));
    }
    server.reply(0x5605, list);
    settle();
    auto* bag = node<VipGiftBag>("VipGiftBag");
    vl::UIScrollView* view = bag->getUEScrollPan("hdk")->getUIScrollView();
    EXPECT_LE(view->getComponentCount(), 2 * VipGiftBag::kPerPage);
    // The page buttons tell the page: the list draws no bar of its own above them as it turns.
    EXPECT_FALSE(dynamic_cast<const ui::UIScrollViewExt&>(*view).showsBarAlong(false));
    EXPECT_FALSE(sees("VipGiftBag/an1"));
    EXPECT_TRUE(sees("VipGiftBag/lq"));

    // Page by page, as a player swipes: a cell shown for another gift takes the gift's index as its tag, and the
    // layers of its item cell keep theirs, or the next gift's icon and frame would be drawn over the last one's.
    for (int page = 1; page <= kFar / VipGiftBag::kPerPage; page += page < 6 ? 1 : 20) {
        view->setPageIndex(1, std::min(page, kFar / VipGiftBag::kPerPage), false);
        settle();
        EXPECT_LE(view->getComponentCount(), 2 * VipGiftBag::kPerPage + 1);
        for (engine::Node* cell : view->getComponents()) {
            const engine::Node* item = ui::Descendants(cell).getUECanvas("wpk1")->getChildByTag(4095);
            ASSERT_NE(item, nullptr);
            for (const engine::Node* layer : item->getChildren()) {
                EXPECT_NE(layer->getTag(), cell->getTag()) << "page " << page;
            }
        }
    }
    view->setPageIndex(1, kFar / VipGiftBag::kPerPage, false);
    settle();
    engine::Node* far = view->getComponentByTag(kFar);
    ASSERT_NE(far, nullptr);
    const vl_uiedit::UEComponent* claim = ui::Descendants(far).getUENode("an1");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->isVisible());
    tapAt(desktop::probe::centreOf(claim));
    server.expect(0x5606, Wire().u32(1000 + kFar));
    server.reply(0x5607);
    settle();
    EXPECT_FALSE(claim->isVisible());
    EXPECT_TRUE(ui::Descendants(view->getComponentByTag(kFar)).getUENode("lq")->isVisible());
    EXPECT_EQ(rig::player().getCornerInfo(kCornerTypeVIPGift), 0);

    view->setPageIndex(1, 0, false);
    settle();
    for (int index = 0; index < VipGiftBag::kPerPage; ++index) {
        engine::Node* cell = view->getComponentByTag(index);
        ASSERT_NE(cell, nullptr) << index;
        EXPECT_FALSE(ui::Descendants(cell).getUENode("an1")->isVisible()) << index;
    }
    server.expectNothing();
}

// A claim whose reply was lost may have been made: the gifts are asked again beside the bag and the standing, and the
// page shows what the server holds.
TEST_F(VipTest, AClaimWhoseReplyWasLostShowsTheGiftsThatTheServerHolds) {
    openGiftBag();
    const auto gifts = [](bool firstClaimable) {
        Wire list = Wire().u8(5);
        for (uint8_t level = 1; level <= 5; ++level) {
            list.add(gift(level, level, level == 1 && firstClaimable));
        }
        return list;
    };
    server.reply(0x5605, gifts(true));
    settle();
    tap("VipGiftBag/an1");
    server.expect(0x5606, Wire().u32(1));
    rig::leaveUnanswered();
    server.expectAmongOthers(0x5604);
    server.expectAmongOthers(0x2500);
    server.takeRequests();
    EXPECT_TRUE(sees("VipGiftBag/an1"));
    server.reply(0x5605, gifts(false));
    settle();
    EXPECT_FALSE(sees("VipGiftBag/an1"));
}

TEST(VipItemListTest, OnlySegmentsWithSixFieldsAfterTheKeyAreItems) {
    const auto items = VipItemList::parseTextItems(
        "<skip> <items=7|Elixir|12|2|3|5> <items=8|Short|1|2|3> between <a items=9|Fang|4|x|1|0|more>");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_nTag, 7);
    EXPECT_EQ(items[0].m_sName, "Elixir");
    EXPECT_EQ(items[0].m_nTipKind, 5);
    EXPECT_EQ(items[1].m_nQuality, -1);
    EXPECT_EQ(items[1].m_nTipKind, 0);
}

// A text that no server of the game writes is read once through, whatever it holds.
TEST(VipItemListTest, AHostileTextIsReadOnceThroughAndGivesOnlyItsWholeItems) {
    constexpr size_t kMillion = 1'000'000;
    const std::string opens(kMillion, '<');
    std::string unclosed;
    while (unclosed.size() < kMillion) {
        unclosed += "<items=1|a|2|3|4|5";
    }
    const std::string pipes = "<items=" + std::string(kMillion, '|') + ">";
    for (const std::string& text : {opens, opens + ">", std::string(kMillion, '>'), unclosed, "<items=" + opens}) {
        EXPECT_THAT(VipItemList::parseTextItems(text), testing::IsEmpty()) << text.substr(0, 20);
    }
    EXPECT_EQ(VipItemList::parseTextItems(pipes).size(), 1u);

    const auto odd = VipItemList::parseTextItems("<items=x|<b>|1|2|3|4>");
    ASSERT_EQ(odd.size(), 0u);  // the ">" of "<b>" ends the segment
    const auto numbers = VipItemList::parseTextItems("<items=x| |1e5|-2|0x10|7 >");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].m_nTag, -1);
    EXPECT_EQ(numbers[0].m_sName, " ");
    EXPECT_EQ(numbers[0].m_nIcon, -1);
    EXPECT_EQ(numbers[0].m_nQuality, -2);
    EXPECT_EQ(numbers[0].m_nCount, -1);
}

// As many items as one gift's text can carry in a full frame: the list builds the cells of a screen, each line shown
// again for the items that scroll in shows them whole, and a tap far down asks for the tip of the item shown there.
TEST_F(VipTest, AGiftOfAFullFrameOfItemsBuildsAScreenOfCellsAndATapFarDownShowsItsItem) {
    std::string items;
    int count = 0;
    while (items.size() + giftItem(count).size() + 16 <= rig::kLargestBody) {
        items += giftItem(count++);
    }
    ASSERT_GT(count, 2000);
    VipItemList* list = openContents(items);
    ASSERT_EQ(std::ssize(list->getItems()), count);
    const int atTop = itemCellsUnder(*list);
    EXPECT_GE(atTop, 2 * VipItemList::kPerRow);
    EXPECT_LE(atTop, 4 * VipItemList::kPerRow);
    vl::UIScrollView* view = list->getItemView();
    ASSERT_NE(view, nullptr);
    expectShows(*list, 0);
    expectShows(*list, 5);

    const float lineHeight = list->getUEFileNode("1")->getContentSize().height + 3;
    const int lines = (count + VipItemList::kPerRow - 1) / VipItemList::kPerRow;

    // A finger moves the list, and the lines that come into view show their items.
    const engine::Point start = desktop::probe::centreOf(placeOf(*list, 5));
    drag(start, start + engine::Point(0, 2 * lineHeight));
    settle();
    const float moved = view->getViewPortRect().y;
    EXPECT_GT(moved, lineHeight);
    const int shownLine = static_cast<int>(moved / lineHeight) + 1;
    for (int column = 0; column < VipItemList::kPerRow; ++column) {
        expectShows(*list, shownLine * VipItemList::kPerRow + column);
    }
    for (const int line : {1, 2, 7, 50, lines / 2, lines - 1}) {
        view->lookAt(0, static_cast<float>(line) * lineHeight, false);
        settle();
        EXPECT_LE(itemCellsUnder(*list), atTop + VipItemList::kPerRow) << line;
        for (int column = 0; column < VipItemList::kPerRow; ++column) {
            if (const int index = line * VipItemList::kPerRow + column; index < count) {
                expectShows(*list, index);
            }
        }
    }
    // The last line: the places beyond the last item show nothing.
    engine::Node* lastLine = view->getComponentByTag(lines - 1);
    ASSERT_NE(lastLine, nullptr);
    EXPECT_EQ(std::ranges::count_if(lastLine->getChildren(), [](const auto& place) { return place->isVisible(); }),
              (count - 1) % VipItemList::kPerRow + 1);

    const int far = count - 1;
    tapAt(desktop::probe::centreOf(ui::Descendants(placeOf(*list, far)).getUECanvas("nk")));
    server.expect(0x2B56, Wire().u32(1000 + far));
}

// Six items stand where the cells of the window stood, four in the first line and two in the second, and the list does
// not move under a finger when all its items are in view.
TEST_F(VipTest, AGiftOfAFewItemsStandsStillWhereItsCellsStood) {
    std::string items;
    for (int index = 0; index < 6; ++index) {
        items += giftItem(index);
    }
    VipItemList* list = openContents(items);
    const auto* model = list->getUEFileNode("1");
    const engine::Size size = model->getContentSize();
    const auto where = [&] {
        std::vector<engine::Point> places;
        for (int index = 0; index < 6; ++index) {
            const engine::Node* place = placeOf(*list, index);
            places.push_back(place ? place->convertToWorldSpace({}) : engine::Point(-1, -1));
        }
        return places;
    };
    const std::vector<engine::Point> before = where();
    for (int index = 0; index < 6; ++index) {
        const engine::Point expected = model->getParent()->convertToWorldSpace(
            model->getPosition() + engine::Point(static_cast<float>(index % 4) * (size.width + 3),
                                                 static_cast<float>(index / 4) * (size.height + 3)));
        EXPECT_NEAR(before[index].x, expected.x, 0.5f) << index;
        EXPECT_NEAR(before[index].y, expected.y, 0.5f) << index;
        expectShows(*list, index);
    }
    const engine::Point inside = desktop::probe::centreOf(placeOf(*list, 4));
    drag(inside, inside + engine::Point(0, 150));
    settle();
    EXPECT_EQ(where(), before);
    EXPECT_EQ(itemCellsUnder(*list), 6);
}

// A gift of many items shows its lines of four, and the view that they scroll in, inside the window; a tap on a cell
// where the view hides it asks for nothing.
TEST_F(VipTest, AGiftOfManyItemsShowsItsCellsAndTheirViewInsideTheWindow) {
    std::string items;
    for (int index = 0; index < 40; ++index) {
        items += giftItem(index);
    }
    VipItemList* list = openContents(items);
    const engine::Node* window = list->getUECanvas("totalcontainers");
    vl::UIScrollView* view = list->getItemView();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isEnableScrollV());
    // Left, top, right and bottom in the window's space, which runs down from its top left corner.
    const auto edges = [&](const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        const engine::Point from = window->convertToNodeSpace(node.convertToWorldSpace({}));
        const engine::Point to = window->convertToNodeSpace(node.convertToWorldSpace({size.width, size.height}));
        return std::array{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                          std::max(from.y, to.y)};
    };
    const engine::Size area = window->getContentSize();
    const auto expectInside = [&](const engine::Node& node, float margin, const std::string& what) {
        const auto [left, top, right, bottom] = edges(node);
        EXPECT_GE(left, -0.5f) << what;
        EXPECT_GE(top, -0.5f) << what;
        EXPECT_LE(right, area.width - margin + 0.5f) << what;
        EXPECT_LE(bottom, area.height - margin + 0.5f) << what;
    };
    for (int index = 0; index < 2 * VipItemList::kPerRow; ++index) {
        const engine::Node* place = placeOf(*list, index);
        ASSERT_NE(place, nullptr) << index;
        expectInside(*place, 0, std::to_string(index));
    }
    // Nor does the view reach the window's frame: it keeps off the right and the bottom as the cells keep off the left.
    expectInside(*view, edges(*placeOf(*list, 0))[0], "the view");

    // Scrolled so that the slot of the fifth item stands half above the view: a tap on its hidden half, over the
    // window's title, asks for no item; one on its shown half asks for the item shown there.
    const float lineHeight = list->getUEFileNode("1")->getContentSize().height + 3;
    const auto* slot = ui::Descendants(placeOf(*list, 4)).getUECanvas("nk");
    view->lookAt(0, lineHeight + slot->getPosition().y + slot->getContentSize().height / 2, false);
    settle();
    slot = ui::Descendants(placeOf(*list, 4)).getUECanvas("nk");
    const float viewTop = edges(*view)[1];
    const auto [left, top, right, bottom] = edges(*slot);
    ASSERT_LT(top, viewTop - 10);
    ASSERT_GT(bottom, viewTop + 10);
    const auto screenAt = [&](float y) { return window->convertToWorldSpace({(left + right) / 2, y}); };
    tapAt(screenAt(top + 5));
    settle();
    server.expectNothing();
    tapAt(screenAt(bottom - 5));
    server.expect(0x2B56, Wire().u32(1004));
}

// The refusal of a code is the page's own warning, which goes as the answer to the page's next question comes, a code
// redeemed, and as soon as the player changes the code he typed. The answer to a question that the page asked before
// the refusal leaves it, and so does typing while the warning is another's.
TEST_F(VipTest, ARefusedCodesWarningGoesWithTheNextAnswerOrAChangeToTheCode) {
    CDKeyExchange* page = open(CDKeyExchange::create());
    server.expect(0x4C80);
    // Asked by the page while it still waits for its count of wrong codes, which is answered after the refusal.
    NewSendHandler::sendNetMsg(new CDKeyExchangeNetMsg("OLD", 0), page, true, true);
    server.expect(0x4C0C, Wire().str("OLD").u16(0));
    server.refuse(0x4C0D, "That code is not known.", CDKeyExchangeNetMsg::kWrongCode);
    EXPECT_EQ(warning(), "That code is not known.");
    server.reply(0x4C81, Wire().u8(1));
    EXPECT_EQ(warning(), "That code is not known.");

    const auto refuseCode = [&](const std::string& code) {
        tap("titleshow");
        server.expect(0x4C0C, Wire().str(code).u16(0));
        server.refuse(0x4C0D, "That code is not known.", CDKeyExchangeNetMsg::kWrongCode);
        EXPECT_EQ(warning(), "That code is not known.");
    };
    type("mzsrk2", "WRONG");
    refuseCode("WRONG");
    tap("titleshow");
    server.expect(0x4C0C, Wire().str("WRONG").u16(0));
    server.reply(0x4C0D);
    EXPECT_EQ(warning(), "");

    type("mzsrk2", "ABC");
    refuseCode("ABC");
    type("mzsrk2", "D");
    EXPECT_EQ(warning(), "");

    refuseCode("ABCD");
    TopMessage::getInstance()->setWarning("Not the page's", 0xFF0000, 5);
    type("mzsrk2", "E");
    EXPECT_EQ(warning(), "Not the page's");
}

TEST_F(VipTest, FiveWrongCodesLockTheGiftCodePage) {
    CDKeyExchange* page = open(CDKeyExchange::create());
    server.expect(0x4C80);
    server.reply(0x4C81, Wire().u8(4));
    EXPECT_EQ(text("tsh2"), "1 tries are left today.");

    tap("titleshow");
    EXPECT_EQ(warning(), "Type a code first.");
    type("mzsrk2", "WRONG");
    tap("titleshow");
    server.expect(0x4C0C, Wire().str("WRONG").u16(0));
    server.refuse(0x4C0D, "Unknown", 2);
    EXPECT_EQ(page->getWrongAttempts(), 5);
    EXPECT_EQ(text("tsh2"), "Come back tomorrow.");

    tap("titleshow");
    frames(2);
    EXPECT_TRUE(sees("PopUpUI"));
    server.expectNothing();
}

}  // namespace
}  // namespace velora
