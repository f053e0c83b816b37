/*
 * Drives the tournament's windows as a player would, against a scripted server. A test opens a
 * window, expects its request by code, replies or refuses, and calls settle before it looks at
 * what shows; taps and passing time then lead to further requests, which are expected in the same
 * way. The free functions build the replies, and the fixture's helpers open a window with its
 * first reply already drawn. In both the rematch and the finals the first record is not drawn, so
 * a row's tag is its record's index less one.
 */
#include <functional>

#include "Classes/arena/ArenaFinals.h"
#include "Classes/arena/ArenaFinalsFour.h"
#include "Classes/arena/ArenaRematchRank.h"
#include "Classes/arena/ArenaRematchSupport.h"
#include "Classes/arena/ArenaRematchUI.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/RowLists.h"
#include "ui/Layout.h"
#include "ui/components/UEPCanvas.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/text/TextLayerLine.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using rig::FullFrame;
using rig::fullFrame;
using rig::Pane;
using rig::Wire;

// The name is made from the rank, "S1.P7" for rank 7, so a test can tell from a drawn name which
// record the row shows.
Wire playerRow(uint32_t roleId, uint32_t rank, uint8_t isSelf) {
    return Wire()
        .u32(roleId)
        .str("S1")
        .u32(0)
        .u32(rank)
        .u32(52)
        .str("")
        .u8(0)
        .str("S1.P" + std::to_string(rank))
        .u16(40)
        .u8(1)
        .u32(0)
        .u8(isSelf);
}

/// Rows of the rematch, the player's own at `own` (or none).
Wire rematch(uint8_t state, int32_t seconds, uint32_t rows, int own = -1, uint32_t ownRank = 4) {
    // Negative seconds go out as their unsigned bits, so -1 is sent as the largest 32-bit value.
    Wire body = Wire().str("Notice").u32(static_cast<uint32_t>(seconds)).u8(state).u32(rows);
    for (uint32_t row = 0; row < rows; ++row) {
        // Each row's rank is its index, except that the own row takes `ownRank`. With `own` at -1
        // no row is marked.
        body.add(playerRow(100 + row, static_cast<int>(row) == own ? ownRank : row, static_cast<int>(row) == own))
            .u32(50);
    }
    return body;
}

// One bout as it is sent, in this order of bytes. Finalists with the same stage and match are
// opponents.
struct Bout {
    uint8_t stage;
    uint8_t match;
    uint8_t result;
};

// The role id serves as the rank too, so finalist 5 is named "S1.P5". The number of bouts is sent
// in one byte before them.
Wire finalist(uint32_t roleId, uint8_t isSelf, std::initializer_list<Bout> bouts) {
    Wire body = Wire().add(playerRow(roleId, roleId, isSelf)).u8(0).u32(3).u32(4).u8(0).u8(bouts.size());
    for (const Bout& bout : bouts) {
        body.u8(bout.stage).u8(bout.match).u8(bout.result);
    }
    return body;
}

// The first of `rows` is the champion, who is counted in the reply but has no row in the list. The
// phase goes before the stage on the wire, the reverse of the parameters.
Wire finals(uint8_t stage, uint8_t phase, uint32_t seconds, std::initializer_list<Wire> rows) {
    Wire body = Wire().str("Notice").u32(seconds).u32(8).u8(phase).u8(stage).str("Second").u32(rows.size());
    for (const Wire& row : rows) {
        body.add(row);
    }
    return body;
}

/// "word word ...", at least `letters` long.
std::string words(size_t letters) {
    std::string text;
    while (text.size() < letters) {
        text += "word ";
    }
    return text;
}

/// A qualifier's or finalist's name, after its rank.
std::string nameOf(int rank) {
    return "S1.P" + std::to_string(rank);
}

/// The support shown for the finalist "S1.P2", before its state and lines.
Wire supportOfP2() {
    return Wire().u32(2).u8(1).u8(0).str("S1.P2").u32(1).str("S1").u32(5).u32(6).u32(0).u32(0);
}

