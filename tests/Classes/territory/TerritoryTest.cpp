/*
 * Drives the screens of the manor, its plots, buildings and explorations, from the server's side
 * and the player's. The tests open a screen, take the request it sends with server.expect, answer
 * with fields written in wire order, then tap and read what is shown or asked next;
 * server.expectNothing proves that nothing more was asked. settle, frames and pass let queued work
 * and the clock run, so they stand between a cause and the check of its effect. The tests of long
 * lists check that a few rows, reused while scrolling, show and act for the right entry.
 */
#include <algorithm>
#include <cstdio>
#include <limits>

#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/territory/TerritoryAwardUI.h"
#include "Classes/territory/TerritoryChildUI.h"
#include "Classes/territory/TerritoryExploring.h"
#include "Classes/territory/TerritoryLevelUp.h"
#include "Classes/territory/TerritoryList.h"
#include "Classes/territory/TerritoryProfitUI.h"
#include "Classes/territory/TerritoryUI.h"
#include "Classes/territory/records/TerritoryMessages.h"
#include "platform/engine/text/CharMapLabel.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/RoleWire.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/Unanswered.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;

// An item list of one entry: a count of 1, then item 2803, four of it, its name and two closing
// fields. It ends a plot's details and begins a harvest's reply, since both carry a list in this
// form.
Wire herbs() {
    return Wire().u16(1).u32(2803).u32(4).str("Sweet Herb").u8(0).u16(1);
}

// An absent part and a hidden one both give false, so a test that expects false has to check in
// another way that the row is there at all.
bool isSeen(const ui::Descendants& row, const char* name) {
    const vl_uiedit::UEComponent* part = row.getUENode(name);
    return part && part->isVisible();
}

/// The exploration's pane of slots: its first row, and where the row of a slot stands, side by side from it.
struct SlotPane {
    // Start and stride are taken once, while the row tagged 0 stands in the pane, because rows are
    // later reused for other slots. Without that row both stay 0 and lookAt would go to the same
    // place for every index, so tests assert `first` before they use the pane. The 5 is the gap
    // between neighbours: a row 200 wide gives a stride of 205.
    explicit SlotPane(vl::UIScrollView* pane) : view(pane), first(pane->getComponentByTag(0)) {
        if (first) {
            start = first->getPositionX();
            stride = first->getContentSize().width + 5;
        }
    }
    /// Moves the view onto the slot's row, as no player can: the pane does not scroll sideways.
    void lookAt(int index) const {
        view->lookAt(start + stride * static_cast<float>(index), view->getViewPortRect().y, false);
    }

    vl::UIScrollView* view;
    const engine::Node* first;
    float start = 0;
    float stride = 0;
};

class TerritoryTest : public rig::RowListTest {
protected:
    /// The farm produces for that long, the pond is closed, and Tamsin offers help, or else those offering it.
    void openManor(uint32_t farmSeconds, uint32_t buildingSeconds = 0, const rig::FullFrame* offers = nullptr) {
        open(TerritoryUI::create());
        server.expect(0x6320);
        // The head is 1 and 0 when nothing is being built, and otherwise 2 with the seconds left:
        // openManor(10800, 3) sends 2 and 3. Two plots follow. For the farm, 0 seconds sets the
        // ripe flag as well, so openManor(0) gives a manor in which nothing grows.
        Wire body = Wire().u8(buildingSeconds ? 2 : 1).u32(buildingSeconds).u8(2);
        body.u8(kTerritoryFarm).u8(farmSeconds == 0).u32(farmSeconds).u16(3).u32(0);
        body.u8(kTerritoryFishing).u8(2).u32(0).u16(1).u32(60);
        body.u16(1).u16(5);
        // Offers given by the caller take Tamsin's place entirely, with their own count before the
        // entries.
        if (offers) {
            body.u16(offers->count).add(offers->entries);
        } else {
            body.u16(1).u32(9001).str("Tamsin");
        }
        server.reply(0xD074, body);
        settle();
    }

    void openFarm(uint32_t seconds) {
        open(TerritoryController::createUI<FarmingUI>());
        server.expect(0x6321, Wire().u8(kTerritoryFarm));
        // The plot opens alone here, without the manor around it. The flag has to match the time:
        // 0 seconds goes with a ripe flag of 1, any other time with 0.
        server.reply(0xD079, Wire().u16(3).u16(0).u16(0).u32(seconds).u32(10).u8(seconds == 0).u8(0).add(herbs()));
    }

    // The number kept with the player for the manor's badge. It does not belong to a screen, so it
    // can be read whichever screen is open.
    static int badge() { return rig::player().getCornerInfo(kCornerTypeMarnor); }

    /// Asks for the friends whom the player may help: Ann can be helped, Bob has no manor and Cid has nothing growing.
    void openFriends(uint16_t helpsGiven, uint16_t helpsPerDay) {
        tap("bt1");
        server.expect(0xD046);
        server.reply(0xD047, friends(helpsGiven, helpsPerDay));
        settle();
    }
    static Wire friends(uint16_t helpsGiven, uint16_t helpsPerDay) {
        // The head gives the helps already given and the day's limit, while the panel shows what
        // remains: 3 of 5 reads 2/5. An entry's state also picks the row's line, which is text
        // 1100 plus the state: 1 for Ann, 4 for a friend who has been helped.
        Wire body = Wire().u16(helpsGiven).u16(helpsPerDay).u16(3);
        const auto friendOf = [&body](uint32_t roleId, const char* name, uint8_t helpState, const char* guild) {
            body.u32(roleId).str(name).u8(1).u16(30).u8(1).u32(0).str("").u8(helpState).u8(2).str(guild);
        };
        friendOf(11, "Ann", 1, "Oaks");
        friendOf(12, "Bob", 6, "");
        friendOf(13, "Cid", 2, "");
        return body;
    }

    /// Ann was helped: the server heard it, and the panel shows the helps given and her row's state.
    void expectAnnHelped(const std::string& helps, int rowState) {
        // The first byte tells the kind of help: 1 goes with the role id of a friend to be helped,
        // 2 in other tests with the id of one who offers help. No reply has come when the panel is
        // read, so it must change as the request goes out.
        server.expect(0x6325, Wire().u8(1).u32(11));
        EXPECT_EQ(text("TerritoryHelpFriend/txz3"), helps);
        EXPECT_EQ(text("TerritoryHelpFriend/7[0]"), (territoryText(1100) + rowState).text());
    }

    /// Item rows of a level-up: kind, bonus and whether it is new.
    void showLevelUp(uint8_t part, std::initializer_list<std::tuple<uint8_t, uint32_t, uint8_t>> items);
};

TEST_F(TerritoryTest, TheManorCountsDownAndAsksOnceWhenBuildingEnds) {
    openManor(3 * 3600, 3);
    // The prefix lets up to ten seconds of the three hours go by during opening. Six seconds then
    // run well past the building's three, so a timer that asked at every tick after its end would
    // leave a second 0x6320 for expectNothing to find.
    EXPECT_THAT(text("ms3"), testing::StartsWith("02:59:5"));
    pass(6);
    server.expect(0x6320);
    server.expectNothing();
}

TEST_F(TerritoryTest, AClosedPlotDoesNotOpen) {
    openManor(60);
    // openManor gives the pond state 2, closed. Opening it must stop at the line of text 1402,
    // before a plot's screen asks for its details.
    TerritoryUI::getInstance()->addChildUi(kTerritoryFishing);
    EXPECT_EQ(warning(), territoryText(1402).text());
    server.expectNothing();
}

TEST_F(TerritoryTest, HelpThatWouldSpeedNothingUpIsConfirmedFirst) {
    openManor(0);
    // With the farm ripe no time is left to shorten, so the tap brings a dialog first. Only its
    // button but1 sends the help, with 2 for an offered help and Tamsin's id 9001.
    tap("td4");
    frames();
    server.expectNothing();
    tap("but1");
    server.expect(0x6325, Wire().u8(2).u32(9001));
}

TEST_F(TerritoryTest, AFullListOfHelpOfferedBuildsAScreenOfRowsAndATapFarDownTakesThatFriendsHelp) {
    const auto nameOf = [](int index) {
        char text[8];
        std::snprintf(text, sizeof text, "T%04d", index);
        return std::string(text);
    };
    // Ids run from 5000 and names from T0000 by index, so both a row's text and the id in a
    // request tell which entry was meant. The reply states the count that fullFrame reached, and
    // the check on 3000 keeps the list far longer than a screen.
    const rig::FullFrame offers = rig::fullFrame(
        40, [&](int index) { return Wire().u32(static_cast<uint32_t>(5000 + index)).str(nameOf(index)); });
    ASSERT_GT(offers.count, 3000);
    openManor(60, 0, &offers);
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("td3")->getUIScrollView());
    expectAScreenOfRows(rows);
    const int far = offers.count - 2;
    // The far entry comes first and again last. The jumps between make rows be reused in both
    // directions, and the final one leaves the far row in view for the tap below, which needs its
    // place on the screen.
    for (const int entry : {far, offers.count / 2, 0, far}) {
        EXPECT_EQ(scrollTo(rows, entry).getText("td5"), nameOf(entry)) << entry;
    }
    tapAt(desktop::probe::centreOf(rows.view->getComponentByTag(far)));
    server.expect(0x6325, Wire().u8(2).u32(static_cast<uint32_t>(5000 + far)));
}

