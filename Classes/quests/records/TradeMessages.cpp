/*
 * Moves the caravan trade's messages between their fields and the byte stream of a NetPackage. The
 * pops and pushes carry no field names, so their order and widths are the wire format: moving or
 * widening one of them shifts every value after it. Nested records read themselves from the same
 * package and go on where the message stopped. TradeDataNetMsg has two layouts, chosen by a state
 * byte that it reads on the way.
 */
#include "Classes/quests/records/TradeMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

// Both types listed have a reply id but pass 0 as their request id.
const PushedMessages<TradeRobCountDownNetMsg, TradeRobResultNetMsg> kPushed;

}  // namespace

void TradeTaskData::read(NetPackage* package) {
    taskId_ = package->popAnByte();
    titleName_ = package->popString();
    icon_ = package->popU32();
    isNew_ = package->popFlag();
    tradeTime_ = package->popU32();
    awardMoney_ = package->popU32();
    mercenaryExp_ = package->popU32();
    myLegionHold_ = package->popFlag();
}

void RobInfoData::read(NetPackage* package) {
    name_ = package->popString();
    lostMoney_ = package->popU32();
    time_ = package->popString();
}

void CaravanMinderData::read(NetPackage* package) {
    name_ = package->popString();
    lv_ = package->popU16();
    gearScore_ = package->popU32();
}

void TradeDataNetMsg::read(NetPackage* package) {
    robCount_ = package->popU32();
    maxRobCount_ = package->popU32();
    robTime_ = package->popU32();
    robMoney_ = package->popU32();
    robDiamond_ = package->popU32();
    tradeState_ = package->popAnByte();
    // Any state but 0 takes the caravan layout, kArrived as much as kUnderWay. The fields of the
    // other layout keep what they held, which is their defaults in a new message.
    if (tradeState_ == kIdle) {
        readOffers(package);
    } else {
        readCaravan(package);
    }
}

void TradeDataNetMsg::readOffers(NetPackage* package) {
    taskNum_ = package->popU32();
    maxTaskNum_ = package->popU32();
    unlockInfo_ = package->popString();
    domainCount_ = package->popU16();
    domainAddition_ = package->popU16();
    package->popList<uint8_t>(taskList_);
    // Derived from the list rather than read: three offers give 3.
    tradeCount_ = static_cast<uint8_t>(taskList_.size());
}

void TradeDataNetMsg::readCaravan(NetPackage* package) {
    leftTime_ = package->popU32();
    leftCoin_ = package->popU32();
    totleCoin_ = package->popU32();
    diamondNeed_ = package->popU32();
    package->popList<uint16_t>(robInfoList_);
    robedCount_ = static_cast<uint16_t>(robInfoList_.size());
    mercenaryExp_ = package->popU32();
    startTime_ = package->popString();
    finishTime_ = package->popString();
    taskName_ = package->popString();
    taskId_ = package->popAnByte();
}

void TradeTaskNetMsg::write(NetPackage* package) {
    package->pushAnByte(taskId_);
    package->pushDataToBody(friendId_);
    package->pushU64(mercenaryId_);
}

// The mode shrinks to one byte: 0 is sent as 1, and any other value, negative ones too, as 2.
void TradeTaskFinishNetMsg::write(NetPackage* package) {
    package->pushAnByte(taskId_);
    package->pushAnByte(mode_ != 0 ? 2 : 1);
}

void RobTradeCaravanNetMsg::read(NetPackage* package) {
    caravanName_ = package->popString();
    taskId_ = package->popAnByte();
    roleId_ = package->popU32();
    robMoney_ = package->popU32();
    minderList_.emplace_back().read(package);
    // The first minder is unconditional; this flag announces a second, so one read adds one or
    // two.
    if (package->popFlag()) {
        minderList_.emplace_back().read(package);
    }
    nextTradeCaravan_ = package->popU32();
}

void TradeRobNetMsg::write(NetPackage* package) {
    package->pushDataToBody(roleId_);
    package->pushAnByte(taskId_);
    package->pushDataToBody(friendId_);
}

void TradeRobResultNetMsg::read(NetPackage* package) {
    robResult_ = package->popAnByte();
    money_ = package->popU32();
    awardType_ = package->popAnByte();
    awardIcon_ = package->popU32();
}

// One leading byte is passed over, so taskId_ keeps the constructor's value.
void TradeTaskTransportDetailNetMsg::read(NetPackage* package) {
    package->skip(1);
    tradeArriveTime_ = static_cast<float>(package->popU32());
    currentAwardMoney_ = package->popU32();
    maxAwardMoney_ = package->popU32();
    expend_ = package->popU32();
    package->popList<uint16_t>(robInfoList_);
    mercenaryExp_ = package->popU32();
    startTime_ = package->popString();
    finishTime_ = package->popString();
}

}  // namespace velora
