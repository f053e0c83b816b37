#include <limits>

#include "Classes/app/config/GameSetData.h"
#include "Classes/arena/ArenaResultUI.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/arena/BattlefieldFight.h"
#include "Classes/arena/BraveHallsInfo.h"
#include "Classes/arena/BraveHallsUtils.h"
#include "Classes/arena/FightVerSusFlashLayer.h"
#include "Classes/arena/PvpAchieve.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/text/TextHolder.h"
#include "tests/support/game/ArenaWire.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/RowLists.h"
#include "ui/Layout.h"
#include "ui/decoder/ScreenFollow.h"
#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UELabel.h"

namespace velora {
namespace {

using rig::Wire;
using rig::arena::rankRow;
using rig::arena::WireArena;

class ArenaWindowsTest : public rig::RowListTest {
protected:
    ArenaUI* openArena(const Wire& body) {
        ArenaUI* arena = open(ArenaUI::create());
        server.expect(0x5C29);
        server.reply(0xD05A, body);
        settle();
        return arena;
    }

    /// Queued, with the dialog showing.
    void queueUp(uint32_t averageWait, uint32_t remaining) {
        tap("fh1");
        server.expect(0x5C19, Wire().u64(0).u8(0));
        server.reply(0x5C20, Wire().u32(averageWait).u32(remaining));
        settle();
    }

    static Wire ranked(int rows, bool open = true) {
        WireArena arena{.open = open};
        for (int row = 0; row < rows; ++row) {
            arena.rows.push_back(rankRow(row + 2, "Ann", row == 1));
        }
        return arena.wire();
    }
};

TEST(ArenaClock, MinutesWrapAfterTwoHours) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {7200, "120:00"}, {7260, "00:00"}, {7325, "01:05"}};
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(arena::getTime(seconds), shown) << seconds;
    }
    EXPECT_EQ(arena::clock(3660), "01:01:00");
    // A wait the server set keeps the wrap up to what an int holds, and is never below nought.
    const std::pair<double, const char*> waits[] = {
        {-3, "00:00"}, {7325.9, "01:05"}, {2'147'483'647.0, "78:07"}, {2'147'483'648.0, "120:59"}, {4.3e9, "120:59"}};
    for (const auto& [seconds, shown] : waits) {
        EXPECT_EQ(arena::getWaitTime(seconds), shown) << seconds;
    }
}

TEST_F(ArenaWindowsTest, RanksStackFromTheTopAndAnEmptyFirstPlaceShowsOnePlaceholder) {
    ArenaUI* arena = openArena(ranked(3));
    const vl::UIScrollView* list = arena::scrollView(*arena, "hdk");
    ASSERT_TRUE(list->getComponentByTag(0));
    const float height = list->getComponentByTag(0)->getContentSize().height;
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(list->getComponentByTag(row));
        EXPECT_EQ(list->getComponentByTag(row)->getPositionY(), height * static_cast<float>(row) + 5);
    }
    EXPECT_FALSE(sees("zqk"));
    engine::Node* body = arena->getUECanvas("totalcontainers");
    ASSERT_TRUE(body->getChildByTag(998));
    arena->setArenaData(nullptr);
    EXPECT_FALSE(arena->init());
}

// The player's own row alone is yellow, also once its row is reused for another.
TEST_F(ArenaWindowsTest, AFullListOfStandingsBuildsAScreenOfRowsAndOnlyTheOwnRowIsYellow) {
    ArenaUI* arena = openArena(ranked(255));
    const rig::Pane list = pane(arena::scrollView(*arena, "hdk"));
    expectAScreenOfRows(list);
    const auto colorOf = [](const ui::Descendants& row) {
        const auto* label = row.find<vl_uiedit::UELabel>("wz3");
        return label && label->getLabel() ? label->getLabel()->getColor().toRGB() : 0u;
    };
    const uint32_t yellow = vl::COLOR_YELLOW.toARGB() & 0xFFFFFF;
    EXPECT_EQ(colorOf(ui::Descendants(list.view->getComponentByTag(1))), yellow);
    EXPECT_NE(colorOf(ui::Descendants(list.view->getComponentByTag(0))), yellow);
    EXPECT_EQ(scrollTo(list, 254).getText("wz1"), arena::text(1).format(256));
    for (int entry = 254 - list.atTop + 2; entry <= 254; ++entry) {
        EXPECT_NE(colorOf(ui::Descendants(list.view->getComponentByTag(entry))), yellow) << entry;
    }
    EXPECT_EQ(colorOf(scrollTo(list, 1)), yellow);
    EXPECT_NE(colorOf(ui::Descendants(list.view->getComponentByTag(2))), yellow);
}

