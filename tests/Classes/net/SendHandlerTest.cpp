/*
 * Calls the static request builders and compares the package that reaches the test server, id and
 * body, with one written by hand. Each call is followed by its own expect, so the packages are
 * checked in the order they were sent.
 */
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/net/requests/SendHandler.h"
#include "tests/support/game/NetTest.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

using rig::Wire;
using SendHandlerTest = rig::NetTest;

TEST_F(SendHandlerTest, EachFieldGoesOutInTheWidthOfItsType) {
    SendHandler::checkUpdate(1, -2, 3);
    server.expect(0x1041, Wire().u32(1).u32(-2).u16(3));
    SendHandler::selectServer("a", 1, 2);
    server.expect(0x1006, Wire().str("a").u32(1).u32(2).u8(0).u8(1));
    SendHandler::useItemFast(3, 4);
    server.expect(0x3402, Wire().u8(3).u64(4));
    // The map id is cut to its low 16 bits: 0x12345 goes out as 0x2345, low byte first, and -1
    // becomes the single byte 0xFF.
    SendHandler::changeMap(0x12345, 2, -1);
    server.expect(0x9004, Wire({0x45, 0x23, 2, 0, 0xFF}));
    // The leading byte tells how the player is named: 0 by id with an empty name, 1 by name with
    // id 0.
    SendHandler::addPlayerList(42, 3);
    server.expect(0x2200, Wire().u8(0).u32(42).str("").u8(3));
    SendHandler::addPlayerList("Bo", 3);
    server.expect(0x2200, Wire().u8(1).u32(0).str("Bo").u8(3));
    SendHandler::sendCheckCode(7, 9);
    server.expect(0x3416, Wire().u16(7).u32(9));
    SendHandler::getFashionPacksack();
    server.expect(0x6800, Wire());
}

TEST_F(SendHandlerTest, BodiesThatDependOnTheirValues) {
    SendHandler::composeEquip(10, 20);
    server.expect(0x5F06, Wire().u64(10).u8(1).u64(20));
    // A second id of 0 means none: the flag is 0 and the id is left out.
    SendHandler::composeEquip(10, 0);
    server.expect(0x5F06, Wire().u64(10).u8(0));
    // Empty slots are skipped and no count is written, so only 7 and 9 follow the first number.
    SendHandler::shopDressBuy(5, {0, 7, 0, 0, 9, 0});
    server.expect(0x4E0A, Wire().u16(5).u16(7).u16(9));
    SendHandler::notifyCurrentRes({4, 5});
    server.expect(0x9012, Wire().u32(2).u32(4).u32(5));
    // Both lists carry a count, even when empty.
    SendHandler::popInfo(1, 2, {}, std::vector<uint64_t>{3});
    server.expect(0x4C17, Wire().u16(1).u32(2).u16(0).u16(1).u64(3));
}

TEST_F(SendHandlerTest, TheReconnectionRequestsAddTheClientsOwnValues) {
    PublicConst::getInstance()->setPlatform(3);
    PublicConst::getInstance()->setChannelId(4);
    PublicConst::getInstance()->setSVN(5);
    // Setting the level sends a package at once, which must be taken before the requests below are
    // checked. Level 0 goes out as 0xFF, also at the end of enterGame.
    GameSetData::getInstance()->setSyncPlayerLevel(0);
    server.expect(0x2030, Wire().u8(0xFF));

    SendHandler::selectZoneServer("ann", 1, 2, "sign", 99);
    const std::string device = vl::PlatformHelper::getDeviceUUID();
    // The platform, channel and SVN values set above close the body as 3, 4 and 5.
    server.expect(0x1048,
                  Wire().u64(99).str("sign").u32(2).u8(0).u8(1).str(device).str("ann").u32(1).u32(3).u16(4).u32(5));
    SendHandler::getRoles("ann", 2);
    server.expect(0x2002, Wire().str("ann").u32(2).u8(2));
    SendHandler::enterGame("ann", "code", 2, "phone", 4, 3);
    server.expect(0x2006, Wire().str("ann").u8(2).str("phone").str("code").u32(2).u32(3).u32(4).u8(0xFF));
}

TEST_F(SendHandlerTest, TheChatBuildersSendNothing) {
    SendHandler::sendChatMessage(1, "a", 2, "b");
    SendHandler::sendSecreteChatMessage(1, "a", "b", 2, "c");
    server.expectNothing();
}

}  // namespace
}  // namespace velora
