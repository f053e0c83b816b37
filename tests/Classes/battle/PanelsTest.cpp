#include <limits>
#include <optional>

#include "Classes/app/MainController.h"
#include "Classes/battle/panels/BattleBeginCountDown.h"
#include "Classes/battle/panels/BattleTimeShowBase.h"
#include "Classes/battle/panels/CDCartoon.h"
#include "Classes/battle/panels/UIBossHpShow.h"
#include "Classes/battle/panels/UserDeathUI.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/chat/TouchChat.h"
#include "Classes/world/MapType.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/builder/AnimationManager.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/text/CharMapLabel.h"
#include "tests/support/game/WorldTest.h"
#include "tests/support/game/WorldWire.h"

namespace {

using namespace velora;
using namespace rig;

class PanelsTest : public WorldTest {
public:
    void die(uint32_t seconds) {
        UserReliveData data;
        data.setTime(seconds);
        data.setType(2);
        data.setCost(20);
        data.setMap("Emberwatch");
        data.setKillerName("Goblin");
        hero().setHP(0);
        open(UserDeathUI::create(data));
        server.takeRequests();
    }

    /// As the server tells it: the world keeps the ways back that it offers.
    void dieInTheWorld() {
        hero().setHP(0);
        server.push(0x3700, Wire().u32(30).u8(2).u32(20).u32(0).str("Emberwatch").str("Goblin"));
        settle();
        server.takeRequests();
    }

