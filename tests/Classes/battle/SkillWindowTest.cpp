#include <set>
#include <string_view>

#include "Classes/battle/records/SkillCookie.h"
#include "Classes/battle/skills/SkillMenu_DetailList.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/WorldNotifications.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/Unanswered.h"
#include "tests/support/game/WorldTest.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {
namespace {

using rig::Wire;
using testing::HasSubstr;

/// At level 1 of 2, with a cool-down of 2.5 s and three runes: active, idle, and locked until level 30; with
/// `sunActive` the second is the active one and the first idle. The server's texts are the skill's description and the
/// first rune's name and description.
Wire bookEntry(uint32_t id, uint8_t type, uint16_t level = 1, const std::string& words = "", bool sunActive = false) {
    Wire body = Wire().u32(id).str("Skill" + std::to_string(id)).u16(1).u8(type).u16(level);
    body.str(words.empty() ? "<f>Old</f>" : words);
    body.u16(0).u16(25).zeros(8).u16(2).u16(1).u16(1).u32(0).u16(0).u16(2).u16(5).u32(0).u16(1).u16(3);
    body.u32(1).u8(sunActive ? 1 : 2).u16(1).u16(1).str(words.empty() ? "Ember" : words);
    body.str(words.empty() ? "Hot" : words);
    body.u32(2).u8(sunActive ? 2 : 1).u16(2).u16(1).str("Sun").str("Bright");
    return body.u32(3).u8(3).u16(3).u16(30).str("Frost").str("Cold").str("");
}

Wire book(uint16_t firstLevel = 1, bool sunActive = false) {
    return Wire()
        .u16(4)
        .add(bookEntry(11, 1, firstLevel, "", sunActive))
        .add(bookEntry(12, 1))
        .add(bookEntry(31, 3))
        .add(bookEntry(41, 4));
}

Wire normalAttack(uint32_t id, uint16_t level, uint32_t energy) {
    return Wire().u32(id).str("Blow").u16(level).u16(9).u16(1).u32(50).u32(50).u32(energy).u32(80);
}

class SkillWindowTest : public rig::RowListsIn<rig::WorldTest> {
public:
    SkillWindowTest() {
        CookiePool::instance()->pushAllCookies();
        server.push(0x330B, book());
    }

    static SkillCookie& cache() { return static_cast<SkillCookie&>(*CookiePool::instance()->getCookieByType(0)); }

    void openBook(uint16_t available = 3, uint16_t used = 1, bool withAttacks = true) {
        open(SkillMenu_DetailList::create());
        server.expect(0x3318);  // the list has come from the cache
        server.expect(0x331E);
        server.reply(0x3319, Wire().u16(available).u16(used));
        withAttacks
            ? server.reply(0x331F,
                           Wire().u32(41).u32(1).u32(2).u32(2).add(normalAttack(41, 1, 5)).add(normalAttack(42, 9, 70)))
            : server.refuse(0x331F, "Not now");
    }

    void tapAndWait(std::string_view target) {
        tap(target);
        pass(0.5f);
    }