TEST_F(TerritoryTest, HelpingAFriendCountsTheHelpAndMarksTheRowWhileHelpsAreLeft) {
    openManor(60);
    openFriends(3, 5);
    EXPECT_EQ(text("TerritoryHelpFriend/txz3"), "2/5");
    EXPECT_EQ(text("TerritoryHelpFriend/7[0]"), (territoryText(1100) + 1).text());
    EXPECT_EQ(text("TerritoryHelpFriend/6[0]"), "Oaks");

    // Bob, in state 6, draws a warning and Cid, in state 2, sends nothing either. Both are tapped
    // before Ann, so that one expectNothing covers them and her request is the first to go out.
    tap("TerritoryHelpFriend/an[1]");
    EXPECT_EQ(warning(), territoryText(1051).text());
    tap("TerritoryHelpFriend/an[2]");
    server.expectNothing();

    tap("TerritoryHelpFriend/an[0]");
    expectAnnHelped("1/5", 4);
}

TEST_F(TerritoryTest, AFullListOfFriendsBuildsAScreenOfRowsAndAHelpFarDownMarksItsFriendWhereverTheListScrolls) {
    openManor(60);
    tap("bt1");
    server.expect(0xD046);
    const auto nameOf = [](int index) {
        char text[8];
        std::snprintf(text, sizeof text, "F%04d", index);
        return std::string(text);
    };
    // Every friend gets state 1, so after one help exactly one row may differ from the rest. With
    // none of the 5 helps given beforehand, a single help leaves 4/5.
    const rig::FullFrame friends = rig::fullFrame(6, [&](int index) {
        return Wire()
            .u32(static_cast<uint32_t>(100 + index))
            .str(nameOf(index))
            .u8(1)
            .u16(30)
            .u8(1)
            .u32(0)
            .str("")
            .u8(1)
            .u8(2)
            .str("");
    });
    server.reply(0xD047, Wire().u16(0).u16(5).u16(friends.count).add(friends.entries));
    settle();
    ASSERT_GT(friends.count, 1000);
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("TerritoryHelpFriend/nrk")->getUIScrollView());
    expectAScreenOfRows(rows);

    const int far = friends.count - 3;
    EXPECT_EQ(scrollTo(rows, far).getText("1"), nameOf(far));
    tapIn(rows, far, "an");
    server.expect(0x6325, Wire().u8(1).u32(static_cast<uint32_t>(100 + far)));
    EXPECT_EQ(text("TerritoryHelpFriend/txz3"), "4/5");

    const std::string canHelp = (territoryText(1100) + 1).text();
    const std::string helped = (territoryText(1100) + 4).text();
    // The helped row is visited between others, its direct neighbour last, since a mark kept on
    // the reused row instead of the entry would turn up there. The tag of `an` is checked too, as
    // it must follow the entry that the row shows.
    for (const int entry : {0, friends.count / 2, far, far + 1}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_EQ(row.getText("1"), nameOf(entry)) << entry;
        EXPECT_EQ(row.getText("7"), entry == far ? helped : canHelp) << entry;
        EXPECT_EQ(row.isChecked("an"), entry == far) << entry;
        ASSERT_NE(row.getUENode("an"), nullptr) << entry;
        EXPECT_EQ(row.getUENode("an")->getTag(), entry);
    }
}

// A help whose reply was lost may not have been given: the friends are asked again beside the manor, and the panel
// shows the count and the row as the server holds them.
TEST_F(TerritoryTest, AHelpWhoseReplyWasLostShowsTheFriendsAsTheServerHoldsThem) {
    openManor(60);
    openFriends(3, 5);
    tap("TerritoryHelpFriend/an[0]");
    expectAnnHelped("1/5", 4);
    // The panel had counted Ann's help before any answer, from 2/5 to 1/5. Once the wait has run
    // out the lists are asked for among other requests, and takeRequests drops the rest. The reply
    // again says 3 of 5 given and Ann in state 1, so both changes have to be taken back.
    rig::leaveUnanswered();
    server.expectAmongOthers(0x6320);
    server.expectAmongOthers(0xD046);
    server.takeRequests();
    server.reply(0xD047, friends(3, 5));
    settle();
    EXPECT_EQ(text("TerritoryHelpFriend/txz3"), "2/5");
    EXPECT_EQ(text("TerritoryHelpFriend/7[0]"), (territoryText(1100) + 1).text());
}

// The manor's hub asks for its screens: the server's refusal of a help is the manor's line, which goes as it closes.
TEST_F(TerritoryTest, TheServersRefusalOfAHelpGoesWithTheManor) {
    openManor(60);
    openFriends(3, 5);
    tap("TerritoryHelpFriend/an[0]");
    server.expect(0x6325, Wire().u8(1).u32(11));
    expectARefusalThatGoesWith(*node<TerritoryUI>("TerritoryUI"), 0x6326, "Ann was helped today");
}

TEST_F(TerritoryTest, AHelpWithNoneLeftStillGoesOutButLeavesTheCountAndTheRow) {
    openManor(60);
    openFriends(5, 5);
    // With 5 of 5 given the count stands at 0/5 and must not fall below it. The row keeps state 1,
    // for the panel marks a help only while helps remain.
    tap("TerritoryHelpFriend/an[0]");
    expectAnnHelped("0/5", 1);
}

TEST_F(TerritoryTest, HelpingAFriendWhileNothingOfOneOwnGrowsIsConfirmedFirst) {
    // Two conditions meet here: the ripe farm calls for the dialog, and 0 of 5 helps given lets
    // the help count, so 4/5 are left once but1 has sent it.
    openManor(0);
    openFriends(0, 5);
    tap("TerritoryHelpFriend/an[0]");
    frames();
    server.expectNothing();
    tap("but1");
    expectAnnHelped("4/5", 4);
}

TEST_F(TerritoryTest, APlotCollectsByItselfOnceTheServerAgreesThatItIsRipe) {
    // The plot's own clock ends after two seconds, but that alone does not collect. It sends a
    // sync of kind 1, and the collect request 0xD07C follows only when the reply says that 0
    // seconds are left.
    openFarm(2);
    pass(3);
    server.expect(0xD07A, Wire().u8(kTerritoryFarm).u8(1));
    server.reply(0xD07B, Wire().u32(0).u16(0).u16(0));
    server.expect(0xD07C, Wire().u8(kTerritoryFarm));
    EXPECT_EQ(badge(), 1);

    // The badge stays at 1 until the harvest itself arrives, which also makes the plot ask for its
    // next details. The harvest window then goes without a touch within 8 seconds.
    server.reply(0x6322, herbs().u16(0).str(""));
    server.expect(0x6321);
    EXPECT_EQ(badge(), 0);
    EXPECT_TRUE(sees("TerritoryAwardUI"));
    pass(8);
    EXPECT_FALSE(sees("TerritoryAwardUI"));
}

// The harvest stands over the plot, which the manor holds, and takes every touch, and any touch closes it: the back key
// closes it alone, as the player's finger would, and the plot stays until the next press.
TEST_F(TerritoryTest, TheBackKeyClosesTheHarvestAloneAndThenThePlot) {
    openManor(0);
    TerritoryUI::getInstance()->addChildUi(kTerritoryFarm);
    server.expect(0x6321, Wire().u8(kTerritoryFarm));
    // A plot that opens with the ripe flag set needs no sync and asks to collect at once.
    server.reply(0xD079, Wire().u16(3).u16(0).u16(0).u32(0).u32(10).u8(1).u8(0).add(herbs()));
    server.expect(0xD07C, Wire().u8(kTerritoryFarm));
    server.reply(0x6322, herbs().u16(0).str(""));
    server.expect(0x6321);
    // The plot has asked for its details again after the harvest. Answering with 600 seconds and
    // no ripe flag keeps it from collecting a second time, so that no request mixes into the
    // presses below.
    server.reply(0xD079, Wire().u16(3).u16(0).u16(0).u32(600).u32(10).u8(0).u8(0).add(herbs()));
    settle();
    ASSERT_TRUE(sees("TerritoryAwardUI"));

    // Both presses go to the manor, and each takes away only the topmost window: first the
    // harvest, then the plot. The expectNothing between them shows that closing the harvest asks
    // the server nothing.
    TerritoryUI::getInstance()->closeAsThePlayerDoes();
    settle();
    EXPECT_FALSE(sees("TerritoryAwardUI"));
    ASSERT_TRUE(sees("FarmingUI"));
    server.expectNothing();

    TerritoryUI::getInstance()->closeAsThePlayerDoes();
    settle();
    EXPECT_FALSE(sees("FarmingUI"));
    EXPECT_TRUE(sees("TerritoryUI"));
}

