/*
 * Fills the guild windows with as many entries as one server frame can hold and checks that a
 * screenful of rows is built, with rows reused as the list scrolls. A helper packs entries into
 * the bytes left after the frame's fixed fields, and the tests then scroll to far entries, tap
 * them and answer the requests. Names and ids are derived from the entry's index, so a row shown
 * in the wrong place, or a request sent for the wrong entry, is noticed at once. The member and
 * diplomacy lists share one routine for the choice that follows its entry, and their opening steps
 * also lead to the applicants and the alliance requests.
 */
#include <cstdio>

#include "Classes/app/MainController.h"
#include "Classes/guild/LegionCooprationInvate.h"
#include "Classes/guild/LegionDiplomatic.h"
#include "Classes/guild/LegionFortress.h"
#include "Classes/guild/LegionInfoMainUI.h"
#include "Classes/guild/LegionMember.h"
#include "Classes/guild/LegionSearchMainUI.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/RowLists.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;

/// A letter and four digits, the same length for every entry.
std::string name(char letter, int index) {
    char text[8];
    std::snprintf(text, sizeof text, "%c%04d", letter, index);
    return text;
}

using rig::FullFrame;
using rig::fullFrame;
using rig::Pane;

// Ids start at 1000, which is also the role id set when the list is opened, so entry 0 is the
// player himself and the tests choose from entry 1 on.
Wire member(int index) {
    const auto id = static_cast<uint32_t>(1000 + index);
    return Wire().u32(id).str(name('M', index)).u8(40).u8(1).u8(0).u8(1).str("").u8(3).u32(0).str("").u8(0).u32(0);
}

Wire searchedGuild(int index) {
    return Wire().u64(static_cast<uint64_t>(1000 + index)).str(name('G', index)).u8(0).u8(2).u16(5).u16(30).u8(0);
}

Wire otherGuild(int index) {
    return Wire().u64(static_cast<uint64_t>(1000 + index)).u32(1).str(name('D', index)).u8(3).u8(0).u32(0);
}

/// What follows the diplomacy list: requests, alliances, free war, the two items, and the declare and stop values.
Wire diplomacyTerms() {
    Wire terms = Wire().u32(1).u8(0).u8(2).u32(0).str("Peace Token").u8(1).u8(2).str("War Banner").u8(1).u8(3);
    return terms.u16(0).u16(50).u16(0).u16(30);
}

class GuildListsTest : public rig::RowListTest {
protected:
    Pane pane(const std::string& target) {
        return RowListTest::pane(node<vl_uiedit::UEScrollPan>(target)->getUIScrollView());
    }

    /// Taps the entry's name where it was scrolled to, and gives the name of the action menu that opened.
    std::string menuOf(const std::string& shownName) {
        tap("\"" + shownName + "\"");
        settle();
        auto* menu = sees("FunctionMenu") ? node<FunctionMenu>("FunctionMenu") : nullptr;
        const std::string opened = menu ? menu->getName() : "";
        if (menu) {
            menu->removeFromParent();
        }
        return opened;
    }

    // Gives null if the tab's child is not the member list, so callers assert the result. The
    // count comes back through the reference because it depends on how many entries fit.
    LegionMember* openFullMemberList(int& count, uint32_t applications = 0) {
        MainController::getInstance()->getAccountData()->setRoleId(1000);
        rig::player().setLegionId(7001);
        rig::player().setLegionRank(2);
        rig::player().setLegionRight(0x89);
        auto* frame = open(LegionInfoMainUI::create(LegionInfoMainUI::kMemberTab));
        server.expect(0x380A);
        // The first argument is the bytes the frame needs besides its entries: one u32 and three
        // u16 make 10.
        const FullFrame members = fullFrame(10, member);
        count = members.count;
        server.reply(0xD06D, Wire().u32(applications).u16(1).u16(1).u16(members.count).add(members.entries));
        settle();
        return dynamic_cast<LegionMember*>(frame->getChildByTag(512));
    }

    LegionDiplomatic* openFullDiplomacy(int& count) {
        rig::player().setLegionId(7001);
        rig::player().setLegionRight(0x200);
        auto* frame = open(LegionInfoMainUI::create(LegionInfoMainUI::kDiplomacyTab));
        server.expect(0x3876);
        const Wire terms = diplomacyTerms();
        // Here 8 bytes stand before the entries (two u16 and a u32) and the terms after them.
        const FullFrame guilds = fullFrame(8 + terms.size(), otherGuild);
        count = guilds.count;
        server.reply(0xD06F, Wire().u16(1).u16(1).u32(guilds.count).add(guilds.entries).add(terms));
        settle();
        return dynamic_cast<LegionDiplomatic*>(frame->getChildByTag(514));
    }

