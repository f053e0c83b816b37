/*
 * Turns the login requests into packages and reads the replies back, field by field. The fields
 * have no names on the wire, so the order and width of each push and pop is the protocol itself.
 * Most replies leave their values in the message for its getters, while the role list goes into
 * the shared account data.
 */
#include "Classes/login/flow/LoginMessages.h"

#include "Classes/login/account/AccountData.h"
#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<NetMsgRoleList, NetMsgSvrStatUpdate> kPushed;

/// The server expects this byte in the role list and enter-game requests.
constexpr uint8_t kLoginMark = 2;

}  // namespace

// The channel id goes out in 16 bits here, but in 32 bits when entering the game.
void NetMsgSelectServer::write(NetPackage* package) {
    package->pushU64(request_.timeStamp);
    package->pushString(request_.sign);
    package->pushU32(request_.logicServerId);
    package->pushAnByte(0);
    package->pushAnByte(1);
    package->pushString(request_.deviceId);
    package->pushString(request_.account);
    package->pushU32(request_.serverId);
    package->pushU32(request_.platform);
    package->pushU16(request_.channelId);
    package->pushU32(request_.buildNumber);
}

void NetMsgSelectServer::read(NetPackage* package) {
    package->popString();
    // The first string is popped only to get past it, and the three 32-bit values after the check
    // code, 12 bytes, are skipped. Without either step the host and port would be read from the
    // wrong place.
    checkCode_ = package->popString();
    package->skip(3 * sizeof(uint32_t));
    host_ = package->popString();
    port_ = package->popU16();
}

void NetMsgValidateClient::write(NetPackage* package) {
    package->pushString(account_);
    package->pushString(checkCode_);
}

void NetMsgRoleList::write(NetPackage* package) {
    package->pushString(account_);
    package->pushU32(logicServerId_);
    package->pushAnByte(kLoginMark);
}

void NetMsgRoleList::read(NetPackage* package) {
    // Nothing of the roles stays in this message, so whoever handles the reply looks in the
    // account data.
    accountData().parseRoleData(package);
}

void NetMsgRoleList::unhappyResult(NetPackage* package) {
    // Any other failure has its reason there instead.
    if (package->getResult() == kWaitingInLine) {
        // The place comes before the seconds. With any other result neither is read, and a new
        // message keeps both at 0.
        placeInLine_ = package->popU32();
        secondsLeft_ = package->popU32();
    }
}

void NetMsgEnterGame::write(NetPackage* package) {
    package->pushString(request_.account);
    package->pushAnByte(kLoginMark);
    package->pushString(request_.deviceId);
    package->pushString(request_.checkCode);
    package->pushU32(request_.logicServerId);
    package->pushU32(request_.platform);
    package->pushU32(request_.channelId);
    package->pushAnByte(request_.syncLevel);
}

void NetMsgCreateRole::write(NetPackage* package) {
    package->pushU32(request_.logicServerId);
    package->pushString(request_.account);
    package->pushString(request_.name);
    package->pushAnByte(request_.profession);
    package->pushAnByte(request_.gender);
    package->pushU32(0);     // manu
    package->pushU32(0);     // model
    package->pushAnByte(0);  // resource type
    package->pushU32(0);     // road id
    package->pushAnByte(request_.randomName);
}

// The role id goes first, although the constructor takes the logic server first. Both are 32-bit
// numbers, so a swap would still compile.
void NetMsgDeleteRole::write(NetPackage* package) {
    package->pushU32(roleId_);
    package->pushU32(logicServerId_);
}

void NetMsgSvrStatUpdate::read(NetPackage* package) {
    zoneId_ = package->popI32();
    serverId_ = package->popI32();
    state_ = package->popAnByte();
}

}  // namespace velora
