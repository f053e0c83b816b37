/*
 * Plays the server's side of the guild battles: it pushes hand-built frames into a running game
 * and checks what the fortress panel, the stronghold's score board and the result screens then
 * show and send back. Small builders lay out the bytes of a map, a guild row, a goal or a list of
 * ranks, and the tests read nodes by their path on the screen. The fixtures of the two boards
 * enter a map of the matching type, since those panels are expected from the start. The result
 * tests begin on the default map, and a push opens the screen. Order matters throughout: the
 * player's guild or rank is set before the push that uses it, and time passes between a push and
 * its checks.
 */
#include "Classes/app/GameScene.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/LegionDefenderInfo.h"
#include "Classes/guild/LegionDefendersResultUI.h"
#include "Classes/guild/LegionStrongholdResult.h"
#include "Classes/guild/LegionStrongholdScore.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

using rig::Wire;

// Every field but the type and the name keeps its default. The fixtures enter the world on this
// map, and the test of a map change sends the same map as a frame.
rig::WireMap battleMap(uint8_t mapType) {
    rig::WireMap map;
    map.mapType = mapType;
    map.name = "Battle";
    return map;
}

// Reads the colour of the label inside the UEPLabel, so the path must lead to a label of that
// type.
engine::Color3B colour(const std::string& target) {
    return rig::ScreenTest::node<ui::UEPLabel>(target)->getLabel()->getColor();
}

/// The words of the rich text in a canvas.
std::string sentenceIn(const std::string& canvas) {
    // The canvas has the rich text as one child among others, so the first TextShow found is read.
    // With none there, the empty string makes the caller's comparison fail instead of crashing.
    for (const auto& child : rig::ScreenTest::node(canvas)->getChildren()) {
        if (const auto* shown = dynamic_cast<const TextShow*>(child.get())) {
            return shown->getLayer()->getText().toString();
        }
    }
    return "";
}

// Yellow marks the player's own side or guild, white the others and a clock that is not yet
// running out.
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kWhite(255, 255, 255);
/// The red of a text, which can be read in the outline about its letters.
const engine::Color3B kRed = engine::Color3B::fromRGB(velora::UtilExt::kTextRed);

// The map type must be the fortress one, as the panel is expected to exist before a test has
// pushed anything.
class FortressDefenceTest : public rig::WorldTest {
public:
    FortressDefenceTest() : WorldTest(battleMap(kMapTypeLegionDefender)) {}
};

TEST_F(FortressDefenceTest, ThePanelHighlightsTheOwnSideAndShowsWhatTheServerAllows) {
    ASSERT_TRUE(LegionDefenderInfo::getInstance());
    // The panel exists but stays hidden until the server has answered with leave to show it and
    // the figures have come.
    EXPECT_FALSE(sees("LegionDefenderInfo/zh"));
    // The request goes out while the world is entered, before the test's body runs, so it is
    // looked for among the recorded entry requests and not with expect.
    EXPECT_TRUE(std::ranges::any_of(entryRequests, [](const rig::ClientFrame& sent) { return sent.type == 0x38CA; }));
    server.reply(0x38CB, Wire().u8(1));
    // The first byte names the own side: 1 turns the second column (ss2, rs2) yellow and leaves
    // ss1 white, and 0 below does the reverse. The second number, 9, is the one that ss2 writes.
    server.push(0x38A6, Wire().u8(1).u32(12).u32(9));
    // 120 seconds are written as 02:00, and the text is read after only two frames, before a whole
    // second has gone.
    server.push(0x38B6, Wire().u32(120));
    frames(2);
    EXPECT_TRUE(sees("LegionDefenderInfo/zh"));
    EXPECT_EQ(text("LegionDefenderInfo/ss2"), "9");
    EXPECT_EQ(colour("LegionDefenderInfo/ss2"), kYellow);
    EXPECT_EQ(colour("LegionDefenderInfo/rs2"), kYellow);
    EXPECT_EQ(colour("LegionDefenderInfo/ss1"), kWhite);
    EXPECT_EQ(text("LegionDefenderInfo/tx2"), "02:00");
    EXPECT_EQ(colour("LegionDefenderInfo/tx2"), kRed);  // within the 180 seconds

    // The same figures with the other side: only the side byte differs, so the change of colour
    // can come from nothing else.
    server.push(0x38A6, Wire().u8(0).u32(12).u32(9));
    frames(2);
    EXPECT_EQ(colour("LegionDefenderInfo/ss1"), kYellow);
    EXPECT_EQ(colour("LegionDefenderInfo/tx4"), kWhite);
    tap("LegionDefenderInfo/gw");
    server.expect(0x38C8);
}

