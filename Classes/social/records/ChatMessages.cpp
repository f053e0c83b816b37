/*
 * Writes the chat requests into network packages and reads whisper replies and pushed lines back
 * out. The fields go one after another without names, so the order and width of the calls are the
 * format itself, and a changed line shifts all that follows it.
 */
#include "Classes/social/records/ChatMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<ChatNetMsg, GVGChatNetMsg, MsgBoardCastNetMsg> kPushed;

}  // namespace

void ChatBroadcastNetMsg::write(NetPackage* package) {
    package->pushU32(channelFlags_);
    package->pushString(content_);
    package->pushDataToBody(static_cast<uint8_t>(links_.size()));
    // The count before these entries is a single byte, so links_ may hold at most 255.
    for (const auto& entry : links_) {
        package->pushString(entry);
    }
    package->pushDataToBody(itemUiType_);
    package->pushAnByte(isVoiceChat_);
}

void ChatBroadcastNetMsg::unhappyResult(NetPackage* package) {
    if (package->getResult() == kRefusedWithReason) {
        setWarningText(package->popString());
    }
}

void SecreteChatNetMsg::write(NetPackage* package) {
    package->pushU32(roleId_);
    package->pushString(name_);
    package->pushString(content_);
    package->pushDataToBody(static_cast<uint8_t>(links_.size()));
    for (const auto& entry : links_) {
        package->pushString(entry);
    }
    package->pushDataToBody(itemUiType_);
    package->pushAnByte(isVoiceChat_);
}

void SecreteChatNetMsg::read(NetPackage* package) {
    roleId_ = package->popU32();
    package->skip(1);
    // The byte skipped before the name keeps this pop at the start of the string.
    name_ = package->popString();
    content_ = package->popString();
    package->skip(1);
}

void ChatNetMsg::read(NetPackage* package) {
    channelId_ = package->popU32();
    sendId_ = package->popU32();
    pro_ = package->popAnByte();
    sendName_ = package->popString();
    content_ = package->popString();
    sameServer_ = package->popAnByte();
    areaName_ = package->popString();
    vipLev_ = package->popAnByte();
}

}  // namespace velora
