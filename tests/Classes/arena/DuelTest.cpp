#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/arena/BattlefieldFight.h"
#include "Classes/arena/BraveHallsInfo.h"
#include "Classes/arena/BraveHallsLoadingScene.h"
#include "Classes/arena/FightVerSusFlashLayer.h"
#include "Classes/arena/records/ArenaRecords.h"
#include "Classes/battle/panels/BattleBeginCountDown.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/MapType.h"
#include "Classes/world/map/GameMap.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/support/engine/Shown.h"
#include "tests/support/game/ArenaWire.h"
#include "tests/support/game/Unanswered.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "ui/decoder/ScreenFollow.h"

namespace velora {
namespace {

using rig::Wire;

Wire fighter(const char* name, uint16_t profession) {
    return Wire().u32(7).str(name).u16(30).u16(profession).u8(0).u32(210).str("Brave").u32(4200);
}

/// The arena's overview with the player not yet ranked and the queue open.
Wire openArena() {
    return rig::arena::WireArena{.ranked = false}.wire();
}

rig::WireMap duelMap(uint8_t mapType) {
    rig::WireMap map;
    map.mapType = mapType;
    map.name = "Court";
    // Greeted as a map where players fight, as the sample's courts are.
    map.promptType = 3;
    map.prompt = Wire().str("").u8(0);
    return map;
}

class DuelTest : public rig::WorldTest {
protected:
    static BraveHallsLoadingScene* loadingScene() {
        engine::Scene* running = engine::Director::instance().getRunningScene();
        if (!running) {
            return nullptr;
        }
        for (const auto& child : running->getChildren()) {
            if (auto* loading = dynamic_cast<BraveHallsLoadingScene*>(child.get())) {
                return loading;
            }
        }
        return nullptr;
    }

