/*
 * Builds the request bodies that need more than the caller's arguments in a row: a value read from
 * the settings or the account, an optional field, a list, or a message that writes itself. What
 * goes out as a table request ends in `sendPackage`, which hands the package to the socket and
 * returns nothing, so a caller learns of no failure here. The functions keep no state between
 * calls.
 */
#include "Classes/net/requests/SendHandler.h"

#include <utility>

#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/standalone/AbstractMessage.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

/// The server expects this byte in the role list and enter-game requests.
constexpr uint8_t kLoginMark = 2;

// The server info is used without a check, so a current login server has to be set before a
// request that carries this id.
int32_t currentLogicServerId() {
    return accountData().getCurrentLoginServerInfo()->getLogicSvrID();
}

}  // namespace

void SendHandler::sendPackage(uint16_t type, std::unique_ptr<NetPackage> package) {
    SocketController::send(type, std::move(package));
}

void SendHandler::pingServer() {
    if (SocketController* controller = SocketController::getCurrent()) {
        controller->sendPing();
    }
}

void SendHandler::sendMessage(AbstractMessage* message) {
    auto package = NetPackage::packWithAutoSize();
    message->write(package.get());
    sendPackage(message->getType(), std::move(package));
}

void SendHandler::selectZoneServer(Text account, int32_t serverId, int32_t logicServerId, Text sign,
                                   uint64_t timeStamp) {
    const PublicConst* constants = PublicConst::getInstance();
    // The body does not follow the parameters: `timeStamp` is last in the call and first on the
    // wire. The braces fix each field's width and reject a narrowing conversion at compile time.
    // The channel takes two bytes here, while `enterGame` sends it in four.
    send(0x1048, timeStamp, sign, logicServerId, uint8_t{0}, uint8_t{1}, vl::PlatformHelper::getDeviceUUID(), account,
         serverId, int32_t{constants->getPlatform()}, uint16_t{constants->getChannelId()},
         int32_t{constants->getSVN()});
}

void SendHandler::getRoles(Text account, int32_t logicServerId) {
    engine::log("getrole:%s %d", account.c_str(), logicServerId);
    send(0x2002, account, logicServerId, kLoginMark);
}

void SendHandler::enterGame(Text account, Text checkCode, int32_t logicServerId, Text deviceId, int32_t channelId,
                            int32_t platform) {
    // One less than the setting goes out, in one byte: 3 is sent as 2. A setting of 0 would wrap
    // to 255.
    const auto syncLevel = static_cast<uint8_t>(GameSetData::getInstance()->getSyncPlayerLevel() - 1);
    send(0x2006, account, kLoginMark, deviceId, checkCode, logicServerId, platform, channelId, syncLevel);
}

void SendHandler::checkRoleName(Text name) {
    send(0x2026, currentLogicServerId(), name);
}

void SendHandler::randomRoleName() {
    send(0xD050, currentLogicServerId());
}

void SendHandler::changeMap(int32_t x, int32_t y, int8_t dir) {
    // The casts set the width of the two coordinates to 16 bits, so only 0 to 65535 arrive
    // unchanged: 70000 would go out as 4464.
    send(0x9004, static_cast<uint16_t>(x), static_cast<uint16_t>(y), dir);
}

void SendHandler::notifyCurrentRes(const std::vector<int32_t>& resourceParts) {
    auto package = NetPackage::packWithAutoSize();
    package->pushList<uint32_t>(resourceParts);
    sendPackage(0x9012, std::move(package));
}

void SendHandler::getFashionPacksack() {
    // A local is enough, since `sendMessage` writes the message into the package before it
    // returns.
    Request request(0x6800);
    sendMessage(&request);
}

void SendHandler::composeEquip(uint64_t first, uint64_t second) {
    // The flag tells the server whether a second id follows, so it must agree with the condition
    // below: (5, 0) sends 5 and false, (5, 9) sends 5, true and 9.
    auto package = build(first, second != 0);
    if (second != 0) {
        package->pushU64(second);
    }
    sendPackage(0x5F06, std::move(package));
}

void SendHandler::popInfo(uint16_t feeId, uint32_t diamonds, std::span<const uint32_t> params,
                          std::span<const uint64_t> params64) {
    auto package = build(feeId, diamonds);
    package->pushList<uint16_t>(params);
    package->pushList<uint16_t>(params64);
    sendPackage(0x4C17, std::move(package));
}

void SendHandler::sendOutfit(uint16_t type, uint16_t a, const Outfit& outfit) {
    // There is no count: the length of the body tells the server how many follow.
    auto package = build(a);
    for (const uint16_t goods : outfit) {
        // Empty places are skipped and the rest close up, so a place's index is lost: {10, 0, 7,
        // 0, 0, 0} sends 10 and 7 after `a`.
        if (goods != 0) {
            engine::log("is %d", goods);
            package->pushU16(goods);
        }
    }
    sendPackage(type, std::move(package));
}

void SendHandler::sendSecreteChatMessage(uint32_t a, Text receiver, Text text, uint8_t d, Text e) {
    engine::log("sendSecreteChatMessage to %s:%s", receiver.c_str(), text.c_str());
    build(a, receiver, text, d, e);
}

}  // namespace velora
