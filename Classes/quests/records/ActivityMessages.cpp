/*
 * Decodes activity replies field by field; the order and width of the pops are the wire format, so
 * a moved line shifts everything after it.
 */
#include "Classes/quests/records/ActivityMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

// Covers the one message here that no request brings: ActivityJoinNotify passes 0 as its request
// id.
const PushedMessages<ActivityJoinNotify> kPushed;

}  // namespace

void ActivityUnit::read(NetPackage* package) {
    id = package->popU32();
    startTime = package->popU32();
    endTime = package->popU32();
    pictureId = package->popU32();
    name = package->popString();
    desc = package->popString();
    state = package->popAnByte();
    package->popList<uint8_t>(weekDays);
    kind = package->popU32();
}

void ActivityListNetMsg::read(NetPackage* package) {
    serverTime = package->popU32();
    weekDay = package->popU32();
    package->popList<uint32_t>(units);
}

void ActivityJoinNotify::read(NetPackage* package) {
    mainIndex = package->popU32();
    subIndex = package->popU32();
}

void PhyPowerActiveNetMsg::read(NetPackage* package) {
    // All three figures are single bytes, so none can exceed 255.
    addPower = package->popAnByte();
    curPower = package->popAnByte();
    maxPower = package->popAnByte();
}

}  // namespace velora