    /// In the member list and among the other guilds, a row's toggle stays with its entry as the list scrolls, and a
    /// row reused for another entry is unchecked.
    void expectTheChoiceToFollowItsEntry(const std::string& window, char letter, int count) {
        // Entry 1201 is tapped below, and the list must go on well beyond it.
        ASSERT_GT(count, 1500);
        const Pane rows = pane(window + "/nrk");
        expectAScreenOfRows(rows);
        EXPECT_EQ(menuOf(name(letter, 1)), name(letter, 1));
        EXPECT_TRUE(ui::Descendants(rows.view->getComponentByTag(1)).isChecked("an"));

        // None of these is entry 1, so each must come in unchecked, even in a row node that showed
        // the chosen entry before. The toggle's tag must have been renewed as well.
        for (const int entry : {count - 1, 1200, 0}) {
            const ui::Descendants row = scrollTo(rows, entry);
            EXPECT_EQ(row.getText("1"), name(letter, entry));
            ASSERT_NE(row.getUENode("an"), nullptr) << entry;
            EXPECT_EQ(row.getUENode("an")->getTag(), entry);
            EXPECT_EQ(row.isChecked("an"), entry == 1) << entry;
        }
        // The loop ended at entry 0, so row 1 is back in view and has to show its choice again.
        EXPECT_TRUE(ui::Descendants(rows.view->getComponentByTag(1)).isChecked("an"));

        scrollTo(rows, 1200);
        EXPECT_EQ(menuOf(name(letter, 1201)), name(letter, 1201));
        EXPECT_TRUE(ui::Descendants(rows.view->getComponentByTag(1201)).isChecked("an"));
        EXPECT_FALSE(scrollTo(rows, 0).isChecked("an"));
        EXPECT_FALSE(ui::Descendants(rows.view->getComponentByTag(1)).isChecked("an"));
    }
};

TEST_F(GuildListsTest, AFullFrameOfMembersBuildsAScreenOfRowsAndTheChoiceFollowsItsMember) {
    int count = 0;
    ASSERT_TRUE(openFullMemberList(count));
    expectTheChoiceToFollowItsEntry("LegionMember", 'M', count);
}

TEST_F(GuildListsTest, AFullFrameOfOtherGuildsBuildsAScreenOfRowsAndTheChoiceFollowsItsGuild) {
    int count = 0;
    ASSERT_TRUE(openFullDiplomacy(count));
    expectTheChoiceToFollowItsEntry("LegionDiplomatic", 'D', count);
}

TEST_F(GuildListsTest, AFullPageOfSearchedGuildsBuildsAScreenOfRowsAndAnAnswerReachesARowThatScrollsIn) {
    auto* frame = open(LegionSearchMainUI::create());
    server.expect(0x3802);
    // Three u16 stand before the entries, which makes 6 bytes.
    const FullFrame guilds = fullFrame(6, searchedGuild);
    ASSERT_GT(guilds.count, 2500);
    server.reply(0xD06E, Wire().u16(1).u16(1).u16(guilds.count).add(guilds.entries));
    settle();
    auto* search = dynamic_cast<LegionSearch*>(frame->getChildByTag(501));
    ASSERT_TRUE(search);
    ASSERT_EQ(search->getListData().size(), static_cast<size_t>(guilds.count));
    const Pane rows = pane("LegionSearch/nrk");
    expectAScreenOfRows(rows);

    const int last = guilds.count - 1;
    EXPECT_EQ(scrollTo(rows, last).getText("1"), name('G', last));
    EXPECT_EQ(menuOf(name('G', last)), name('G', last));
    // The server's answer for a guild out of view is shown once its row comes in.
    search->doApplyLegion(2000);
    frames();
    tap("but1");
    server.expect(0x3806, Wire().u64(3000));
    server.reply(0x3807, Wire().u64(3000).u8(2));
    settle();
    // The answered guild shows the text two places further on, while its neighbour keeps the plain
    // one, so the answer has reached one entry and no more.
    EXPECT_EQ(scrollTo(rows, 2000).getText("5"), (guild::text(2) + 2).text());
    EXPECT_EQ(ui::Descendants(rows.view->getComponentByTag(2001)).getText("5"), guild::text(2).text());
}

