#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/miniworld/MiniWorld.h"
#include "Classes/world/map/A_Star.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

/// A mini world opened over the running game.
class MiniWorldInGameTest : public rig::WorldTest {};

TEST_F(MiniWorldInGameTest, TheGameWorldHasItsWaysAndItsHeroBackOnceTheMiniWorldHasGone) {
    const A_Star* ways = A_Star::getInstance();
    ASSERT_NE(ways, nullptr);
    rig::mountFiles({{"luascript/yard.lua", R"(
api = ScriptExecutorLua:getGameFunInterface()
api:setMapData(3, 15, 19, 0):changeMap()
api:getUser()
api:waitAll()
)"}});
    MiniWorld* world = MiniWorld::create({0, 0});
    world->setContentSize({480, 320});
    world->setResetFast(false);
    gameScene().addChild(world);
    world->startMiniWorldWithLua("luascript/yard.lua");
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

}  // namespace
}  // namespace velora
