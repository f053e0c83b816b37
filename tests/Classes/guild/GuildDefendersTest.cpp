/*
 * Checks the window that lists the guild battles open to the player: which button the chosen row
 * offers, how the countdown changes it, and how a very long list is scrolled. A helper opens the
 * window, answers its request with a list of guilds and two start times, and hands the window
 * back. The tests then tap rows or let time pass, and look at the button, the request sent or the
 * rows that exist.
 */
#include "Classes/guild/LegionDefendersUI.h"
#include "platform/engine/base/Clock.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/HostileFrames.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using rig::Wire;

// One row of the list. A side of 0 or 2 gives the defending button. On side 1 the button depends
// on the players present against the places, on the closed mark and on the start.
Wire battleGuild(uint64_t id, const std::string& name, uint8_t side, uint32_t present, uint32_t places,
                 uint8_t closed = 0) {
    return Wire().u64(id).str(name).u16(3).u8(side).u8(2).u32(present).u32(places).u32(4).u32(20).u8(closed);
}

class GuildDefendersTest : public rig::GameTest {
protected:
    // The window asks for its list as it opens, with an empty body, so that request is taken
    // before the reply. The count goes ahead of the rows and the two start times, in seconds from
    // now, follow them.
    LegionDefendersUI* openBattles(const std::vector<Wire>& guilds, uint32_t defenceStart, uint32_t attackStart) {
        auto* window = open(LegionDefendersUI::create());
        server.expect(0x38B3, Wire());
        Wire body = Wire().u16(static_cast<uint16_t>(guilds.size()));
        for (const Wire& guild : guilds) {
            body.add(guild);
        }
        server.reply(0x38B4, body.u32(defenceStart).u32(attackStart));
        settle();
        return window;
    }
};

TEST_F(GuildDefendersTest, TheChosenRowShowsItsButtonByCountAndStart) {
    LegionDefendersUI* window = openBattles(
        {battleGuild(1, "Embers", 0, 3, 20), battleGuild(2, "Owls", 1, 20, 20), battleGuild(3, "Wolves", 1, 19, 20),
         battleGuild(4, "Stags", 1, 5, 20, 1), battleGuild(5, "Falcons", 2, 0, 0)},
        0, 0);
    ASSERT_TRUE(window);
    EXPECT_EQ(text("LegionDefendersUI/ddt1"), "3");
    EXPECT_EQ(text("LegionDefendersUI/tmt1"), "1");
    EXPECT_EQ(window->getSelected()->getLegionID(), 1u);  // the first row is chosen
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow1"));    // defending the own guild
    // The count turns yellow when every place is taken, and stays white with one place free.
    EXPECT_EQ(LegionDefendersUI::getBattleNum(20, 20), "<f color = \"ffffff00\">20/20</f>");
    EXPECT_EQ(LegionDefendersUI::getBattleNum(19, 20), "<f color = \"ffffffff\">19/20</f>");

    // Owls is full at 20/20 and Stags is closed, so both get titleshow2. Wolves at 19/20 can be
    // joined. Falcons has 0/0, which would count as full, but its side decides first.
    const std::vector<std::pair<int, const char*>> rows = {
        {1, "titleshow2"}, {2, "titleshow"}, {3, "titleshow2"}, {4, "titleshow1"}};
    for (const auto& [row, button] : rows) {
        tap("LegionDefendersUI/an[" + std::to_string(row) + "]");
        frames();
        EXPECT_TRUE(sees(std::string("LegionDefendersUI/") + button)) << row;
    }
    // The loop ended on Falcons, so Wolves is chosen again before its button is tapped; the
    // request then carries its id, 3.
    tap("LegionDefendersUI/an[2]");
    frames();
    tap("LegionDefendersUI/titleshow");
    server.expect(0x38B1, Wire().u64(3));
}

TEST_F(GuildDefendersTest, BeforeTheStartTheWaitingButtonWarnsAndTheCountdownRuns) {
    // The attack starts in two seconds. Wolves has places free, so only the start keeps it from
    // being joined.
    openBattles({battleGuild(3, "Wolves", 1, 1, 20)}, 0, 2);
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow2"));
    EXPECT_TRUE(sees("LegionDefendersUI/djs"));
    tap("LegionDefendersUI/titleshow2");
    EXPECT_EQ(warning(), "The battle has not begun.");
    server.expectNothing();
    // Three seconds go past the start: the countdown disappears and the button changes with no new
    // list from the server.
    pass(3);
    EXPECT_FALSE(sees("LegionDefendersUI/djs"));
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow"));
}

