/*
 * Drives the fortress window against a scripted server: reply bodies are built field by field, the
 * window's requests are matched, and the resulting texts, colours and buttons are read back by
 * node name. The fixture's opening step sets the player's guild, matches the two opening requests
 * and answers both, so a test that uses it starts from a filled window. From there the tests tap a
 * raise button, scroll or let time pass, and answer the next list request themselves. Requests are
 * matched in the order written, so the expect and reply steps cannot be shuffled freely.
 */
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/guild/LegionFortress.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/GameTest.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;

Wire information(uint32_t money) {
    Wire body = Wire().u64(7001).str("Ravens").u8(1).u8(3).u32(1200).u32(3000).u16(4).u16(30).u32(money);
    return body.u8(0).str("Leader").u32(150).u8(0).u8(3).str("");
}

struct Fortress {
    uint8_t type;
    uint8_t status;
    uint32_t seconds;
    uint32_t cost;
    std::string desc;
    uint32_t expMax;
};

Fortress fort(uint8_t type, uint8_t status, uint32_t seconds = 8, uint32_t cost = 5000, std::string desc = "",
              uint32_t expMax = 1000) {
    return {type, status, seconds, cost, std::move(desc), expMax};
}

// The row count travels in one byte, so 255 rows are the limit and 256 would be sent as 0. The
// experience stands once at the head and serves every row: 400 against a row's expMax of 1000 is
// shown as "400/1000".
Wire fortresses(const std::vector<Fortress>& rows, uint32_t experience = 400) {
    Wire body = Wire().u32(experience).u32(25000).u8(static_cast<uint8_t>(rows.size()));
    for (const Fortress& row : rows) {
        body.u8(row.type).u8(row.status).u8(2).u32(row.seconds).u32(row.cost).str(row.desc).u32(row.expMax);
        body.str("Notes");
    }
    return body;
}

engine::Color3B colour(const std::string& target) {
    return rig::ScreenTest::node<ui::UEPLabel>(target)->getLabel()->getColor();
}

/// The red of a text, which can be read in the outline about its letters.
const engine::Color3B kRed = engine::Color3B::fromRGB(velora::UtilExt::kTextRed);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kWhite(255, 255, 255);

class GuildFortressTest : public rig::GameTest {
protected:
    // The guild information is answered before the list, so the treasury's money has arrived when
    // the rows come in. The opener is part of the list request and is matched there; a test that
    // passes one must expect it again in later requests.
    LegionFortress* openFortresses(const std::vector<Fortress>& rows, uint32_t money = 25000, uint64_t opener = 0) {
        rig::player().setLegionId(7001);
        auto* window = open(LegionFortress::create(opener));
        server.expect(0x3824);
        server.expect(0x386C, Wire().u64(opener));
        server.reply(0xD068, information(money));
        server.reply(0x386D, fortresses(rows));
        settle();
        return window;
    }
};

// The window stands alone over nearly the whole screen: a tap on its empty body below the rows is its own, not the
// world's or the HUD's beside it, and its shade tells the player that they are out of play.
TEST_F(GuildFortressTest, TheWindowTakesTheTouchesBesideItsRowsAndShadesWhatLiesBehind) {
    // A single row leaves the lower part of the window empty, so the point 60 above the bottom
    // edge meets the window's body and not a row.
    LegionFortress* window = openFortresses({fort(0, 0)});
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Node* taker = engine::TouchDispatcher::instance().takerAt({screen.getMidX(), screen.getMinY() + 60});
    ASSERT_NE(taker, nullptr);
    EXPECT_TRUE(taker == window || window->findChildRecursion(taker));
    EXPECT_NE(WindowShade::lyingUnder(*window), nullptr);
}