    /// Closes every window and lets go of what they asked as they closed, for the next case to begin afresh.
    void closeEverything() {
        gameScene().removeAllUIComponent();
        settle();
        server.takeRequests();
    }
};

TEST_F(SkillWindowTest, ALevelUpShowsAtOnceAndARefusalGivesLevelAndPointBack) {
    openBook();
    EXPECT_EQ(text("bd5/sz"), "1");
    tapAndWait("j1/jnq");
    EXPECT_THAT(text("ms1"), HasSubstr("2.5 s"));

    tap("jnsj");
    server.expect(0x3304, Wire().u32(11));
    EXPECT_EQ(text("j1/sz"), "2");
    EXPECT_EQ(rig::player().getCurSkillPoint(), 2u);
    SkillCookie::request(new NetMsgSkillLvup(12));  // only one may be under way
    server.expectNothing();

    server.reply(0x3305, Wire().u32(11).u16(1).str("").u16(3).u16(1).str("No"), 1);
    EXPECT_EQ(text("j1/sz"), "1");
    EXPECT_EQ(rig::player().getCurSkillPoint(), 3u);

    tap("jnsj");
    server.expect(0x3304);
    server.reply(0x3305, Wire().u32(11).u16(2).str("<f>New</f>").u16(2).u16(2));
    EXPECT_THAT(text("ms1"), testing::AllOf(HasSubstr("Mastered"), HasSubstr("New")));
    EXPECT_EQ(text("dn4"), "2");
    tap("jnsj1");
    EXPECT_THAT(warning(), HasSubstr("highest level"));
}

// Sent without a wait, a level-up is given up when it has waited six minutes or on a reconnect; only one may be under
// way, so until then no other can be asked.
TEST_F(SkillWindowTest, ALevelUpLeftUnansweredGivesLevelAndPointBackAndLetsTheNextBeAsked) {
    for (const bool reconnecting : {false, true}) {
        SCOPED_TRACE(reconnecting ? "a reconnect" : "six minutes");
        openBook();
        tapAndWait("j1/jnq");
        tap("jnsj");
        server.expect(0x3304, Wire().u32(11));
        ASSERT_EQ(text("j1/sz"), "2");
        if (reconnecting) {
            reconnect();
        } else {
            rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
            settle();
        }
        EXPECT_EQ(rig::player().getCurSkillPoint(), 3u);
        EXPECT_EQ(text("j1/sz"), "1");
        // The book and the points asked again: the server did not make it.
        server.takeRequests();
        server.reply(0x330B, book());
        server.reply(0x3319, Wire().u16(3).u16(1));
        settle();
        EXPECT_EQ(text("j1/sz"), "1");
        tap("jnsj");
        server.expect(0x3304, Wire().u32(11));
        server.reply(0x3305, Wire().u32(11).u16(1).str("").u16(3).u16(1).str("No"), 1);  // as it was, for the next
        closeEverything();
    }
}

// A level-up whose reply is lost may have been made. What it showed at once goes back to what the server stated last,
// the book and the points are asked again as soon as the link stands (after a reconnect, once the game is entered
// again), and the book then shows what the server holds, here the level that the lost level-up reached.
TEST_F(SkillWindowTest, ALevelUpWhoseReplyIsLostShowsWhatTheServerThenHolds) {
    for (const bool reconnecting : {false, true}) {
        SCOPED_TRACE(reconnecting ? "a reconnect" : "six minutes");
        server.push(0x330B, book());  // at level 1 again
        openBook();
        tapAndWait("j1/jnq");
        tap("jnsj");
        server.expect(0x3304, Wire().u32(11));
        if (reconnecting) {
            reconnectUntilEntering();
            server.expectNothing();  // not before the game is entered on the new link
            server.reply(0x2007);
            settle();
        } else {
            rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
            settle();
        }
        server.expect(0x330A);
        server.expect(0x3318);
        ASSERT_EQ(text("j1/sz"), "1");  // as the server last stated
        server.reply(0x330B, book(2));
        server.reply(0x3319, Wire().u16(2).u16(2));
        settle();
        EXPECT_EQ(text("j1/sz"), "2");
        EXPECT_EQ(cache().getSkillDataById(11)->getLv(), 2);
        EXPECT_EQ(rig::player().getCurSkillPoint(), 2u);
        EXPECT_EQ(rig::player().getUsedSkillPoint(), 2u);
        closeEverything();
    }
}

// The book and the points asked again after a lost level-up, should the server refuse the book or never answer it, end
// with the player told once that the skills are not known yet, and the book shows what the server stated last.
TEST_F(SkillWindowTest, ABookAskedAgainAndNotGivenSaysTheSkillsAreNotKnownYet) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "never answered");
        server.push(0x330B, book());
        openBook();
        tapAndWait("j1/jnq");
        tap("jnsj");
        server.expect(0x3304, Wire().u32(11));
        rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
        settle();
        server.expect(0x330A);
        server.expect(0x3318);
        TopMessage::getInstance()->setWarning("before", 0, 5);
        if (refused) {
            server.refuse(0x330B, "Not now");
        }
        server.reply(0x3319, Wire().u16(3).u16(1));
        settle();
        rig::leaveUnanswered(rig::Unanswered::agesOut);
        settle();
        EXPECT_EQ(warning(),
                  "No answer came in time, and the server has not said what it did: that is not known yet; see your "
                  "skills and their points.");
        EXPECT_EQ(text("j1/sz"), "1");  // as the server last stated
        gameScene().removeAllUIComponent();
        settle();
        server.expectNothing();
    }
}