    /// The free way back, chosen, its request taken; the dialog closes as it sends.
    void reviveAtTheRevivePoint() {
        ASSERT_TRUE(UserDeathUI::getInstance());
        pass(0.5f);  // the appear animation, during which the dialog takes no touches
        tap("close");
        server.expect(0x3701, Wire().u8(0));
        settle();
        ASSERT_FALSE(sees("UserDeathUI"));
    }
};

constexpr const char* kNoAnswer = "The server does not answer. Please try again.";
constexpr float kPastTheWait = 10.5f;

TEST_F(PanelsTest, TheBossBarStacksItsColours) {
    const uint64_t boss = entity(1, 9);
    const auto report = [&](uint32_t hp, uint32_t perBar) {
        server.push(0x6908, Wire().u8(1).str("Ogre").u32(hp).u32(0).u64(boss).u32(perBar).u8(0).u16(30));
    };
    UIBossHpShow* panel = MainUI::current()->getuiBossHp();
    panel->setTargetId(boss);
    panel->setVisible(true);

    const struct {
        uint32_t hp;
        const char* count;
        const char* top;
        float width;
    } cases[] = {
        {10000, "X2", "boss3", 0}, {25000, "X5", "boss2", 0}, {3000, "X1", "boss1", 153}, {12000, "X3", "boss3", 102}};
    for (const auto& [hp, count, top, width] : cases) {
        report(hp, 5000);
        EXPECT_EQ(text("szx"), count);
        EXPECT_EQ(node(top)->getContentSize().width, width) << hp;
    }
    saveScreenshot("hud-boss");
    report(500, 0);
    EXPECT_EQ(text("szx"), "X3");
    report(0, 5000);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PanelsTest, TheCountDownEndsOnceAndGoes) {
    int ends = 0;
    gameScene().addChild(BattleBeginCountDown::createUI(3, [&](BattleBeginCountDown*) { ++ends; }));
    gameScene().createCountDown(4, 700, 400);
    pass(3.5f);
    saveScreenshot("hud-countdown");
    EXPECT_EQ(ends, 0);
    pass(1.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(sees("BattleBeginCountDown"));
    EXPECT_FALSE(sees("CDCartoon"));
}

TEST_F(PanelsTest, TheCountDownShowsEveryDigitAndSkipsOnlyThoseThatAStalledFrameMissed) {
    const auto digitsOf = [&](float seconds, float lateBy = 0) {
        const engine::Ref<BattleBeginCountDown> countDown = BattleBeginCountDown::createUI(seconds);
        gameScene().addChild(countDown);
        const engine::Ref<engine::AnimationManager> timeline = countDown->m_pAnimationManager;
        std::vector<std::string> shown;
        for (int frame = 0; frame < static_cast<int>(20 / kFrameSeconds) && countDown->getParent(); ++frame) {
            if (const std::string digit = timeline->getRunningSequenceName();
                !digit.empty() && (shown.empty() || shown.back() != digit)) {
                shown.push_back(digit);
                if (shown.size() == 1) {
                    engine::Clock::advance(lateBy);  // a frame that took that long
                }
            }
            frames();
        }
        return shown;
    };
    EXPECT_THAT(digitsOf(5, 3), testing::ElementsAre("5", "1", "0"));
    EXPECT_THAT(digitsOf(12), testing::ElementsAre("9", "8", "7", "6", "5", "4", "3", "2", "1", "0"));
}

TEST_F(PanelsTest, TheDialShowsWholeSecondsInARingOfTwelveSteps) {
    const auto started = [this](int seconds) {
        CDCartoon* dial = CDCartoon::node(seconds);
        gameScene().addChild(dial);
        dial->start();
        pass(0.5f);
        std::pair<const engine::ProgressTimer*, const engine::CharMapLabel*> parts;
        dial->forEachChild([&](engine::Node* child) {
            parts.first = parts.first ? parts.first : dynamic_cast<engine::ProgressTimer*>(child);
            parts.second = parts.second ? parts.second : dynamic_cast<engine::CharMapLabel*>(child);
        });
        return parts;
    };
    const auto [ring, digits] = started(10);
    ASSERT_TRUE(ring && digits);
    EXPECT_EQ(ring->getPercentage(), 92) << "9.5 s of 10 is eleven whole steps of 8.3, and one more per cent";
    EXPECT_EQ(digits->getString(), "9");
    pass(9.6f);
    EXPECT_FALSE(sees("CDCartoon"));

    CDCartoon* empty = CDCartoon::node(0);
    gameScene().addChild(empty);
    empty->start();
    frames(2);
    EXPECT_FALSE(sees("CDCartoon"));

    // The longest time that the dial takes is more than its float's seconds convert back into.
    const auto longest = started(std::numeric_limits<int>::max()).second;
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->getString(), std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(PanelsTest, TheBattleClockFollowsTheWallClock) {
    const auto clock = engine::Ref<BattleTimeShowBase>::adopt(BattleTimeShowBase::createUI(3725.5f, 10));
    gameScene().addUIComponent(clock);
    EXPECT_EQ(text("tx2"), "02:05");
    engine::Clock::advance(30);
    frames();
    EXPECT_EQ(text("tx2"), "01:35");
    engine::Clock::advance(9000);
    frames();
    EXPECT_EQ(text("tx2"), "00:00");
}

TEST_F(PanelsTest, APaidRevivalKeepsTheDialogUntilItIsGranted) {
    die(30);
    saveScreenshot("hud-death");
    tap("ksfb");
    server.expect(0x3701, Wire().u8(1));
    server.refuse(0x3707, "Too poor");
    settle();
    tap("ksfb");
    server.reply(0x3707, Wire().u8(1));
    settle();
    EXPECT_FALSE(sees("UserDeathUI"));
    EXPECT_FALSE(MainController::userData->getDeathFlag());
}

TEST_F(PanelsTest, WaitingRevivesForFree) {
    die(3);
    pass(3.5f);
    server.expect(0x3701, Wire().u8(0));
    server.expectNothing();
}

// A float of 2^32 seconds cast to an unsigned count was undefined: the wait shows as its longest and goes on.
TEST_F(PanelsTest, ARevivalTimeBeyondWhatACountHoldsShowsAsTheLongest) {
    hero().setHP(0);
    server.push(0x3700, Wire().u32(0xFFFF'FFFF).u8(2).u32(20).u32(0).str("Emberwatch").str("Goblin"));
    settle();
    pass(2);
    EXPECT_THAT(text("ms"), testing::HasSubstr("2147483647"));
    server.expectNothing();
}

// The dialog closes as it sends the choice; with the reply lost, nothing else would bring the hero back.
TEST_F(PanelsTest, AChoiceOfRevivalLeftUnansweredIsOfferedAgainUntilTheHeroLives) {
    enum class Loss { WaitRunsOut, Reconnect };
    for (const Loss loss : {Loss::WaitRunsOut, Loss::Reconnect}) {
        SCOPED_TRACE(loss == Loss::WaitRunsOut ? "the wait runs out" : "a reconnect");
        dieInTheWorld();
        reviveAtTheRevivePoint();
        if (loss == Loss::WaitRunsOut) {
            pass(kPastTheWait);
            settle();
            EXPECT_EQ(warning(), kNoAnswer);
        } else {
            reconnect();
        }
        ASSERT_TRUE(UserDeathUI::getInstance()) << "the choice is offered again";
        EXPECT_EQ(text("ms2"), "Goblin");

        reviveAtTheRevivePoint();
        server.reply(0x3707, Wire().u8(0));
        hero().setHP(100);
        pass(kPastTheWait);
        settle();
        EXPECT_FALSE(sees("UserDeathUI")) << "answered, it is not offered again";
    }
}

// The dialog closes as it sends the free choice, so a refusal finds no dialog open or one that is closing: the choice
// is offered again as for a lost reply, and the player reads why.
TEST_F(PanelsTest, AChoiceOfRevivalRefusedAfterItsDialogClosedIsOfferedAgain) {
    for (const bool dialogGone : {true, false}) {
        SCOPED_TRACE(dialogGone ? "the dialog has gone" : "the dialog may be closing");
        dieInTheWorld();
        pass(0.5f);
        tap("close");
        server.expect(0x3701, Wire().u8(0));
        if (dialogGone) {
            settle();
            ASSERT_FALSE(sees("UserDeathUI"));
        }
        server.refuse(0x3707, "Not yet");
        settle();
        EXPECT_EQ(warning(), "Not yet");
        ASSERT_TRUE(UserDeathUI::offersChoice()) << "the choice is offered again";
        EXPECT_EQ(count("UserDeathUI"), 1u);
        EXPECT_TRUE(MainController::userData->getRebon());

        reviveAtTheRevivePoint();
        server.reply(0x3707, Wire().u8(0));
        hero().setHP(100);
        settle();
        EXPECT_FALSE(sees("UserDeathUI"));
    }
}

// The dialog that offers the choice again may open while the refused one still closes: the one that goes last leaves
// the chat at hand above the one that stays.
TEST_F(PanelsTest, TheChatStaysAtHandAboveTheDialogThatOffersTheRefusedChoiceAgain) {
    dieInTheWorld();
    pass(0.5f);
    tap("close");
    server.expect(0x3701, Wire().u8(0));
    server.refuse(0x3707, "Not yet");
    settle();
    ASSERT_EQ(count("UserDeathUI"), 1u) << "the refused dialog has gone";
    ASSERT_TRUE(UserDeathUI::offersChoice());
    pass(0.5f);
    tapAt(desktop::probe::centreOf(TouchChat::getInstance()->getChatButton()));
    settle();
    EXPECT_TRUE(sees("ChildMenuUI")) << "the chat opens above the dialog";
}

TEST_F(PanelsTest, AHeroAliveAgainIsNotOfferedTheRevivalThatWentUnanswered) {
    dieInTheWorld();
    reviveAtTheRevivePoint();
    hero().setHP(100);  // a friend's revival, say
    pass(kPastTheWait);
    settle();
    EXPECT_FALSE(sees("UserDeathUI"));
}

// A change of map while the choice waits takes the world that listens for it: the old world is not told, and the new
// one, whose hero came back there, offers nothing.
TEST_F(PanelsTest, ARevivalUnderWayWhenTheMapChangesIsNotOfferedAgainOnTheNewMap) {
    dieInTheWorld();
    reviveAtTheRevivePoint();
    travel(townMap());
    hero().setHP(100);
    pass(kPastTheWait);
    settle();
    EXPECT_FALSE(sees("UserDeathUI"));
}

// While the paid revival waits the dialog stays open, and offers the choice all along: it is not opened twice.
TEST_F(PanelsTest, APaidRevivalLeftUnansweredLeavesTheOneDialogOpen) {
    dieInTheWorld();
    pass(0.5f);
    tap("ksfb");
    server.expect(0x3701, Wire().u8(1));
    pass(kPastTheWait);
    settle();
    ASSERT_TRUE(UserDeathUI::getInstance());
    EXPECT_EQ(count("UserDeathUI"), 1u);
    tap("ksfb");
    server.expect(0x3701, Wire().u8(1));
}

// Leaving the arena for the rematch opens the rematch's screen on the next map: not for a later way out, if this one
// went unanswered or was refused.
TEST_F(PanelsTest, AWayOutOfTheArenaLeftUnansweredOrRefusedForgetsTheScreenToOpen) {
    // Refused first: a request left unanswered keeps its place, and would take the refusal of the next.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "unanswered");
        server.push(0x5C48, Wire().str("Brannoc"));
        settle();
        tap("PopUpUI2/but1");
        server.expect(0x5C2B);
        ASSERT_NE(MainController::userData->getAutoOpenUiId(), ScreenState::kNoAutoOpenUi);
        if (refused) {
            server.refuse(0x5C2C, "Not now");
            settle();
            EXPECT_EQ(warning(), "Not now");
        } else {
            pass(kPastTheWait);
            settle();
            EXPECT_EQ(warning(), kNoAnswer);
        }
        EXPECT_EQ(MainController::userData->getAutoOpenUiId(), ScreenState::kNoAutoOpenUi);
        pass(7.5f);
    }
}

}  // namespace

// The back key is the touch on the free way back that the map shows. On a map that shows none the player can only pay
// or wait, and the key leaves the dialog as it is: it neither leaves a guild's raid nor skips the wait.
TEST_F(PanelsTest, TheBackKeyTakesTheFreeWayBackThatTheMapShowsAndNoneWhereItShowsNone) {
    struct Case {
        uint8_t mapType;
        std::optional<uint8_t> choice;
    };
    for (const Case& each : {Case{kMapTypeCommon, 0}, Case{kMapTypeUndercity, 0}, Case{kMapTypeLegionRaid, {}},
                             Case{kMapTypeBattlefield, {}}}) {
        SCOPED_TRACE(testing::Message() << "map type " << int{each.mapType});
        MainController::userData->setMapType(each.mapType);
        die(30);
        pass(3);  // the defeat of an underground city, and the appear animation
        pressBack();
        settle();
        if (each.choice) {
            server.expect(0x3701, Wire().u8(*each.choice));
            EXPECT_FALSE(UserDeathUI::offersChoice());
        } else {
            server.expectNothing();
            EXPECT_TRUE(UserDeathUI::offersChoice());
            hero().setHP(100);  // revived by other means, which the dialog tells the server as it goes
            pass(1);
            server.expect(0x3701, Wire().u8(0));
        }
        server.reply(0x3707, Wire().u8(0));
        settle();
        ASSERT_FALSE(sees("UserDeathUI"));
    }
}