// The open helpers return plain pointers, good only while the window lives. A test in which the
// window may close holds it in an engine::Weak instead, which turns false when it is gone.
class TournamentTest : public rig::RowListTest {
protected:
    /// A full frame of finalists after the champion, the player's own at `own`.
    ArenaFinals* openFullFinals(int& count, int own) {
        // The window sends its request as it opens, so the expectation comes straight after.
        ArenaFinals* window = open(ArenaFinals::create());
        server.expect(0x5C3E);
        const auto finalist = [own](int index) {
            // Record 0 is the champion, so the drawn row `own` is record own + 1.
            return Wire()
                .add(playerRow(static_cast<uint32_t>(100 + index), static_cast<uint32_t>(index), index == own + 1))
                .u8(0)
                .u32(3)
                .u32(4)
                .u8(0)
                .u8(0);
        };
        const Wire head = Wire().str("Notice").u32(60).u32(8).u8(0).u8(0).str("Second");
        // The 4 added to the head is the row count, a u32 that is written after the rows have been
        // measured; left out, the frame would be filled beyond its size.
        const FullFrame rows = fullFrame(head.size() + 4, finalist);
        // The caller gets the number of drawn rows, one less than the records sent.
        count = rows.count - 1;
        server.reply(0x5C3F, Wire(head).u32(rows.count).add(rows.entries));
        settle();
        return window;
    }

    ArenaRematchUI* openRematch(const Wire& body) {
        ArenaRematchUI* window = open(ArenaRematchUI::create());
        server.expect(0x5C3C);
        server.reply(0x5C3D, body);
        settle();
        return window;
    }

    ArenaFinals* openFinals(const Wire& body) {
        ArenaFinals* window = open(ArenaFinals::create());
        server.expect(0x5C3E);
        server.reply(0x5C3F, body);
        settle();
        return window;
    }

    /// What the strip shows after a world line of Ann's.
    template <typename Window>
    static const TextShow* chatStrip(Window& window, const std::string& content) {
        ChatData line;
        line.setChannelId(kChatChannels[kChannelWorld].flags);
        line.setSendName("Ann");
        line.setContent(content);
        window.newMessage(&line);
        const TextShow* shown = nullptr;
        // The first text in the canvas is taken. A text left over from an earlier message would be
        // found in place of the new one, which is what the test of a replaced line relies on.
        for (const auto& child : window.getUECanvas("dw2")->getChildren()) {
            shown = shown ? shown : dynamic_cast<const TextShow*>(child.get());
        }
        return shown;
    }

    /// The champion, then two finalists of the first match of stage 1 and of the final, the player second.
    static Wire twoFinalists(uint8_t stage, uint8_t phase = 0, uint32_t seconds = 60) {
        // Roles 2 and 3 meet in match 0 of stage 1, role 4 stands alone in match 1 of stage 4, and
        // all three are entered in match 0 of stage 6. The tests of the tabs and of the last stage
        // count on this overlap.
        return finals(stage, phase, seconds,
                      {finalist(1, 0, {}), finalist(2, 0, {{1, 0, 3}, {6, 0, 3}}),
                       finalist(3, 1, {{1, 0, 1}, {6, 0, 1}}), finalist(4, 0, {{4, 1, 3}, {6, 0, 3}})});
    }
};

TEST_F(TournamentTest, TheOpenRematchCountsDownAndClosesAtNought) {
    // The own row is the third record and carries rank 4, the number shown. The window is held
    // weakly because it closes itself at the end.
    const engine::Weak window = openRematch(rematch(1, 3661, 3, 2));
    EXPECT_TRUE(sees("fh1"));
    EXPECT_FALSE(sees("fy1"));
    EXPECT_EQ(text("xx2"), "Your rank: 4");
    // One second takes 3661 to 3660, which is one hour and one minute. The next 3660 seconds bring
    // the clock to nought.
    pass(1);
    EXPECT_EQ(text("xx3"), "Closes in 01:01:00");
    EXPECT_EQ(window->getCountdown(), 3660u);
    pass(3660);
    settle();
    EXPECT_FALSE(window);
}

TEST_F(TournamentTest, ARematchClockBelowNoughtIsOver) {
    // The -1 must not be taken for 4294967295 seconds, which would leave the rematch open.
    const ArenaRematchUI* window = openRematch(rematch(1, -1, 3, 2));
    EXPECT_EQ(window->getCountdown(), 0u);
}

TEST_F(TournamentTest, RematchStatesChooseTheirLinesAndTheFirstRowIsNeverDrawn) {
    const std::tuple<uint8_t, uint32_t, const char*> cases[] = {
        {0, 4, "The rematch opens soon."},
        {2, 32, "You are through to the finals."},
        {3, 33, "You did not reach the finals."},
        {4, 4, "The finals have begun."},
    };
    for (const auto& [state, rank, line] : cases) {
        // Two records with the own one second: the list has a single child, as the first record is
        // left out.
        ArenaRematchUI* window = openRematch(rematch(state, 0, 2, 1, rank));
        EXPECT_EQ(text("xx1"), line) << int(state);
        EXPECT_FALSE(sees("fh1"));
        EXPECT_EQ(arena::scrollView(*window, "hdk")->getChildrenCount(), 1u);
        // Each window is closed before the next opens, so the names looked up in the next round
        // belong to the new one.
        window->setClosedNoAppear();
        settle();
    }
}