// The "Done" button lies below the last of thousands of rows, and an answered row far down the list leaves for the one
// after it.
TEST_F(GuildListsTest, AFullFrameOfApplicantsBuildsAScreenOfRowsAndAnAnswerFarDownTakesTheRightOne) {
    int members = 0;
    // One application must be reported, since with none the button warns instead of asking for the
    // list.
    ASSERT_TRUE(openFullMemberList(members, 1));
    tap("LegionMember/xx");
    server.expect(0x381F);
    const FullFrame applicants =
        fullFrame(2, [](int index) { return Wire().u32(static_cast<uint32_t>(5000 + index)).str(name('A', index)); });
    ASSERT_GT(applicants.count, 5000);
    server.reply(0x3820, Wire().u16(applicants.count).add(applicants.entries));
    settle();
    const Pane rows = pane("LegionApplyListUI/xznk");
    expectAScreenOfRows(rows);
    const int last = applicants.count - 1;
    EXPECT_EQ(scrollTo(rows, last).getText("tx1"), name('A', last));
    // The button's position is counted in rows: it stands one row height per applicant along the
    // list.
    EXPECT_FLOAT_EQ(node("LegionApplyListUI/fha")->getPositionY(), rows.rowHeight * applicants.count);
    EXPECT_TRUE(sees("LegionApplyListUI/fha"));

    scrollTo(rows, 4000);
    tapIn(rows, 4000, "bt2");
    // Entry 4000 has the id 5000 + 4000 = 9000. The byte 0 turns the applicant down; the other
    // button sends 1.
    server.expect(0x3821, Wire().u32(9000).u8(0));
    server.reply(0x3822, Wire().u32(9000));
    settle();
    // The list has closed the gap, so the row tagged 4000 now shows the next applicant and the
    // button has moved by one row height.
    EXPECT_EQ(ui::Descendants(rows.view->getComponentByTag(4000)).getText("tx1"), name('A', 4001));
    EXPECT_FLOAT_EQ(node("LegionApplyListUI/fha")->getPositionY(), rows.rowHeight * (applicants.count - 1));
}

TEST_F(GuildListsTest, AFullFrameOfAllianceRequestsBuildsAScreenOfRowsAndAnAnswerFarDownTakesTheRightOne) {
    int guilds = 0;
    LegionDiplomatic* window = openFullDiplomacy(guilds);
    ASSERT_TRUE(window);
    tap("LegionDiplomatic/xx");
    server.expect(0x387A);
    const FullFrame requests = fullFrame(
        4, [](int index) { return Wire().u32(0).u64(static_cast<uint64_t>(7000 + index)).str(name('R', index)); });
    ASSERT_GT(requests.count, 3000);
    server.reply(0xD070, Wire().u32(requests.count).add(requests.entries));
    settle();
    ASSERT_TRUE(window->getInvitation());
    const Pane rows = pane("LegionCooprationInvate/xznk");
    expectAScreenOfRows(rows);
    EXPECT_EQ(scrollTo(rows, 3000).getText("tx1"), name('R', 3000));
    tapIn(rows, 3000, "bt1");
    // Entry 3000 has the guild id 7000 + 3000 = 10000.
    server.expect(0x3878, Wire().u8(3).u64(10000).u8(0));
    server.reply(0x3879, Wire().u64(10000).u8(0));
    server.expect(0x3876);
    // The answer makes the diplomacy list reload, here with a single guild. The open request list
    // must survive that with its own entries and scroll position, as the pane taken earlier is
    // still read below.
    server.reply(0xD06F, Wire().u16(1).u16(1).u32(1).add(otherGuild(0)).add(diplomacyTerms()));
    settle();
    ASSERT_TRUE(window->getInvitation());
    EXPECT_EQ(window->getInvitation()->getListData().size(), static_cast<size_t>(requests.count - 1));
    EXPECT_EQ(ui::Descendants(rows.view->getComponentByTag(3000)).getText("tx1"), name('R', 3001));
}

TEST_F(GuildListsTest, AFullFrameOfFortressesBuildsAScreenOfRows) {
    rig::player().setLegionId(7001);
    open(LegionFortress::create(0));
    server.expect(0x3824);
    server.expect(0x386C);
    // The count is a single byte, so 255 rows are the most that can be sent, however much space
    // the frame has left.
    Wire fortresses = Wire().u32(400).u32(25000).u8(255);
    for (int index = 0; index < 255; ++index) {
        // Status 0 shows a description in place of the raising time, so giving every row its own
        // text lets the last one be recognised by "F0254".
        fortresses.u8(index % 3).u8(0).u8(2).u32(8).u32(5000).str(name('F', index)).u32(1000).str("");
    }
    server.reply(0x386D, fortresses);
    settle();
    const Pane rows = pane("LegionFortress/xkk");
    expectAScreenOfRows(rows);
    EXPECT_EQ(scrollTo(rows, 254).getText("yhg1"), name('F', 254));
}

}  // namespace
}  // namespace velora
