#include <gmock/gmock.h>

#include "Classes/app/MainController.h"
#include "Classes/battle/SkillDisplay.h"
#include "Classes/gameui/hud/ChargeUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskData.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/single/SingleMonster.h"
#include "tests/support/game/UnitTest.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::entity;
using rig::Tile;
using rig::Wire;

class FieldTest : public rig::WorldTest {
protected:
    Monster* spawnGoblin(Tile tile) { return spawn<Monster>({.id = entity(1, 1), .tile = tile}); }

    /// A herb beside the hero that takes a second to gather, and an accepted task under way that gathers it.
    InteractMetiral* startGatheringForTask(TaskData& task) {
        auto* herb = spawn<InteractMetiral>({.id = entity(5, 1), .tile = {17, 28}});
        herb->setInteractTime(1);
        task.taskAccept = TaskData::kAccepted;
        task.taskState = TaskData::kUnderWay;
        world().startGatherAI(&task);
        return herb;
    }

    /// Lets time pass until the client sends a request of that type.
    std::optional<rig::ClientFrame> awaitRequest(uint16_t type, float seconds = 10) {
        for (float waited = 0; waited < seconds; waited += 0.1f) {
            pass(0.1f);
            for (const rig::ClientFrame& frame : server.takeRequests()) {
                if (frame.type == type) {
                    return frame;
                }
            }
        }
        return std::nullopt;
    }

    template <class Kind>
    Kind* place(Kind* unit, uint64_t id, Tile tile) {
        unit->setUId(id);
        unit->setPosition(tile.centre());
        unit->setAddSpriteListner(&world());
        unit->setMaxHP(100);
        unit->setHP(100);
        world().addSp(unit, false, true, AddSpriteListener::kUnitContainer);
        return unit;
    }

    static float distance(const Unit* a, const Unit* b) { return a->getPosition().distanceTo(b->getPosition()); }
};

TEST_F(FieldTest, ATapSelectsAUnitOrSendsTheHeroThere) {
    const Monster* goblin = spawnGoblin({20, 28});
    tapUnit(goblin);
    EXPECT_EQ(hero().getAim(), goblin);
    EXPECT_TRUE(sees(R"(Monster/"Somebody")"));
    saveScreenshot("units-selected");

    const engine::Point goal = Tile{12, 26}.centre();
    tapMap(goal);
    ASSERT_TRUE(hero().getAutoRun());
    ASSERT_TRUE(passUntil([] { return !hero().getAutoRun(); }));
    EXPECT_LT(hero().getPosition().distanceTo(goal), 18);
    EXPECT_FALSE(hero().getMoveData()->moving);
}

TEST_F(FieldTest, TheHeroRoundsTheCragsToUseASkillAndGoesOnWithNormalAttacks) {
    hero().setPosition(Tile{38, 20}.centre());
    Monster* goblin = spawnGoblin({48, 20});
    SkillFast* strike = rig::makeSkill(7, 2, 50);
    hero().changeFast(strike, 0);
    hero().setAim(goblin);
    auto follow = std::make_unique<FollowTarget>(goblin, 96);
    follow->setSkillFast(strike);
    hero().setFollow(std::move(follow));

    EXPECT_EQ(awaitRequest(0x9102, 20).value().body, Wire().u64(goblin->getUnitId()).u32(7));
    EXPECT_LT(distance(&hero(), goblin), 64);
    EXPECT_EQ(awaitRequest(0x9102).value().body, Wire().u64(goblin->getUnitId()).u32(1001));

    goblin->toDeath();
    EXPECT_TRUE(passUntil([] { return !hero().isFollowTarget(); }));
}

TEST_F(FieldTest, TheAutomaticFightFindsAMonsterAndPausesForARun) {
    const Monster* goblin = spawnGoblin({27, 28});
    hero().startAI();
    EXPECT_EQ(awaitRequest(0x9102).value().body, Wire().u64(goblin->getUnitId()).u32(1001));
    saveScreenshot("units-auto-fight");

    hero().setAutoRun(world().caculateAutoRun(hero().getPosition(), Tile{12, 28}.centre(), false));
    pass(0.3f);
    EXPECT_FALSE(hero().isAIRunning());
    EXPECT_TRUE(passUntil([] { return hero().isAIRunning(); }));
}