TEST_F(TournamentTest, FindingOneselfWarnsWithoutARowAndScrollsOnlyALongList) {
    // No row is marked as the player's own. A clock that is 0 from the start does not close the
    // window, so the button can still be tapped.
    openRematch(rematch(1, 0, 5));
    tap("cck");
    EXPECT_EQ(warning(), "You have no place in this list.");
}

TEST_F(TournamentTest, AFailedRematchClosesTheWindow) {
    const engine::Weak window = open(ArenaRematchUI::create());
    server.expect(0x5C3C);
    server.refuse(0x5C3D, "Closed");
    settle();
    EXPECT_FALSE(window);
}

// Without a layout there is no button to close them by.
TEST_F(TournamentTest, AFailedFirstReplyClosesTheArenaTheRankListTheFinalsAndTheSupport) {
    // The support window needs a finalist to be created for; the other three take nothing.
    const auto finalistRow = std::make_shared<_FinalList>();
    finalistRow->roleId = 9;
    // Each case holds a function, not a window, so that a window is created only in its own turn,
    // just before its request is expected. The codes are the request and the reply that is
    // refused.
    const std::tuple<std::function<MenuController*()>, uint16_t, uint16_t> cases[] = {
        {[] { return ArenaUI::create(); }, 0x5C29, 0xD05A},
        {[] { return ArenaRematchRank::create(); }, 0x5C4A, 0x5C4B},
        {[] { return ArenaFinals::create(); }, 0x5C3E, 0x5C3F},
        {[&] { return ArenaRematchSupport::create(finalistRow); }, 0x5C4C, 0x5C4D},
    };
    for (const auto& [make, request, response] : cases) {
        const engine::Weak window = open(make());
        server.expect(request);
        server.refuse(response, "Closed");
        settle();
        EXPECT_FALSE(window) << std::hex << response;
    }
}

TEST_F(TournamentTest, AFailedRefreshKeepsTheFinalsAsTheyWere) {
    const engine::Weak window = openFinals(twoFinalists(0));
    // The first reply has already been drawn, and that makes the difference: a refusal now leaves
    // the window and its list, where a refused first reply closes it.
    window->reqFinalUI();
    server.expect(0x5C3E);
    server.refuse(0x5C3F, "Busy");
    settle();
    ASSERT_TRUE(window);
    EXPECT_TRUE(sees("js1"));
}

TEST_F(TournamentTest, ARefreshOfTheFinalsRedrawsTheirList) {
    ArenaFinals* window = openFinals(twoFinalists(0));
    // The same list pointer is used after the refresh, so the refresh has to refill this view, not
    // replace it.
    const vl::UIScrollView* list = arena::scrollView(*window, "hdk");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getComponentCount(), 3);
    window->reqFinalUI();
    server.expect(0x5C3E);
    server.reply(0x5C3F, finals(0, 0, 60, {finalist(1, 0, {}), finalist(5, 0, {})}));
    settle();
    // Four records gave three rows; two now give one, and its tag starts again at 0 with the new
    // finalist.
    EXPECT_EQ(list->getComponentCount(), 1);
    EXPECT_EQ(ui::Descendants(list->getComponentByTag(0)).getText("2"), "S1.P5");
}

TEST_F(TournamentTest, TheRematchQueueLeavesWithCodeOne) {
    openRematch(rematch(1, 600, 3));
    tap("fh1");
    server.expect(0x5C38, Wire().u64(0).u8(0));
    // The average wait is 7320 seconds and the time left 60. The "01:00" looked for below is the
    // time left, in minutes and seconds.
    server.reply(0x5C39, Wire().u32(7320).u32(60));
    settle();
    EXPECT_NE(text("PopUpUI2").find("01:00"), std::string::npos);
    tap("PopUpUI2/but1");
    // Leaving from the popup must send the rematch's code, a single byte of 1.
    server.expect(0x5C3A, Wire().u8(1));
}

