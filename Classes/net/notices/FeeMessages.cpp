/*
 * Carries a fee proposal from the server and the player's consent back, and decodes the prompt
 * that leads to a screen or place. The consent repeats id, price and both lists in the order they
 * were read.
 */
#include "Classes/net/notices/FeeMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<FeeNoticeNetMsg, OpenRechargeNetMsg> kPushed;

}  // namespace

void FeeInfo::read(NetPackage* package) {
    id_ = package->popU16();
    diamond_ = package->popU32();
    package->popList<int16_t>(param_);
    package->popList<int16_t>(param64_);
    info_ = package->popString();
}

void FeeNoticeNetMsg::read(NetPackage* package) {
    // Makes a new record for each read, which ends the life of one still held here and of pointers
    // from getFeeInfo.
    feeInfo_ = std::make_unique<FeeInfo>();
    feeInfo_->read(package);
}

void FeeOKNetMsg::write(NetPackage* package) {
    package->pushU16(info_.getId());
    package->pushU32(info_.getDiamond());
    package->pushList<uint16_t>(info_.getParam());
    package->pushList<uint16_t>(info_.getParam64());
}

void OpenRechargeNetMsg::read(NetPackage* package) {
    info_ = package->popString();
    goToUI_ = package->popU16();
    btnLeftIcon_ = package->popU32();
    btnLeftText_ = package->popString();
    btnRightIcon_ = package->popU32();
    btnRightText_ = package->popString();
    hasPos_ = package->popAnByte();
    // Just the value 1 announces a place; otherwise the four fields keep their values, 0 in a new
    // message.
    if (hasPos_ == 1) {
        npcId_ = package->popU32();
        mapId_ = package->popU32();
        posX_ = package->popU16();
        posY_ = package->popU16();
    }
}

}  // namespace velora
