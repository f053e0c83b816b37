#include "tests/support/game/Relogin.h"

#include <gtest/gtest.h>

#include "Classes/app/GameScene.h"
#include "Classes/app/Session.h"
#include "Classes/update/download/DownLoadResources.h"

namespace rig {

void logInAgain(WorldTest& test, const WireMap& map, const WireRole& role, const std::function<void()>& atTheLogin) {
    velora::DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose
    test.server.hangUp();
    test.settle();
    test.tap("but2");  // the player gives the lost link up, back to the login
    ASSERT_TRUE(test.passUntil([] { return velora::LoginSession::isOpen() && !velora::GameScene::getInstance(); }));
    test.pass(1);
    test.faults.take();
    if (atTheLogin) {
        atTheLogin();
    }
    test.server.connectClient();
    test.enterWorld(map, role);
}

}  // namespace rig