// The server shows a heal on the hero as a cast aimed at him, which leaves him aimed at himself; nor is a townsman a
// foe. Neither may leave the automatic fight standing beside a goblin, after a stop and a new start or not.
TEST_F(FieldTest, TheAutomaticFightLeavesAnAimThatIsNoFoeForTheMonsterItFinds) {
    constexpr uint32_t kHeal = 1005;
    auto look = std::make_unique<SkillDisplay>();
    look->setActFrame(2);
    MainController::userData->addSkillDisplayConfig(kHeal, std::move(look));
    SkillFast* heal = rig::makeSkill(kHeal, 0, 150);
    heal->setTargetType(UnitSprite::kAtSelf);
    hero().changeFast(heal, 0);
    Monster* goblin = spawnGoblin({27, 28});
    Npc* townsman = spawn<Npc>({.id = entity(0, 9), .tile = {22, 28}});
    ASSERT_TRUE(townsman);
    const Wire strike = Wire().u64(goblin->getUnitId()).u32(1001);
    // The heal, ready again every 15 s, comes first whenever it is.
    const auto awaitStrike = [&] {
        for (std::optional<rig::ClientFrame> request; (request = awaitRequest(0x9102));) {
            if (request->body != Wire().u64(rig::kHeroId).u32(kHeal)) {
                return request->body == strike;
            }
        }
        return false;
    };

    hero().startAI();
    ASSERT_EQ(awaitRequest(0x9102).value().body, Wire().u64(rig::kHeroId).u32(kHeal));
    server.push(0x9109, Wire().u64(rig::kHeroId).u64(rig::kHeroId).u32(kHeal).u16(0));
    EXPECT_TRUE(awaitStrike());
    EXPECT_EQ(hero().getAim(), goblin);

    for (Unit* aim : {static_cast<Unit*>(&hero()), static_cast<Unit*>(townsman)}) {
        SCOPED_TRACE(aim->getUnitId());
        hero().stopAI();
        hero().setAim(aim);
        hero().startAI();
        EXPECT_TRUE(awaitStrike());
    }

    // A townsman the player picks himself stays his aim, until he picks the goblin.
    world().spriteTouched(townsman);
    EXPECT_FALSE(awaitStrike());
    EXPECT_EQ(hero().getAim(), townsman);
    world().spriteTouched(goblin);
    EXPECT_TRUE(awaitStrike());
}

TEST_F(FieldTest, TheHerosMercenaryFollowsFightsAndReportsBoth) {
    auto* knight = place(MercenaryUnit::initMercenary(), entity(27, 1), {27, 28});
    const engine::Ref<SkillFast> slash = rig::makeSkill(9, 4, 20);
    knight->getMercenaryrSprite()->setShow(0, 3001, false, false, 80);
    knight->setMasterId(rig::kHeroRoleId);
    knight->setMoveSpeed(200);
    knight->addAISkill(slash);
    knight->setSpriteAIById(4);
    hero().setMercenaryBattle(knight->getUnitId(), 1);
    EXPECT_TRUE(awaitRequest(0xA001));
    EXPECT_TRUE(passUntil([&] { return distance(knight, &hero()) <= 96; }));

    const Monster* goblin = spawnGoblin({24, 28});
    EXPECT_EQ(awaitRequest(0xA003).value().body, Wire().u64(knight->getUnitId()).u64(goblin->getUnitId()).u32(9));
    EXPECT_LE(distance(knight, goblin), 4 * 32);

    knight->toDeath();
    EXPECT_TRUE(sees(R"("Fallen")"));
    EXPECT_FALSE(hero().IsSelfBattleMercenary(knight->getUnitId()));
}

