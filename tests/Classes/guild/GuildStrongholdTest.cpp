/*
 * Drives the stronghold window against a scripted server: each test opens it, answers its state
 * request 0x389C with a hand-built 0xD091 body, and reads the drawn rows or taps them. The body's
 * first byte picks the phase: 1 for applications, 2 for battles, 3 for held strongholds. The row
 * builders write the wire fields in order, so a change of one field's width or place shifts what
 * follows it. After an action the window asks for the state again, and a test must expect that
 * request before it can answer it. The last tests use very long lists, where a screenful of rows
 * is built rather than the whole list.
 */
#include <cstdio>

#include "Classes/guild/LegionStronghold.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/RowLists.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using rig::Pane;
using rig::Wire;

/// A letter and four digits, the same length for every stronghold.
std::string name(char letter, int index) {
    // Eight bytes hold the letter, up to six digits and the closing null; four digits, padded with
    // zeros, use six of them. Index 7 gives "S0007" for the letter S.
    char text[8];
    std::snprintf(text, sizeof text, "%c%04d", letter, index);
    return text;
}

// The count goes out as one byte while the loop writes every name, so a count above 255 would no
// longer match what follows it.
Wire applicants(int count) {
    Wire body = Wire().u8(static_cast<uint8_t>(count));
    for (int index = 0; index < count; ++index) {
        body.str("Guild " + std::to_string(index)).u16(10);
    }
    return body;
}

// An empty name falls back to the id, as in "Hold 5". The full-frame test passes a name of fixed
// length instead, because "Hold 100" and "Hold 1000" would differ in size.
Wire readyRow(uint32_t id, uint16_t needed, uint32_t cost, uint8_t applyState, int applied,
              const std::string& shown = "") {
    return Wire()
        .u32(id)
        .u32(1)
        .str(shown.empty() ? "Hold " + std::to_string(id) : shown)
        .u16(2)
        .str("")
        .u8(0)
        .u16(needed)
        .u32(cost)
        .u8(applyState)
        .add(applicants(applied));
}

// The byte before the countdown is the battle's outcome, 0 here for one not yet decided. A row
// with that and a countdown of 0 offers the button to enter.
Wire fightRow(uint32_t id, uint32_t countdown, const std::string& shown = "Mill") {
    return Wire().u32(id).u32(1).u8(0).str(shown).u16(2).str("Owls").u8(3).u32(4).u32(20).u8(0).u32(countdown).add(
        applicants(2));
}

Wire heldRow(uint32_t id, const std::string& shown) {
    return Wire().u32(id).u32(1).str(shown).u16(2).u32(600).u32(80).u32(200);
}

// Another guild's row is a held row followed by its holder's name and one more byte, so a change
// to heldRow changes both kinds.
Wire otherRow(uint32_t id, const std::string& shown) {
    return heldRow(id, shown).str("Owls").u8(0);
}

