#include "Classes/app/MainController.h"
#include "Classes/battle/effects/State.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/local/SkillServer.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/miniworld/MiniWorld.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/map/A_Star.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

/// A mini world opened over the running game.
class MiniWorldInGameTest : public rig::WorldTest {
protected:
    static constexpr const char* kYard = R"(
api = ScriptExecutorLua:getGameFunInterface()
api:setMapData(3, 15, 19, 0):changeMap()
api:getUser()
api:waitAll()
)";

    /// Starts a yard in the game scene; by default its script loads its map and makes the hero.
    MiniWorld* openYard(const char* script = kYard) {
        rig::mountFiles({{"luascript/yard.lua", script}});
        MiniWorld* world = MiniWorld::create({0, 0});
        world->setContentSize({480, 320});
        world->setResetFast(false);
        gameScene().addChild(world);
        world->startMiniWorldWithLua("luascript/yard.lua");
        return world;
    }

    /// Starts the yard and waits for its hero.
    MiniWorld* openYardWithHero() {
        MiniWorld* world = openYard();
        EXPECT_TRUE(waitFor([&] {
            frames();
            return world->getUser() != nullptr;
        }));
        return world;
    }

    /// The yard's hero casts the skill on itself, through the local battle's server.
    static SkillServer& castOnSelf(const MiniWorld& world, MiniLuaSkill& skill) {
        skill.setTargetType(UnitSprite::kAtSelf);
        SkillServer* server = MainController::userData->getServerExecutor()->getSkillServer();
        const SkillFast* slot = server->addSkill(&skill);
        EXPECT_NE(slot, nullptr);
        if (slot && world.getUser()) {
            server->useSkillLogic(slot->getId(), world.getUser()->getUnitId(), 0);
        }
        return *server;
    }
};

TEST_F(MiniWorldInGameTest, TheGameWorldHasItsWaysAndItsHeroBackOnceTheMiniWorldHasGone) {
    const A_Star* ways = A_Star::getInstance();
    ASSERT_NE(ways, nullptr);
    MiniWorld* world = openYard();
    ASSERT_TRUE(waitFor([&] {
        frames();
        return world->getGameMap() != nullptr;
    }));
    EXPECT_NE(A_Star::getInstance(), ways);
    ASSERT_TRUE(waitFor([&] {
        frames();
        return world->getUser() != nullptr;
    }));
    // The player keeps the shortcuts when it is told so.
    const Fast* first = MainController::userData->getAllFast()[0];

    world->stopMiniWorldWithLua();
    EXPECT_EQ(A_Star::getInstance(), ways);
    EXPECT_EQ(User::getInstance(), &hero());
    EXPECT_EQ(MainController::userData->getAllFast()[0].get(), first);
    world->removeFromParent();
    frames();
}

TEST_F(MiniWorldInGameTest, TheLocalBattleKeepsTheMiniWorldsPaceWhileTheGameRunsAroundIt) {
    MiniWorld* world = openYardWithHero();
    ASSERT_NE(world->getUser(), nullptr);
    // A skill on the caster itself, with no charge, channel or duration: it waits out its start delay, then ends in
    // the next update.
    MiniLuaSkill skill(nullptr);
    SkillServer* server = &castOnSelf(*world, skill);
    const uint64_t caster = world->getUser()->getUnitId();

    // Past the start delay in one frame, which also passes the game scene's slower tick.
    step(SkillExtraEffect::kStartDelay + 0.01f, false);
    EXPECT_EQ(server->getRunningCount(caster), 1u);
    frames();
    EXPECT_EQ(server->getRunningCount(caster), 0u);

    world->stopMiniWorldWithLua();
    world->removeFromParent();
    frames();
}

TEST_F(MiniWorldInGameTest, AScriptSkillsStateOnItsCasterLastsAtMostAsLongAsItsTenthsHold) {
    MiniWorld* world = openYardWithHero();
    ASSERT_NE(world->getUser(), nullptr);
    // Lasting beyond what 32 bits of tenths hold, where converting its tenths was undefined.
    MiniLuaSkill skill(nullptr);
    skill.setFireEffect(301, 0);
    skill.setEffectTime(5e9f, 1);
    castOnSelf(*world, skill);
    const UnitSprite* caster = world->getUser();
    step(SkillExtraEffect::kStartDelay + 0.01f, false);
    frames();

    const std::vector<State*> states = caster->getStates();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FALSE(states[0]->permanent);
    EXPECT_FLOAT_EQ(states[0]->remaining, static_cast<float>(0xFFFFFFFFu / 10.0));

    world->stopMiniWorldWithLua();
    world->removeFromParent();
    frames();
}

TEST_F(MiniWorldInGameTest, TheGameWorldsHeroIsTheOneWhileANewMapWaitsForTheScriptsHero) {
    MiniWorld* world = openYard(R"(
api = ScriptExecutorLua:getGameFunInterface()
api:setMapData(3, 15, 19, 0):changeMap()
api:getUser()
api:waitByFrame(5)
api:setMapData(3, 15, 19, 0):changeMap()
api:waitByFrame(100000)
)");
    ASSERT_TRUE(waitFor([&] {
        frames();
        return world->getUser() != nullptr;
    }));
    EXPECT_NE(User::getInstance(), &hero());
    const GameMap* first = world->getGameMap();
    ASSERT_TRUE(waitFor([&] {
        frames();
        return world->getGameMap() != first;
    }));
    EXPECT_EQ(world->getUser(), nullptr);
    EXPECT_EQ(User::getInstance(), &hero());

    world->stopMiniWorldWithLua();
    world->removeFromParent();
    frames();
}

}  // namespace
}  // namespace velora