TEST_F(FieldTest, TheHerosMercenaryReportsItsWalkTwiceASecondAndATurnBeforeItsStop) {
    auto* knight = place(MercenaryUnit::initMercenary(), entity(27, 1), {27, 28});
    knight->getMercenaryrSprite()->setShow(0, 3001, false, false, 80);
    knight->setMasterId(rig::kHeroRoleId);
    pass(0.1f);
    server.takeRequests();
    const auto reported = [&] {
        std::vector<int> kinds;
        for (const rig::ClientFrame& frame : server.takeRequests()) {
            if (frame.type == 0xA001) {
                kinds.push_back(frame.result);
            }
        }
        return kinds;
    };
    // At the usual speed its animation, which also sends its reports, ticks at the usual rate.
    const auto order = [&](int8_t kind, engine::Point point, int16_t direction) {
        knight->getActList() = {{.kind = kind,
                                 .point = point,
                                 .direction = direction,
                                 .speed = static_cast<int16_t>(knight->getBaseSpeed())}};
    };

    order(ActPack::kMove, knight->getPosition() + engine::Point(300, 0), 3);
    pass(0.1f);
    EXPECT_THAT(reported(), testing::ElementsAre(1)) << "it set off";
    pass(0.35f);
    EXPECT_THAT(reported(), testing::ElementsAre());
    pass(0.3f);
    EXPECT_THAT(reported(), testing::ElementsAre(1)) << "where it has got to, half a second later";

    order(ActPack::kStop, knight->getPosition(), 2);
    pass(0.2f);
    EXPECT_THAT(reported(), testing::ElementsAre(0, 2));
}

TEST_F(FieldTest, AnotherPlayersMercenaryDiesWithoutAnAIOrANotice) {
    auto* stranger = place(MercenaryUnit::initMercenary(), entity(27, 2), {27, 28});
    stranger->getMercenaryrSprite()->setShow(0, 3001, false, false, 80);
    stranger->setMasterId(rig::kHeroRoleId + 1);
    stranger->toDeath();
    pass(0.1f);
    EXPECT_TRUE(stranger->getDead());
    EXPECT_FALSE(sees(R"("Fallen")"));
}

TEST_F(FieldTest, ALocalMonsterPatrolsNearItsBirthplaceAndAttacksWhatItSees) {
    auto* goblin = place(SingleMonster::initSingleMonster(), entity(1, 1000), {});
    const engine::Ref<SkillFast> bite = rig::makeSkill(9, 2);
    goblin->getMonsterSprite()->setShow(rig::kGoblinLook, false, false, 80);
    goblin->setAICamp(100);
    goblin->initData(30, 28, 3, false, 0, 0);
    goblin->addAISkill(bite);
    goblin->setSpriteAIById(1);
    const engine::Point birthplace = goblin->getPosition();

    ASSERT_TRUE(passUntil([&] { return goblin->getPosition().distanceTo(birthplace) > 32; }));
    EXPECT_FALSE(passUntil([&] { return goblin->getPosition().distanceTo(birthplace) > 7 * 32; }, 15));

    MainController::userData->setMapType(kMapTypeUndercity);
    hero().setPVPFlag(0);
    hero().setPosition(goblin->getPosition() - engine::Point(160, 0));
    EXPECT_TRUE(passUntil([&] { return goblin->isFireAction(); }));
    EXPECT_EQ(goblin->getAim(), &hero());
}

TEST_F(FieldTest, GatheringGoesFromOneMaterialToTheNext) {
    auto* first = spawn<InteractMetiral>({.id = entity(5, 1), .tile = {17, 28}});
    auto* second = spawn<InteractMetiral>({.id = entity(5, 2), .tile = {25, 28}});
    world().startGatherAI();
    for (InteractMetiral* herb : {first, second}) {
        herb->setInteractTime(1);
        ASSERT_TRUE(passUntil([&] { return hero().getAim() == herb && hero().getGatherTime() > 0; }));
        ASSERT_TRUE(passUntil([] { return hero().getIsFinishGather(); }));
        herb->setInteract(false);
    }
    EXPECT_TRUE(passUntil([] { return !world().isGather(); }));
}

// The server takes a gathered material away only after the client's own count has ended; until it does, the
// automation must not gather it again, however the gathering began.
TEST_F(FieldTest, AGatheringReachedOnFootIsFollowedByThePauseToo) {
    auto* herb = spawn<InteractMetiral>({.id = entity(5, 1), .tile = {25, 28}});
    herb->setInteractTime(1);
    const engine::Point start = hero().getPosition();
    world().startGatherAI();
    ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; }));
    ASSERT_GT(hero().getPosition().distanceTo(start), 0) << "the hero must have walked to the herb";
    ASSERT_TRUE(passUntil([] { return hero().getIsFinishGather(); }));
    server.takeRequests();
    for (float waited = 0; waited < 2; waited += 0.1f) {
        pass(0.1f);
        ASSERT_LE(hero().getGatherTime(), 0) << "gathered again after " << waited << " s";
    }
    for (const rig::ClientFrame& frame : server.takeRequests()) {
        EXPECT_NE(frame.type, 0x910E) << "asked to gather it again";
    }
    herb->setInteract(false);
    EXPECT_TRUE(passUntil([] { return !world().isGather(); }));
}

