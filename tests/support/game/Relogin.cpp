/*
 * Takes a running world test out to the login and into the world again, and sets up the server
 * list and the chosen server for such an entry. Both public logins share `logIn` and differ in the
 * role id and the map's hero.
 */
#include "tests/support/game/Relogin.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/app/GameScene.h"
#include "Classes/app/Session.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/ServerDataWrap.h"
#include "Classes/update/download/DownLoadResources.h"

namespace rig {

namespace {

void logIn(WorldTest& test, uint32_t roleId, const WireMap& map, const WireRole& role,
           const std::function<void()>& atTheLogin) {
    velora::DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose
    test.server.hangUp();
    test.settle();
    test.tap("but2");  // the player gives the lost link up, back to the login
    // A failed assertion leaves `logIn` alone: the steps below are skipped, but the calling test
    // goes on.
    ASSERT_TRUE(test.passUntil([] { return velora::LoginSession::isOpen() && !velora::GameScene::getInstance(); }));
    test.pass(1);
    test.faults.take();
    if (atTheLogin) {
        atTheLogin();
    }
    // The link must stand before the world is entered, as the entry is played over it.
    test.server.connectClient();
    test.enterWorld(map, role, roleId);
}

}  // namespace

void logInAgain(WorldTest& test, const WireMap& map, const WireRole& role, const std::function<void()>& atTheLogin) {
    logIn(test, kHeroRoleId, map, role, atTheLogin);
}

void logInAs(WorldTest& test, uint32_t roleId, const WireRole& role, const std::function<void()>& atTheLogin) {
    // The hero's entity id is built from the role id, so two roles get different heroes; the other
    // fields of the map keep their defaults.
    logIn(test, roleId, {.heroId = entity(3, roleId)}, role, atTheLogin);
}

void listServers(std::initializer_list<WireServer> servers) {
    std::string list;
    for (const WireServer& server : servers) {
        // zone, its icon, id, game server, state, badge, name, -, host, port, -
        list += std::to_string(server.zone) + ",0," + std::to_string(server.id) + "," + std::to_string(server.logic) +
                ",1,0,Server,-,127.0.0.1,80,-||";
    }
    velora::ServerDataWrap::instance()->parseSvrList(list);
}

void chooseServer(const WireServer& server) {
    velora::UserServerInfo& chosen = *velora::accountData().getCurrentLoginServerInfo();
    chosen.setZoneID(server.zone);
    chosen.setSvrID(server.id);
    chosen.setLogicSvrID(server.logic);
}

}  // namespace rig