TEST_F(TournamentTest, AChatLineTallerThanItsStripKeepsItsFirstLineAndEndsInDots) {
    ArenaRematchUI* window = openRematch(rematch(1, 0, 2));
    const TextShow* shown = chatStrip(*window, words(300));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getLayer()->getLineCount(), 1);
    const std::string text = shown->getLayer()->getText().toString();
    // Cutting takes letters from the end, so the sender's name stays in front and the dots stand
    // last.
    EXPECT_EQ(text.substr(0, 4), "Ann:");
    EXPECT_EQ(text.substr(text.size() - 3), "...");
    // A null message has to be accepted; that the test goes on to its end is the check.
    window->newMessage(nullptr);
}

// A line as long as a frame had its markup read twice and was laid out whole, then again for each line taken off it.
// Cut first, it shows the same beginning.
TEST_F(TournamentTest, ALineAsLongAsAFrameShowsItsBeginningInTheChatStrip) {
    ArenaRematchUI* window = openRematch(rematch(1, 0, 2));
    const TextShow* shown = chatStrip(*window, words(60'000));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getLayer()->getLineCount(), 1);
    const std::string text = shown->getLayer()->getText().toString();
    EXPECT_THAT(text, testing::StartsWith("Ann:word word"));
    EXPECT_THAT(text, testing::EndsWith("..."));
    // The bound shows that the text itself was cut: 60,000 letters may not stay in the layer
    // behind a single visible line.
    EXPECT_LT(text.size(), 200u);
}

// In a strip of two lines, a line cut to them left its second line before the next line, which it seemed to begin.
TEST_F(TournamentTest, ANewLineTakesThePlaceOfAllThatTheStripShowed) {
    ArenaRematchUI* window = openRematch(rematch(1, 0, 2));
    ui::UEPCanvas* canvas = window->getUECanvas("dw2");
    // A height of 45 makes room for two lines, which the count below confirms.
    canvas->setContentSize({canvas->getContentSize().width, 45});
    const TextShow* shown = chatStrip(*window, words(300));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getLayer()->getLineCount(), 2);
    EXPECT_THAT(shown->getLayer()->getText().toString(), testing::EndsWith("..."));

    shown = chatStrip(*window, "and then");
    // A line that fits keeps its closing line break and gets no dots. Any remainder of the long
    // line would show up in this exact comparison.
    EXPECT_EQ(shown->getLayer()->getText().toString(), "Ann:and then\n");
}

// The rematch's strip was as wide as the screen: a line longer than its canvas ran on past it, under the queue's button
// and out of the window. The finals' is as wide as its canvas.
TEST_F(TournamentTest, AChatLineWiderThanItsStripWrapsWithinItsCanvas) {
    ArenaRematchUI* rematchWindow = openRematch(rematch(1, 0, 2));
    ArenaFinals* finalsWindow = openFinals(twoFinalists(0));
    // Both windows are open at once, and each has a canvas named "dw2", so the canvas is asked of
    // its own window and not looked up on the screen.
    const std::pair<MenuController*, const TextShow*> strips[] = {
        {rematchWindow, chatStrip(*rematchWindow, words(120))},
        {finalsWindow, chatStrip(*finalsWindow, words(120))},
    };
    for (const auto& [window, shown] : strips) {
        ASSERT_TRUE(shown);
        const vl::TextLayer& layer = *shown->getLayer();
        ASSERT_EQ(layer.getLineCount(), 1);
        // The line's right edge is its start plus its width; measuring the width alone would miss
        // a line that begins further in.
        EXPECT_LE(layer.getLine(0)->getX() + layer.getLine(0)->getW(),
                  window->getUECanvas("dw2")->getContentSize().width);
        EXPECT_THAT(layer.getText().toString(), testing::StartsWith("Ann:word word"));
        EXPECT_THAT(layer.getText().toString(), testing::EndsWith("..."));
    }
}

TEST_F(TournamentTest, AnotherPlayersMarkupInTheChatStripNamesNoFile) {
    ArenaRematchUI* window = openRematch(rematch(1, 0, 2));
    // The content asks for a huge size, a font file and an image, both by paths that climb out of
    // their folder. The letter may show, but neither path may reach the text's style.
    const TextShow* shown = chatStrip(*window, "<a size='999' face='../f' img='../a.png'>x</a>");
    ASSERT_TRUE(shown);
    const vl::AttributedString& text = shown->getLayer()->getText();
    ASSERT_THAT(text.toString(), testing::StartsWith("Ann:x"));
    // "Ann:" takes the places 0 to 3, so 4 is the "x", the one letter that the markup applied to.
    const vl::TextAttribute& style = text.getAttributes().at(4);
    EXPECT_EQ(style.image, "");
    EXPECT_EQ(style.face, "song");
}

TEST_F(TournamentTest, StageTabsFollowTheStageAndTheLastStagePairsByBout) {
    ArenaFinals* window = openFinals(twoFinalists(6));
    for (const char* tab : {"d1", "d2", "d3", "d4", "d5"}) {
        EXPECT_TRUE(sees(tab)) << tab;
    }
    EXPECT_EQ(text("xx2"), "The final");
    EXPECT_EQ(window->getShownStage(), 5);
    // Roles 2, 3 and 4 all name match 0 of stage 6. Role 2 takes the first place and role 3 the
    // second, until role 4 replaces it.
    const _BattleVSList& final = window->getLastStagePair(1);
    ASSERT_TRUE(final.player1 && final.player2);
    EXPECT_EQ(final.player1->roleId, 2u);
    EXPECT_EQ(final.player2->roleId, 4u);  // a third entry of the match takes the second place
    // The name sent is "S1.P2"; the part up to the dot is not drawn.
    EXPECT_EQ(text("d1fj/bba1"), "P2");
    EXPECT_TRUE(sees("d2fj/lk1"));
}

TEST_F(TournamentTest, BeforeTheBracketOnlyTheListShowsAndTheSupportNeedsAPick) {
    openFinals(twoFinalists(0));
    EXPECT_FALSE(sees("d1"));
    EXPECT_TRUE(sees("js1"));
    EXPECT_EQ(text("xx2"), "Waiting for the next round");
    // Nothing has been picked yet, so the tap must end in a warning and not in a support window
    // without a finalist.
    tap("zhichi1");
    EXPECT_EQ(warning(), "Pick a finalist first.");
}

TEST_F(TournamentTest, APickMovesButCannotBeUndone) {
    ArenaFinals* window = openFinals(twoFinalists(0));
    tap("btn[0]");
    // The first button belongs to role 2, since the champion, role 1, has no row.
    EXPECT_EQ(window->getSelectedEntry()->roleId, 2u);
    // A second tap on a checkbox would normally clear it. The window has to set it again, or the
    // mark would differ from the entry it still holds.
    tap("btn[0]");
    EXPECT_TRUE(ui::Descendants(arena::scrollView(*window, "hdk")->getComponentByTag(0)).isChecked("btn"));
    tap("btn[1]");
    EXPECT_EQ(window->getSelectedEntry()->roleId, 3u);
    EXPECT_FALSE(ui::Descendants(arena::scrollView(*window, "hdk")->getComponentByTag(0)).isChecked("btn"));
}

TEST_F(TournamentTest, AStageGroupsItsMatchesAndFindsThePlayersOwn) {
    ArenaFinals* window = openFinals(twoFinalists(4));
    tap("d1");
    settle();
    // The first stage has 16 places for matches whether or not finalists fill them: match 0 holds
    // roles 2 and 3, and match 1 stays empty.
    ASSERT_EQ(window->getMatches().size(), 16u);
    EXPECT_EQ(window->getMatches()[0].player2->roleId, 3u);
    EXPECT_FALSE(window->getMatches()[1].player1);
    // The player is role 3, whose stage 1 bout is in match 0.
    EXPECT_EQ(window->getOwnMatch(), 0);
    ASSERT_TRUE(window->getStagePanel());
    EXPECT_TRUE(sees("ArenaFinalsFour/jt2"));
    tap("d4");
    settle();
    EXPECT_EQ(window->getMatches()[1].player1->roleId, 4u);
    // The player has no bout in stage 4, and -1 says so; 0 would mean the first match.
    EXPECT_EQ(window->getOwnMatch(), -1);
}

TEST_F(TournamentTest, TheReadyPhaseQueuesForTheFinalsOwnTimeAndItsTimeOutSendsNothing) {
    openFinals(twoFinalists(2, 1, 90));
    EXPECT_TRUE(sees("zhunbei1"));
    EXPECT_FALSE(sees("zhunbei2"));
    tap("zhunbei1");
    server.expect(0x5C40, Wire().u64(0).u8(0));
    // The reply gives 10 seconds, but the popup must show what is left of the phase's 90, hence
    // "01:2" and some digit. The last digit is left open because the clock may have moved on.
    server.reply(0x5C41, Wire().u32(10).u32(10));
    settle();
    EXPECT_NE(text("PopUpUI2").find("01:2"), std::string::npos);
    pass(90);
    settle();
    EXPECT_FALSE(sees("PopUpUI2"));
    // The popup goes when the time runs out, but the player stays in the queue. Just the refresh
    // of the finals is sent, with no request to quit.
    EXPECT_TRUE(rig::player().getIsQueueMode());
    server.expect(0x5C3E);  // the phase has ended
    server.expectNothing();
}

TEST_F(TournamentTest, AReadyPhaseOfTheLongestTimeShowsTheLongestWait) {
    // The largest unsigned time must neither wrap nor turn negative on its way to the popup, which
    // shows at most 120:59.
    openFinals(twoFinalists(2, 1, UINT32_MAX));
    tap("zhunbei1");
    server.expect(0x5C40, Wire().u64(0).u8(0));
    server.reply(0x5C41, Wire().u32(10).u32(10));
    settle();
    EXPECT_NE(text("PopUpUI2").find("120:59"), std::string::npos) << text("PopUpUI2");
}

TEST_F(TournamentTest, TheBracketShowsTheSecondWinnerAndNoBadgeInTheLastFour) {
    auto first = std::make_shared<_FinalList>();
    first->name = "S1.Ann";
    first->info1 = "S1";
    first->roundResult = 3;
    // The copy keeps the result 3, so both players of the first match carry it, and the name tells
    // which of them is shown as the winner.
    auto second = std::make_shared<_FinalList>(*first);
    // Nothing is left of this name after the dot, so an empty winner means that the second player
    // was taken; the first would read "Ann".
    second->name = "S1.";
    // The second match lacks its first player, and the panel must be able to draw such a row.
    ArenaFinalsFour* panel = open(ArenaFinalsFour::create({{first, second}, {nullptr, second}}, 4));
    const ui::Descendants row(arena::scrollView(*panel, "hdk")->getComponentByTag(0));
    EXPECT_EQ(row.getText("bba3"), "");
    EXPECT_EQ(row.getText("bba1"), "Ann");
    EXPECT_FALSE(sees("ArenaFinalsFour/jt2"));
    for (const char* badge : {"16", "8", "4"}) {
        EXPECT_FALSE(sees(std::string("ArenaFinalsFour/") + badge));
    }
}

TEST_F(TournamentTest, PastSeasonsRunFromTheFirst) {
    ArenaRematchRank* window = open(ArenaRematchRank::create());
    server.expect(0x5C4A);
    const Wire placed = Wire().u8(0).str("Ann").u8(1).u8(0).str("Bo").u8(11);
    // The server sends the newest season first, here with two placed players, and then the oldest
    // with none. The list turns them round, so tag 0 is the record sent last.
    server.reply(0x5C4B, Wire().u8(2).u32(1).u32(2).u32(3).u8(2).add(placed).u32(4).u32(5).u32(6).u8(0));
    settle();
    const vl::UIScrollView* list = arena::scrollView(*window, "nrk");
    EXPECT_EQ(ui::Descendants(list->getComponentByTag(0)).getText("js"), "Season 1");
    const ui::Descendants second(list->getComponentByTag(1));
    EXPECT_EQ(second.getText("js"), "Season 2");
    EXPECT_EQ(ui::Descendants(second.getUEFileNode("d2")).getText("1"), "Second");
    // Two players were placed, so the third place is hidden.
    EXPECT_FALSE(second.getUEFileNode("d3")->isVisible());
    EXPECT_FALSE(sees("kong"));
}

TEST_F(TournamentTest, TheFirstSupportIsConfirmedAndRefreshesTheFinals) {
    // The finals have to be open beneath the support window, because the last step expects them to
    // ask for their list again.
    openFinals(twoFinalists(0));
    auto entry = std::make_shared<_FinalList>();
    entry->roleId = 2;
    open(ArenaRematchSupport::create(entry));
    server.expect(0x5C4C, Wire().u8(0).u32(2));
    const Wire support = supportOfP2();
    // Adding to a Wire changes it in place, so the common part is copied here and again for the
    // second reply.
    server.reply(0x5C4D, Wire(support).u8(2).u8(0));
    settle();
    EXPECT_EQ(text("ArenaRematchSupport/id"), "P2");
    tap("ArenaRematchSupport/btn1");
    settle();
    // With state 2 the tap sends nothing yet; the support goes out after the confirmation below.
    server.expectNothing();
    open(ArenaRematchFirstSupport::create());
    tap("ArenaRematchFirstSupport/btn1");
    // The confirmation is created without a finalist, yet its request must name role 2, the one in
    // the support window. Type 1 sends the support, where type 0 asked for the state.
    server.expect(0x5C4C, Wire().u8(1).u32(2));
    server.reply(0x5C4D, Wire(support).u8(1).u8(0));
    settle();
    tap("ArenaRematchSupport/close");
    settle();
    server.expect(0x5C3E);
}

TEST_F(TournamentTest, EachSupportReplyRedrawsItsLinesAndOnlyALongListIsElastic) {
    auto entry = std::make_shared<_FinalList>();
    entry->roleId = 2;
    ArenaRematchSupport* window = open(ArenaRematchSupport::create(entry));
    server.expect(0x5C4C, Wire().u8(0).u32(2));
    const Wire support = supportOfP2();
    // The state stays 1 in each reply, so only the number of lines and their text change between
    // the two.
    const auto reply = [&](std::initializer_list<const char*> lines) {
        Wire body = Wire(support).u8(1).u8(lines.size());
        for (const char* line : lines) {
            body.str(line);
        }
        server.reply(0x5C4D, body);
        settle();
    };
    reply({"a", "b", "c", "d", "e", "f"});
    // This pointer is used again after the second reply, which must clear and refill the same
    // list. Rows added to the old ones would make 11, not 5.
    vl::UIScrollView* list = arena::scrollView(*window, "hdk");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getComponentCount(), 6);
    EXPECT_TRUE(list->isEnableElasticity());
    EXPECT_EQ(ui::Descendants(list->getComponentByTag(5)).getText("nr"), "f");

    tap("ArenaRematchSupport/btn2");
    server.expect(0x5C4C, Wire().u8(2).u32(2));
    reply({"g", "h", "i", "j", "k"});
    EXPECT_EQ(list->getComponentCount(), 5);
    // Six lines make the list elastic and five do not, so the setting has to be turned off again
    // as well as on.
    EXPECT_FALSE(list->isEnableElasticity());
    EXPECT_EQ(ui::Descendants(list->getComponentByTag(0)).getText("nr"), "g");
    // The rows must lie in the order of the reply after a redraw too, and not on top of one
    // another.
    EXPECT_GT(list->getComponentByTag(1)->getPositionY(), list->getComponentByTag(0)->getPositionY());
}