// A whole book that comes while a level-up waits and has the new level holds it: when that level-up then goes
// unanswered, neither the level nor the point that it spent is undone. One with the old level may have been made
// before the server made the level-up: the level-up is undone, level and point. Either way the book and the points
// asked again then tell what the server holds.
TEST_F(SkillWindowTest, ALevelUpLeftUnansweredUndoesNothingThatALaterBookStated) {
    struct Case {
        const char* book;
        uint16_t level;
        uint32_t points;
    };
    for (const Case& each : {Case{"the book has the old level", 1, 3}, Case{"the book has the new level", 2, 2}}) {
        SCOPED_TRACE(each.book);
        openBook();
        tapAndWait("j1/jnq");
        tap("jnsj");
        server.expect(0x3304, Wire().u32(11));
        server.push(0x330B, book(each.level));
        settle();
        rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
        settle();
        // The level-up may have been made: the book and the points are asked again, and the server says the same.
        server.expect(0x330A);
        server.expect(0x3318);
        server.reply(0x330B, book(each.level));
        server.reply(0x3319, Wire().u16(static_cast<uint16_t>(each.points)).u16(each.level == 1 ? 1 : 2));
        settle();
        EXPECT_EQ(cache().getSkillDataById(11)->getLv(), each.level);
        EXPECT_EQ(cache().getSkillDetailById(11)->level, each.level);
        EXPECT_EQ(rig::player().getCurSkillPoint(), each.points);
        // The mark of the level asked for goes with the level-up that did not take place, so the cached detail serves.
        EXPECT_EQ(cache().getPendingLv(11), each.level == 1 ? 0 : 2);
        closeEverything();
    }
}

// The points that the server states after a level-up was sent have counted it, whatever asked for them: when the
// level-up's own reply never comes, neither the point nor the level is given back.
TEST_F(SkillWindowTest, ALevelUpLeftUnansweredUndoesNothingOnceTheServerStatedThePoints) {
    openBook(3, 1);
    tapAndWait("j1/jnq");
    tap("jnsj");
    server.expect(0x3304, Wire().u32(11));
    closeEverything();
    openBook(2, 2);
    settle();
    rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
    settle();
    EXPECT_EQ(rig::player().getCurSkillPoint(), 2u);
    EXPECT_EQ(cache().getSkillDataById(11)->getLv(), 2);
    EXPECT_EQ(text("dn4"), "2");
}

// A points request asked before the level-up was sent is answered with the points as they were before it: that states
// nothing about the level-up, which is undone when its own reply never comes.
TEST_F(SkillWindowTest, ALevelUpLeftUnansweredIsUndoneThoughARequestAskedBeforeItIsAnsweredWithThePoints) {
    openBook(3, 1);
    NewSendHandler::sendNetMsg(new NetMsgGetSkillPoint);
    server.expect(0x3318);
    tapAndWait("j1/jnq");
    tap("jnsj");
    server.expect(0x3304, Wire().u32(11));
    ASSERT_EQ(cache().getSkillDataById(11)->getLv(), 2);
    server.reply(0x3319, Wire().u16(3).u16(1));
    settle();
    rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
    settle();
    EXPECT_EQ(cache().getSkillDataById(11)->getLv(), 1);
    EXPECT_EQ(rig::player().getCurSkillPoint(), 3u);
    EXPECT_EQ(cache().getPendingLv(11), 0);
}