/// Whether the row shows the component: it and all between them are visible.
bool shows(engine::Node* row, const std::string& component) {
    // The walk goes from the component up to the row. A component that is missing gives null at
    // once and the result is false, so a false answer does not tell hidden from absent. The row's
    // own visibility is not looked at.
    engine::Node* node = ui::Descendants(row).getUENode(component);
    for (; node && node != row; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return node && node == row;
}

class GuildStrongholdTest : public rig::RowListTest {
protected:
    // Looks the pane up at each call, so the window must have its layout by then; call it after
    // openWith has settled.
    Pane strongholds() { return pane(node<ui::UEPScrollPan>("LegionStronghold/hdk")->getUIScrollView()); }

    /// Brings the entry to the top of the view and gives its row.
    engine::Node* rowAt(const Pane& list, int entry) {
        // A row is found by its tag, which equals its place in the list. Scrolling comes first
        // because a row far out of view may not be built yet.
        scrollTo(list, entry);
        return list.view->getComponentByTag(entry);
    }

    /// Brings a place of the list to the top of the view and gives the row with the tag, checking that no more rows
    /// were built for it.
    engine::Node* scrollToPlace(const Pane& list, float y, int tag) {
        // Takes a distance instead of an entry, for lists where a header of another height makes
        // entry times row height wrong. The bound leaves room for two rows more than were built at
        // the top.
        list.view->lookAt(0, y, false);
        settle();
        EXPECT_LE(list.view->getComponentCount(), list.atTop + 2) << tag;
        return list.view->getComponentByTag(tag);
    }

    // The request goes out while the window opens, so it is expected before the reply is given.
    // The settling afterwards lets the rows be built before a test reads them.
    LegionStronghold* openWith(const Wire& state) {
        auto* window = open(LegionStronghold::create());
        server.expect(0x389C);
        server.reply(0xD091, state);
        settle();
        return window;
    }

    // The defaults, guild level 2 and funds of 5000, are what the rows are measured against: a row
    // that needs level 3 is out of reach, and one that costs 5001 cannot be paid.
    static Wire ready(const std::vector<Wire>& rows, uint16_t guildLevel = 2, uint32_t funds = 5000) {
        Wire body =
            Wire().u8(1).u32(0).u32(1).u32(1).u32(3).u16(guildLevel).u32(funds).u16(static_cast<uint16_t>(rows.size()));
        for (const Wire& row : rows) {
            body.add(row);
        }
        return body;
    }
};

TEST_F(GuildStrongholdTest, AReadyRowShowsThePanelsOfItsFirstMatchingRule) {
    // Several rows match more than one rule, which fixes the order. The third needs level 3, has 3
    // of 3 applicants and carries an application, yet shows the level; the fourth, with the level
    // met, shows that it is full; the fifth, with 1 of 3, shows the application.
    LegionStronghold* window =
        openWith(ready({readyRow(5, 2, 5000, 0, 0), readyRow(6, 2, 5001, 0, 0), readyRow(1, 3, 100, 1, 3),
                        readyRow(2, 2, 100, 1, 3), readyRow(3, 2, 100, 1, 1), readyRow(4, 2, 100, 2, 1)}));
    EXPECT_EQ(text("LegionStronghold/jds1"), "0/1");
    const LegionStrongholdReady& data = *window->getData()->ready;
    ASSERT_EQ(data.strongholds.size(), 6u);
    const Pane rows = strongholds();
    engine::Node* tooLow = rowAt(rows, 2);
    EXPECT_EQ(ui::Descendants(tooLow).getText("hsms"), "Needs guild level 3");
    EXPECT_FALSE(shows(tooLow, "nk"));
    EXPECT_TRUE(shows(rowAt(rows, 3), "nk2"));  // full, whatever its application
    EXPECT_EQ(scrollTo(rows, 4).getText("hsms1"), "Your guild has applied.");
    EXPECT_TRUE(shows(rowAt(rows, 5), "nk3"));
    EXPECT_EQ(scrollTo(rows, 0).getText("tx5"), "0/3");
    EXPECT_EQ(count("LegionStronghold/fh1"), 2u);

    tapIn(rows, 1, "fh1");  // one more than the funds
    EXPECT_EQ(warning(), "The guild's treasury cannot pay for that.");
    server.expectNothing();
    // A cost of 5000 against funds of 5000 is allowed, so the request is sent with the id 5, not
    // the entry 0. Even a refusal is followed by a new request for the state.
    tapIn(rows, 0, "fh1");
    server.expect(0x3890, Wire().u32(5));
    server.refuse(0x3891, "Not now.");
    server.expect(0x389C);
}

TEST_F(GuildStrongholdTest, AFightCountdownRunsAndItsEndAsksForTheStateAgain) {
    // Hours are not carried into days: 3661 is 1 hour, 1 minute and 1 second, and 360000 / 3600
    // gives 100 hours, which widens the field to three digits.
    EXPECT_EQ(LegionStronghold::showCountDown(3661), "01:01:01");
    EXPECT_EQ(LegionStronghold::showCountDown(360000), "100:00:00");
    LegionStronghold* window = openWith(Wire().u8(2).u16(1).add(fightRow(7, 2)).u32(1).u32(1));
    EXPECT_EQ(text("LegionStronghold/djs"), "00:00:02");
    EXPECT_FALSE(sees("LegionStronghold/jds2"));
    // The timer is called by hand with one second, so the steps are exact: 2 becomes 1 and nothing
    // is sent, then 1 becomes 0 and the state is asked for.
    window->showFightCountDownTimer(1);
    EXPECT_EQ(text("LegionStronghold/djs"), "00:00:01");
    server.expectNothing();
    window->showFightCountDownTimer(1);
    server.expect(0x389C);
    server.reply(0xD091, Wire().u8(2).u16(1).add(fightRow(7, 0)).u32(1).u32(1));
    settle();
    tap("LegionStronghold/titleshow");
    server.expect(0x3892, Wire().u32(7));
}

TEST_F(GuildStrongholdTest, TheHeldListOffersGivingUpByRightAndReloadsItsLayoutBetweenPhases) {
    // The right has to be set before the window opens, since the button for giving up depends on
    // it when the rows are drawn.
    rig::player().setLegionRight(0x400);
    Wire manage = Wire().u8(3).u32(2).u16(1).u32(31).u32(1).str("Old Mill").u16(2).u32(1600).u32(80).u32(200);
    manage.u16(1).u32(32).u32(2).str("Crag Keep").u16(3).u32(900).u32(120).u32(300).str("").u8(0).u8(0);
    LegionStronghold* window = openWith(manage);
    EXPECT_EQ(text("LegionStronghold/zl3"), "Strongholds held: 1 of 2");
    EXPECT_EQ(count("LegionStronghold/bt"), 1u);  // never on another's stronghold
    EXPECT_EQ(texts("LegionStronghold/fbmz"), (std::vector<std::string>{"Old Mill", "Crag Keep"}));
    EXPECT_EQ(texts("LegionStronghold/tx2"),
              (std::vector<std::string>{"Yields 1,600 gold a day", "Yields 900 gold a day"}));
    tap("LegionStronghold/bt");
    frames(2);
    tap("but1");
    server.expect(0x3894, Wire().u32(31));
    server.reply(0x3895);
    server.expect(0x389C);
    // The answer after giving up comes in phase 1, so the open window must change from the held
    // layout to the one for applications.
    server.reply(0xD091, ready({readyRow(1, 2, 100, 0, 0)}));
    settle();
    EXPECT_TRUE(sees("LegionStronghold/fh1"));
    EXPECT_TRUE(window->getData()->ready.has_value());
}

TEST_F(GuildStrongholdTest, AFailedStateClosesAWindowWithoutLayoutAndLeavesADrawnOneAsItWas) {
    open(LegionStronghold::create());
    server.expect(0x389C);
    server.refuse(0xD091, "Strongholds are closed.");
    settle();
    EXPECT_FALSE(sees("LegionStronghold"));

    // The second window already has rows when its state is refused. It must keep them, whereas the
    // first had nothing to show and closed.
    openWith(ready({readyRow(5, 2, 100, 0, 0)}));
    tap("LegionStronghold/fh1");
    server.expect(0x3890, Wire().u32(5));
    server.reply(0x3891);
    server.expect(0x389C);
    server.refuse(0xD091, "Strongholds are closed.");
    settle();
    EXPECT_TRUE(sees("LegionStronghold/fh1"));
}

TEST_F(GuildStrongholdTest, AShorterHeldListLeavesNoOldRowBelowTheOthers) {
    rig::player().setLegionRight(0x400);
    // Own rows share the id 1 and the others the id 9, so the tests below tell rows apart by name.
    const auto held = [](const std::vector<std::string>& own, const std::vector<std::string>& others) {
        Wire body = Wire().u8(3).u32(3).u16(static_cast<uint16_t>(own.size()));
        for (const std::string& name : own) {
            body.u32(1).u32(1).str(name).u16(2).u32(600).u32(80).u32(200);
        }
        body.u16(static_cast<uint16_t>(others.size()));
        for (const std::string& name : others) {
            body.u32(9).u32(2).str(name).u16(3).u32(900).u32(120).u32(300).str("Owls").u8(0);
        }
        return body.u8(0);
    };
    // Five places are filled: two own rows, the header and two others. The next state needs four,
    // so the header moves from place 2 to place 1 and the last place must be emptied.
    openWith(held({"Old Mill", "Crag Keep"}, {"Sunken Chapel", "Iron Gate"}));
    EXPECT_EQ(texts("LegionStronghold/fbmz"),
              (std::vector<std::string>{"Old Mill", "Crag Keep", "Sunken Chapel", "Iron Gate"}));

    tap("LegionStronghold/bt[1]");
    frames(2);
    tap("but1");
    server.expect(0x3894, Wire().u32(1));
    server.reply(0x3895);
    server.expect(0x389C);
    server.reply(0xD091, held({"Old Mill"}, {"Sunken Chapel", "Iron Gate"}));
    settle();
    // The row that took the first other place is new, so it comes last among the children.
    EXPECT_THAT(texts("LegionStronghold/fbmz"),
                testing::UnorderedElementsAre("Old Mill", "Sunken Chapel", "Iron Gate"));
}

TEST_F(GuildStrongholdTest, ARowOfABattleShowsNothingOfItWhenTheStateGoesBackToApplications) {
    // A battle won by its holder, and one still open to enter.
    const Wire decided =
        Wire().u32(7).u32(1).u8(0).str("Mill").u16(2).str("Owls").u8(3).u32(4).u32(20).u8(2).u32(0).add(applicants(2));
    LegionStronghold* window = openWith(Wire().u8(2).u16(2).add(decided).add(fightRow(8, 0)).u32(1).u32(1));
    // The same pane is read again after the phase has changed, so what the battles left in its
    // rows would show up in the checks below.
    const Pane rows = strongholds();
    ASSERT_TRUE(shows(rows.view->getComponentByTag(0), "nk5"));
    ASSERT_TRUE(shows(rows.view->getComponentByTag(1), "titleshow"));

    // The battles are over before they start, and applications open again.
    window->init();
    server.expect(0x389C);
    server.reply(0xD091, ready({readyRow(5, 2, 100, 0, 0), readyRow(6, 2, 100, 0, 0)}));
    settle();
    ASSERT_TRUE(window->getData()->ready);
    for (const int entry : {0, 1}) {
        engine::Node* row = rows.view->getComponentByTag(entry);
        ASSERT_NE(row, nullptr) << entry;
        for (const char* fight : {"nk5", "titleshow", "titleshow1", "djsk"}) {
            EXPECT_FALSE(shows(row, fight)) << entry << " " << fight;
        }
        EXPECT_EQ(ui::Descendants(row).getText("csa"), "") << entry;
        EXPECT_TRUE(shows(row, "fh1")) << entry;
    }
}

TEST_F(GuildStrongholdTest, AFullFrameOfStrongholdsOpenForApplicationBuildsAScreenOfRows) {
    // The 25 is the size of the body around the rows: 1 + 4 × 4 + 2 + 4 + 2 bytes. It must follow
    // a change of the fields written below, or the frame is no longer exactly full.
    const rig::FullFrame frame =
        rig::fullFrame(25, [](int index) { return readyRow(100 + index, 2, 100, 0, 0, name('S', index)); });
    ASSERT_GT(frame.count, 1500);
    openWith(Wire().u8(1).u32(0).u32(1).u32(1).u32(3).u16(2).u32(5000).u16(frame.count).add(frame.entries));
    const Pane rows = strongholds();
    expectAScreenOfRows(rows);
    for (const int entry : {frame.count - 1, 1200, 0}) {
        EXPECT_EQ(scrollTo(rows, entry).getText("fbmz"), name('S', entry));
    }
    // Entry 1200 at the top leaves 1201 in view below it. Ids start at 100, so the tap must send
    // 1301.
    scrollTo(rows, 1200);
    tapIn(rows, 1201, "fh1");
    server.expect(0x3890, Wire().u32(1301));
}

TEST_F(GuildStrongholdTest, AFullFrameOfBattlesBuildsAScreenOfRowsAndCountsDownOutOfView) {
    // Here 11 bytes surround the rows: 1 + 2 before them and 4 + 4 after. Entry 900 alone has time
    // left, 6 seconds.
    const rig::FullFrame frame =
        rig::fullFrame(11, [](int index) { return fightRow(100 + index, index == 900 ? 6 : 0, name('F', index)); });
    ASSERT_GT(frame.count, 1000);
    LegionStronghold* window = openWith(Wire().u8(2).u16(frame.count).add(frame.entries).u32(1).u32(1));
    const Pane rows = strongholds();
    expectAScreenOfRows(rows);
    // The other rows stand at 0 from the start, and none of them may ask for the state; only a
    // countdown that reaches 0 does.
    pass(2.5);
    server.expectNothing();
    const ui::Descendants counting = scrollTo(rows, 900);
    EXPECT_EQ(counting.getText("fbmz"), name('F', 900));
    // The record is compared with the label, so a row built late must show the time now left, not
    // the 6 it came with. The bound of 3 counts in the time spent scrolling, as 2.5 seconds alone
    // leave 3.5.
    const uint32_t left = window->getData()->fight->strongholds[900].countdown;
    EXPECT_LE(left, 3u);  // it counted while out of view
    EXPECT_EQ(counting.getText("djs"), LegionStronghold::showCountDown(left));
    tapIn(rows, 901, "titleshow");
    server.expect(0x3892, Wire().u32(1001));
    server.reply(0x3893);
    pass(3);
    server.expect(0x389C);
}

TEST_F(GuildStrongholdTest, AFullFrameOfHeldAndOtherStrongholdsBuildsAScreenOfRowsUnderTheirHeader) {
    rig::player().setLegionRight(0x400);
    // The body around both lists takes 10 bytes: 1 + 4 + 2 + 2 + 1. The own list is held to 1000
    // rows to leave room for the others, whose frame therefore counts the own entries as already
    // used.
    const rig::FullFrame own =
        rig::fullFrame(10, [](int index) { return heldRow(100 + index, name('H', index)); }, 1000);
    const rig::FullFrame others =
        rig::fullFrame(10 + own.entries.size(), [](int index) { return otherRow(5000 + index, name('O', index)); });
    ASSERT_GT(others.count, 500);
    openWith(Wire().u8(3).u32(2).u16(own.count).add(own.entries).u16(others.count).add(others.entries).u8(0));
    const Pane rows = strongholds();
    expectAScreenOfRows(rows);

    EXPECT_EQ(scrollTo(rows, 999).getText("fbmz"), name('H', 999));
    engine::Node* header = rows.view->getComponentByTag(1000);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(ui::Descendants(header).getText("zl2"), "Other strongholds");
    for (const char* hidden : {"zl1", "zl3", "bt1"}) {
        EXPECT_FALSE(shows(header, hidden)) << hidden;
    }
    EXPECT_EQ(header->getPositionY(), 1000 * rows.rowHeight);
    // Places below the header are measured from its lower edge. The tags go on counting through
    // it, so the other stronghold 300 has the tag 1000 + 1 + 300 = 1301.
    const float othersTop = header->getPositionY() + header->getContentSize().height;
    for (const int other : {others.count - 1, 300, 0}) {
        engine::Node* row = scrollToPlace(rows, othersTop + static_cast<float>(other) * rows.rowHeight, 1001 + other);
        ASSERT_NE(row, nullptr) << other;
        EXPECT_EQ(ui::Descendants(row).getText("fbmz"), name('O', other));
        EXPECT_TRUE(shows(row, "dj"));
        EXPECT_FALSE(shows(row, "bt"));  // never on another's stronghold
    }

    scrollTo(rows, 800);
    tapIn(rows, 801, "bt");
    frames(2);
    tap("but1");
    server.expect(0x3894, Wire().u32(901));
}

TEST_F(GuildStrongholdTest, AGuildThatHoldsNoneSeesANoteAboveTheOthersHeader) {
    // With no own rows the note takes place 0, which moves the header to 1 and the first other
    // stronghold to 2. Each is placed by the height of the one above it, so the three may differ
    // in height.
    openWith(Wire().u8(3).u32(2).u16(0).u16(2).add(otherRow(9, "Sunken Chapel")).add(otherRow(10, "Iron Gate")).u8(0));
    const Pane rows = strongholds();
    engine::Node* note = rows.view->getComponentByTag(0);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(shows(note, "mszx"));
    EXPECT_FALSE(shows(note, "xk"));
    EXPECT_EQ(text("LegionStronghold/mszx"), "Your guild holds no stronghold yet.");
    EXPECT_EQ(text("LegionStronghold/zl3"), "Strongholds held: 0 of 2");
    engine::Node* header = rows.view->getComponentByTag(1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getPositionY(), note->getPositionY() + note->getContentSize().height);
    engine::Node* first = rows.view->getComponentByTag(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPositionY(), header->getPositionY() + header->getContentSize().height);
    EXPECT_EQ(ui::Descendants(first).getText("fbmz"), "Sunken Chapel");
    EXPECT_EQ(ui::Descendants(rows.view->getComponentByTag(3)).getText("fbmz"), "Iron Gate");
}

}  // namespace
}  // namespace velora