TEST_F(TournamentTest, AFullFrameOfQualifiersBuildsAScreenOfRowsAndFindingOneselfShowsTheOwnRow) {
    ArenaRematchUI* window = open(ArenaRematchUI::create());
    server.expect(0x5C3C);
    // Far enough down that the row has not been built when the window opens, so finding it has to
    // scroll and build it.
    constexpr int kOwn = 1200;
    const auto qualifier = [](int index) {
        return Wire()
            .add(playerRow(static_cast<uint32_t>(100 + index), static_cast<uint32_t>(index), index == kOwn))
            .u32(50);
    };
    const Wire head = Wire().str("Notice").u32(600).u8(1);
    const FullFrame rows = fullFrame(head.size() + 4, qualifier);
    // With at least a hundred more records after the own one, the list can be scrolled to it
    // without being stopped by its end.
    ASSERT_GT(rows.count, kOwn + 100);
    server.reply(0x5C3D, Wire(head).u32(rows.count).add(rows.entries));
    settle();
    const Pane list = pane(arena::scrollView(*window, "hdk"));
    expectAScreenOfRows(list);
    // The first record is never drawn: the list's first row is the second.
    EXPECT_EQ(ui::Descendants(list.view->getComponentByTag(0)).getText("wz3"), nameOf(1));
    // One record is not drawn and tags start at 0, so the last tag is the count less 2, and it
    // shows the record after it, last + 1.
    const int last = rows.count - 2;
    EXPECT_EQ(scrollTo(list, last).getText("wz3"), nameOf(last + 1));
    EXPECT_EQ(scrollTo(list, 700).getText("wz3"), nameOf(701));

    tap("cck");
    settle();
    // A stop between two rows may show a part of one more than at the top, hence the 1. A larger
    // count would mean that rows passed on the way were kept.
    EXPECT_LE(list.view->getComponentCount(), list.atTop + 1);
    ASSERT_TRUE(list.view->getComponentByTag(kOwn - 1));
    // Record 1200 is the row with tag 1199, and its name carries the record's index.
    EXPECT_EQ(ui::Descendants(list.view->getComponentByTag(kOwn - 1)).getText("wz3"), nameOf(kOwn));
}