TEST_F(TerritoryTest, PayingCanBeTriedAgainAfterARefusal) {
    openFarm(600);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A refusal has to end the sync that is under way, or the second tap would send nothing.
        // The settle at the head of each round lets the refusal be handled before that tap.
        settle();
        tap("fh1");
        server.expect(0xD07A, Wire().u8(kTerritoryFarm).u8(2));
        server.refuse(0xD07B, "Not enough diamonds");
    }
    EXPECT_EQ(warning(), "Not enough diamonds");
}

TEST_F(TerritoryTest, APlotShowsFourOfFiveGoodsSpacedForFiveAndSendsOneSyncAtATime) {
    FarmingUI* farm = open(TerritoryController::createUI<FarmingUI>());
    server.expect(0x6321, Wire().u8(kTerritoryFarm));
    // Five goods arrive, yet cells exist for four: tags 99 to 102, and none at 103. The places are
    // still sixths of the row, as for five, so the cells stand at 1/6 to 4/6 of its width.
    Wire detail = Wire().u16(3).u16(0).u16(0).u32(600).u32(10).u8(0).u8(0).u16(5);
    for (uint32_t item = 0; item < 5; ++item) {
        detail.u32(2800 + item).u32(4).str("Sweet Herb").u8(0).u16(1);
    }
    server.reply(0xD079, detail);
    settle();

    engine::Node* row = node("FarmingUI/nkf");
    const float step = row->getContentSize().width / 6;
    for (int cell = 0; cell < 4; ++cell) {
        const engine::Node* shown = row->getChildByTag(99 + cell);
        ASSERT_TRUE(shown) << cell;
        EXPECT_FLOAT_EQ(shown->getPositionX(), step * static_cast<float>(cell + 1)) << cell;
    }
    EXPECT_FALSE(row->getChildByTag(103));

    // The spinner takes a second tap, so the second request comes as the dialog's answer would.
    tap("FarmingUI/fh1");
    // The tap has sent one sync already. This call goes round the spinner to ask for a second, and
    // the two checks below admit one request and no more.
    farm->reqTimeSYN(NetMsgTEChildUITimeSyn::kPayToCollect);
    server.expect(0xD07A, Wire().u8(kTerritoryFarm).u8(2));
    server.expectNothing();
}

// One sync at a time: one that goes unanswered must not keep every later one from being asked.
TEST_F(TerritoryTest, APlotWhoseSyncGoesUnansweredAsksAgainWhenTouched) {
    FarmingUI* farm = open(TerritoryController::createUI<FarmingUI>());
    server.expect(0x6321, Wire().u8(kTerritoryFarm));
    server.reply(0xD079, Wire().u16(3).u16(0).u16(0).u32(600).u32(10).u8(0).u8(0).u16(0));
    settle();
    farm->reqTimeSYN(NetMsgTEChildUITimeSyn::kPayToCollect);
    server.expect(0xD07A, Wire().u8(kTerritoryFarm).u8(2));
    // Ten and a half seconds outlast the wait for the reply. The warning shows that the sync was
    // given up, and the same request after the next tap shows that it no longer holds others back.
    pass(10.5f);
    settle();
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    tap("FarmingUI/fh1");
    server.expect(0xD07A, Wire().u8(kTerritoryFarm).u8(2));
}

TEST_F(TerritoryTest, AnExplorationEndsOnTheClientsClockAndIsClaimedBySlot) {
    open(TerritoryExploring::create());
    server.expect(0x6327);
    // The reply lists one open slot, number 7, in state 2 with 2 seconds left, then no locked
    // slots and no durations. Nothing more comes from the server: the screen's clock alone must
    // bring up the claim button and raise the badge. The claim names slot 7, not its place 0 in
    // the list.
    server.reply(0xD048, Wire().u8(1).u8(7).u8(2).u32(2).u32(10).u64(55).u8(0).u8(0).u32(3));
    EXPECT_FALSE(sees("titleshow1"));
    pass(3);
    EXPECT_EQ(badge(), 1);
    tap("titleshow1");
    server.expect(0x632D, Wire().u8(7));
}

// A claim whose reply was lost may have been made: the explorations are asked again beside the bag, and the screen
// shows the slot as the server holds it.
TEST_F(TerritoryTest, AnExplorationClaimWhoseReplyWasLostShowsTheSlotsThatTheServerHolds) {
    open(TerritoryExploring::create());
    server.expect(0x6327);
    server.reply(0xD048, Wire().u8(1).u8(7).u8(2).u32(2).u32(10).u64(55).u8(0).u8(0).u32(3));
    pass(3);
    tap("titleshow1");
    server.expect(0x632D, Wire().u8(7));
    rig::leaveUnanswered();
    server.expectAmongOthers(0x6327);
    server.expectAmongOthers(0x2500);
    server.takeRequests();
    // The claim button stays until the server has spoken, as the client cannot tell whether the
    // claim was made. State 1 with zeros in the reply means a waiting slot, so `bt`, which chooses
    // a mercenary, takes the button's place.
    EXPECT_TRUE(sees("titleshow1"));
    server.reply(0xD048, Wire().u8(1).u8(7).u8(1).u32(0).u32(0).u64(0).u8(0).u8(0).u32(3));
    settle();
    EXPECT_FALSE(sees("titleshow1"));
    EXPECT_TRUE(sees("bt"));
}

TEST_F(TerritoryTest, AnExplorationEndingOnABadgeOfTheMostKeepsTheBadgeAtTheMost) {
    // An exploration's end otherwise adds one to the badge. One more than 2147483647 does not fit
    // an int, so here the number has to stay as it is.
    constexpr int kMost = std::numeric_limits<int32_t>::max();
    rig::player().setCornerInfo(kCornerTypeMarnor, kMost, true);
    open(TerritoryExploring::create());
    server.expect(0x6327);
    server.reply(0xD048, Wire().u8(1).u8(7).u8(2).u32(2).u32(10).u64(55).u8(0).u8(0).u32(3));
    pass(3);
    EXPECT_EQ(badge(), kMost);
}

// The slots lie side by side and only those in view have rows; every slot counts down in the list, in view or not.
// The pane does not scroll sideways, so that its view is moved here as no player can move it.
TEST_F(TerritoryTest, EverySlotTheListCarriesBuildsAScreenOfRowsThatCountDownAndActForTheSlotShown) {
    // 255 is the most that a one-byte count can state, and it is used for the open and for the
    // locked slots, 510 rows in all. Rows 0 to 254 are open and row 255 + n is locked slot n,
    // whose level is 100 + n: row 355 shows 200.
    constexpr int kSlots = 255;
    constexpr int kEnding = 200;
    Wire body = Wire().u8(kSlots);
    for (int index = 0; index < kSlots; ++index) {
        // Each slot has a time of its own, and one far on ends at the second tick.
        const uint32_t seconds = index == kEnding ? 2 : 1000u + static_cast<uint32_t>(index);
        body.u8(static_cast<uint8_t>(index)).u8(2).u32(seconds).u32(10).u64(55);
    }
    body.u8(kSlots);
    for (int index = 0; index < kSlots; ++index) {
        body.u8(static_cast<uint8_t>(index)).u16(static_cast<uint16_t>(100 + index)).u32(50);
    }
    auto* screen = TerritoryExploring::create();
    open(screen);
    server.expect(0x6327);
    server.reply(0xD048, body.u8(0).u32(3));
    settle();

    const SlotPane pane(node<vl_uiedit::UEScrollPan>("TerritoryExploring/hdk")->getUIScrollView());
    ASSERT_NE(pane.first, nullptr);
    vl::UIScrollView* view = pane.view;
    const int shown = view->getComponentCount();
    EXPECT_GT(shown, 1);
    EXPECT_LT(shown, 30);
    // Looking and settling come before the row is fetched by tag, since only rows near the view
    // exist. One row more than at first is allowed, because a view that stands between two places
    // cuts a row at either end.
    const auto slotAt = [&](int index) {
        pane.lookAt(index);
        settle();
        EXPECT_LE(view->getComponentCount(), shown + 1) << index;
        return ui::Descendants(view->getComponentByTag(index));
    };
    const auto secondsLeft = [](const ui::Descendants& row) {
        // The -1 defaults make an unreadable countdown give a negative total, -3661 if no part is
        // read, which fails the lower bound below instead of passing as 0.
        int hours = -1;
        int minutes = -1;
        int seconds = -1;
        std::sscanf(row.getText("ms4").c_str(), "%d:%d:%d", &hours, &minutes, &seconds);
        return hours * 3600 + minutes * 60 + seconds;
    };

    // A row shown again for a locked slot shows it alone, and back on an open slot that slot's countdown, a second
    // behind the next slot's.
    for (const int entry : {kSlots + 254, 253, kSlots + 100, 130, kSlots, 0}) {
        // Row 253 and not 254 is visited near the end of the open ones, because its neighbour must
        // be open too. The lower bound allows for 30 seconds gone by: slot 130 may show 1100 to
        // 1130. The comparison with slot 131 needs no such margin, for both have counted down by
        // the same amount.
        const ui::Descendants row = slotAt(entry);
        const bool isLocked = entry >= kSlots;
        EXPECT_EQ(isSeen(row, "nk1"), isLocked) << entry;
        EXPECT_EQ(isSeen(row, "nk"), !isLocked) << entry;
        if (isLocked) {
            EXPECT_EQ(row.getText("rolelevel1"), std::to_string(100 + entry - kSlots));
        } else {
            const int left = secondsLeft(row);
            EXPECT_GE(left, 1000 + entry - 30) << entry;
            EXPECT_LE(left, 1000 + entry) << entry;
            EXPECT_EQ(secondsLeft(ui::Descendants(view->getComponentByTag(entry + 1))), left + 1) << entry;
        }
    }

    // The slot out of view ends on the client's clock, and shows its return once in view.
    pass(3);
    EXPECT_EQ(badge(), 1);
    // Looking at slot 199 brings slot 200 into view beside it. The neighbour still counts down, so
    // its ms4 is seen while that of the ended slot is hidden.
    const ui::Descendants ended = slotAt(kEnding - 1);
    EXPECT_TRUE(isSeen(ended, "ms4"));
    const ui::Descendants row = ui::Descendants(view->getComponentByTag(kEnding));
    EXPECT_TRUE(isSeen(row, "titleshow1"));
    EXPECT_FALSE(isSeen(row, "ms4"));

    // A touch far on acts for the slot its row shows.
    const auto touch = [&](int entry, const char* name) {
        // The touch is handed to the screen directly, with the part taken from the row that shows
        // the entry. A null target ends only this lambda and not the test, but it keeps the call
        // from being made without a part.
        vl_uiedit::UEComponent* target = slotAt(entry).getUENode(name);
        ASSERT_NE(target, nullptr) << entry;
        screen->onTouchFromUEComp(name, target);
        settle();
    };
    // Requests carry the slot's number and not the row's: row 435 is locked slot 180, and its
    // request waits for but1. Slot 200 has ended and is claimed, while slot 150 is still under way
    // and sends 0xD04D.
    touch(kSlots + 180, "fh1");
    frames();
    server.expectNothing();
    tap("but1");
    server.expect(0xD07D, Wire().u8(kTerritoryExploration).u8(180));
    touch(kEnding, "titleshow1");
    server.expect(0x632D, Wire().u8(kEnding));
    touch(150, "fh");
    server.expect(0xD04D, Wire().u8(150));
}