// The gathering that the walk of a task began is that task's. While the task is under way it gathers a herb that grows
// again, as any gathering goes on while something is in reach; once the task's targets are met the hero gathers no
// more, though the herb is there again, and no bar of a gathering comes up under the windows that follow.
TEST_F(FieldTest, AGatheringThatATaskBeganEndsWithTheTask) {
    TaskData task;
    const InteractMetiral* herb = startGatheringForTask(task);
    for (int gathering = 1; gathering <= 2; ++gathering) {
        ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; })) << "gathering " << gathering;
        ASSERT_TRUE(passUntil([] { return hero().getGatherTime() <= 0; })) << "gathering " << gathering;
        // The server takes the herb away, and it grows again a second later.
        server.push(0x9010, Wire().u64(herb->getUnitId()).u16(1));
    }
    task.taskState = TaskData::kTargetsMet;
    for (float waited = 0; waited < 5; waited += 0.1f) {
        pass(0.1f);
        ASSERT_LE(hero().getGatherTime(), 0) << "gathered again after " << waited << " s";
    }
    EXPECT_FALSE(world().isGather());
}

// The game's clock may run ahead of the server's: the hero's count of a gathering ends, and the pause after it passes,
// before the server says that the herb is taken. The herb is not gathered again meanwhile, and once the server's word
// has come and the task is done, nothing more is gathered for it.
TEST_F(FieldTest, AHerbIsNotGatheredAgainBeforeTheServerTakesIt) {
    TaskData task;
    const InteractMetiral* herb = startGatheringForTask(task);
    ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; }));
    ASSERT_TRUE(passUntil([] { return hero().getIsFinishGather(); }));
    server.takeRequests();
    for (float waited = 0; waited < 6; waited += 0.1f) {
        pass(0.1f);
        ASSERT_LE(hero().getGatherTime(), 0) << "gathered again after " << waited << " s, unanswered";
    }
    server.push(0x9010, Wire().u64(herb->getUnitId()).u16(1));
    task.taskState = TaskData::kTargetsMet;
    for (float waited = 0; waited < 5; waited += 0.1f) {
        pass(0.1f);
        ASSERT_LE(hero().getGatherTime(), 0) << "gathered again after " << waited << " s, the task done";
    }
    for (const rig::ClientFrame& frame : server.takeRequests()) {
        EXPECT_NE(frame.type, 0x910E) << "asked to gather it again";
    }
    EXPECT_FALSE(world().isGather());
}

// A server that never says the herb is taken (it refused the gathering, or lost it) holds the hero back only for a
// while: the herb is gathered again, rather than the hero standing aimed at it for good.
TEST_F(FieldTest, AHerbThatTheServerNeverTakesIsGatheredAgain) {
    TaskData task;
    startGatheringForTask(task);
    ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; }));
    ASSERT_TRUE(passUntil([] { return hero().getIsFinishGather(); }));
    EXPECT_TRUE(passUntil([] { return hero().getGatherTime() > 0; }, 15)) << "still waiting on a silent server";
}

// While the hero's gathering waits for the server's word that the herb is taken, its bar stands full, the sign of what
// holds the next gathering back; the word lets it go, and so does a step away, which gives up the wait.
TEST_F(FieldTest, AGatheringsBarStandsFullWhileItWaitsForTheServersWord) {
    TaskData task;
    const InteractMetiral* herb = startGatheringForTask(task);
    const auto gatherAndWait = [&] {
        ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; }));
        ASSERT_TRUE(passUntil([] { return hero().getIsFinishGather(); }));
        pass(4);  // longer than the bar takes to go, and than the pause after a gathering
        ASSERT_TRUE(sees("ChargeUI")) << "no sign of the wait";
        EXPECT_EQ(node<ChargeUI>("ChargeUI")->getPercentage(), 100);
        EXPECT_FALSE(node<ChargeUI>("ChargeUI")->isFinishing());
    };
    gatherAndWait();
    server.push(0x9010, Wire().u64(herb->getUnitId()).u16(1));  // taken, and grown again a second later
    EXPECT_TRUE(passUntil([] { return !sees("ChargeUI"); }, 3)) << "taken";

    ASSERT_TRUE(passUntil([&] { return herb->isInteract(); }));
    world().startGatherAI(&task);
    gatherAndWait();
    tapMap(Tile{22, 28}.centre());
    EXPECT_TRUE(passUntil([] { return !sees("ChargeUI"); }, 3)) << "walked off";
}

