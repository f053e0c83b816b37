/*
 * Runs the real game scene against the scripted server. `enterWorld` fills the account and the
 * player's record directly, without a login, then changes the scene; `awaitWorld` lets time pass
 * until a world exists and sets aside what the client asked on entry. `travel` and `reconnect`
 * start from a world that is already running.
 */
#include "tests/support/game/WorldTest.h"

#include "Classes/app/MainController.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"

namespace rig {
namespace {

using velora::GameScene;
using velora::GameWorld;
using velora::MainController;

/// Does what the game scene's timer does, at once.
class ScenePump : public velora::DataProcess {
public:
    void processPacket(velora::NetPackage* package) override {
        // Between scenes there is none, and the package is then passed over.
        if (GameScene* scene = GameScene::getInstance()) {
            scene->processPacket(package);
        }
    }
};

}  // namespace

WorldTest::WorldTest(const WireMap& map, const WireRole& role) {
    enterWorld(map, role);
}

void WorldTest::enterWorld(const WireMap& map, const WireRole& role, uint32_t roleId) {
    MainController* controller = MainController::getInstance();
    controller->getAccountData()->setRoleId(roleId);
    velora::UserServerInfo* loginServer = controller->getAccountData()->getCurrentLoginServerInfo();
    loginServer->setServerIP("127.0.0.1");
    loginServer->setPort(server.port());

    velora::UserData* record = MainController::userData;
    record->setLoginDataRoleId(roleId);
    readWhole(role.wire(), [&](velora::NetPackage* package) { record->fileProcess(package); });
    record->enterMapProcess(decode<velora::EnterMapNetMsg>(map.wire()));

    server.setDeliver([] { ScenePump().processAllData(0); });
    controller->changeScene(velora::GAMESTATE_GAME);
    awaitWorld();
}

void WorldTest::reconnect() {
    reconnectUntilEntering();
    server.reply(0x2007);
    settle();
    server.takeRequests();
}

void WorldTest::reconnectUntilEntering() {
    server.hangUp();
    settle();
    tap("but1");
    server.expectConnection();
    server.expect(0x1048);
    // Names this same server as the address to go on to, so the client's second connection arrives
    // here too.
    server.reply(0x1049, Wire().str("").str("code").zeros(12).str("127.0.0.1").u16(server.port()));
    server.expectConnection();
    server.expect(0x200E);
    server.reply(0x200F);
    server.expect(0x2002);
    server.expect(0x2006);
}

void WorldTest::travel(const WireMap& map) {
    server.push(0x9001, map.wire());
    // The old scene must be gone first, or `awaitWorld` would find the old world and return at
    // once.
    EXPECT_TRUE(passUntil([] { return !GameScene::getInstance(); }));
    awaitWorld();
}

void WorldTest::awaitWorld() {
    // Throws instead of noting a failure, because `world()` and `hero()` would dereference null in
    // whatever came next.
    if (!passUntil([] { return GameWorld::current() != nullptr; })) {
        throw std::runtime_error("The world does not appear.");
    }
    // A new hero says once where it stands.
    pass(0.3f);
    entryRequests = server.takeRequests();
    // The list of normal attacks holds a spinner until it is answered.
    server.reply(0x331F, Wire().zeros(16));
    frames();
}

// Checks before each step, so a condition that already holds costs no game time. It is asked once
// more at the end, and should therefore have no side effects.
bool WorldTest::passUntil(const std::function<bool()>& condition, float seconds) {
    for (float passed = 0; passed < seconds && !condition(); passed += kFrameSeconds) {
        step(kFrameSeconds, false);
    }
    return condition();
}

void WorldTest::introduce(const WireUnit& unit) {
    if (unit.templateType() != 0) {
        server.push(unit.templateType(), unit.templateBody());
    }
    server.push(unit.enterViewType(), unit.enterView());
    const auto* sprite = world().findUnit<velora::UnitSprite>(unit.id);
    // With no such sprite there is no loading to wait for, and `spawn` can go on to return null.
    EXPECT_TRUE(passUntil([&] { return !sprite || !sprite->getDelayLoad(); }));
}

engine::Point WorldTest::onScreen(engine::Point mapPoint) {
    return world().gameMap->getMap()->getCurrentLayer()->convertToWorldSpace(mapPoint);
}

void WorldTest::tapUnit(const velora::Unit* unit) {
    const engine::Rect box = unit->getUnitTouch();
    // Aims at the middle of the touch box, whose origin is its top left corner relative to the
    // unit: origin (-20, 80) and size 40 by 80 give (0, 40) from its position.
    tapMap(unit->getPosition() + box.origin + engine::Point(box.size.width, -box.size.height) / 2);
}

}  // namespace rig