// A slot in a state the screen does not know shows none of the buttons that a row reused from another slot showed.
TEST_F(TerritoryTest, ARowReusedForASlotOfAnUnknownStateKeepsNoneOfTheButtonsOfTheSlotItShowedBefore) {
    constexpr int kSlots = 40;
    constexpr int kKnown = 20;
    Wire body = Wire().u8(kSlots);
    for (int index = 0; index < kSlots; ++index) {
        // Slots 0 to 19 are in state 2, which the screen knows, and slots 20 to 39 in state 9.
        // Their times are the same, so the state alone decides what the rows show.
        body.u8(static_cast<uint8_t>(index)).u8(index < kKnown ? 2 : 9).u32(1000).u32(10).u64(55);
    }
    auto* screen = TerritoryExploring::create();
    open(screen);
    server.expect(0x6327);
    server.reply(0xD048, body.u8(0).u8(0).u32(3));
    settle();

    const SlotPane pane(node<vl_uiedit::UEScrollPan>("TerritoryExploring/hdk")->getUIScrollView());
    ASSERT_NE(pane.first, nullptr);
    const auto rowOf = [&](int index) {
        pane.lookAt(index);
        settle();
        return ui::Descendants(pane.view->getComponentByTag(index));
    };
    // A known slot is shown first, so that rows with visible buttons exist to be reused. In the
    // loop `nk` is asserted to exist because isSeen gives false for an absent part too, which
    // would let the six checks on buttons pass for a row that was never built.
    ASSERT_TRUE(isSeen(rowOf(0), "an"));
    for (const int entry : {kKnown, kKnown + 10, kSlots - 1}) {
        const ui::Descendants row = rowOf(entry);
        ASSERT_NE(row.getUENode("nk"), nullptr) << entry;
        EXPECT_TRUE(isSeen(row, "nk")) << entry;
        for (const char* name : {"an", "ms4", "bt", "yyb", "titleshow", "titleshow1"}) {
            EXPECT_FALSE(isSeen(row, name)) << entry << " " << name;
        }
    }
    // A known slot shown again on a row that showed an unknown one shows its own buttons.
    const ui::Descendants known = rowOf(kKnown - 1);
    EXPECT_TRUE(isSeen(known, "an"));
    EXPECT_TRUE(isSeen(known, "ms4"));
}

TEST_F(TerritoryTest, AnExplorationsTimeAndFindBeyondWhatAnIntHoldsShowAsTheLongestAndTheMost) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // 0x80000000 is one more than an int holds, and 0xFFFFFFFF would turn into -1. Both are sent
    // as the duration's seconds and as the item's count, and both have to come out as 2147483647.
    for (const uint32_t sent : {0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(sent);
        Wire body = Wire().u8(0).u8(0).u8(1).u8(4).u32(sent).u32(100);
        body.u32(2803).u32(sent).str("Sweet Herb").u8(0).u16(1);
        const engine::Ref<NetMsgTEExploreList> list = rig::decode<NetMsgTEExploreList>(body.u32(0));
        ExploringSelectTime* durations = ExploringSelectTime::create();
        open(durations);
        // The first two arguments are the slot and the mercenary that a start request would name.
        // The durations come from the list, which the Ref keeps alive for the whole round.
        durations->refreshList(1, 7, list.get());
        settle();
        const std::string longest = UtilExt::secondToString(kMost, kTimeUnitHour, kTimeLanguageChinese, kTimeUnitDay);
        EXPECT_EQ(text("ExploringSelectTime/ms"), territoryText(1204).format(longest));
        const auto* count = node("ExploringSelectTime/ItemShow")->getChildByTag<engine::CharMapLabel>(5);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), std::to_string(kMost));
        // The window is closed within the round, so that in the next one the names lead to the new
        // window alone.
        durations->setClosed();
        settle();
    }
}

TEST_F(TerritoryTest, EveryDurationTheListCarriesBuildsAScreenOfRowsAndOneChosenFarDownStartsThatDuration) {
    // A duration's seconds are its number of hours, so that each row says which it shows.
    Wire body = Wire().u8(0).u8(0).u8(255);
    // Duration ids begin at 1, one ahead of the row. Each duration has an item of its own, so a
    // reused row that kept its earlier item would show two; the count of ItemShow cells below must
    // therefore be exactly 1.
    for (int index = 0; index < 255; ++index) {
        body.u8(static_cast<uint8_t>(index + 1)).u32(3600u * static_cast<uint32_t>(index + 1)).u32(100);
        body.u32(static_cast<uint32_t>(2801 + index)).u32(1).str("Herb").u8(0).u16(1);
    }
    const engine::Ref<NetMsgTEExploreList> list = rig::decode<NetMsgTEExploreList>(body.u32(0));
    ExploringSelectTime* durations = ExploringSelectTime::create();
    open(durations);
    durations->refreshList(2, 7, list.get());
    settle();
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("ExploringSelectTime/hd")->getUIScrollView());
    expectAScreenOfRows(rows);
    const auto hoursOf = [](int index) {
        return territoryText(1204).format(
            UtilExt::secondToString(3600 * (index + 1), kTimeUnitHour, kTimeLanguageChinese, kTimeUnitDay));
    };
    for (const int entry : {254, 130, 0}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_EQ(row.getText("ms"), hoursOf(entry)) << entry;
        const auto& cells = row.getUENode("k")->getChildren();
        EXPECT_EQ(std::ranges::count_if(cells, [](const auto& cell) { return dynamic_cast<ItemShow*>(cell.get()); }), 1)
            << entry;
    }
    // The tap goes to the row after the one scrolled to, so the duration sent must come from the
    // row touched and not from the place the list was moved to. Row 201 holds duration 202.
    scrollTo(rows, 200);
    tapIn(rows, 201, "fh");
    server.expect(0x6329, Wire().u8(2).u64(7).u8(202));
}

