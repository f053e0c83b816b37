/*
 * Drives the trade screens against a scripted server and checks what they send and show. A test
 * opens a window, expects its request by type, answers with a body built field by field in a Wire,
 * and then reads nodes, texts and warnings. The builders head and caravan and the fixture's show
 * carry the shared start of the page tests, so most of them begin with a page already answered.
 * Order matters throughout: a request is expected before it is answered, and time moves only where
 * a test passes it. The later tests start from a robber's window, from pushed messages or from a
 * bare countdown.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include <set>
#include "Classes/gameui/text/TextShow.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/records/TradeMessages.h"
#include "Classes/quests/trade/TradeMainUI.h"
#include "Classes/quests/trade/TradeMapInfo.h"
#include "Classes/quests/trade/TradeRobUI.h"
#include "Classes/quests/trade/TradeTransportDetailUI.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/text/Label.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/Unanswered.h"
#include "tests/support/game/WorldTest.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using rig::Wire;

// Builds the start shared by the page replies here; the state byte decides how the rest reads. In
// these tests 0 comes with a list of offers, 1 with a caravan under way and 2 with one that has
// arrived.
Wire head(uint8_t state) {
    return Wire().u32(3).u32(3).u32(0).u32(0).u32(0).u8(state);
}

// Builds a page with a caravan and one robbery in its log. The 700 is the coin left and the 800
// what it set out with, so the loss is 100, the same as the robbery's. The closing 4 is the id
// that a collection sends back.
Wire caravan(uint8_t state, uint32_t secondsLeft, const std::string& robber = "Hanna",
             const std::string& robbedAt = "09:10", const std::string& setOutAt = "09:00") {
    Wire body = head(state).u32(secondsLeft).u32(700).u32(800).u32(5);
    return body.u16(1).str(robber).u32(100).str(robbedAt).u32(0).str(setOutAt).str("10:00").str("Fish").u8(4);
}

TEST(TradeMessagesTest, RequestsPutTheirFieldsInTheServersOrder) {
    // The fields do not travel in the order of the arguments: the third, 9, goes before the
    // second, 7, and the second takes eight bytes.
    EXPECT_EQ(rig::bodyOf(TradeTaskNetMsg(2, 7, 9)), Wire().u8(2).u32(9).u64(7));
    EXPECT_EQ(rig::bodyOf(TradeRobNetMsg(2, 258, 0)), Wire().u32(258).u8(2).u32(0));
    // The second argument is not sent as it is: 0 becomes the byte 1, and 9 becomes 2.
    EXPECT_EQ(rig::bodyOf(TradeTaskFinishNetMsg(4, 0)), Wire().u8(4).u8(1));
    EXPECT_EQ(rig::bodyOf(TradeTaskFinishNetMsg(4, 9)), Wire().u8(4).u8(2));
}

class TradeTest : public rig::RowListTest {
protected:
    // Opening the page sends the asking by itself, so the request has to be there before the reply
    // is given. Each call opens a page of its own, which lets one test show several states in
    // turn.
    void show(const Wire& state) {
        open(TradeMainUI::createTradeMainUI());
        server.expect(0x6A01);
        server.reply(0x6A02, state);
    }
};

TEST_F(TradeTest, WithoutOffersThereIsNoRowAndWithoutRobberiesOnlyAWarning) {
    // The last byte counts the offers. With zero there is nothing after it, so no row with a bt1
    // button may appear.
    show(head(0).u32(0).u32(3).str("").u16(0).u16(0).u8(0));
    EXPECT_FALSE(sees("bt1"));
    tap("fh1");
    EXPECT_EQ(warning(), "You have robbed enough for today.");
}

// A robber's name is a player's, which may hold the markup's signs: it is shown as written, in the log's own style (the
// alphabet at 3,000 took 45 MB).
TEST_F(TradeTest, ARobbersNameInTheLogShowsAsWrittenInTheLogsOwnStyle) {
    const std::string name = "<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>";
    show(caravan(1, 2, name));
    // The log has a single letter size, 20. Were the tag in the name read as markup, 3000 would
    // join the set, and the search below would miss the tag's own signs.
    EXPECT_EQ(rig::letterSizes(*node("nk1")), (std::set<float>{20}));
    EXPECT_THAT(text("nk1"), testing::HasSubstr(name));
}

// The times of the log are the server's words too: the time it set out and the time of a robbery show as written.
TEST_F(TradeTest, TheTimesInTheLogShowAsWrittenInTheLogsOwnStyle) {
    const std::string robbedAt = "<f size=\"3000\">09:10</f>";
    const std::string setOutAt = "<f size=\"3000\">09:00</f>";
    show(caravan(1, 2, "Hanna", robbedAt, setOutAt));
    EXPECT_EQ(rig::letterSizes(*node("nk1")), (std::set<float>{20}));
    EXPECT_THAT(text("nk1"), testing::HasSubstr(robbedAt));
    EXPECT_THAT(text("nk1"), testing::HasSubstr(setOutAt));
}

TEST_F(TradeTest, ACaravanCountsDownArrivesAndIsCollectedOnce) {
    show(caravan(1, 2));
    EXPECT_EQ(text("hsts1"), "Arrives in 2");
    EXPECT_FALSE(sees("\"It has arrived.\""));
    // The caravan has two seconds left, so 3.5 take the countdown past its end. The page then asks
    // for itself again without a tap, and the reply, not the clock, brings state 2.
    pass(3.5f);
    server.expect(0x6A01);
    server.reply(0x6A02, caravan(2, 0));
    EXPECT_TRUE(sees("\"It has arrived.\""));
    saveScreenshot("caravan");

    tap("lqhj");
    server.expect(0x6A0E, Wire().u8(4));
    // The reply to a collection is empty, so the 700 shown must come from the page's own record of
    // the coin left.
    server.reply(0x6A0F, Wire());
    EXPECT_EQ(text("sz"), "700");
    // The same button now hides nk33 and asks for the page anew; it does not send a second
    // collection.
    tap("lqhj");
    EXPECT_FALSE(sees("nk33"));
    server.expect(0x6A01);
}

TEST_F(TradeTest, AnArrivedCaravansLogLosesWhatItSetOutWithLessWhatIsLeftAndNeverLessThanNothing) {
    // Coin left, coin set out with, the loss shown.
    const std::tuple<uint32_t, uint32_t, const char*> cases[] = {
        {700, 800, "100"},
        {900, 800, "0"},
        {0, UINT32_MAX, "4,294,967,295"},
        {UINT32_MAX, 0, "0"},
    };
    for (const auto& [left, total, lost] : cases) {
        // The loss follows the coin's picture, which reads as a 1.
        const std::string shown = std::string("\"Lost\u00a01") + lost + "\"";
        // No case closes its page and two of them show the same loss of 0, so only the growth of
        // the count tells whether this page shows the text.
        const size_t before = count(shown);
        Wire body = head(2).u32(0).u32(left).u32(total).u32(5);
        show(body.u16(0).u32(0).str("09:00").str("10:00").str("Fish").u8(4));
        EXPECT_EQ(count(shown), before + 1) << left << " " << total;
    }
}

// The clock stops as it asks for the page anew: a question left unanswered must not leave it stopped for good.
TEST_F(TradeTest, ACaravanWhosePageGoesUnansweredOnArrivalIsAskedForAgain) {
    show(caravan(1, 1));
    // One second is left, so the arrival's asking goes out within this time and is deliberately
    // given no reply.
    pass(2.5f);
    server.expect(0x6A01);
    // This outlasts the wait for a reply. The player is warned, and the page must stay open, since
    // it is the page that asks again a moment later.
    pass(10.5f);
    settle();
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    ASSERT_TRUE(sees("TradeMainUI"));
    pass(1.5f);
    server.expect(0x6A01);
    // The server answers in order: the late reply to the first asking comes first, and reaches nobody.
    server.reply(0x6A02, caravan(1, 1));
    server.reply(0x6A02, caravan(2, 0));
    EXPECT_TRUE(sees("\"It has arrived.\""));
}

// A collection whose reply was lost may have been made: the page is asked again beside the bag and shows what the
// server holds. A refusal is the server's word, and asks nothing again.
TEST_F(TradeTest, ACollectionWhoseReplyWasLostShowsThePageThatTheServerHolds) {
    show(caravan(2, 0));
    tap("lqhj");
    server.expect(0x6A0E, Wire().u8(4));
    server.refuse(0x6A0F, "Not now");
    settle();
    // After a refusal the page is neither asked for again nor closed, so the button can be tapped
    // once more below.
    server.expectNothing();

    tap("lqhj");
    server.expect(0x6A0E, Wire().u8(4));
    rig::leaveUnanswered();
    // The page and the bag are both asked for after the lost reply. The test does not fix which
    // comes first, so each is looked for among the others.
    server.expectAmongOthers(0x6A01);
    server.expectAmongOthers(0x2500);
    server.takeRequests();
    // Until the new page arrives the old one stands, because the client cannot tell whether the
    // collection was made. The reply that follows has state 0 and no caravan, which settles it.
    EXPECT_TRUE(sees("\"It has arrived.\""));
    server.reply(0x6A02, head(0).u32(0).u32(3).str("").u16(0).u16(0).u8(0));
    settle();
    EXPECT_FALSE(sees("\"It has arrived.\""));
}

TEST_F(TradeTest, ACaravanLeavesOnlyWithAnEscortAndThePageThenAsksAgain) {
    MercenaryList& roster = *MercenaryList::getInstance();
    // The roster must hold mercenary 7 before the escort is chosen, since the test looks it up
    // there by id.
    server.push(0x6E01, rig::roster({{.id = 7}}));
    // One offer as the list carries it: id 2, its name, and after the first number the byte that
    // marks it as new. That mark is what the tap below reports and clears.
    const Wire offer = Wire().u8(2).str("Fish").u32(0).u8(1).u32(3600).u32(800).u32(0).u8(0);
    show(head(0).u32(0).u32(3).str("").u16(0).u16(0).u8(1).add(offer));
    tap("bt1");
    server.expect(0x6A10, Wire().u8(2));
    EXPECT_FALSE(sees("new"));

    auto* departure = node<TradeTransportDetailUI>("TradeTransportDetailUI");
    // Starting without an escort ends in the warning. The same call goes through once a mercenary
    // has been selected.
    departure->start();
    EXPECT_EQ(warning(), "A caravan needs a mercenary to guard it.");
    departure->mercenarySelected(roster.getMercenaryDataByID(7));
    server.expectAmongOthers(0x6A11);
    departure->start();
    // The offer's id comes first and the mercenary's last, in eight bytes, the layout that
    // TradeTaskNetMsg is checked for in the first test.
    server.expect(0x6A07, Wire().u8(2).u32(0).u64(7));
    server.reply(0x6A0C, Wire());
    server.expect(0x6A01);
}

TEST_F(TradeTest, AShorterListOfOffersDropsTheRowsOfTheLongerOne) {
    // Builds a page of any number of offers up to 255, the most its count byte can hold, with ids
    // from 1 and none of them new.
    const auto offers = [](int count) {
        Wire body = head(0).u32(0).u32(3).str("").u16(0).u16(0).u8(static_cast<uint8_t>(count));
        for (int number = 1; number <= count; ++number) {
            body.add(Wire().u8(static_cast<uint8_t>(number)).str("Fish").u32(0).u8(0).u32(3600).u32(800).u32(0).u8(0));
        }
        return body;
    };
    show(offers(4));
    EXPECT_EQ(count("bt1"), 4u);
    const float longList = node<ui::UEPScrollPan>("nk")->getUIScrollView()->getUsedLocalBounds().height;
    // Asks again through the same window, so the shorter list has to replace the rows already
    // standing there.
    node<TradeMainUI>("TradeMainUI")->netGetData();
    server.expect(0x6A01);
    server.reply(0x6A02, offers(2));
    EXPECT_EQ(count("bt1"), 2u);
    // The scrolled height must shrink with the rows, or the list could still be scrolled into the
    // empty space of the dropped ones.
    EXPECT_LT(node<ui::UEPScrollPan>("nk")->getUIScrollView()->getUsedLocalBounds().height, longList);
}

TEST_F(TradeTest, EveryOfferTheListCarriesBuildsAScreenOfRowsAndOneChosenFarDownIsThatOffer) {
    const auto nameOf = [](int number) {
        char text[8];
        std::snprintf(text, sizeof text, "T%03d", number);
        return std::string(text);
    };
    // Every third is new.
    Wire body = head(0).u32(0).u32(3).str("").u16(0).u16(0).u8(255);
    // 255 offers fill the count byte. Ids run from 1 while rows are tagged from 0, so row 254
    // carries T255, which is new because 255 divides by three.
    for (int number = 1; number <= 255; ++number) {
        body.u8(static_cast<uint8_t>(number)).str(nameOf(number)).u32(0).u8(number % 3 == 0).u32(3600).u32(800);
        body.u32(0).u8(0);
    }
    show(body);
    const rig::Pane rows = pane(node<ui::UEPScrollPan>("nk")->getUIScrollView());
    expectAScreenOfRows(rows);
    // The rows are visited from the end back to the start, so a row built for one entry must not
    // keep the name or the mark of another.
    for (const int entry : {254, 120, 0}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_EQ(row.getText("mz"), nameOf(entry + 1)) << entry;
        EXPECT_EQ(row.getUENode("new")->isVisible(), (entry + 1) % 3 == 0) << entry;
    }
    scrollTo(rows, 200);
    // Row 203 holds offer 204, a multiple of three and so a new one. The request proves that the
    // tap reached the offer itself and not a place on the screen.
    tapIn(rows, 203, "bt1");
    server.expect(0x6A10, Wire().u8(204));
    // The offer chosen is no longer new, in the row that shows it.
    EXPECT_FALSE(ui::Descendants(rows.view->getComponentByTag(203)).getUENode("new")->isVisible());
}

// A full log took two lines of rich text for each robbery, all of them at once.
TEST_F(TradeTest, AFullLogOfRobberiesBuildsAScreenOfLinesWhereEachRobberyStandsAndEndsWithTheArrival) {
    // Five digits for every index keep the entries of each kind equally long, and no robber's name
    // is the beginning of another's.
    const auto robber = [](int index) { return "R" + std::to_string(10'000 + index); };
    // Every third robbery took nothing, and its line is taller.
    const auto tookNothing = [](int index) { return index % 3 == 0; };
    const Wire before = head(2).u32(0).u32(700).u32(800).u32(5);
    const Wire after = Wire().u32(0).str("09:00").str("10:00").str("Fish").u8(4);
    // The frame's room for robberies is what remains after the fields before them, the two bytes
    // of their count and the fields after them. The count is also capped at 0xFFFF, the most those
    // two bytes can hold.
    const rig::FullFrame robberies = rig::fullFrame(
        before.size() + 2 + after.size(),
        [&](int index) { return Wire().str(robber(index)).u32(tookNothing(index) ? 0 : 50).str("9:10"); }, 0xFFFF);
    // Guards the test itself: with a short log, building every line at once would not stand out.
    ASSERT_GT(robberies.count, 3000);
    show(Wire(before).u16(static_cast<uint16_t>(robberies.count)).add(robberies.entries).add(after));

    vl::UIScrollView* log = node<ui::UEPScrollPan>("nk1")->getUIScrollView();
    const auto shown = [&] { return log->getComponentCount(); };
    // The page opens with its log at the end, so the last robbery and the arrival are already
    // built while fewer than 30 components exist.
    const int atArrival = shown();
    EXPECT_LT(atArrival, 30);
    EXPECT_TRUE(sees("\"It has arrived.\""));
    EXPECT_THAT(text("nk1"), testing::HasSubstr(robber(robberies.count - 1)));

    // Line 0 sets out; the robbery at an index is on the line below it, and a line that took something is 8 shorter.
    const auto lineTop = [&](int line) {
        float top = 35;
        for (int index = 0; index + 1 < line; ++index) {
            top += tookNothing(index) ? 35 : 27;
        }
        return line == 0 ? 0 : top;
    };
    // The jumps go to the middle, back to the start and near the end, so a line's place must not
    // depend on the lines scrolled through before it.
    for (const int index : {robberies.count / 2, 1, 0, robberies.count - 5}) {
        log->lookAt(0, lineTop(index + 1), false);
        settle();
        EXPECT_LT(shown(), 30) << index;
        engine::Node* line = log->getComponentByTag(index + 1);
        ASSERT_NE(line, nullptr) << index;
        EXPECT_FLOAT_EQ(line->getPositionY(), lineTop(index + 1)) << index;
        const std::vector<std::string> words = desktop::probe::textsIn(line);
        ASSERT_EQ(words.size(), 2u) << index;
        EXPECT_THAT(words[0], testing::HasSubstr(robber(index))) << index;
        // A robbery that took nothing must show neither word, and one that took something must
        // show at least one of them.
        EXPECT_EQ(words[0].find("Lost") == std::string::npos && words[0].find("50") == std::string::npos,
                  tookNothing(index))
            << index << " " << words[0];
    }
    // A line that took something raises its robber 8 above its top, so it is built while it starts within 8 below the
    // view; the line after it, a whole line down, is not.
    const int coin = robberies.count / 2 + 1 - (robberies.count / 2 + 1) % 3 + 1;
    // The index is rounded down to a multiple of three and raised by one, so its remainder is 1:
    // from 2000 it becomes 1999. The robbery after it took something too.
    ASSERT_FALSE(tookNothing(coin));
    // Puts the view's lower edge 4 above the line of robbery coin. That line starts 4 below the
    // view, within the 8, while the next starts 27 further down, at 31.
    log->lookAt(0, lineTop(coin + 1) - 4 - log->getViewPortRect().height, false);
    settle();
    EXPECT_NE(log->getComponentByTag(coin + 1), nullptr);
    EXPECT_EQ(log->getComponentByTag(coin + 2), nullptr);
    log->lookAt(0, 0, false);
    settle();
    EXPECT_THAT(text("nk1"), testing::HasSubstr("09:00"));
}

TEST_F(TradeTest, ARobberSeesOneEscortUnlessTheFlagIsOneAndRobsTheCaravansOwner) {
    auto* robbing = open(TradeRobUI::createTradeRobUI(0, {}));
    robbing->doRob();
    server.expect(0x6A08, Wire().u8(1));
    const Wire escort = Wire().str("Bo").u16(12).u32(900);
    // The byte after the first escort is 2, so no second escort follows and the 30 is read
    // straight after it. Were an escort read here, the 30 would be lost to it.
    server.reply(0xD081, Wire().str("Fish").u8(2).u32(258).u32(500).add(escort).u8(2).u32(30));
    EXPECT_EQ(text("xbtmz"), "Fish");
    EXPECT_EQ(text("hfs"), "30");
    EXPECT_EQ(node("nnk")->getChildren().size(), 1u);

    robbing->nextCaravan();
    server.expect(0x6A08, Wire().u8(1));
    server.reply(0xD081, Wire().str("Salt").u8(3).u32(259).u32(600).add(escort).u8(1).add(escort).u32(40));
    EXPECT_EQ(node("nnk")->getChildren().size(), 2u);
    // With a caravan loaded, robbing sends the owner 259 and the id 3 of the caravan now shown,
    // not the 258 and 2 of the one before.
    robbing->doRob();
    EXPECT_EQ(server.expectAmongOthers(0xD083).body, Wire().u32(259).u8(3).u32(0));
}

// An escort's name is a player's: the markup of the line shows it as typed.
TEST_F(TradeTest, AnEscortNameHoldingTheMarkupsCharactersIsShownAsTyped) {
    auto* robbing = open(TradeRobUI::createTradeRobUI(0, {}));
    robbing->doRob();
    server.expect(0x6A08, Wire().u8(1));
    const std::string named = "<f size=90>Bo</f> & <br/>";
    server.reply(0xD081, Wire().str("Fish").u8(2).u32(258).u32(500).str(named).u16(12).u32(900).u8(2).u32(30));
    ASSERT_EQ(node("nnk")->getChildren().size(), 1u);
    const auto* line = dynamic_cast<const TextShow*>(node("nnk")->getChildren().front().get());
    ASSERT_NE(line, nullptr);
    // The text is read back from the layer after the markup was parsed, so a sign taken as a tag
    // would be missing from it.
    EXPECT_NE(line->getLayer()->getText().toString().find(named), std::string::npos)
        << line->getLayer()->getText().toString();
}

class RobberyTest : public rig::WorldTest {};

TEST_F(RobberyTest, ALaterResultTakesThePlaceOfOneShowingAndOnlyItAsksToLeave) {
    // Three results arrive before the first is dismissed. Only one window may stand, and when it
    // goes after its time a single request leaves; three windows would each have sent one.
    for (uint32_t money : {5u, 7u, 9u}) {
        server.push(0x6A05, Wire().u8(1).u32(money).u8(0).u32(0));
    }
    settle();
    EXPECT_EQ(count("TradeRobResult"), 1u);
    pass(10);
    EXPECT_EQ(count("TradeRobResult"), 0u);
    EXPECT_EQ(server.takeRequests().size(), 1u);
}

TEST_F(RobberyTest, ASecondCountdownReplacesTheFirstAndTheResultRemovesIt) {
    server.push(0x6A0B, Wire().u32(90));
    server.push(0x6A0B, Wire().u32(30));
    settle();
    EXPECT_EQ(count("TradeMapInfo"), 1u);
    // The money is one more than a signed 32-bit number holds, and the result must still open and
    // take the countdown away.
    server.push(0x6A05, Wire().u8(1).u32(0x80000000).u8(0).u32(0));
    settle();
    EXPECT_EQ(count("TradeMapInfo"), 0u);
    EXPECT_NE(node<TradeRobResult>("TradeRobResult"), nullptr);
    EXPECT_EQ(quests::record().getAutoOpenUiId(), TradeMainUI::kFunction);
}

TEST_F(TradeTest, TheCountdownTurnsRedInItsLastMinuteAndHidesAtZero) {
    // From 63 seconds, a step of 10 leaves 53, inside the last minute, and green drops from 255 to
    // 0. The step of 60 overshoots zero by 7, and the label must hide all the same.
    auto* countdown = open(TradeMapInfo::createTradeMapInfo(63));
    const auto& label = dynamic_cast<engine::Label&>(*countdown->getChildren().front());
    EXPECT_EQ(label.getColor().g, 255);
    countdown->update(10);
    EXPECT_EQ(label.getColor().g, 0);
    countdown->update(60);
    EXPECT_FALSE(label.isVisible());
}

}  // namespace
}  // namespace velora
