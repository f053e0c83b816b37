/*
 * Reads and writes the bounty messages, where the base class's part comes ahead of the bounty's
 * own fields.
 */
#include "Classes/quests/records/DailyTaskMessages.h"

namespace velora {

void TaskDetail_DailyReward::read(NetPackage* package) {
    // Must run first, since its fields precede these on the wire.
    TaskDetail_Accepted::read(package);
    quality = package->popAnByte();
    starLevel = package->popAnByte();
    accepted = package->popAnByte();
    fastCompleteCost = package->popU32();
}

void BountyBoard::read(NetPackage* package) {
    completedCount = package->popU16();
    limitCount = package->popU16();
    vipLimit = package->popU16();
    // Sent as whole seconds but kept as a float, because the countdown subtracts fractions of a
    // second.
    refreshTime = static_cast<float>(package->popU32());
    refreshCost = package->popU32();
    package->popList<uint16_t>(details);
}

void NetMsgDailyTaskFastCompleteConfirm::write(NetPackage* package) {
    TaskRequest::write(package);
    package->pushAnByte(fast_);
}

void NetMsgDailyTaskCheckData::read(NetPackage* package) {
    kind = package->popAnByte();
    text = package->popString();
    value = package->popU32();
}

}  // namespace velora
