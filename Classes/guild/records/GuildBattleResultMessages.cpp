/*
 * Decodes the messages that report a guild battle's scores and outcome, and lists their four types
 * in `kPushed`. Each `read` takes its fields from the package in sequence, so the order and width
 * of the pops are the wire format: a changed one shifts everything after it.
 */
#include "Classes/guild/records/GuildBattleResultMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<LegionBattleResultNetMsg, LegionStrongholdScoreNotifyNetMsg, LegionStrongholdResultNetMsg,
                     LegionZeroScoreNotify>
    kPushed;

}  // namespace

void LegionBattleResultTargetData::read(NetPackage* package) {
    name = package->popString();
    num = package->popU32();
    numState = package->popAnByte();
    maxStar = package->popAnByte();
    curStar = package->popAnByte();
}

void LegionBattleResultNetMsg::read(NetPackage* package) {
    modeType_ = package->popAnByte();
    resultType_ = package->popAnByte();
    atkName_ = package->popString();
    defName_ = package->popString();
    money_ = package->popU32();
    contribution_ = package->popU32();
    legionIcon_ = package->popU16();
    rankLevel_ = package->popAnByte();
    package->popList<uint16_t>(targetData_);
    rewardContri_ = package->popU32();
}

void LegionStrongholdScoreRand::read(NetPackage* package) {
    state = package->popAnByte();
    legionId = package->popU64();
    name = package->popString();
    score = package->popU32();
    second = package->popU32();
}

// The rows are popped with `uint8_t`, unlike the `uint16_t` of the result lists, so the two calls
// are not interchangeable.
void LegionStrongholdScoretData::read(NetPackage* package) {
    seconds = package->popU32();
    package->popList<uint8_t>(rows);
}

void LegionStrongholdResultRankData::read(NetPackage* package) {
    rankLevel = package->popAnByte();
    package->popList<uint16_t>(list);
}

void LegionStrongholdResultNetMsg::read(NetPackage* package) {
    data_.win = package->popAnByte();
    data_.flagIndex = package->popAnByte();
    data_.firstName = package->popString();
    data_.secondName = package->popString();
    data_.firstNumber = package->popU32();
    data_.secondNumber = package->popU32();
    data_.extraLine = package->popAnByte();
    // The nested read takes the grade and the whole list, which leaves the package at the reward.
    data_.rankData.read(package);
    data_.reward = package->popU32();
}

// Fields that are not sent keep their defaults: `win` stays 0 and both names stay empty.
void LegionZeroScoreNotify::read(NetPackage* package) {
    data_.firstNumber = package->popU32();
    data_.rankData.read(package);
    data_.reward = package->popU32();
}

}  // namespace velora