// The clock of a new scene was the float of what was left cast to an int: undefined beyond 2^31 seconds.
TEST_F(FortressDefenceTest, AFortressClockBeyondWhatAnIntHoldsSurvivesAChangeOfMap) {
    // 4,294,967,295 seconds is about twice the 2,147,483,647 that a signed 32-bit int holds.
    server.push(0x38B6, Wire().u32(0xFFFF'FFFF));
    frames(2);
    // A map of the same type, so the new scene builds the same panel again while the huge clock is
    // still set.
    server.push(0x9001, battleMap(kMapTypeLegionDefender).wire());
    // The old scene must be seen to go first; otherwise the next wait could be met by the world
    // that is about to be left.
    EXPECT_TRUE(passUntil([] { return !GameScene::getInstance(); }));
    EXPECT_TRUE(passUntil([] { return GameWorld::current() != nullptr; }, 20));
    EXPECT_TRUE(LegionDefenderInfo::getInstance());
}

// The answer's five numbers are 1, 5, 20, 30 and 40. The script gets the fourth, the fifth, the
// third and the first, \"30 40 20 1\", and the 5 is left out.
TEST_F(FortressDefenceTest, TheInspiringCostsOpenTheScriptScreenWithoutTheMostTimes) {
    // The script put in place of the screen joins its arguments with spaces into the global that
    // runLua reads at the end. It has to be mounted before the answer arrives, because that is
    // what opens the screen.
    rig::mountFiles({{"luacode/LegionInspire.lua",
                      "LegionInspire = {showMainUIForm = function(...) shown = table.concat({...}, ' ') end}"}});
    tap("LegionDefenderInfo/gw");
    server.expect(0x38C8);
    server.reply(0x38C9, Wire().u32(1).u32(5).u32(20).u32(30).u32(40));
    settle();
    EXPECT_EQ(rig::runLua("return shown"), "30 40 20 1");
}

class StrongholdScoreTest : public rig::WorldTest {
public:
    StrongholdScoreTest() : WorldTest(battleMap(kMapTypeLegionhold)) {}

    // One row as the board's frame lays it out: state, 64-bit id, name, score, and the id once
    // more in 32 bits. A state of 1 makes the board write Out in place of the score.
    static Wire guildRow(uint64_t id, const std::string& name, uint32_t score, uint8_t state = 0) {
        return Wire().u8(state).u64(id).str(name).u32(score).u32(id);
    }
};

TEST_F(StrongholdScoreTest, TheBoardSortsTheGuildsAndMarksThePlayersOwn) {
    // Guild 7 is Embers in the rows below; it has to be the player's before the push, so that the
    // board can mark its row.
    rig::player().setLegionId(7);
    ASSERT_TRUE(LegionStrongholdScore::getInstance());
    EXPECT_FALSE(sees("LegionStrongholdScore/jf1"));
    // 300 seconds left, then the number of rows, which must match the four that are added. They
    // are sent out of order: 50, 120, 80 and 80 become Embers, Wolves, Stags and Owls.
    Wire scores = Wire().u32(300).u8(4).add(guildRow(5, "Owls", 50)).add(guildRow(7, "Embers", 120));
    server.push(0x3897, scores.add(guildRow(6, "Wolves", 80)).add(guildRow(8, "Stags", 80, 1)));
    frames(2);
    EXPECT_EQ(text("LegionStrongholdScore/tx3"), "Embers");
    EXPECT_EQ(text("LegionStrongholdScore/tx4"), "Wolves");
    EXPECT_EQ(text("LegionStrongholdScore/tx5"), "Stags");  // equal scores keep the server's order
    EXPECT_EQ(text("LegionStrongholdScore/tx6"), "Owls");
    // Stags, in the third row, was sent with state 1: the word takes the place of its score, so
    // fs3 is hidden.
    EXPECT_EQ(text("LegionStrongholdScore/jf3"), "Out");
    EXPECT_FALSE(sees("LegionStrongholdScore/fs3"));
    EXPECT_EQ(colour("LegionStrongholdScore/tx3"), kYellow);
    EXPECT_EQ(colour("LegionStrongholdScore/ss1"), kYellow);
    EXPECT_EQ(colour("LegionStrongholdScore/tx4"), kWhite);
    EXPECT_EQ(text("LegionStrongholdScore/tx2"), "5:00");

    // The clock runs on by itself between pushes. At 299 seconds it is red, and after the push of
    // 400 seconds below it is white again at 399.
    EXPECT_TRUE(passUntil([] { return text("LegionStrongholdScore/tx2") == "4:59"; }, 2));
    EXPECT_EQ(colour("LegionStrongholdScore/tx2"), kRed);
    // Only one row comes this time. It overwrites the first row, so Falcons stands above Wolves
    // although its score of 1 is lower: the rows of the earlier push are not sorted in again.
    server.push(0x3897, Wire().u32(400).u8(1).add(guildRow(9, "Falcons", 1)));
    frames(2);
    EXPECT_EQ(text("LegionStrongholdScore/tx3"), "Falcons");
    EXPECT_EQ(text("LegionStrongholdScore/tx4"), "Wolves");  // rows beyond the push keep what they had
    EXPECT_TRUE(passUntil([] { return text("LegionStrongholdScore/tx2") == "6:39"; }, 2));
    EXPECT_EQ(colour("LegionStrongholdScore/tx2"), kWhite);
}

class GuildResultsTest : public rig::WorldTest {};

// A goal of the fortress result. The two counts go out with the most first and the present one
// second, so target(\"Gate\", 3, 1) stands at 1 of 3.
Wire target(const std::string& name, uint8_t most, uint8_t now) {
    return Wire().str(name).u32(3).u8(1).u8(most).u8(now);
}

TEST_F(GuildResultsTest, AFortressResultNamesTheGuildsAndRevealsItsGoalsOneByOne) {
    rig::player().setLegionRankName("Leader");
    // Builds the whole fortress result. The count of goals comes right before the goals, and the
    // closing 25 is the contribution that the rank's sentence names. With mode 0, a result of 0 is
    // the attacker's success and 1 the mixed outcome.
    const auto push = [&](uint8_t mode, uint8_t result, uint16_t targets) {
        Wire body = Wire().u8(mode).u8(result).str("Embers").str("Owls").u32(500).u32(40).u16(260).u8(1).u16(targets);
        for (uint16_t index = 0; index < targets; ++index) {
            body.add(target("Gate " + std::to_string(index + 1), 3, 1));
        }
        server.push(0x38B5, body.u32(25));
    };
    push(0, 0, 3);
    EXPECT_TRUE(passUntil([] { return sees("LegionDefendersResultUI/t3"); }));
    EXPECT_EQ(sentenceIn("LegionDefendersResultUI/t3"), "Embers stormed the fortress of Owls!");
    EXPECT_TRUE(sees("LegionDefendersResultUI/wz"));
    EXPECT_NE(node<vl::UICompoment>("LegionDefendersResultUI/wl")->getLayerRect(), nullptr) << "the lights go over it";
    EXPECT_EQ(text("LegionDefendersResultUI/xs1"), "The attack succeeded");
    EXPECT_EQ(text("LegionDefendersResultUI/xs3"), "500");
    EXPECT_EQ(text("LegionDefendersResultUI/xp4"), "As Leader you also earn 25 contribution.");
    // There is no way to close while the goals are still being revealed; the button comes once
    // they are through, within the two seconds waited next.
    EXPECT_FALSE(sees("LegionDefendersResultUI/close"));
    EXPECT_TRUE(passUntil([] { return sees("LegionDefendersResultUI/close"); }, 2));
    // One node of each kind for each goal pushed: three here and two after the second push. The
    // rows of the first screen are gone by then.
    EXPECT_EQ(count("LegionDefendersResultUI/tx1"), 3u);
    EXPECT_EQ(count("LegionDefendersResultUI/x3"), 3u);
    EXPECT_EQ(count("LegionDefendersResultUI/x4"), 0u);
    EXPECT_EQ(count("LegionDefendersResultUI/xx1"), 3u);
    EXPECT_EQ(count("LegionDefendersResultUI/xx2"), 0u);
    // Closing the fortress result sends its request and takes the screen away without an answer.
    // The stronghold's result further down waits for one.
    tap("LegionDefendersResultUI/close");
    server.expect(0x38B7, Wire());
    settle();
    EXPECT_FALSE(sees("LegionDefendersResultUI"));

    push(0, 1, 2);  // a mixed outcome: the defender twice, and no heading
    EXPECT_TRUE(passUntil([] { return sees("LegionDefendersResultUI/t3"); }));
    EXPECT_EQ(sentenceIn("LegionDefendersResultUI/t3"),
              "The fortress of Owls saw the battle end; Owls counts its losses.");
    EXPECT_FALSE(sees("LegionDefendersResultUI/t4"));
    // The touch is handed straight to the screen, as if xp3 had been touched. The close button is
    // then there after two frames instead of after the reveal.
    node<LegionDefendersResultUI>("LegionDefendersResultUI")->onTouchFromUEComp("xp3", nullptr);  // hurries the rows
    frames(2);
    EXPECT_TRUE(sees("LegionDefendersResultUI/close"));
    EXPECT_EQ(count("LegionDefendersResultUI/tx1"), 2u);
}

TEST_F(GuildResultsTest, AFailedResultPushOpensNoScreen) {
    // The last argument of 1 makes each push a failed one, whose body is a message instead of a
    // result. Read as a result, its letters would be taken for numbers and names.
    for (const uint16_t type : {0x38B5, 0x3899, 0x389D}) {
        server.push(type, Wire().str("The battle was called off."), 1);
    }
    // Three seconds give a screen time to open, so that finding none means that it was never
    // opened.
    pass(3);
    for (const char* screen : {"LegionDefendersResultUI", "LegionStrongholdResult", "LegionStrongholdNotify"}) {
        EXPECT_FALSE(sees(screen)) << screen;
    }
}

// The level, the number of entries, then the entries with falling scores: three of them have 100,
// 99 and 98. The level is what the grade is chosen by, and no entries at all is allowed.
Wire rankList(uint8_t level, uint16_t entries) {
    Wire body = Wire().u8(level).u16(entries);
    for (uint16_t index = 0; index < entries; ++index) {
        body.str("Guild " + std::to_string(index + 1)).u32(100 - index).u8(1).u8(3).u8(1);
    }
    return body;
}

// A reward of 2^31 or more is written as given in both results, not held at the most that an int holds.
TEST_F(GuildResultsTest, ARewardBeyondWhatAnIntHoldsIsWrittenAsGiven) {
    // The sentence about the reward begins with the player's rank, so the rank must be known
    // before the screen is built.
    rig::player().setLegionRankName("Leader");
    Wire fortress = Wire().u8(0).u8(0).str("Embers").str("Owls").u32(500).u32(40).u16(260).u8(1).u16(1);
    // 3,000,000,000 lies between the largest signed and the largest unsigned 32-bit number. Held
    // at the signed limit it would read 2,147,483,647.
    server.push(0x38B5, fortress.add(target("Gate 1", 3, 1)).u32(3'000'000'000));
    EXPECT_TRUE(passUntil([] { return sees("LegionDefendersResultUI/xp4"); }));
    EXPECT_EQ(text("LegionDefendersResultUI/xp4"), "As Leader you also earn 3,000,000,000 contribution.");

    // The same check for the stronghold, with the largest value that the field can carry.
    server.push(
        0x3899,
        Wire().u8(1).u8(2).str("Embers").str("Owls").u32(300).u32(9000).u8(0).add(rankList(1, 3)).u32(UINT32_MAX));
    EXPECT_TRUE(passUntil([] { return sees("LegionStrongholdResult/xp5"); }));
    EXPECT_EQ(text("LegionStrongholdResult/xp5"), "As Leader you also earn 4,294,967,295 contribution.");
}

// The stages follow in a fixed order: kRevealing while the rows come, kZooming for the grade, then
// kShaken, after which t6 appears. Closing only asks to leave, and the answer takes the screen
// away.
TEST_F(GuildResultsTest, AStrongholdResultRunsItsStagesAndLeavesOnTheServersWord) {
    server.push(0x3899,
                Wire().u8(1).u8(2).str("Embers").str("Owls").u32(300).u32(9000).u8(0).add(rankList(1, 3)).u32(0));
    EXPECT_TRUE(passUntil([] { return sees("LegionStrongholdResult/xsm"); }));
    // The pointer is good only while the screen is up, so it is not used after the close below.
    auto* screen = node<LegionStrongholdResult>("LegionStrongholdResult");
    EXPECT_EQ(sentenceIn("LegionStrongholdResult/xsm1"), "Your guild took the stronghold from Owls!");
    EXPECT_EQ(text("LegionStrongholdResult/xsm"), "Embers");
    EXPECT_EQ(node<vl::UICompoment>("LegionStrongholdResult/wl")->getLayerRect(), nullptr);
    EXPECT_EQ(text("LegionStrongholdResult/xs3"), "9000");
    // The frame ends with a reward of 0: the label is hidden and the sentence about the reward
    // stays empty.
    EXPECT_FALSE(sees("LegionStrongholdResult/xp4"));
    EXPECT_EQ(text("LegionStrongholdResult/xp5"), "");
    EXPECT_FALSE(sees("LegionStrongholdResult/t6"));
    EXPECT_EQ(screen->getStage(), LegionStrongholdResultBase::kRevealing);
    // Without this touch the rows would come one by one. With it all three are there in the same
    // call, and the stage has moved on to kZooming before any frame runs.
    screen->onTouchFromUEComp("xp3", nullptr);  // every row at once, and the grade
    EXPECT_EQ(count("LegionStrongholdResult/x4"), 0u);
    EXPECT_EQ(count("LegionStrongholdResult/x3"), 3u);
    EXPECT_EQ(count("LegionStrongholdResult/xx2"), 0u);
    EXPECT_EQ(screen->getStage(), LegionStrongholdResultBase::kZooming);
    EXPECT_TRUE(passUntil([&] { return screen->getStage() == LegionStrongholdResultBase::kShaken; }, 1));
    EXPECT_TRUE(passUntil([] { return sees("LegionStrongholdResult/t6"); }, 1));
    tap("LegionStrongholdResult/close");
    server.expect(0x389A, Wire());
    pass(1);
    EXPECT_TRUE(sees("LegionStrongholdResult"));  // until the server answers
    // The answer has the same last argument of 1 that marks a failed push above, and the screen
    // leaves all the same, so a refusal cannot keep the player there.
    server.reply(0x389B, Wire(), 1);
    settle();
    EXPECT_FALSE(sees("LegionStrongholdResult"));
    // 130 seconds are longer than the two minutes after which the notice below leaves by itself. A
    // timer still running would send a second request here.
    pass(130);
    server.expectNothing();  // the timer was cancelled
}

// A guild's name is what its players typed: one that holds the markup's own characters is shown as it stands.
TEST_F(GuildResultsTest, AGuildNameHoldingTheMarkupsCharactersIsShownAsTyped) {
    // It holds a tag with an attribute, quotes, a closing tag and an ampersand. Taken as markup,
    // the tags would vanish from the sentence that is read back.
    const std::string named = "<f color=\"ffff0000\">Owls</f> & Co";
    server.push(0x3899,
                Wire().u8(1).u8(2).str("Embers").str(named).u32(300).u32(9000).u8(0).add(rankList(1, 3)).u32(0));
    EXPECT_TRUE(passUntil([] { return sees("LegionStrongholdResult/xsm1"); }));
    EXPECT_EQ(sentenceIn("LegionStrongholdResult/xsm1"), "Your guild took the stronghold from " + named + "!");
    node<LegionStrongholdResult>("LegionStrongholdResult")->onTouchFromUEComp("xp3", nullptr);
    EXPECT_TRUE(passUntil([] { return sees("LegionStrongholdResult/t6"); }, 2));
    tap("LegionStrongholdResult/close");
    server.expect(0x389A, Wire());
    server.reply(0x389B, Wire(), 1);
    settle();
    EXPECT_FALSE(sees("LegionStrongholdResult"));

    // The attacker's name is tried as well, in the fortress result: as markup, its first
    // characters would be a line break.
    Wire fortress = Wire().u8(0).u8(0).str("<br/>Embers").str(named).u32(500).u32(40).u16(260).u8(1).u16(1);
    server.push(0x38B5, fortress.add(target("Gate", 3, 1)).u32(25));
    EXPECT_TRUE(passUntil([] { return sees("LegionDefendersResultUI/t3"); }));
    EXPECT_EQ(sentenceIn("LegionDefendersResultUI/t3"), "<br/>Embers stormed the fortress of " + named + "!");
}

// Every rank of a list as long as its frame was made a row, each looked for among all the others: seconds, for rows
// that the canvas, which does not scroll, never shows.
TEST_F(GuildResultsTest, AStrongholdResultOfThousandsOfRanksShowsAtOnceWithTheRowsThatFit) {
    server.push(0x3899,
                Wire().u8(1).u8(2).str("Embers").str("Owls").u32(300).u32(9000).u8(0).add(rankList(1, 3000)).u32(0));
    EXPECT_TRUE(passUntil([] { return sees("LegionStrongholdResult/xsm"); }));
    // The touch brings out every row at once, so the count below is that of all rows built and not
    // of those revealed so far.
    node<LegionStrongholdResult>("LegionStrongholdResult")->onTouchFromUEComp("xp3", nullptr);
    frames(2);
    // At least three rows show that the list was filled, while fewer than 100 of 3000 show that it
    // was cut to the canvas. The exact number depends on the layout and is left open.
    EXPECT_GE(count("LegionStrongholdResult/x3"), 3u);
    EXPECT_LT(count("LegionStrongholdResult/x3"), 100u);
}

// Each result and notice waits for the server's leave to close: pushed again and again, they stacked on the screen,
// each drawn in every frame.
TEST_F(GuildResultsTest, ANewerResultOrNoticeTakesThePlaceOfTheOneShown) {
    const Wire result =
        Wire().u8(1).u8(2).str("Embers").str("Owls").u32(300).u32(9000).u8(0).add(rankList(1, 3)).u32(0);
    // Results and notices take turns, so each must replace the other kind as well as its own. The
    // notice is pushed last and is the one that stays.
    for (int push = 0; push < 6; ++push) {
        server.push(0x3899, result);
        server.push(0x389D, Wire().u32(12).add(rankList(7, 2)).u32(40));
        pass(1);
    }
    EXPECT_TRUE(passUntil([] { return sees("LegionStrongholdNotify/c1"); }));
    // The two counts are added, as a result left under the notice would be as wrong as a second
    // notice.
    EXPECT_EQ(count("LegionStrongholdResult") + count("LegionStrongholdNotify"), 1u);
    server.expectNothing();  // none of them left the stronghold on the player's behalf
}

// A fortress result stays until the player closes it: pushed again and again, they stacked on the screen.
TEST_F(GuildResultsTest, ANewerFortressResultTakesThePlaceOfTheOneShown) {
    for (int push = 0; push < 6; ++push) {
        // The number tells the pushes apart: the sentence must name Embers 5, the last one, and
        // not merely some result.
        const std::string attacker = "Embers " + std::to_string(push);
        server.push(0x38B5, Wire()
                                .u8(0)
                                .u8(0)
                                .str(attacker)
                                .str("Owls")
                                .u32(500)
                                .u32(40)
                                .u16(260)
                                .u8(1)
                                .u16(1)
                                .add(target("Gate", 3, 1))
                                .u32(25));
        pass(1);
    }
    EXPECT_TRUE(passUntil([] { return sees("LegionDefendersResultUI/t3"); }));
    EXPECT_EQ(count("LegionDefendersResultUI"), 1u);
    EXPECT_EQ(sentenceIn("LegionDefendersResultUI/t3"), "Embers 5 stormed the fortress of Owls!");
    // A result that is replaced is not closed by the player, so none of the five may send the
    // request that the close button sends.
    server.expectNothing();
}

TEST_F(GuildResultsTest, ATapAnywhereOnAResultHurriesIt) {
    server.push(0x3899,
                Wire().u8(1).u8(2).str("Embers").str("Owls").u32(300).u32(9000).u8(1).add(rankList(1, 3)).u32(0));
    EXPECT_TRUE(passUntil([] { return sees("LegionStrongholdResult/xsm"); }));
    auto* screen = node<LegionStrongholdResult>("LegionStrongholdResult");
    // A tap needs the screen at its place, and the stage must still be kRevealing, or there would
    // be nothing left to hurry.
    pass(0.5f);  // once it has grown in, while the rows still slide
    ASSERT_EQ(screen->getStage(), LegionStrongholdResultBase::kRevealing);
    // Other tests call the handler directly; this one goes through a real tap, which must reach
    // the screen although it lands on a label.
    tap("LegionStrongholdResult/xp3");  // a label, which takes no touch of its own
    EXPECT_EQ(screen->getStage(), LegionStrongholdResultBase::kZooming);
}

TEST_F(GuildResultsTest, TheNoticeOfNoScoreIsALossAndLeavesByItselfAfterTwoMinutes) {
    EXPECT_EQ(LegionStrongholdResultBase::getLvString(0), 36);
    EXPECT_EQ(LegionStrongholdResultBase::getLvString(4), 34);
    EXPECT_EQ(LegionStrongholdResultBase::getLvString(7), 35);
    rig::player().setLegionRankName("Elder");
    // Level 7 with no entries, between the 12 that xp3 shows and the reward of 40.
    server.push(0x389D, Wire().u32(12).add(rankList(7, 0)).u32(40));
    EXPECT_TRUE(passUntil([] { return sees("LegionStrongholdNotify/c1"); }));
    EXPECT_TRUE(sees("LegionStrongholdNotify/wz1"));
    EXPECT_FALSE(sees("LegionStrongholdNotify/xsm1"));
    EXPECT_FALSE(sees("LegionStrongholdNotify/xp4"));
    EXPECT_EQ(text("LegionStrongholdNotify/xp3"), "12");
    EXPECT_EQ(text("LegionStrongholdNotify/xp5"), "As Elder you also earn 40 contribution.");
    EXPECT_FALSE(sees("LegionStrongholdNotify/pf"));  // no rows: the grade waits for a touch
    node<LegionStrongholdNotify>("LegionStrongholdNotify")->onTouchFromUEComp("xp3", nullptr);
    frames(2);
    EXPECT_TRUE(sees("LegionStrongholdNotify/pf"));
    // One second more than two minutes: the notice asks to leave without any touch, and it closes
    // when the answer comes.
    pass(121);
    server.expect(0x389A);
    server.reply(0x389B);
    settle();
    EXPECT_FALSE(sees("LegionStrongholdNotify"));
}

// The back key is the touch on the close button: no result goes without its leave, and the stronghold's stays until the
// server answers it. While the result plays or reveals its goals there is no close to touch, and the key leaves it.
TEST_F(GuildResultsTest, TheBackKeyLeavesAResultOnlyAsItsCloseDoes) {
    server.push(0x38B5, Wire()
                            .u8(0)
                            .u8(0)
                            .str("Embers")
                            .str("Owls")
                            .u32(500)
                            .u32(40)
                            .u16(1)
                            .u8(1)
                            .u16(2)
                            .add(target("Gate 1", 3, 1))
                            .add(target("Gate 2", 3, 1))
                            .u32(0));
    // Two frames only, so that the first round of the loop meets the result while it still plays
    // and before its sentence is shown.
    frames(2);
    // The first round presses the key at once, the second once the sentence is up and the goals
    // are coming. In both there is no close button, so nothing may be sent and the screen must
    // stay.
    for (const bool revealing : {false, true}) {
        SCOPED_TRACE(revealing ? "revealing the goals" : "playing the result");
        if (revealing) {
            ASSERT_TRUE(passUntil([] { return sees("LegionDefendersResultUI/t3"); }));
        }
        ASSERT_TRUE(sees("LegionDefendersResultUI"));
        ASSERT_FALSE(sees("LegionDefendersResultUI/close"));
        pressBack();
        settle();
        server.expectNothing();
        EXPECT_TRUE(sees("LegionDefendersResultUI"));
    }
    ASSERT_TRUE(passUntil([] { return sees("LegionDefendersResultUI/close"); }, 2));
    pressBack();
    server.expect(0x38B7, Wire());
    settle();
    EXPECT_FALSE(sees("LegionDefendersResultUI"));

    server.push(0x3899,
                Wire().u8(1).u8(2).str("Embers").str("Owls").u32(300).u32(9000).u8(0).add(rankList(1, 3)).u32(0));
    frames(2);
    // The stronghold's result has just been pushed and has no close button yet either, so this
    // press does nothing.
    pressBack();
    settle();
    server.expectNothing();
    ASSERT_TRUE(passUntil([] { return sees("LegionStrongholdResult/close"); }));
    pressBack();
    server.expect(0x389A, Wire());
    // The first press has sent the request and the screen is still up, so a second press could ask
    // again if the wait did not hold it back.
    pressBack();  // under the wait for the answer: nothing is asked twice
    pass(1);
    server.expectNothing();
    EXPECT_TRUE(sees("LegionStrongholdResult"));
    server.reply(0x389B, Wire());
    settle();
    EXPECT_FALSE(sees("LegionStrongholdResult"));
}

}  // namespace
}  // namespace velora