TEST_F(GuildDefendersTest, ARowChosenAgainCountsTheSecondsSinceTheListCame) {
    // The list comes a second before the clock's float value would jump by 128 seconds.
    engine::Clock::set(1'714'996'927'000);
    // The start is 60 seconds away. As a float, 1,714,996,927 rounds down to 1,714,996,864, and
    // one second more rounds up to 1,714,996,992. Counted in floats, 128 seconds would seem to
    // have passed and the battle would look begun.
    openBattles({battleGuild(2, "Owls", 1, 1, 20), battleGuild(3, "Wolves", 1, 1, 20)}, 0, 60);
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow2"));
    pass(2);
    // Choosing another row works out the button anew from the time gone by, which is two seconds
    // here.
    tap("LegionDefendersUI/an[1]");
    frames();
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow2"));
    EXPECT_FALSE(sees("LegionDefendersUI/titleshow"));
    EXPECT_TRUE(sees("LegionDefendersUI/djs"));
}

TEST_F(GuildDefendersTest, AFullFrameOfGuildsBuildsAScreenOfRowsAndTheChoiceFollowsItsGuild) {
    std::vector<Wire> guilds;
    // Fills the largest frame allowed. The 2 is the count ahead of the rows and the 8 the two
    // start times behind them. The sample row has a name of five characters like the real ones, so
    // its size is theirs.
    for (size_t size = 2 + 8; size + battleGuild(0, "G0000", 1, 1, 20).size() <= rig::kLargestBody;
         size += guilds.back().size()) {
        char name[8];
        std::snprintf(name, sizeof name, "G%04zu", guilds.size());
        guilds.push_back(battleGuild(1000 + guilds.size(), name, 1, 1, 20));
    }
    // Rows 1400 and 1401 are used below and must exist with more after them.
    ASSERT_GT(guilds.size(), 1500u);
    LegionDefendersUI* window = openBattles(guilds, 0, 0);
    ASSERT_TRUE(window);
    vl::UIScrollView* view = node<ui::UEPScrollPan>("LegionDefendersUI/nrk")->getUIScrollView();
    const int atTop = view->getComponentCount();
    EXPECT_LT(atTop, 30);
    const float rowHeight = view->getComponentByTag(0)->getContentSize().height;
    // Rows are found by a tag equal to their place in the list, and only those near the view
    // exist, so one is looked up after scrolling to it. One row more than at the top is allowed,
    // for a view that cuts through two.
    const auto scrollTo = [&](int entry) {
        view->lookAt(0, static_cast<float>(entry) * rowHeight, false);
        settle();
        EXPECT_LE(view->getComponentCount(), atTop + 1);
        return ui::Descendants(view->getComponentByTag(entry));
    };

    EXPECT_EQ(scrollTo(1400).getText("1"), "G1400");
    tap("\"G1401\"");
    frames();
    // The ids start at 1000, so row 1401 is guild 2401.
    EXPECT_EQ(window->getSelected()->getLegionID(), 2401u);
    EXPECT_TRUE(ui::Descendants(view->getComponentByTag(1401)).isChecked("an"));
    EXPECT_FALSE(ui::Descendants(view->getComponentByTag(1400)).isChecked("an"));
    const int last = static_cast<int>(guilds.size()) - 1;
    const ui::Descendants lastRow = scrollTo(last);
    EXPECT_EQ(lastRow.getText("1"), "G" + std::to_string(last));
    EXPECT_FALSE(lastRow.isChecked("an"));
    // The first row was the chosen one when the window opened. Scrolling away and back must show
    // neither that old choice nor the mark of row 1401 on another row, and row 1401 must still
    // have its own.
    EXPECT_FALSE(scrollTo(0).isChecked("an"));
    EXPECT_TRUE(scrollTo(1401).isChecked("an"));
}

TEST_F(GuildDefendersTest, AFailedListClosesTheWindow) {
    open(LegionDefendersUI::create());
    server.expect(0x38B3);
    server.refuse(0x38B4, "No battles now.");
    settle();
    EXPECT_FALSE(sees("LegionDefendersUI"));
}

}  // namespace
}  // namespace velora