TEST_F(GuildFortressTest, EachStatusShowsItsLineButtonsAndExperience) {
    // Statuses 0 to 4 are covered, with status 0 twice: once with an empty description and once
    // with "Ready" and no experience limit. The order matters, because the indices and tags below
    // refer to it.
    openFortresses({fort(0, 0), fort(1, 1, 40), fort(2, 2, 0, 0, "Held by the council"), fort(0, 3, 8, 30000),
                    fort(1, 4), fort(2, 0, 8, 5000, "Ready", 0)});
    // Four rows are in view.
    EXPECT_EQ(texts("LegionFortress/t4"), (std::vector<std::string>{"Hall", "Workshop", "Treasury", "Hall"}));
    EXPECT_EQ(text("LegionFortress/yhg1[0]"), "Raising takes 8s");
    EXPECT_EQ(colour("LegionFortress/yhg1[0]"), kWhite);
    // Opening the window may use up part of the first second, so 39 is as good as 40.
    EXPECT_THAT(text("LegionFortress/yhg1[1]"), testing::MatchesRegex("Being raised: (40|39)s left"));
    EXPECT_EQ(colour("LegionFortress/yhg1[1]"), kGreen);
    EXPECT_EQ(text("LegionFortress/yhg1[2]"), "Held by the council");
    EXPECT_EQ(colour("LegionFortress/yhg1[2]"), kRed);
    EXPECT_EQ(count("LegionFortress/fh"), 1u);
    EXPECT_EQ(count("LegionFortress/an1"), 1u);
    // 30,000 is the cost of the fourth row alone, so this label belongs to status 3. It exceeds
    // the 25,000 in the treasury and is red, while the first row's 5,000 is not.
    EXPECT_EQ(text("LegionFortress/hfs1"), "30,000");
    EXPECT_EQ(colour("LegionFortress/hfs1"), kRed);  // more than the treasury holds
    EXPECT_NE(colour("LegionFortress/hfs[0]"), kRed);
    EXPECT_EQ(count("LegionFortress/nk1"), 4u);
    EXPECT_EQ(text("LegionFortress/exp1[0]"), "400/1000");
    EXPECT_EQ(text("LegionFortress/sz"), "25,000");

    vl::UIScrollView* view = node<vl_uiedit::UEScrollPan>("LegionFortress/xkk")->getUIScrollView();
    // Rows carry their index as tag. The last two, 4 and 5, are out of view at first and are
    // looked up by tag after scrolling down.
    view->lookAt(0, 1000, false);
    settle();
    const ui::Descendants full(view->getComponentByTag(4));
    const ui::Descendants ready(view->getComponentByTag(5));
    ASSERT_NE(full.getUENode("yhg1"), nullptr);
    ASSERT_NE(ready.getUENode("yhg1"), nullptr);
    EXPECT_EQ(full.getText("yhg1"), "Fully raised");
    // A description replaces the "Raising takes 8s" line of status 0 and stays white, whereas the
    // description of status 2 is red.
    EXPECT_EQ(ready.getText("yhg1"), "Ready");
    EXPECT_EQ(dynamic_cast<ui::UEPLabel*>(ready.getUENode("yhg1"))->getLabel()->getColor(), kWhite);
    // Neither the full one nor the one without experience shows it; both may be raised again.
    EXPECT_FALSE(full.getUENode("nk1")->isVisible());
    EXPECT_FALSE(ready.getUENode("nk1")->isVisible());
    // Status 4 hides this button; status 0 keeps it even with an expMax of 0.
    EXPECT_FALSE(full.getUENode("an")->isVisible());
    EXPECT_TRUE(ready.getUENode("an")->isVisible());
}

TEST_F(GuildFortressTest, EqualMoneyIsEnough) {
    // Cost and money are both 25,000: the red starts at one coin more than the treasury holds.
    openFortresses({fort(0, 0, 8, 25000)}, 25000);
    EXPECT_NE(colour("LegionFortress/hfs"), kRed);
}