// A whole book asked for before a level-up was sent holds the level as it was: the level-up stays shown while it is
// under way, and is undone, point and level, when it goes unanswered. One asked for after it holds the server's level,
// which stays, and the point with it.
TEST_F(SkillWindowTest, ABookAskedBeforeALevelUpLeavesTheLevelUpShownUntilItEnds) {
    struct Case {
        const char* what;
        bool lost;
        uint16_t level;
        uint32_t points;
    };
    // The level-up granted last, as it leaves the skill at its highest level.
    for (const Case& each : {Case{"the level-up lost", true, 1, 3}, Case{"the level-up granted", false, 2, 2}}) {
        SCOPED_TRACE(each.what);
        openBook(3, 1);
        tapAndWait("j1/jnq");
        NewSendHandler::sendNetMsg(new NetMsgSkillCookieData);
        tap("jnsj");
        server.takeRequests();
        server.reply(0x330B, book());
        settle();
        EXPECT_EQ(cache().getSkillDataById(11)->getLv(), 2) << "shown as the level-up showed it";
        if (each.lost) {
            rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
        } else {
            server.reply(0x3305, Wire().u32(11).u16(2).str("<f>New</f>").u16(2).u16(2));
        }
        settle();
        EXPECT_EQ(cache().getSkillDataById(11)->getLv(), each.level);
        EXPECT_EQ(cache().getSkillDetailById(11)->level, each.level);
        EXPECT_EQ(rig::player().getCurSkillPoint(), each.points);
        if (each.lost) {
            // The book and the points are asked again, and the server says the same.
            server.expect(0x330A);
            server.expect(0x3318);
            server.reply(0x330B, book());
            server.reply(0x3319, Wire().u16(3).u16(1));
        }
        closeEverything();
    }
}

// A book asked for after the level-up was sent, with the new level, has counted it: when the level-up then goes
// unanswered, neither the level nor the point is given back.
TEST_F(SkillWindowTest, ABookAskedAfterALevelUpHoldsTheLevelWhenTheLevelUpIsLost) {
    openBook(3, 1);
    tapAndWait("j1/jnq");
    tap("jnsj");
    NewSendHandler::sendNetMsg(new NetMsgSkillCookieData);
    server.takeRequests();
    server.reply(0x330B, book(2));
    rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
    settle();
    EXPECT_EQ(cache().getSkillDataById(11)->getLv(), 2);
    EXPECT_EQ(rig::player().getCurSkillPoint(), 2u);
}

// A book asked for after the level-up was sent, with the old level, answered before the level-up's reply, may have
// been answered before the server made it, as its order across types is not known: the level-up stays shown, and is
// undone, level and point, when it is lost.
TEST_F(SkillWindowTest, ABookAskedAfterALevelUpWithTheOldLevelLeavesTheLevelUpShownUntilItEnds) {
    openBook(3, 1);
    tapAndWait("j1/jnq");
    tap("jnsj");
    NewSendHandler::sendNetMsg(new NetMsgSkillCookieData);
    server.takeRequests();
    server.reply(0x330B, book(1));
    settle();
    EXPECT_EQ(cache().getSkillDataById(11)->getLv(), 2) << "the level-up shown while it is under way";
    EXPECT_EQ(rig::player().getCurSkillPoint(), 2u);
    rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
    settle();
    EXPECT_EQ(cache().getSkillDataById(11)->getLv(), 1);
    EXPECT_EQ(rig::player().getCurSkillPoint(), 3u);
}

TEST_F(SkillWindowTest, TheThresholdCountsUsedPointsAndTheSelectedSkillTogglesItsPanel) {
    openBook(3, 0);
    tapAndWait("j1/jnq");
    tap("jnsj");
    EXPECT_THAT(warning(), HasSubstr("too few skill points"));
    server.expectNothing();

    const float inside = node("mzk")->getPositionX();
    const engine::Node* panel = node("mzk");
    tapAndWait("j1/jnq");
    EXPECT_EQ(panel->getPositionX(), 960);
    tapAndWait("j1/jnq");
    EXPECT_EQ(panel->getPositionX(), inside);
}