TEST_F(ArenaWindowsTest, OutsideTheStandingsTheFightsLeftAndTheOwnRowShow) {
    openArena(WireArena{.top = rankRow(1, "Edda"),
                        .ranked = false,
                        .rows = {rankRow(9, "Ann", true)},
                        .fightsNeeded = 3,
                        .endsOn = "",
                        .open = false}
                  .wire());
    EXPECT_EQ(text("cvc"), "3");
    EXPECT_EQ(text("gf1"), "Ann");
    EXPECT_EQ(text("wz3"), "Edda");
    EXPECT_FALSE(sees("hdk"));
    EXPECT_FALSE(sees("fh1"));
}

TEST_F(ArenaWindowsTest, TheWaitCountsUpToTwoHoursAndCancellingLeavesTheQueue) {
    ArenaUI* arena = openArena(ranked(1));
    queueUp(0, 100000);
    EXPECT_TRUE(rig::player().getIsQueueMode());
    EXPECT_NE(text("PopUpUI2").find("unknown"), std::string::npos);
    std::string content;
    std::string caption;
    arena->popUpContentChange(7300, 0, content, caption);
    EXPECT_NE(content.find("120:00"), std::string::npos);
    tap("PopUpUI2/but1");
    server.expect(0x5C21, Wire().u8(4));
    EXPECT_FALSE(rig::player().getIsQueueMode());
}

TEST_F(ArenaWindowsTest, AQueueThatRunsOutSendsNoQuitEvenWhenItsNoticeIsClosed) {
    openArena(ranked(1));
    queueUp(30, 5);
    EXPECT_NE(text("PopUpUI2").find("00:30"), std::string::npos);
    pass(6);
    settle();
    EXPECT_TRUE(sees("\"No opponent could be found.\""));
    EXPECT_FALSE(rig::player().getIsQueueMode());
    tap("PopUpUI2/close");
    settle();
    server.expectNothing();
}

// A queue has no undo: an acceptance that comes after the player was told that none came is shown, the waiting dialog
// with its leave, by the window still open; once the window has gone, with or without a loss, it is taken back.
TEST_F(ArenaWindowsTest, ALateAcceptanceOfTheQueueIsShownOrTakenBackNeverDropped) {
    openArena(ranked(1));
    tap("fh1");
    server.expect(0x5C19, Wire().u64(0).u8(0));
    pass(10.5f);
    settle();
    ASSERT_EQ(warning(), "The server does not answer. Please try again.");
    server.reply(0x5C20, Wire().u32(30).u32(100));
    settle();
    EXPECT_TRUE(sees("PopUpUI2"));
    EXPECT_TRUE(rig::player().getIsQueueMode());
    tap("PopUpUI2/but1");
    server.expect(0x5C21, Wire().u8(4));
}

TEST_F(ArenaWindowsTest, AnAcceptanceAfterItsWindowHasGoneLeavesTheQueue) {
    // Lost and then closed by the player, or closed while the spinner covers it (by a change of map).
    for (const bool lost : {true, false}) {
        ArenaUI* arena = openArena(ranked(1));
        tap("fh1");
        server.expect(0x5C19, Wire().u64(0).u8(0));
        if (lost) {
            pass(10.5f);
            settle();
        }
        arena->setClosed();
        settle();
        server.reply(0x5C20, Wire().u32(30).u32(100));
        settle();
        server.expect(0x5C21, Wire().u8(4));
        EXPECT_FALSE(sees("PopUpUI2")) << lost;
    }
    // A refusal queued nobody: there is nothing to take back.
    ArenaUI* arena = openArena(ranked(1));
    tap("fh1");
    server.expect(0x5C19, Wire().u64(0).u8(0));
    arena->setClosed();
    settle();
    server.refuse(0x5C20, "The arena is closed.");
    settle();
    server.expectNothing();
}

// The server's expected wait is 32 bits without a sign: beyond what an int holds it shows as the longest the clock
// shows, where held at the largest int the minutes wrapped to "78:07".
TEST_F(ArenaWindowsTest, TheLongestExpectedWaitShowsAsTheLongestOnTheClock) {
    openArena(ranked(1));
    queueUp(UINT32_MAX, 5);
    EXPECT_NE(text("PopUpUI2").find("120:59"), std::string::npos) << text("PopUpUI2");
}