TEST_F(TerritoryTest, AMercenaryWaitsInOneSlotAndItsExplorationRunsFromTheStartToTheClaim) {
    MercenaryList::getInstance();
    server.push(0x6E01, rig::roster({{.id = 7, .name = "Knight"}}));
    open(TerritoryExploring::create());
    server.expect(0x6327);
    // A waiting slot is state 1 with its other fields at zero. Slots 1 and 2 share this, so only
    // the choice of a mercenary makes them differ later.
    const Wire waiting = Wire().u8(1).u32(0).u32(0).u64(0);
    Wire list = Wire().u8(2).u8(1).add(waiting).u8(2).add(waiting);
    list.u8(1).u8(3).u16(90).u32(50);  // a slot that opens at level 90
    // The single duration has id 4, which the start request must name. The number that closes the
    // list goes to cs1, whose line is red at 0; the reply to the start later gives 9 and the line
    // turns white.
    list.u8(1).u8(4).u32(3600).u32(100).u32(2803).u32(4).str("Sweet Herb").u8(0).u16(1);
    server.reply(0xD048, list.u32(0));
    settle();
    EXPECT_EQ(node<ui::UEPLabel>("cs1")->getLabel()->getColor(), engine::Color3B(UtilExt::kTextRed));
    EXPECT_EQ(text("rolelevel1"), "90");
    const auto pick = [this](const std::string& button) {
        tap(button);
        settle();
        tap("ExploreSelectMercenaryUI/1[0]/nk");
        settle();
    };

    // The knight waits in the first slot, then moves to the second, which alone can set out.
    pick("bt[0]");
    EXPECT_EQ(count("bt"), 1u);
    pick("bt");
    EXPECT_EQ(count("bt"), 1u);
    EXPECT_EQ(count("titleshow"), 1u);
    tap("titleshow");
    settle();
    tap("ExploringSelectTime/fh");
    server.expect(0x6329, Wire().u8(2).u64(7).u8(4));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
    server.reply(0x632A, Wire().u32(3725).u32(30).u32(9));
    settle();
    EXPECT_FALSE(sees("ExploringSelectTime"));
    EXPECT_EQ(text("ms4"), "01:02:05");
    EXPECT_EQ(text("cs1"), "Explorations left today: 9");
    EXPECT_EQ(node<ui::UEPLabel>("cs1")->getLabel()->getColor(), engine::Color3B(255, 255, 255));

    // This ends the exploration before its time: the empty reply 0xD04E is enough to raise the
    // badge and let slot 2 be claimed. The claim's reply takes the badge down again and frees the
    // slot, so both slots offer `bt` at the end.
    tap("fh");
    server.expect(0xD04D, Wire().u8(2));
    server.reply(0xD04E);
    EXPECT_EQ(badge(), 1);
    tap("titleshow1");
    server.expect(0x632D, Wire().u8(2));
    server.reply(0x632C, Wire().u8(0).u8(0).u8(0).u8(0).str(""));
    EXPECT_EQ(badge(), 0);
    EXPECT_TRUE(sees("TerritoryAwardListUI"));
    EXPECT_EQ(count("bt"), 2u);
}

TEST_F(TerritoryTest, AnExplorationAwardShowsTheFirstItemsAndMarksOnlyTheQualityReached) {
    // The reply holds the quality reached, three qualities with their chances, the two items of
    // the award, one extra item and an empty text. Quality 4 stands third, so row and quality do
    // not run in step. The window shows one item of the award's two.
    const auto award = [](uint8_t quality) {
        Wire body = Wire().u8(quality).u8(3).u8(1).u32(10).u8(2).u32(20).u8(4).u32(40);
        body.u8(2).u32(2803).u32(4).str("Sweet Herb").u8(0).u16(1).u32(2804).u32(1).str("Bitter Root").u8(0).u16(2);
        return rig::decode<NetMsgTEClaimExploreAward>(body.u8(1).u32(2805).u32(1).str("Amber").u8(3).u16(3).str(""), 7);
    };

    open(TerritoryAwardListUI::create(award(2).get()));
    EXPECT_EQ(count("TerritoryAwardListUI/1/ItemShow"), 1u);
    EXPECT_EQ(count("TerritoryAwardListUI/2/ItemShow"), 1u);
    EXPECT_EQ(texts("TerritoryAwardListUI/ynx1"), (std::vector<std::string>{"Fair", "Good", "Splendid"}));
    EXPECT_EQ(text("TerritoryAwardListUI/ynx2[2]"), "40% chance");
    // Row 0's colour is taken as that of a quality not reached, and the others are compared with
    // it. Quality 2 marks row 1 alone, in both of its labels.
    const engine::Color3B grey = node<ui::UEPLabel>("TerritoryAwardListUI/ynx1[0]")->getLabel()->getColor();
    EXPECT_EQ(node<ui::UEPLabel>("TerritoryAwardListUI/ynx1[2]")->getLabel()->getColor(), grey);
    EXPECT_EQ(node<ui::UEPLabel>("TerritoryAwardListUI/ynx1[1]")->getLabel()->getColor(), engine::Color3B(255, 0, 255));
    EXPECT_EQ(node<ui::UEPLabel>("TerritoryAwardListUI/ynx2[1]")->getLabel()->getColor(), engine::Color3B(255, 0, 255));
    const float placed = node("TerritoryAwardListUI/1")->getPositionX();
    tap("TerritoryAwardListUI/fh1");
    settle();
    ASSERT_FALSE(sees("TerritoryAwardListUI"));

    // Without a quality reached the extra item is not shown, and the award moves to the middle.
    open(TerritoryAwardListUI::create(award(0).get()));
    // Quality 0 matches none of the three rows, so row 1 is grey this time. `placed` was read from
    // the first window, where both panels showed; with the extra one hidden the award stands 75
    // further right.
    EXPECT_FALSE(sees("TerritoryAwardListUI/2"));
    EXPECT_EQ(node("TerritoryAwardListUI/1")->getPositionX(), placed + 75);
    EXPECT_EQ(node<ui::UEPLabel>("TerritoryAwardListUI/ynx1[1]")->getLabel()->getColor(), grey);
    tap("TerritoryAwardListUI/1/ItemShow");
    server.expect(0x2B56, Wire().u32(2803));
}

TEST_F(TerritoryTest, EveryQualityAnAwardCarriesBuildsAScreenOfRowsEachShowingItsQuality) {
    // Qualities run 1, 2, 3, 4 and round again, and an entry's chance is its index. Rows 254, 101
    // and 0 thus have qualities 3, 2 and 1, and only row 101 matches the quality reached, 2.
    const auto qualityOf = [](int index) { return static_cast<uint8_t>(1 + index % 4); };
    Wire body = Wire().u8(2).u8(255);
    for (int index = 0; index < 255; ++index) {
        body.u8(qualityOf(index)).u32(static_cast<uint32_t>(index));
    }
    body.u8(1).u32(2803).u32(4).str("Sweet Herb").u8(0).u16(1).u8(0).str("");
    open(TerritoryAwardListUI::create(rig::decode<NetMsgTEClaimExploreAward>(body, 7).get()));
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("TerritoryAwardListUI/bbk1")->getUIScrollView());
    expectAScreenOfRows(rows);
    for (const int entry : {254, 101, 0}) {
        const ui::Descendants row = scrollTo(rows, entry);
        const TextId line = territoryText(1220) + qualityOf(entry);
        EXPECT_EQ(row.getText("ynx2"), line.format(static_cast<uint32_t>(entry))) << entry;
        const bool reached = qualityOf(entry) == 2;
        EXPECT_EQ(row.find<ui::UEPLabel>("ynx2")->getLabel()->getColor() == engine::Color3B(255, 0, 255), reached)
            << entry;
    }
}

TEST_F(TerritoryTest, OnlyQuickJoltsAreAShake) {
    struct Counter : engine::Object {
        void onShake(NotificationShakeOk&) { ++shakes; }
        int shakes = 0;
    };
    const auto counter = engine::makeRef<Counter>();
    observeNotifications(counter.get(), &Counter::onShake);
    // Both rounds make the same nine jolts from side to side, and only the time they take differs:
    // 8 seconds in the first, 0.8 in the second. Each round has a new detector but the counter
    // runs on, so the final 1 means that the quick jolts together gave a single notice.
    for (const auto& [interval, shakes] : {std::pair(1.0, 0), std::pair(0.1, 1)}) {
        ShakeMobile detector;
        detector.setProperty(1.5f, 3);
        for (int jolt = 0; jolt < 9; ++jolt) {
            detector.didAccelerate({.x = jolt % 2 ? -2.0 : 2.0, .timestamp = jolt * interval});
        }
        EXPECT_EQ(counter->shakes, shakes);
    }
}

/// A level-up of `part` from level 3 to 4 with items 2801 onwards, each of a list kind, bonus and new mark.
Wire levelUp(uint8_t part, std::initializer_list<std::tuple<uint8_t, uint32_t, uint8_t>> items) {
    // The triples give kind, bonus and new mark, while an item on the wire ends with bonus, new
    // mark and kind. The closing 30 and 5 show in an exploration's window as +30 and (+5).
    Wire body = Wire().u8(part).u16(3).u16(4).u16(static_cast<uint16_t>(items.size()));
    uint32_t id = 2801;
    for (const auto [kind, bonus, isNew] : items) {
        body.u32(id++).u32(1).str("Herb").u8(1).u16(1).u32(bonus).u8(isNew).u8(kind);
    }
    return body.u32(30).u32(5);
}

/// The manor is open when the server tells that a building rose a level, with these items.
void TerritoryTest::showLevelUp(uint8_t part, std::initializer_list<std::tuple<uint8_t, uint32_t, uint8_t>> items) {
    openManor(60);
    // A level-up arrives unasked, so it is pushed and not given as a reply. `part` decides which
    // window it opens: ExplorationLevelUp for the exploration, TerritoryLevelUp for the farm.
    server.push(0xD04C, levelUp(part, items));
    settle();
}

/// The slots' places in their canvas, in the order in which they were added.
std::vector<engine::Point> placesIn(const engine::Node* canvas) {
    // Hidden children are left out, so a test compares only the slots that are shown, and the
    // order of the points counts as well as their places.
    std::vector<engine::Point> places;
    for (const auto& slot : canvas->getChildren()) {
        if (slot->isVisible()) {
            places.push_back(slot->getPosition());
        }
    }
    return places;
}