// The book's word that the points are too few is the skill window's: it goes when the window closes.
TEST_F(SkillWindowTest, TooFewPointsGoesWithTheSkillWindow) {
    openBook(3, 0);
    tapAndWait("j1/jnq");
    tap("jnsj");
    pass(0.5f);
    ASSERT_THAT(warning(), HasSubstr("too few skill points"));
    closeEverything();
    pass(0.5f);
    EXPECT_EQ(warning(), "");
}

// A skill's description and a rune's name and description are the server's: the alphabet at 3,000 took 45 MB.
TEST_F(SkillWindowTest, TheServersDescriptionsAndRuneNamesShowNoLargerThanAChatLineBesideTheBooksOwnStyle) {
    const std::string outsize = "<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>";
    server.push(0x330B, Wire().u16(1).add(bookEntry(11, 1, 1, outsize)));
    openBook();
    tapAndWait("j1/jnq");
    for (const char* window : {"SkillMenu_DetailList", "SkillMenu_RuneDetail"}) {
        if (std::string_view(window) == "SkillMenu_RuneDetail") {
            tapAndWait("fw1/bt1");
            server.expect(0x330E, Wire().u32(11));
        }
        const std::set<float> sizes = rig::letterSizes(*node(window));
        EXPECT_EQ(*sizes.rbegin(), 32) << window;
        EXPECT_TRUE(sizes.contains(24)) << window << ": the book's own markup";
        EXPECT_THAT(text(window), HasSubstr("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << window;
    }
}

TEST_F(SkillWindowTest, ARuneIsSwitchedAtOnceAndCorrectedByARefusal) {
    openBook();
    tapAndWait("fw1/bt1");
    server.expect(0x330E, Wire().u32(11));
    tap("jh[2]");  // locked
    server.expectNothing();

    tapAndWait("jh[1]");
    server.expect(0x3308, Wire().u32(11).u32(2).u8(2));
    EXPECT_FALSE(sees("SkillMenu_RuneDetail"));
    EXPECT_EQ(text("fw1/zt"), "Sun");

    // The window of runes has closed on the change, so the skill's row has to hear of the correction itself.
    server.reply(0x3309, Wire().str("No").u16(2).u32(1).u8(2).u32(2).u8(1), 1);
    EXPECT_EQ(text("fw1/zt"), "Ember");
    EXPECT_FALSE(cache().getRunePending(11));
    // The idle rune that comes after the active one leaves the active one's picture and name.
    EXPECT_EQ(cache().getSkillDataById(11)->getRuneIcon(), 1);
    EXPECT_EQ(cache().getSkillDetailById(11)->runeName, "Ember");
}

// The server's skill book carries the runes of a skill, as many as a frame holds.
TEST_F(SkillWindowTest, AFullFrameOfRunesBuildsAScreenOfRowsAndTheRuneTappedFarDownIsSwitchedOn) {
    const Wire skill = Wire().u32(11).str("Skill11").u16(1).u8(1).u16(1).str("<f>Old</f>").u16(0).u16(25).zeros(8);
    const Wire head = Wire(skill).u16(2).u16(1).u16(1).u32(0).u16(0).u16(2).u16(5).u32(0).u16(1);
    // Every third rune is locked, at a level the hero has not reached; the first is described at length.
    std::string longer;
    for (int word = 0; word < 40; ++word) {
        longer += " wordy";
    }
    const auto rune = [&longer](int index) {
        const bool locked = index % 3 == 2;
        const std::string number = std::to_string(index);
        return Wire()
            .u32(100 + index)
            .u8(locked ? 3 : 1)
            .u16(1)
            .u16(locked ? 90 : 1)
            .str("R" + number)
            .str("D" + number + (index == 0 ? longer : ""));
    };
    const rig::FullFrame runes = rig::fullFrame(2 + head.size() + 2 + 2, rune);
    ASSERT_GT(runes.count, 2500);
    server.push(0x330B, Wire().u16(1).add(head).u16(runes.count).add(runes.entries).str(""));
    openBook();
    tapAndWait("fw1/bt1");
    server.expect(0x330E, Wire().u32(11));
    const rig::Pane rows = pane(node<ui::UEPScrollPan>("SkillMenu_RuneDetail/nk1")->getUIScrollView());
    expectAScreenOfRows(rows);

    // The long description grows its canvas; a row shown for another rune takes the canvas's own room back.
    const auto descriptionHeight = [&rows](int entry) {
        engine::Node* row = rows.view->getComponentByTag(entry);
        return row ? ui::Descendants(row).getUENode("nk1")->getContentSize().height : 0.0f;
    };
    const float usual = descriptionHeight(1);
    ASSERT_GT(descriptionHeight(0), usual);
    scrollTo(rows, runes.count - 1);
    for (int entry = runes.count - rows.atTop; entry < runes.count; ++entry) {
        if (rows.view->getComponentByTag(entry)) {
            EXPECT_EQ(descriptionHeight(entry), usual) << entry;
        }
    }

    for (const int entry : {runes.count - 1, 1201, 1202, 0}) {
        const ui::Descendants row = scrollTo(rows, entry);
        const std::vector<std::string> shown = desktop::probe::textsIn(row.getUENode("djms"));
        EXPECT_THAT(shown, testing::Contains(HasSubstr("R" + std::to_string(entry)))) << entry;
        EXPECT_THAT(desktop::probe::textsIn(row.getUENode("nk1")),
                    testing::Contains(HasSubstr("D" + std::to_string(entry))));
        EXPECT_EQ(row.getUENode("suo")->isVisible(), entry % 3 == 2) << entry;
        EXPECT_EQ(desktop::probe::textsIn(row.getUENode("djms1")).empty(), entry % 3 != 2) << entry;
    }

    scrollTo(rows, 1201);
    tapIn(rows, 1202, "jh");  // locked: it carries no rune
    server.expectNothing();
    tapIn(rows, 1201, "jh");
    server.expect(0x3308, Wire().u32(11).u32(1301).u8(2));
    EXPECT_FALSE(sees("SkillMenu_RuneDetail"));
}

// A whole book asked for before a rune change was sent holds the runes as they were: the change stays shown while it
// is under way, and what its own reply or loss says holds. A book asked for after it that has the change holds the
// server's runes, which a loss of the change then leaves as they are; one that has not may have been answered before
// the server made the change, which stays shown until its own end.
TEST_F(SkillWindowTest, ABookAskedBeforeARuneChangeLeavesTheChangeShownUntilItEnds) {
    enum class End { granted, refused, lost };
    struct Case {
        const char* what;
        bool bookAskedFirst;
        bool bookHasSun;
        bool onlyTheList;  // the skills' list, rather than the whole book
        End end;
        uint16_t icon;
    };
    for (const Case& each : {
             Case{"a book asked first, the change granted", true, false, false, End::granted, 2},
             Case{"a book asked first, the change refused", true, false, false, End::refused, 1},
             Case{"a book asked first, the change lost", true, false, false, End::lost, 1},
             Case{"a book asked after, which has the change, the change lost", false, true, false, End::lost, 2},
             // Answered before the change's reply, it may have been answered before the server made it, as its order
             // across types is not known: the change stays shown, and its own end tells.
             Case{"a book asked after, which has not, the change granted", false, false, false, End::granted, 2},
             Case{"a book asked after, which has not, the change refused", false, false, false, End::refused, 1},
             Case{"a book asked after, which has not, the change lost", false, false, false, End::lost, 1},
             Case{"the skills' list asked first, the change granted", true, false, true, End::granted, 2},
         }) {
        SCOPED_TRACE(each.what);
        server.push(0x330B, book());
        openBook();
        tapAndWait("fw1/bt1");
        server.takeRequests();
        const auto ask = [&] {
            // The list, which the book serves from what it holds, as the book asks it when it has none.
            each.onlyTheList ? NewSendHandler::sendNetMsg(new NetMsgSkillList, &cache())
                             : NewSendHandler::sendNetMsg(new NetMsgSkillCookieData);
        };
        if (each.bookAskedFirst) {
            ask();
        }
        tapAndWait("jh[1]");
        if (!each.bookAskedFirst) {
            ask();
        }
        server.takeRequests();
        each.onlyTheList ? server.reply(0x3301, Wire().u16(1).u32(11).u16(1).u8(1).u16(1).u16(2).u16(2).u16(1))
                         : server.reply(0x330B, book(1, each.bookHasSun));
        settle();
        EXPECT_EQ(cache().getSkillDataById(11)->getRuneIcon(), 2) << "the change shown while it is under way";
        if (each.end == End::granted) {
            server.reply(0x3309, Wire());
        } else if (each.end == End::refused) {
            server.reply(0x3309, Wire().str("No").u16(2).u32(1).u8(2).u32(2).u8(1), 1);
        } else {
            rig::leaveUnanswered(rig::Unanswered::agesOut);
        }
        settle();
        const SkillData& skill = *cache().getSkillDataById(11);
        EXPECT_EQ(skill.getRuneIcon(), each.icon);
        EXPECT_EQ(skill.getRuneName(), each.icon == 2 ? "Sun" : "Ember");
        EXPECT_EQ(cache().getSkillDetailById(11)->runeName, each.icon == 2 ? "Sun" : "Ember");
        if (const SkillRuneListdata* runes = cache().getSkillRunesById(11); runes && each.end != End::lost) {
            EXPECT_EQ(runes->runes.at(each.icon - 1)->state, SkillRuneData::kActive);
        }
        EXPECT_FALSE(cache().getRunePending(11));
        closeEverything();
    }
}

// Sent without a wait, a rune change is given up when it has waited six minutes; until then no other can be made, and
// then the skill no longer shows the rune that the server never took.
TEST_F(SkillWindowTest, ARuneChangeLeftUnansweredLetsTheNextBeMadeAndAsksForTheRunesAnew) {
    openBook();
    tapAndWait("fw1/bt1");
    server.expect(0x330E, Wire().u32(11));
    tapAndWait("jh[1]");
    server.expect(0x3308, Wire().u32(11).u32(2).u8(2));
    ASSERT_TRUE(cache().getRunePending(11));
    ASSERT_EQ(text("fw1/zt"), "Sun");
    rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
    settle();
    ASSERT_TRUE(!cache().getRunePending(11));
    EXPECT_EQ(text("fw1/zt"), "Ember") << "the skill shows again the rune that it showed before";
    EXPECT_EQ(cache().getSkillDataById(11)->getRuneIcon(), 1);
    EXPECT_EQ(cache().getSkillDetailById(11)->runeName, "Ember");
    server.takeRequests();
    tapAndWait("fw1/bt1");
    server.expect(0x330E, Wire().u32(11));
    server.expect(0x3306, Wire().u32(11));
}

// Each skill has its own rune change under way: two left unanswered are both undone.
TEST_F(SkillWindowTest, RuneChangesOfTwoSkillsLeftUnansweredAreBothUndone) {
    openBook();
    for (const uint32_t skill : {11U, 12U}) {
        const std::string row = skill == 11 ? "fw1" : "fw2";
        tapAndWait(row + "/bt1");
        server.expect(0x330E, Wire().u32(skill));
        tapAndWait("jh[1]");
        server.expect(0x3308, Wire().u32(skill).u32(2).u8(2));
        ASSERT_EQ(text(row + "/zt"), "Sun");
    }
    rig::leaveUnanswered(rig::Unanswered::agesOut);  // six minutes, in the dispatcher's own steps
    settle();
    ASSERT_TRUE(!cache().getRunePending(11) && !cache().getRunePending(12));
    for (const uint32_t skill : {11U, 12U}) {
        EXPECT_EQ(text(skill == 11 ? "fw1/zt" : "fw2/zt"), "Ember") << skill;
        EXPECT_EQ(cache().getSkillDataById(skill)->getRuneIcon(), 1) << skill;
        EXPECT_EQ(cache().getSkillDetailById(skill)->runeName, "Ember") << skill;
    }
}

TEST_F(SkillWindowTest, ANewHeroLevelUnlocksRunesAndRaisesTheirBadgesUntilTheyAreSeen) {
    openBook();
    NotificationRoleLvup::create(29)->post();
    EXPECT_FALSE(sees("fw2/jb"));
    NotificationRoleLvup::create(30)->post();
    EXPECT_EQ(rig::player().getCornerInfo(101), 1);
    EXPECT_EQ(rig::player().getCornerInfo(13), 4);
    EXPECT_TRUE(sees("fw2/jb"));

    tapAndWait("fw2/bt1");
    EXPECT_EQ(rig::player().getCornerInfo(101), 0);
    EXPECT_FALSE(sees("fw2/jb"));
}

TEST_F(SkillWindowTest, AResetAsksFirstAndForgetsThePendingLevels) {
    openBook();
    SkillCookie::request(new NetMsgSkillLvup(11));
    server.expect(0x3304);
    tap("jnsj2");
    server.expect(0x331A);
    server.reply(0x331B, Wire().u32(20));
    pass(0.5f);
    tap("PopUpUI/but1");
    server.expect(0x331C);
    server.reply(0x331D, Wire().u16(4).u16(0).add(book()));
    EXPECT_EQ(cache().getPendingLv(11), 0);
    EXPECT_EQ(text("j1/sz"), "1");
    EXPECT_EQ(text("dn4"), "4");
}

// A reset whose reply is lost with its link may have been made: the book and the points are asked again on the new
// link, and the book shows what the server then holds.
TEST_F(SkillWindowTest, AResetWhoseReplyIsLostShowsWhatTheServerThenHolds) {
    server.push(0x330B, book(2));
    openBook(1, 3);
    ASSERT_EQ(text("j1/sz"), "2");
    SkillCookie::request(new NetMsgResetSkillPoint);
    server.expect(0x331C);
    reconnectUntilEntering();
    server.takeRequests();
    server.reply(0x2007);
    settle();
    server.expect(0x330A);
    server.expect(0x3318);
    server.reply(0x330B, book());
    server.reply(0x3319, Wire().u16(4).u16(0));
    settle();
    EXPECT_EQ(text("j1/sz"), "1");
    EXPECT_EQ(cache().getSkillDataById(11)->getLv(), 1);
    EXPECT_EQ(rig::player().getCurSkillPoint(), 4u);
}

TEST_F(SkillWindowTest, ANormalAttackIsDescribedByTheServerAndChosenAtOnce) {
    openBook();
    tap("button1");
    EXPECT_EQ(text("nk1/2/exp1"), "Mastered");
    tap("nk1/1/butt1");
    server.expect(0x3302, Wire().u32(41));
    EXPECT_TRUE(sees("mzk"));
    // Asked of the server every time, it is waited for under the spinner, over the rest of the window.
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting());
    server.reply(0x3303, Wire().u32(41).u16(1).u8(4).u16(1).str("Blow").str("<f>Strikes</f>").str("").zeros(40));
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    EXPECT_THAT(text("ms1"), HasSubstr("Strikes"));
    tapAt(centre("nk1/2") + engine::Point(100, 0));
    EXPECT_FALSE(sees("mzk"));

    tap("py");
    server.expect(0x3320, Wire().u32(42));
    EXPECT_EQ(rig::player().getNormalAttackSkillId(), 42u);
    EXPECT_EQ(text("nt4"), "70/80");
    EXPECT_FALSE(sees("fgh"));
}

TEST_F(SkillWindowTest, WithoutTheListOfNormalAttacksNothingIsChosen) {
    openBook(3, 1, false);
    tap("button1");
    tap("py");
    server.expectNothing();
}

}  // namespace
}  // namespace velora