    /// Announces a duel and enters its map, as far as the loading scene.
    BraveHallsLoadingScene* enterDuel(uint8_t mapType) {
        server.push(0x5C31, fighter("Ann", 1).add(fighter("Bo", 11)));
        frames(2);
        EXPECT_TRUE(world().m_FlashData);
        server.push(0x9001, duelMap(mapType).wire());
        EXPECT_TRUE(passUntil([] { return loadingScene() != nullptr; }));
        return loadingScene();
    }
};

TEST_F(DuelTest, TheSplashPlaysWhileTheArenaLoadsAndTheClockWaitsForTheFight) {
    BraveHallsLoadingScene* loading = enterDuel(kMapTypeArena);
    ASSERT_TRUE(loading && loading->getSplash());
    EXPECT_EQ(loading->getSplash()->getFighter1()->name, "Ann");
    EXPECT_EQ(loading->getSplash()->getFighter2()->mapType, kMapTypeArena);
    EXPECT_FALSE(loading->isSplashReady());
    // Each name is written into two labels of the splash, and shown once.
    for (const char* key : {"roleName1", "rolename11", "roleName2", "rolename22"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(loading->getSplash()->getNodeByKey(key)->isVisible(), key[4] == 'N');
    }
    // The fighters' power reads as its plain digits, as the level beside it does.
    for (const char* key : {"fight1", "fight2"}) {
        SCOPED_TRACE(key);
        const auto* power = dynamic_cast<const engine::TextHolder*>(loading->getSplash()->getNodeByKey(key));
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->getShownText(), "4200");
    }
    EXPECT_TRUE(passUntil([] { return GameWorld::current() != nullptr; }, 20));
    EXPECT_FALSE(world().m_FlashData);

    BraveHallsInfo* clock = BraveHallsInfo::getInstance();
    ASSERT_TRUE(clock);
    EXPECT_FALSE(clock->getUENode("xk")->isVisible());
    server.expectAmongOthers(0x433E);
    server.push(0x5C25, Wire().u8(2).u32(90));
    frames(2);
    EXPECT_TRUE(clock->getUENode("xk")->isVisible());

    // Decided, the duel's clock stops showing behind its result, until the next fight's clock is pushed.
    server.push(0xD099, Wire().u32(1204).u32(24).u32(203).str("Platinum").u32(202).str("Gold").u8(1).str("Bo").u32(7));
    frames(2);
    EXPECT_FALSE(clock->getUENode("xk")->isVisible());
    server.push(0x5C25, Wire().u8(2).u32(120));
    frames(2);
    EXPECT_TRUE(clock->getUENode("xk")->isVisible());
}

TEST_F(DuelTest, TheHallsHideTheFightPowerAndKeepTheirClockInView) {
    BraveHallsLoadingScene* loading = enterDuel(kMapTypeBravehalls);
    ASSERT_TRUE(loading && loading->getSplash());
    EXPECT_FALSE(loading->getSplash()->getNodeByKey("fight2")->isVisible());
    EXPECT_TRUE(passUntil([] { return GameWorld::current() != nullptr; }, 20));
    ASSERT_TRUE(BraveHallsInfo::getInstance());
    EXPECT_TRUE(BraveHallsInfo::getInstance()->getUENode("xk")->isVisible());
}

TEST_F(DuelTest, WithoutAnAnnouncementAnArenaLoadsAsAnyMapAndABattlefieldGetsItsPanel) {
    server.push(0x9001, duelMap(kMapTypeBattlefield).wire());
    EXPECT_TRUE(passUntil([] { return !GameScene::getInstance(); }));
    EXPECT_FALSE(loadingScene());
    EXPECT_TRUE(passUntil([] { return GameWorld::current() != nullptr; }, 20));
    EXPECT_TRUE(BattlefieldFight::getInstance());
    EXPECT_FALSE(BraveHallsInfo::getInstance());
}

// "Fight!" stands over the court for its moment, where the player looks for the fighters: clear of the hero, of the
// opponent who stands beside him and of their names, of the duel's clock and of the banner that greets the player on
// the court, whose time runs with the count's, at the screens of phones and desktops.
TEST_F(DuelTest, FightStandsClearOfTheFightersTheClockAndTheBanner) {
    ASSERT_TRUE(enterDuel(kMapTypeArena));
    ASSERT_TRUE(passUntil([] { return GameWorld::current() != nullptr; }, 20));
    auto* opponent = spawn({.id = rig::entity(3, 7), .tile = {20, 20}, .name = "Bo", .hostile = true});
    ASSERT_TRUE(opponent);
    BraveHallsInfo* clock = BraveHallsInfo::getInstance();
    ASSERT_TRUE(clock);
    for (const auto& [width, height] : {std::pair{960, 640}, {800, 480}, {1280, 720}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        resizeWindow(width, height);
        world().getGameMap()->setSpiritPosition(opponent, hero().getPosition() + engine::Point(90, 0));
        settle();
        // The banner of the court's arrival, or one as it, where its time has run out at an earlier size.
        const auto banners = [] {
            return rig::everyShown<PassMapPrompt>(*engine::Director::instance().getRunningScene());
        };
        if (banners().empty()) {
            GameScene::getInstance()->showChangeMapPrompt(3);
        }
        ASSERT_EQ(banners().size(), 1u);
        // Its count-down over as it comes: "Fight!" at once.
        const auto now = static_cast<uint32_t>(engine::Clock::nowSeconds());
        server.push(0x5C25, Wire().u8(1).u32(now - MainController::userData->getLoadingTime()));
        bool seen = false;
        for (int frame = 0; frame < 40; ++frame) {
            frames(1);
            std::vector<const engine::Node*> fighters{&hero(), opponent, clock->getUENode("xk")};
            for (const PassMapPrompt* banner : banners()) {
                fighters.push_back(banner);
            }
            for (const BattleBeginCountDown* countDown :
                 rig::everyShown<BattleBeginCountDown>(*engine::Director::instance().getRunningScene())) {
                for (const engine::Sprite* sign : rig::everyShown<engine::Sprite>(*countDown)) {
                    const std::optional<engine::Rect> word = ui::drawnBox(*sign);
                    if (sign->getOpacity() == 0 || !word) {
                        continue;
                    }
                    seen = true;
                    for (const engine::Node* fighter : fighters) {
                        const std::optional<engine::Rect> figure = fighter ? ui::drawnBox(*fighter) : std::nullopt;
                        EXPECT_TRUE(figure && !figure->intersectsRect(*word))
                            << "the word at " << word->origin.x << "," << word->origin.y << " " << word->size.width
                            << "x" << word->size.height << " in frame " << frame << ", the figure at "
                            << (figure ? figure->origin.x : -1) << "," << (figure ? figure->origin.y : -1) << " "
                            << (figure ? figure->size.width : -1) << "x" << (figure ? figure->size.height : -1);
                    }
                }
            }
        }
        EXPECT_TRUE(seen);
        settle();
    }
}

// The server ends a duel whose link is lost as the fight stands: behind the lost link's box the duel's clock stands as
// it was, rather than count down a fight that goes on nowhere. While the link stands it runs.
TEST_F(DuelTest, TheDuelsClockStandsWhenTheLinkIsLost) {
    ASSERT_TRUE(enterDuel(kMapTypeArena));
    ASSERT_TRUE(passUntil([] { return GameWorld::current() != nullptr; }, 20));
    BraveHallsInfo* clock = BraveHallsInfo::getInstance();
    ASSERT_TRUE(clock);
    server.push(0x5C25, Wire().u8(2).u32(90));
    frames(2);
    EXPECT_EQ(clock->getText("tx2"), "01:30");
    pass(3);
    EXPECT_LE(clock->getShowTime(), 87);
    EXPECT_NE(clock->getText("tx2"), "01:30");

    server.takeRequests();
    server.hangUp();
    settle();
    ASSERT_EQ(count("PopUpUI"), 1u);
    const float left = clock->getShowTime();
    const std::string stood = clock->getText("tx2");
    pass(5);
    EXPECT_EQ(clock->getShowTime(), left);
    EXPECT_EQ(clock->getText("tx2"), stood);
}

// The count-down before "Fight!" stands as it was when the link is lost, as the duel's clock does: no further digit,
// no "Fight!" and no sound behind the box that offers to reconnect. A reconnect finds the duel ended, and the
// count-down gone without a word.
TEST_F(DuelTest, TheCountDownStandsWhenTheLinkIsLostAndGoesOnAReconnect) {
    ASSERT_TRUE(enterDuel(kMapTypeArena));
    ASSERT_TRUE(passUntil([] { return GameWorld::current() != nullptr; }, 20));
    const auto countDowns = [] {
        return rig::everyShown<BattleBeginCountDown>(*engine::Director::instance().getRunningScene());
    };
    // The files of the count-down's sounds, "3" to "Fight!", and how often they have played.
    std::set<std::string> spoken;
    for (int digit = 3; digit >= 0; --digit) {
        playSound(static_cast<Sound>(static_cast<int>(Sound::Fight) - digit));
        spoken.insert(std::get<std::string>(desktop::StandIns::instance().calls("playEffect").back().arguments.at(0)));
    }
    const auto effects = [&] {
        size_t heard = 0;
        for (const desktop::StandIns::Call& call : desktop::StandIns::instance().calls("playEffect")) {
            heard += spoken.count(std::get<std::string>(call.arguments.at(0)));
        }
        return heard;
    };
    const auto now = static_cast<uint32_t>(engine::Clock::nowSeconds());
    server.push(0x5C25, Wire().u8(1).u32(now + 5 - MainController::userData->getLoadingTime()));
    ASSERT_TRUE(passUntil(
        [&] {
            const auto shown = countDowns();
            return shown.size() == 1 && shown[0]->m_pAnimationManager->getRunningSequenceName() == "3";
        },
        8));
    const engine::Ref<BattleBeginCountDown> countDown = const_cast<BattleBeginCountDown*>(countDowns()[0]);
    const size_t heard = effects();

    server.takeRequests();
    server.hangUp();
    settle();
    ASSERT_EQ(count("PopUpUI"), 1u);
    pass(6);
    EXPECT_TRUE(countDown->getParent());
    EXPECT_EQ(effects(), heard);
    EXPECT_EQ(countDown->m_pAnimationManager->getLastCompletedSequenceName(), "3");
    EXPECT_EQ(countDown->m_pAnimationManager->getRunningSequenceName(), "");

    reconnect();
    pass(3);
    EXPECT_TRUE(countDowns().empty());
    // The scene entered again may take the duel's panel off the screen, the count-down within it, before a frame
    // of the new link has reached it: how many frames run between the link standing and that depends on when the
    // connection's thread gets through. Off the screen it counts nothing; the first frame it sees on a standing link
    // takes it away, untold.
    EXPECT_FALSE(countDown->isRunning());
    if (countDown->getParent()) {
        countDown->update(0);
    }
    EXPECT_FALSE(countDown->getParent());
    EXPECT_EQ(countDown->m_pAnimationManager->getRunningSequenceName(), "");
    EXPECT_EQ(effects(), heard);
}

// Nothing can ask the server whether the player still waits in a queue that a lost link cut off, asked (its wait run
// out before the link went, or not) or accepted: the queue is taken back on the new link, once the game is entered, so
// that no fight comes that the player does not know of, and the player is told. A queue that was left in time, or
// whose fight was announced, is left alone.
TEST_F(DuelTest, AQueueThatTheLostLinkCutOffIsLeftOnTheNewLink) {
    constexpr const char* kTakenBack =
        "The link was lost, and with it your place in the queue. Queue again when you wish.";
    enum class Queue { asked, givenUp, accepted, matched, left };
    const std::pair<const char*, Queue> cases[] = {{"asked", Queue::asked},
                                                   {"asked, its wait run out", Queue::givenUp},
                                                   {"accepted", Queue::accepted},
                                                   {"matched", Queue::matched},
                                                   {"left in time", Queue::left}};
    for (const auto& [name, queue] : cases) {
        SCOPED_TRACE(name);
        open(ArenaUI::create());
        server.expect(0x5C29);
        server.reply(0xD05A, openArena());
        settle();
        tap("fh1");
        server.expect(0x5C19);
        if (queue == Queue::givenUp) {
            rig::leaveUnanswered();
            settle();
        } else if (queue != Queue::asked) {
            server.reply(0x5C20, Wire().u32(30).u32(600));
            settle();
            ASSERT_TRUE(rig::player().getIsQueueMode());
        }
        if (queue == Queue::left) {
            tap("PopUpUI2/but1");
            server.expect(0x5C21, Wire().u8(4));
        } else if (queue == Queue::matched) {
            server.push(0x5C31, fighter("Ann", 1).add(fighter("Bo", 11)));
            frames(2);
        }
        reconnectUntilEntering();
        server.reply(0x2007);
        settle();
        const std::vector<rig::ClientFrame> sent = server.takeRequests();
        const bool leaves =
            std::ranges::any_of(sent, [](const rig::ClientFrame& frame) { return frame.type == 0x5C21; });
        const bool takenBack = queue != Queue::left && queue != Queue::matched;
        EXPECT_EQ(leaves, takenBack);
        EXPECT_EQ(warning() == kTakenBack, takenBack);
        if (queue != Queue::matched) {
            EXPECT_FALSE(rig::player().getIsQueueMode());
        }
        rig::player().setIsQueueMode(false);  // the fight's result clears it
        node<ArenaUI>("ArenaUI")->setClosedNoAppear();
        pass(7);  // the warning fades
    }
}

}  // namespace
}  // namespace velora