TEST_F(TerritoryTest, ABuildingsLevelUpShowsItsItemsInListOrderAndOpensTheirDetail) {
    // Only the first item has a bonus other than 0 and only it is new, so one +5 and one new1 are
    // expected. Item ids count up from 2801, which makes the third, [2], item 2803.
    showLevelUp(kTerritoryFarm, {{1, 5, 1}, {0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(sees("TerritoryLevelUp"));
    EXPECT_FALSE(sees("ExplorationLevelUp"));
    EXPECT_EQ(std::tuple(text("ss2"), text("ss4")), std::tuple("3", "4"));
    EXPECT_EQ(texts("zt1"), std::vector<std::string>{"+5"});
    EXPECT_EQ(count("new1"), 1u);

    // The canvas is 550 wide and 150 high and a slot 100 wide: three stand 150 apart from 125, at half height + 15.
    EXPECT_EQ(placesIn(node<TerritoryLevelUp>("TerritoryLevelUp")->getUENode("nk")),
              (std::vector<engine::Point>{{125, 90}, {275, 90}, {425, 90}}));

    tap("TerritoryLevelUp/ItemShow[2]");
    server.expect(0x2B56, Wire().u32(2803));
}

TEST_F(TerritoryTest, AnExplorationLevelUpShowsOnlyTheMainYieldAndNoCloseButton) {
    // The main yield is the first item of kind 0, here the second of the three, with bonus 7. The
    // item of kind 1 before it and the other of kind 0 after it are passed over, so one ItemShow
    // and +7 are left.
    showLevelUp(kTerritoryExploration, {{1, 9, 0}, {0, 7, 0}, {0, 8, 0}});
    ASSERT_TRUE(sees("ExplorationLevelUp"));
    EXPECT_FALSE(sees("ExplorationLevelUp/close"));
    EXPECT_EQ(std::tuple(text("jl2"), text("jl3"), text("fbc")), std::tuple("+30", "(+5)", "+7"));
    EXPECT_EQ(count("ExplorationLevelUp/ItemShow"), 1u);
    tap("titleshow");
    settle();
    EXPECT_FALSE(sees("ExplorationLevelUp"));
}

// The back key closes the manor's window as the player does: the pop-up over it first, by its OK, the exploration's
// too, whose close button is hidden; then the manor.
TEST_F(TerritoryTest, TheBackKeyClosesTheLevelUpByItsOkBeforeTheManorBeneath) {
    for (const uint8_t part : {kTerritoryFarm, kTerritoryExploration}) {
        const char* popUp = part == kTerritoryExploration ? "ExplorationLevelUp" : "TerritoryLevelUp";
        SCOPED_TRACE(popUp);
        // Each round opens a manor of its own, since the second press of the round before has
        // closed the last one.
        showLevelUp(part, {{1, 9, 0}});
        ASSERT_TRUE(sees(popUp));
        TerritoryUI::getInstance()->closeAsThePlayerDoes();
        settle();
        EXPECT_FALSE(sees(popUp));
        ASSERT_TRUE(sees("TerritoryUI"));
        TerritoryUI::getInstance()->closeAsThePlayerDoes();
        settle();
        EXPECT_FALSE(sees("TerritoryUI"));
    }
}

Wire goods(uint16_t count) {
    // Ids run from 2801, two of each item. goods(0) is the bare count, a list that holds nothing.
    Wire body = Wire().u16(count);
    for (uint32_t id = 2801; id < 2801u + count; ++id) {
        body.u32(id).u32(2).str("Herb").u8(1).u16(1);
    }
    return body;
}

TEST_F(TerritoryTest, AHarvestWithoutItemsShowsNoLuckyFindsAndTwoItemsStandAtTheThirds) {
    TerritoryAwardUI* empty = open(TerritoryAwardUI::create(true));
    // The first list is the harvest and the second the lucky finds. One lucky find is sent, yet
    // beside an empty harvest it must not show.
    empty->refreshContent(rig::decode<NetMsgTEChildUICollect>(goods(0).add(goods(1)).str(""), kTerritoryFarm));
    EXPECT_EQ(count("ItemShow"), 0u);
    // The empty window is closed before the next opens, so that the names below lead to the new
    // one alone.
    empty->setClosedNoAppear();

    TerritoryAwardUI* award = open(TerritoryAwardUI::create(true));
    award->refreshContent(rig::decode<NetMsgTEChildUICollect>(goods(2).add(goods(1)).str(""), kTerritoryFarm));
    EXPECT_EQ(count("ItemShow"), 3u);
    const float width = award->getUENode("nk")->getContentSize().width;
    const float y = award->getUENode("a1")->getPositionY();
    // Items divide the width evenly: two stand at 1/3 and 2/3, a single one at 1/2.
    EXPECT_EQ(placesIn(award->getUENode("nk")), (std::vector<engine::Point>{{width / 3, y}, {width / 3 * 2, y}}));
    // The lucky row is measured on the first.
    EXPECT_EQ(placesIn(award->getUENode("nk1")), (std::vector<engine::Point>{{width / 2, y}}));
}

TEST_F(TerritoryTest, AnExplorationProfitPagesMoreThanSixFindsAndShowsTheOnwardArrowOnly) {
    Wire body = Wire().u16(1).u16(2).u16(8);
    for (uint8_t kind = 0; kind < 8; ++kind) {
        // The last field sorts an item: the first has 0 and goes to `wfs`, the other seven have 1
        // and go to `wdf`. Seven is one more than the six that stand there without arrows.
        body.u32(2801 + kind).u32(1).str("Herb").u8(1).u16(1).u32(0).u8(0).u8(kind == 0 ? 0 : 1);
    }
    ExplorationProfitUI* profit = open(ExplorationProfitUI::create());
    // The template cell's place and width are read before refreshContent fills the pane. The finds
    // are expected to count from there, one width and 5 apart.
    const engine::Point first = profit->getUENode("dxc1")->getPosition();
    const float width = profit->getUENode("dxc1")->getContentSize().width;
    profit->refreshContent(rig::decode<NetMsgTEChildUIProfit>(body.u32(30).u32(5), kTerritoryExploration, 1));
    pass(0.1f);

    EXPECT_EQ(count("wfs/ItemShow"), 1u);
    EXPECT_FALSE(sees("yjt"));
    EXPECT_TRUE(sees("zjt"));
    // From an item the way leads up to its cell and on to the canvas that holds the cells.
    // Children that hold nothing themselves are no finds and are not counted.
    const auto& finds = node("wdf/ItemShow")->getParent()->getParent()->getChildren();
    std::vector<engine::Point> places;
    for (const auto& find : finds) {
        if (find->getChildrenCount() > 0) {
            places.push_back(find->getPosition());
        }
    }
    ASSERT_EQ(places.size(), 7u);
    for (size_t index = 0; index < places.size(); ++index) {
        EXPECT_EQ(places[index], first + engine::Point((width + 5) * static_cast<float>(index), 0)) << index;
    }
}

// Each find's count is two more than its place in the list (a count of 1 shows no number), so that a cell says which
// find it shows.
TEST_F(TerritoryTest, AFullFrameOfExplorationFindsBuildsAPageOfCellsEachShowingItsOwnFind) {
    const rig::FullFrame finds = rig::fullFrame(
        14,
        [](int index) {
            Wire find = Wire().u32(static_cast<uint32_t>(3000 + index)).u32(static_cast<uint32_t>(index + 2));
            return find.str("Herb").u8(1).u16(1).u32(0).u8(0).u8(1);
        },
        0xFFFF);
    ASSERT_GT(finds.count, 1000);
    // The count goes out in two bytes, and 0xFFFF, given to fullFrame above, is the largest number
    // they can state.
    Wire body = Wire().u16(1).u16(2).u16(static_cast<uint16_t>(finds.count));
    ExplorationProfitUI* profit = open(ExplorationProfitUI::create());
    const engine::Point first = profit->getUENode("dxc1")->getPosition();
    const float stride = profit->getUENode("dxc1")->getContentSize().width + 5;
    profit->refreshContent(
        rig::decode<NetMsgTEChildUIProfit>(body.add(finds.entries).u32(30).u32(5), kTerritoryExploration, 1));
    pass(0.1f);

    vl::UIScrollView* strip = node<vl_uiedit::UEScrollPan>("ExplorationProfitUI/wdf")->getUIScrollView();
    const int shown = strip->getComponentCount();
    EXPECT_GT(shown, 1);
    EXPECT_LT(shown, 30);
    EXPECT_FALSE(sees("yjt"));
    EXPECT_TRUE(sees("zjt"));
    // The item a cell shows, when it shows one alone.
    const auto itemIn = [](const engine::Node* cell) -> ItemShow* {
        // A reused cell that kept an earlier find would hold two items, and an empty one none.
        // Both give null, which countIn turns into an empty text, so neither can pass for the
        // right count.
        ItemShow* item = nullptr;
        int items = 0;
        for (const auto& child : cell->getChildren()) {
            if (auto* shown = dynamic_cast<ItemShow*>(child.get())) {
                item = shown;
                ++items;
            }
        }
        return items == 1 ? item : nullptr;
    };
    const auto countIn = [&](const engine::Node* cell) -> std::string {
        const ItemShow* item = itemIn(cell);
        const auto* count = item ? item->getChildByTag<engine::CharMapLabel>(5) : nullptr;
        return count ? count->getString() : "";
    };

    // A cell shown again far on stands in its place and shows that find alone.
    for (const int entry : {finds.count - 1, finds.count / 2, 7, 0}) {
        // Entry n stands n strides from the template cell. The pass gives the strip time to build
        // the cells there, since the cell is then fetched by tag and must exist.
        strip->lookAt(first.x + stride * static_cast<float>(entry), 0, false);
        pass(0.1f);
        EXPECT_LE(strip->getComponentCount(), shown + 1) << entry;
        const engine::Node* cell = strip->getComponentByTag(entry);
        ASSERT_NE(cell, nullptr) << entry;
        EXPECT_EQ(cell->getPosition(), first + engine::Point(stride * static_cast<float>(entry), 0)) << entry;
        EXPECT_EQ(countIn(cell), std::to_string(entry + 2)) << entry;
    }

    // The last page holds the last find, and only the back arrow.
    strip->setPageIndex(vl::UIScrollView::kAxisX, strip->getMaxPageNum(vl::UIScrollView::kAxisX) - 1, false);
    pass(0.1f);
    EXPECT_NE(strip->getComponentByTag(finds.count - 1), nullptr);
    EXPECT_TRUE(sees("yjt"));
    EXPECT_FALSE(sees("zjt"));

    // A tap on a cell far on shows that find's item.
    const int far = finds.count - 2;
    strip->lookAt(first.x + stride * static_cast<float>(far), 0, false);
    pass(0.1f);
    // Ids are 3000 plus the index, so the id in the request names the find under the tap.
    const ItemShow* item = itemIn(strip->getComponentByTag(far));
    ASSERT_NE(item, nullptr);
    tapAt(desktop::probe::centreOf(item));
    server.expect(0x2B56, Wire().u32(static_cast<uint32_t>(3000 + far)));
}

TEST_F(TerritoryTest, SixExplorationFindsStandByTheTableAndHideBothArrows) {
    Wire body = Wire().u16(1).u16(2).u16(6);
    for (uint32_t id = 2801; id < 2807; ++id) {
        // Finds of kind 2 go to `wdf` just as those of kind 1 do. With none of kind 0, the main
        // place stays empty and `fbc` has no text.
        body.u32(id).u32(1).str("Herb").u8(1).u16(1).u32(0).u8(0).u8(2);
    }
    ExplorationProfitUI* profit = open(ExplorationProfitUI::create());
    const float y = profit->getUENode("dxc1")->getPositionY();
    const float width = profit->getUENode("dxc1")->getContentSize().width;
    profit->refreshContent(rig::decode<NetMsgTEChildUIProfit>(body.u32(30).u32(5), kTerritoryExploration, 1));
    pass(0.1f);

    EXPECT_FALSE(sees("yjt"));
    EXPECT_FALSE(sees("zjt"));
    EXPECT_EQ(count("wfs/ItemShow"), 0u);
    EXPECT_EQ(text("fbc"), "");
    std::vector<engine::Point> places;
    for (const auto& find : node("wdf/ItemShow")->getParent()->getParent()->getChildren()) {
        if (find->getChildrenCount() > 0) {
            places.push_back(find->getPosition());
        }
    }
    // Six finds stand by another rule than the paged ones: find n is at n + 1 widths less 15, so
    // with a width of 80 they would run 65, 145, 225 and on.
    std::vector<engine::Point> expected;
    for (int index = 0; index < 6; ++index) {
        expected.emplace_back(static_cast<float>(index + 1) * width - 15, y);
    }
    EXPECT_EQ(places, expected);
}

// What the tests vary in one building of the list. The defaults describe one that is open, not
// fully grown, free of a level demand and not upgrading, so {kTerritoryFarm, 0, 2} adds only that
// 2 seconds of an upgrade are left.
struct Building {
    uint8_t kind;
    uint16_t needLevel = 0;
    uint32_t secondsLeft = 0;
    uint8_t isMax = 0;
    uint8_t isOpen = 1;
    uint32_t upgradeDuration = 600;
};

class TerritoryListTest : public TerritoryTest {
protected:
    /// Each at level 3, with an upgrade fee of 10 diamonds and an unlock level of 30.
    void openBuildings(std::initializer_list<Building> buildings) {
        // The manor has to be open first, for the list is added to it as a child and then asks for
        // the buildings with 0xD075.
        openManor(60);
        TerritoryUI::getInstance()->addChildUi(kTerritoryManor);
        server.expect(0xD075);
        server.reply(0xD076, listed(buildings));
        settle();
    }
    static Wire listed(std::initializer_list<Building> buildings) {
        Wire body = Wire().u8(static_cast<uint8_t>(buildings.size()));
        for (const Building& building : buildings) {
            // The fixed values return in the tests: level 3 in the preview request, the fee of 10
            // that is weighed against the purse, and the unlock level of 30 that a closed building
            // names. needLevel is a separate demand, made on the upgrade of an open one.
            body.u8(building.kind).u16(3).u32(300).u16(building.needLevel).u32(building.secondsLeft).u32(10).str("");
            body.u32(building.upgradeDuration).u8(building.isMax).u8(building.isOpen).u32(30).u8(0);
        }
        return body;
    }

    /// The components of the row at that position.
    static ui::Descendants row(int position) {
        // The row is looked up anew at each call, so it is the one that stands after the latest
        // reply. For a position without a row getUENode gives null; `shows` and `textIn`
        // dereference the part, so they need a row that exists.
        const TerritoryList& list = *TerritoryUI::getInstance()->getTerrList();
        return ui::Descendants(list.getUEScrollPan("xkk")->getUIScrollView()->getComponentByTag(position));
    }
    static bool shows(int position, const char* name) { return row(position).getUENode(name)->isVisible(); }
    static std::string textIn(int position, const char* name) {
        return dynamic_cast<ui::UEPLabel&>(*row(position).getUENode(name)).getText();
    }
};

TEST_F(TerritoryListTest, WhileOneUpgradeRunsNoOtherIsOfferedAndItsEndIsAskedAboutOnce) {
    // The farm's upgrade runs, so `an` shows there, and `an2`, the offer of an upgrade, shows in
    // none of the rows. The pond's 60000 is more than a signed 16-bit number holds and would read
    // -5536 if the level were taken as one.
    openBuildings({{kTerritoryFarm, 0, 2}, {kTerritoryMine}, {kTerritoryFishing, 60000}});
    EXPECT_EQ(std::pair(shows(0, "an"), shows(0, "an2")), std::pair(true, false));
    EXPECT_EQ(std::pair(shows(1, "an"), shows(1, "an2")), std::pair(false, false));
    EXPECT_EQ(std::tuple(shows(2, "an"), shows(2, "an2"), shows(2, "tssk")), std::tuple(false, false, true));
    EXPECT_EQ(textIn(2, "t4"), territoryText(1039).format(60000));

    // Four seconds reach past the upgrade's two, so a list that asked at each later tick would
    // leave more than the one request.
    pass(4);
    server.expect(0xD075);
    server.expectNothing();
}

TEST_F(TerritoryListTest, AnUpgradeCountsDownInItsOwnRowWhateverTheOrderOfTheList) {
    // The mine comes first here and is the one upgrading, so the countdown must be matched to its
    // building and not to a fixed place. One second leaves it running; two more carry it past its
    // end.
    openBuildings({{kTerritoryMine, 0, 2}, {kTerritoryFarm}});
    pass(1);
    EXPECT_EQ(std::pair(shows(0, "an"), shows(0, "t2")), std::pair(true, true));
    EXPECT_EQ(std::pair(shows(1, "an"), shows(1, "t2")), std::pair(false, false));
    pass(2);
    server.expect(0xD075);
    server.expectNothing();
}

TEST_F(TerritoryListTest, TheManorAndItsBuildingsShowThePursesDigitsGrouped) {
    rig::player().setMoney(2'000'200);
    rig::player().setDiamond(1'234'567);
    openBuildings({{kTerritoryFarm}});
    // Both windows are open and write the purse into parts of the same names, sz and sz1, so the
    // window's name goes before the part's to tell them apart.
    for (const char* window : {"TerritoryUI", "TerritoryList"}) {
        EXPECT_EQ(text(std::string(window) + "/sz"), "2,000,200") << window;
        EXPECT_EQ(text(std::string(window) + "/sz1"), "1,234,567") << window;
    }
}

TEST_F(TerritoryListTest, FinishingNowIsConfirmedOnlyWhenTheDiamondsSuffice) {
    openBuildings({{kTerritoryFarm, 0, 100}});
    // The fee is 10. With 9 diamonds the request goes out unconfirmed and the refusal is left to
    // the server; with 10, exactly enough, the dialog comes first.
    rig::player().setDiamond(9);
    tap("TerritoryList/fh1");
    server.expect(0xD077, Wire().u8(kTerritoryFarm).u8(2));
    server.refuse(0xD078, "You lack the diamonds.");
    settle();

    rig::player().setDiamond(10);
    tap("TerritoryList/fh1");
    frames();
    server.expectNothing();
    tap("but1");
    server.expect(0xD077, Wire().u8(kTerritoryFarm).u8(2));
}

// An upgrade whose reply was lost may have started: the manor and its buildings are asked again beside the bag, and
// the list shows the upgrade that the server holds. A refusal is the server's word, and asks nothing again.
TEST_F(TerritoryListTest, AnUpgradeWhoseReplyWasLostShowsTheBuildingsThatTheServerHolds) {
    openBuildings({{kTerritoryFarm}});
    tap("TerritoryList/fh2");
    server.expect(0xD077);
    server.refuse(0xD078, "Not now");
    settle();
    server.expectNothing();

    tap("TerritoryList/fh2");
    server.expect(0xD077);
    rig::leaveUnanswered();
    server.expectAmongOthers(0x6320);
    server.expectAmongOthers(0xD075);
    server.expectAmongOthers(0x2500);
    server.takeRequests();
    EXPECT_TRUE(shows(0, "an2")) << "the list is drawn again only from the server's reply";
    // The reply now holds an upgrade with 600 seconds left, so the offer `an2` gives way to `an`
    // and its countdown t2.
    server.reply(0xD076, listed({{kTerritoryFarm, 0, 600}}));
    settle();
    EXPECT_EQ(std::pair(shows(0, "an"), shows(0, "an2")), std::pair(true, false));
    EXPECT_TRUE(shows(0, "t2"));
}

TEST_F(TerritoryListTest, ARefusedManorOrListLeavesTheScreensWithWhatTheyHeld) {
    openBuildings({{kTerritoryFarm, 0, 100}});
    TerritoryUI::getInstance()->sendRequest();
    server.expect(0x6320);
    server.refuse(0xD074, "Busy");
    TerritoryList::sendRequest();
    server.expect(0xD075);
    server.refuse(0xD076, "Busy");
    settle();
    // 1/5 is the pair 1 and 5 that openManor sent. The tap below tests the list in the same way:
    // 10 diamonds bring the dialog, and the request names the farm, only if the building and its
    // fee are still held.
    EXPECT_EQ(text("TerritoryUI/td7"), "1/5");

    rig::player().setDiamond(10);
    tap("TerritoryList/fh1");
    frames();
    tap("but1");
    server.expect(0xD077, Wire().u8(kTerritoryFarm).u8(2));
}

TEST_F(TerritoryListTest, AnUpgradesTimesBeyondWhatAnIntHoldsShowAsTheLongest) {
    const std::string longest =
        UtilExt::secondToString(std::numeric_limits<int>::max(), kTimeUnitSecond, kTimeLanguageChinese, kTimeUnitDay);
    for (const uint32_t sent : {0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(sent);
        // Each value is tried in two places: as the time left of a running upgrade, shown alone in
        // t2, and as the duration of one not begun, set into text 1040 in t4.
        openBuildings(
            {{.kind = kTerritoryFarm, .secondsLeft = sent}, {.kind = kTerritoryMine, .upgradeDuration = sent}});
        EXPECT_EQ(textIn(0, "t2"), longest);
        EXPECT_EQ(textIn(1, "t4"), territoryText(1040).format(longest));
    }
}

// A list of buildings holds at most 255; every fourth is closed, every fifth fully grown, and the 200th upgrading.
TEST_F(TerritoryListTest, AFullListBuildsAScreenOfRowsThatCountDownAndActOutOfView) {
    openManor(60);
    TerritoryUI::getInstance()->addChildUi(kTerritoryManor);
    server.expect(0xD075);
    Wire body = Wire().u8(255);
    for (int index = 0; index < 255; ++index) {
        // Closed comes before grown: index 199 fits both, as 199 % 4 is 3 and 199 % 5 is 4, and
        // counts as closed. The level equals the index, which lets lv2 and the preview request
        // tell rows apart although every one is a farm.
        const bool closed = index % 4 == 3;
        const bool grown = index % 5 == 4 && !closed;
        body.u8(kTerritoryFarm).u16(index).u32(300).u16(0).u32(index == 200 ? 3 : 0).u32(10 + index).str("");
        body.u32(600).u8(grown).u8(!closed).u32(30).u8(0);
    }
    server.reply(0xD076, body);
    settle();
    const rig::Pane rows = pane(TerritoryUI::getInstance()->getTerrList()->getUEScrollPan("xkk")->getUIScrollView());
    expectAScreenOfRows(rows);

    const std::string farm = (territoryText(1010) + kTerritoryFarm).text();
    // The rows visited cover the four cases: 254 and 4 are grown, 199 and 3 closed, 200 upgrading
    // and 0 plain. Ending on 0 leaves row 200 out of view for the countdown below.
    for (const int entry : {254, 199, 200, 3, 4, 0}) {
        const ui::Descendants shown = scrollTo(rows, entry);
        const bool closed = entry % 4 == 3;
        const bool grown = entry % 5 == 4 && !closed;
        EXPECT_EQ(shown.getUENode("suo")->isVisible(), closed) << entry;
        if (!closed) {  // a closed farm's panels are left as the template has them
            EXPECT_EQ(shown.getUENode("an")->isVisible(), entry == 200) << entry;
            EXPECT_EQ(shown.getUENode("an2")->isVisible(), false) << entry;  // one is upgrading
        }
        if (closed) {
            EXPECT_EQ(shown.getText("t1"), territoryText(1053).format(farm)) << entry;
        } else if (grown) {
            EXPECT_EQ(shown.getText("t4"), territoryText(1042).text()) << entry;
        } else {
            EXPECT_EQ(shown.getText("lv2"), std::to_string(entry)) << entry;
        }
    }
    // The upgrade out of view counted down all the same, and its end is asked about.
    pass(3);
    server.expect(0xD075);
    server.reply(0xD076, body);
    settle();
    // Row 150 is neither closed nor grown, since 150 % 4 is 2 and 150 % 5 is 0, so a tap on it
    // asks for the preview. Its level of 150 in the request proves that the row touched was the
    // one meant.
    scrollTo(rows, 150);
    tapIn(rows, 150, "xk");
    server.expect(0x6323, Wire().u8(kTerritoryFarm).u16(150));
}

TEST_F(TerritoryListTest, ALaterListShowsEveryBuildingItHoldsAndNoOther) {
    openBuildings({{kTerritoryFarm}});
    TerritoryList::sendRequest();
    server.expect(0xD075);
    // One building becomes three and then one again. The new rows must show their own values, and
    // after the last reply rows 1 and 2 must be gone, for which getUENode gives null.
    server.reply(0xD076, listed({{kTerritoryFarm}, {kTerritoryMine, 60000}, {kTerritoryFishing}}));
    settle();
    EXPECT_EQ(textIn(1, "t4"), territoryText(1039).format(60000));
    EXPECT_TRUE(shows(2, "an2"));

    TerritoryList::sendRequest();
    server.expect(0xD075);
    server.reply(0xD076, listed({{kTerritoryFishing}}));
    settle();
    EXPECT_EQ(row(1).getUENode("t4"), nullptr);
    EXPECT_EQ(row(2).getUENode("t4"), nullptr);
}

TEST_F(TerritoryListTest, AClosedPlotIsLockedAndAFullyGrownOneOffersNoPreview) {
    // The mine is closed by its last field, isOpen; its needLevel is 0, so the level that t4 names
    // is the unlock level of 30. The farm is fully grown, and the pond is there as a plain
    // building to compare with.
    openBuildings({{kTerritoryMine, 0, 0, 0, 0}, {kTerritoryFarm, 0, 0, 1}, {kTerritoryFishing}});
    const std::string mine = (territoryText(1010) + kTerritoryMine).text();
    EXPECT_EQ(std::tuple(textIn(0, "t1"), textIn(0, "t4")),
              std::tuple(territoryText(1053).format(mine), territoryText(1039).format(30)));
    EXPECT_EQ(std::tuple(shows(0, "suo"), shows(0, "an"), shows(0, "an2"), shows(0, "tssk")),
              std::tuple(true, false, false, true));
    EXPECT_EQ(textIn(1, "t4"), territoryText(1042).text());
    EXPECT_EQ(std::tuple(shows(1, "suo"), shows(1, "an"), shows(1, "an2")), std::tuple(false, false, false));

    // The tap on the grown farm ends in a line of text, while the one on the pond asks for the
    // preview with its kind and its level 3.
    tap("TerritoryList/xk[1]");
    EXPECT_EQ(warning(), territoryText(1301).text());
    server.expectNothing();
    tap("TerritoryList/xk[2]");
    server.expect(0x6323, Wire().u8(kTerritoryFishing).u16(3));

    // This push, arriving while the list is open, makes it ask for the buildings again.
    server.push(0x5608, Wire().u8(10).u8(2).u32(0).u32(1000).u32(0));
    server.expect(0xD075);
}

}  // namespace
}  // namespace velora