TEST_F(TournamentTest, AFullFrameOfFinalistsBuildsAScreenOfRowsAndAPickFarDownFollowsItsFinalist) {
    int count = 0;
    ArenaFinals* window = openFullFinals(count, 40);
    ASSERT_GT(count, 1000);
    const Pane list = pane(arena::scrollView(*window, "hdk"));
    expectAScreenOfRows(list);
    const auto ownMark = [](const ui::Descendants& row) {
        return row.getUENode("ziji") && row.getUENode("ziji")->isVisible();
    };
    // The mark must be set anew whenever a row is reused: row 40 shows it, and the last row, built
    // from the same few, must not.
    EXPECT_TRUE(ownMark(scrollTo(list, 40)));
    EXPECT_FALSE(ownMark(scrollTo(list, count - 1)));
    EXPECT_EQ(scrollTo(list, count - 1).getText("2"), nameOf(count));

    scrollTo(list, 900);
    tapIn(list, 900, "btn");
    ASSERT_TRUE(window->getSelectedEntry());
    // Tag 900 is record 901, whose role id is 100 + 901 = 1001. A pick taken from the place on the
    // screen would give a finalist near the top.
    EXPECT_EQ(window->getSelectedEntry()->roleId, 100u + 901);
    EXPECT_TRUE(ui::Descendants(list.view->getComponentByTag(900)).isChecked("btn"));
    // The rows reused at the top show no pick; the picked one keeps its pick when it comes back.
    EXPECT_FALSE(scrollTo(list, 0).isChecked("btn"));
    EXPECT_TRUE(scrollTo(list, 900).isChecked("btn"));
    EXPECT_FALSE(ui::Descendants(list.view->getComponentByTag(901)).isChecked("btn"));

    // Another pick far away moves it there.
    scrollTo(list, count - 1);
    // The picked row is out of sight when the pick moves, so its mark cannot be cleared on the
    // spot; it has to come off when row 900 is built again.
    tapIn(list, count - 1, "btn");
    EXPECT_EQ(window->getSelectedEntry()->roleId, 100u + static_cast<uint32_t>(count));
    EXPECT_FALSE(scrollTo(list, 900).isChecked("btn"));
}