class ArenaResultTest : public ArenaWindowsTest {
protected:
    ArenaResultUI* showResult(int change, uint8_t rankUp, uint32_t before, uint32_t after) {
        ArenaResultUI* screen = ArenaResultUI::create();
        screen->setBattleScore(1200);
        screen->setScoreValue(change);
        screen->setIsRankup(rankUp);
        screen->setLastRankPicId(before);
        screen->setRankPicId(after);
        screen->setRankName("Platinum");
        screen->setOpponentPlayerName("Brannoc");
        return open(screen);
    }
};

// Nobody lost a duel that the clock ended: its line says only what is true of both a loss and a draw.
TEST_F(ArenaResultTest, ADrawIsALossWithAGreenNoughtAndEndsWithoutAnimation) {
    ArenaResultUI* screen = showResult(0, 1, 200, 201);
    pass(4);
    EXPECT_FALSE(sees("py"));
    pass(6);
    EXPECT_TRUE(sees("wz1"));
    EXPECT_FALSE(sees("wz"));
    EXPECT_EQ(text("bcd"), "You did not beat");
    EXPECT_TRUE(screen->isReady());
    EXPECT_EQ(text("msdf"), "Platinum");
    server.expectNothing();
    tap("py");
    server.expect(0x5C2B);
}

// Leave and Fight again show only once they answer: no tap falls on a control that is drawn and dead.
TEST_F(ArenaResultTest, ARiseSlidesTheNewGradeInAndQueuingAgainRestartsTheClock) {
    ArenaResultUI* screen = showResult(12, 1, 200, 201);
    pass(4.5f);
    EXPECT_FALSE(screen->isReady());
    for (const char* control : {"py", "py1", "close"}) {
        EXPECT_FALSE(sees(control)) << control;
    }
    pass(6);
    for (const char* control : {"py", "py1", "close"}) {
        EXPECT_TRUE(sees(control)) << control;
    }
    EXPECT_TRUE(screen->isReady());
    tap("py1");
    server.expect(0x5C19, Wire().u64(0).u8(0));
}

TEST_F(ArenaResultTest, ADropShakesTheOldGradeOutAndGrowsTheNewOne) {
    ArenaResultUI* screen = showResult(-8, 1, 201, 200);
    pass(10);
    EXPECT_TRUE(screen->isReady());
    EXPECT_EQ(screen->getUENode("df1")->getScaleX(), 1);
    EXPECT_TRUE(sees("wz1"));
}

// The grade's name reads under its ring, in the middle of the box, and what is drawn beside the ring stands on both of
// its sides alike rather than on one.
TEST_F(ArenaResultTest, TheGradesNameStandsCentredUnderItsRing) {
    ArenaResultUI* screen = showResult(24, 0, 200, 200);
    pass(10);
    ASSERT_TRUE(screen->isReady());
    ASSERT_TRUE(sees("msdf"));
    const engine::Point ring = desktop::probe::centreOf(node("wdw1"));
    EXPECT_NEAR(desktop::probe::centreOf(node("msdf")).x, ring.x, 2);
    EXPECT_NEAR(desktop::probe::centreOf(node("gh")).x, ring.x, 2);
    EXPECT_NEAR(desktop::probe::centreOf(node("wl")).x, ring.x, 2);
}

TEST_F(ArenaWindowsTest, TheBattlefieldClockRunsOnlyInTheFightAndACampBeyondTwoIsDropped) {
    rig::player().setLoadingTime(static_cast<uint64_t>(engine::Clock::nowSeconds()));
    BattlefieldFight* panel = BattlefieldFight::create();
    scene()->addChild(panel);
    server.push(0x5C07, Wire().u16(500));
    server.push(0x5C06, Wire().u8(2).u16(80));
    frames(2);
    EXPECT_EQ(panel->getText("tx6"), "80 / 500");
    EXPECT_EQ(panel->getText("tx4"), "0 / 500");

    server.push(0x5C06, Wire().u8(3).u16(90));
    server.push(0x5C08, Wire().u32(185));
    frames(2);
    EXPECT_EQ(panel->getCurrentStatusLeftSecs(), 180);
    EXPECT_EQ(panel->getText("tx2"), "3:00");
    pass(31);
    EXPECT_EQ(panel->getText("tx2"), "2:29");
    EXPECT_EQ(panel->getUELabel("tx2")->getLabel()->getColor(), engine::Color3B(UtilExt::kTextRed));
    EXPECT_TRUE(panel->isFight());
}