TEST_F(GuildFortressTest, ACostThatTheTreasuryCanPayAgainLosesItsRed) {
    // The 4,000 comes with the guild information, while the list still says 25,000. The 5,000 of
    // the first row is red all the same, so the colour follows the guild information.
    openFortresses({fort(0, 0), fort(2, 0, 8, 30000)}, 4000);
    EXPECT_EQ(colour("LegionFortress/hfs[0]"), kRed);
    tap("LegionFortress/fh[1]");
    server.expect(0x386E, Wire().u8(2).u64(0));
    server.expect(0x3824);
    // The answer is the money, then one row laid out as in the list but without its closing text,
    // then the experience.
    server.reply(0x386F, Wire().u32(4000).u8(2).u8(1).u8(2).u32(8).u32(30000).str("").u32(1000).u32(400));
    server.reply(0xD068, information(9000));  // a gift came in meanwhile
    server.expect(0x386C);
    // The new list has one row costing 5,000, which the 9,000 just reported covers.
    server.reply(0x386D, fortresses({fort(0, 0)}));
    settle();
    EXPECT_NE(colour("LegionFortress/hfs"), kRed);
}

TEST_F(GuildFortressTest, ARaisingFortressCountsDownAndAsksAgainAtTheEnd) {
    // The first row starts with no time left and must not cause a request; the second runs out
    // after two seconds.
    openFortresses({fort(0, 1, 0), fort(1, 1, 2)});
    std::vector<rig::ClientFrame> sent;
    float waited = 0;
    // Small steps show when the request goes out, and the five second limit ends the loop if none
    // ever does.
    while (sent.empty() && waited < 5) {
        pass(0.25f);
        waited += 0.25f;
        sent = server.takeRequests();
    }
    ASSERT_EQ(sent.size(), 1u);  // only for the one that had time left
    EXPECT_EQ(sent[0].type, 0x386C);
    EXPECT_LE(waited, 2.0f);
    // With no time left the number is empty, which leaves two spaces in the text.
    EXPECT_EQ(text("LegionFortress/yhg1[1]"), "Being raised:  left");
    // Another second at zero must not repeat the request.
    pass(1);
    server.expectNothing();
}

TEST_F(GuildFortressTest, RaisingAsksForTheKindAndTheGuildThenForAFreshList) {
    openFortresses({fort(0, 0), fort(2, 0)}, 25000, 77);
    tap("LegionFortress/fh[1]");
    server.expect(0x386E, Wire().u8(2).u64(77));
    server.expect(0x3824);
    // The row's status is now 1, being raised, and the money has dropped by the cost: 25,000 -
    // 5,000 = 20,000.
    Wire raised = Wire().u32(20000).u8(2).u8(1).u8(2).u32(8).u32(5000).str("").u32(1000).u32(400);
    server.reply(0x386F, raised);
    server.reply(0xD068, information(20000));
    server.expect(0x386C, Wire().u64(77));
    server.reply(0x386D, fortresses({fort(0, 0)}));
    settle();
    EXPECT_EQ(count("LegionFortress/fh"), 1u);  // the surplus row is gone
}

TEST_F(GuildFortressTest, AFreshListLeavesTheRowsWhereThePlayerScrolledThem) {
    std::vector<Fortress> rows(12, fort(0, 0));
    // This row has one second left, so the window itself asks for the fresh list while the player
    // is scrolled down.
    rows[0] = fort(1, 1, 1);
    openFortresses(rows);
    vl::UIScrollView* view = node<vl_uiedit::UEScrollPan>("LegionFortress/xkk")->getUIScrollView();
    view->lookAt(0, 120, false);
    // Without this check, a list too short to scroll would make the final comparison meaningless.
    ASSERT_FLOAT_EQ(view->getEdgeOfTop(), 120);

    pass(1.5f);  // the first fortress has finished, and the window asks again
    server.expect(0x386C);
    server.reply(0x386D, fortresses(rows));
    settle();
    EXPECT_FLOAT_EQ(view->getEdgeOfTop(), 120);
}

TEST_F(GuildFortressTest, AFailedListClosesTheWindow) {
    rig::player().setLegionId(7001);
    open(LegionFortress::create(0));
    server.expect(0x3824);
    server.expect(0x386C);
    server.reply(0xD068, information(0));
    server.refuse(0x386D, "You are in no guild.");
    settle();
    EXPECT_FALSE(sees("LegionFortress"));
}

}  // namespace
}  // namespace velora