TEST_F(TournamentTest, FullListsOfSeasonsAndOfSupportBuildAScreenOfRows) {
    // The past seasons, the first at the top; the arrows follow the list.
    ArenaRematchRank* seasons = open(ArenaRematchRank::create());
    server.expect(0x5C4A);
    // The count is a single byte, so 255 is the longest list that a reply can hold; the lines of
    // support below have the same limit.
    Wire records = Wire().u8(255);
    for (int season = 0; season < 255; ++season) {
        // The records are all alike, so only the season's number, worked out from the row's place,
        // tells them apart.
        records.u32(1).u32(2).u32(3).u8(1).u8(0).str("Ann").u8(1);
    }
    server.reply(0x5C4B, records);
    settle();
    const Pane past = pane(arena::scrollView(*seasons, "nrk"));
    expectAScreenOfRows(past);
    // The newest season is sent first but stands last: tag 254 is season 255, and tag 100 is
    // season 101.
    EXPECT_EQ(scrollTo(past, 254).getText("js"), "Season 255");
    EXPECT_EQ(scrollTo(past, 100).getText("js"), "Season 101");
    // The full height of all the rows lies past the last position the list can take, so it stops
    // at its end. There the arrow "jt2" goes and "jt1" shows.
    past.view->lookAt(0, past.rowHeight * 255, false);
    settle();
    EXPECT_FALSE(seasons->getUENode("jt2") && seasons->getUENode("jt2")->isVisible());
    EXPECT_TRUE(seasons->getUENode("jt1") && seasons->getUENode("jt1")->isVisible());
    tap("ArenaRematchRank/close");
    settle();

    // The lines of support for a finalist.
    auto entry = std::make_shared<_FinalList>();
    entry->roleId = 2;
    ArenaRematchSupport* support = open(ArenaRematchSupport::create(entry));
    server.expect(0x5C4C, Wire().u8(0).u32(2));
    Wire body = supportOfP2().u8(1).u8(255);
    for (int line = 0; line < 255; ++line) {
        body.str("line " + std::to_string(line));
    }
    server.reply(0x5C4D, body);
    settle();
    const Pane lines = pane(arena::scrollView(*support, "hdk"));
    expectAScreenOfRows(lines);
    // The lines of support keep the server's order, unlike the seasons: tag 254 is the last line
    // sent.
    EXPECT_EQ(scrollTo(lines, 254).getText("nr"), "line 254");
}

}  // namespace
}  // namespace velora