// Casting 2^32 seconds to an int was undefined, for the fight's clock as for the ready wait and its dial.
TEST_F(ArenaWindowsTest, ABattlefieldClockBeyondWhatAnIntHoldsShowsAsTheLongest) {
    rig::player().setLoadingTime(static_cast<uint64_t>(engine::Clock::nowSeconds()));
    BattlefieldFight* panel = BattlefieldFight::create();
    scene()->addChild(panel);
    server.push(0x5C08, Wire().u32(0xFFFF'FFFF));
    pass(2);
    EXPECT_EQ(panel->getCurrentStatusLeftSecs(), std::numeric_limits<int>::max());
    EXPECT_EQ(panel->getText("tx2"), "35791394:07");
    server.push(0x5C05, Wire().u8(0).u8(1).u32(0xFFFF'FFFF).u8(2));
    pass(2);
    EXPECT_TRUE(panel->isReady());
    EXPECT_EQ(panel->getCurrentStatusLeftSecs(), std::numeric_limits<int>::max());
}

TEST_F(ArenaWindowsTest, TheReadyPhaseCountsDownWithoutWritingTheClock) {
    rig::player().setLoadingTime(static_cast<uint64_t>(engine::Clock::nowSeconds()));
    BattlefieldFight* panel = BattlefieldFight::create();
    scene()->addChild(panel);
    pass(2);
    server.push(0x5C05, Wire().u8(0).u8(1).u32(8).u8(2));
    frames(2);
    EXPECT_TRUE(panel->isReady());
    EXPECT_EQ(panel->getCurrentStatusLeftSecs(), 6);
    EXPECT_TRUE(panel->getChildByTag(2));
    pass(1);
    EXPECT_EQ(panel->getText("tx2"), "");
}

TEST_F(ArenaWindowsTest, TheDuelClockHidesOnAnArenaMapUntilTheFightBegins) {
    BraveHallsInfo* clock = BraveHallsInfo::keep(kMapTypeArena, 0, 60);
    scene()->addChild(clock);
    server.expect(0x433E);
    server.reply(0x433B, Wire().u32(125));
    frames(2);
    EXPECT_EQ(clock->getText("tx2"), "02:05");
    EXPECT_FALSE(sees("xk"));
    server.push(0x5C25, Wire().u8(2).u32(60));
    frames(2);
    EXPECT_TRUE(sees("xk"));
    EXPECT_EQ(clock->getUELabel("tx2")->getLabel()->getColor(), engine::Color3B::fromRGB(UtilExt::kTextRed));

    // A fortress's time turns red only at three minutes; a refused push changes nothing.
    server.push(0x38B6, Wire().u32(200));
    frames(2);
    EXPECT_EQ(clock->getText("tx2"), "03:20");
    EXPECT_EQ(clock->getUELabel("tx2")->getLabel()->getColor(), engine::Color3B(255, 255, 255));
    server.push(0x38B6, Wire().u32(100), 1);
    frames(2);
    EXPECT_EQ(clock->getText("tx2"), "03:20");
    server.push(0x38B6, Wire().u32(180));
    frames(2);
    EXPECT_EQ(clock->getUELabel("tx2")->getLabel()->getColor(), engine::Color3B::fromRGB(UtilExt::kTextRed));
    BraveHallsInfo::releaseKept();
}

TEST(ArenaSplash, PortraitsGoByProfessionAndSex) {
    const std::tuple<uint16_t, uint8_t, int> cases[] = {{1, 0, 5},  {1, 1, 6}, {11, 0, 1},
                                                        {11, 1, 2}, {2, 0, 3}, {2, 1, 4}};
    for (const auto& [profession, sex, portrait] : cases) {
        EXPECT_EQ(FightVerSusFlashLayer::getProfessionid(profession, sex), portrait);
    }
}

TEST_F(ArenaWindowsTest, TheSplashKeepsOnlyFightersAndTellsItsOwnerOfEachSequence) {
    const auto notFighter = engine::makeRef<PVPRequestToQueueUp>();
    const auto fighter = engine::makeRef<ArenaFlashPVPInfo>();
    std::vector<FightVerSusFlashLayer*> told;
    const auto splash = engine::makeRef<FightVerSusFlashLayer>(
        notFighter.get(), fighter.get(), [&](FightVerSusFlashLayer* layer) { told.push_back(layer); });
    EXPECT_FALSE(splash->getFighter1());
    EXPECT_EQ(splash->getFighter2(), fighter.get());
    splash->completedAnimationSequenceNamed("openflash");
    splash->onButtonClicked(nullptr, 0);
    EXPECT_EQ(told, (std::vector<FightVerSusFlashLayer*>{splash.get(), splash.get()}));
}

// The splash is laid out for the screen that it opens on, and again for each new size of it: the fighters' names stand
// at their shares of the screen's width, whole within it and still filled in; the button keeps whether its owner showed
// it, and a sequence that plays when the size changes plays on, and tells the owner at its end.
TEST_F(ArenaWindowsTest, TheSplashFollowsANewScreenSize) {
    const auto fighter = [](const char* name) {
        auto info = engine::makeRef<ArenaFlashPVPInfo>();
        info->name = name;
        info->level = 30;
        info->mapType = kMapTypeArena;
        info->honorTitle = "Diamond duellist";
        return info;
    };
    const auto first = fighter("Ann");
    const auto second = fighter("Bo");
    int told = 0;
    const auto splash =
        engine::makeRef<FightVerSusFlashLayer>(first.get(), second.get(), [&](FightVerSusFlashLayer*) { ++told; });
    splash->init();
    engine::Director::instance().getRunningScene()->addChild(splash);
    pass(1);
    ASSERT_EQ(told, 1);
    splash->getControlButtonByKey(FightVerSusFlashLayer::kContinueButton)->setVisible(true);

    const auto standsAt = [&](const char* key, const char* text, float share) {
        SCOPED_TRACE(key);
        const engine::Rect screen = ui::seenScreen();
        const auto* label = splash->getNodeByKey<engine::Label>(key);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getShownText(), text);
        const engine::Point left = label->convertToWorldSpace({0, 0});
        const engine::Point right = label->convertToWorldSpace({label->getContentSize().width, 0});
        EXPECT_NEAR((left.x + right.x) / 2, screen.getMinX() + screen.size.width * share, 2);
        EXPECT_GE(std::min(left.x, right.x), screen.getMinX());
        EXPECT_LE(std::max(left.x, right.x), screen.getMaxX());
    };
    for (const auto& [width, height] : {std::pair(800, 480), std::pair(2400, 1080), std::pair(960, 640)}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        engine::host::surfaceResized(width, height);
        frames(2);
        standsAt("roleName1", "Ann", 0.14f);
        standsAt("roleName2", "Bo", 0.86f);
        standsAt("honor2", "Diamond duellist", 0.86f);
        EXPECT_TRUE(splash->getControlButtonByKey(FightVerSusFlashLayer::kContinueButton)->isVisible());
    }

    // The closing takes 0.4 s, and plays on from where it was.
    splash->closeFlashLayer();
    pass(0.2f);
    engine::host::surfaceResized(800, 480);
    pass(0.25f);
    EXPECT_EQ(told, 2);
    engine::host::surfaceResized(960, 640);
    splash->removeFromParent();
}

TEST(BraveHallsTimes, ClocksRoundAndWordsLeaveOutNoughts) {
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSeccons(59.6f), "01:00");
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSeccons(3725), "01:02:05");
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSeccons(7), "00:07");
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSeccons(0), "00:00");
    // What the server's clocks can hold and more: the longest clock there is, never a wrapped one.
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSeccons(4294967295.0f), "1193046:28:15");
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSeccons(1e30f), "1193046:28:15");
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSeccons(-5), "00:00");
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSeccons(std::numeric_limits<float>::quiet_NaN()), "00:00");
}