// A server that never says the herb is taken holds the full bar only while the wait lasts: at its end the bar no longer
// stands full, and the gathering of the herb that follows fills the bar from empty, which goes once that one ends too.
TEST_F(FieldTest, AGatheringsBarGoesWhenTheWaitForTheServersWordRunsOutAndTheNextGatheringFillsItAgain) {
    TaskData task;
    startGatheringForTask(task);
    ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; }));
    ASSERT_TRUE(passUntil([] { return hero().getIsFinishGather(); }));
    pass(9);  // within the ten seconds of the wait
    ASSERT_TRUE(sees("ChargeUI"));
    ASSERT_EQ(node<ChargeUI>("ChargeUI")->getPercentage(), 100);
    ASSERT_FALSE(node<ChargeUI>("ChargeUI")->isFinishing());

    ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; }, 5)) << "gathered again once the wait ran out";
    pass(0.3f);  // of the second that the gathering takes
    ASSERT_TRUE(sees("ChargeUI")) << "no bar for the next gathering";
    const auto* filling = node<ChargeUI>("ChargeUI");
    EXPECT_FALSE(filling->isFinishing());
    EXPECT_NEAR(filling->getPercentage(), 30, 15) << "the bar of the next gathering fills from empty";

    // Its own wait holds the bar full again, and ends it as the first one did.
    ASSERT_TRUE(passUntil([] { return hero().getIsFinishGather(); }));
    pass(4);
    ASSERT_TRUE(sees("ChargeUI"));
    EXPECT_EQ(node<ChargeUI>("ChargeUI")->getPercentage(), 100);
    world().stopGatherAI();
    EXPECT_TRUE(passUntil([] { return !sees("ChargeUI"); }, 3)) << "the bar stood on without a gathering";
}

// Where the server's word comes first, it ends the gathering that the hero's count still shows: the bar, which stands
// while the gathering has a length, goes with it, and the herb is let go.
TEST_F(FieldTest, TheServersWordThatAHerbIsTakenEndsItsGathering) {
    auto* herb = spawn<InteractMetiral>({.id = entity(5, 1), .tile = {17, 28}});
    herb->setInteractTime(30);
    world().startGatherAI();
    ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; }));
    server.push(0x9010, Wire().u64(herb->getUnitId()).u16(20));
    ASSERT_TRUE(passUntil([] { return hero().getIsFinishGather(); }, 1));
    EXPECT_LE(hero().getGatherTime(), 0);
    EXPECT_EQ(hero().getGatherTimeMax(), 0);
    EXPECT_TRUE(hero().getIsFinishGather());
    EXPECT_NE(hero().getAim(), herb);
    for (const rig::ClientFrame& frame : server.takeRequests()) {
        EXPECT_NE(frame.type, 0x9113) << "told the server that a finished gathering was broken off";
    }
}

// A run that the player set off, to a quest for example, is not taken over by a material that it passes.
TEST_F(FieldTest, TheGatheringWaitsWhileAnAutomaticRunIsOnItsWay) {
    spawn<InteractMetiral>({.id = entity(5, 1), .tile = {25, 28}});
    world().startGatherAI();
    hero().setAutoRun(world().caculateAutoRun(hero().getPosition(), Tile{12, 28}.centre(), false));
    ASSERT_FALSE(hero().getAutoRun()->roots.empty());
    pass(0.3f);
    EXPECT_TRUE(hero().getAutoRun()) << "the run was given up for the material";
    EXPECT_EQ(hero().getAim(), nullptr);
    ASSERT_TRUE(passUntil([] { return !hero().getAutoRun(); }));
    EXPECT_TRUE(passUntil([] { return hero().getAim() != nullptr; })) << "the search goes on once the run is over";
}

}  // namespace
}  // namespace velora