TEST_F(ArenaWindowsTest, TimesInWordsNameOnlyWhatIsThere) {
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSecconsInChinese(3600), "1h ");
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSecconsInChinese(65), "1m 5s");
    EXPECT_EQ(BraveHallsUtils::formatTimeWithSecconsInChinese(0), "");
}

TEST_F(ArenaWindowsTest, AGoalCentresTheStarsShownAndClosesItself) {
    const engine::Weak goal = open(PvpAchieve::creat(2, 3, "Second target"));
    const float width = goal->getUENode("x1")->getContentSize().width;
    EXPECT_TRUE(sees("x3"));
    EXPECT_FALSE(sees("x4"));
    EXPECT_TRUE(sees("xx2"));
    EXPECT_FALSE(sees("xx3"));
    EXPECT_EQ(goal->getUENode("x2")->getPositionX() - goal->getUENode("x4")->getPositionX(), width * -2 + width / 2);
    pass(0.5f);
    // The banner hangs centred, 80 below the top edge of the screen.
    const engine::Node* banner = goal->getUECanvas("totalcontainers");
    const engine::Size size = banner->getContentSize();
    const engine::Point centre = banner->convertToWorldSpace({size.width / 2, size.height / 2});
    const engine::Size screen = engine::Director::instance().getWinSize();
    EXPECT_FLOAT_EQ(centre.x, screen.width / 2);
    EXPECT_FLOAT_EQ(centre.y, screen.height - size.height / 2 - 80);
    pass(4.5f);
    EXPECT_FALSE(goal);
}

}  // namespace
}  // namespace velora
