/*
 * Reads the battlefield's replies and pushes, popping fields in wire order into the message or
 * into records it owns. A battle's result is nested: the message creates an info, the info reads
 * its own fields and a count, and then one line is read for each entry counted.
 */
#include "Classes/arena/records/BattlefieldMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

// Names the six messages that have no request code. The main screen and the two queue messages
// answer requests and stay out.
const PushedMessages<BattlefieldStartInfoNetMsg, BattlefieldProgressNetMsg, BattlefieldRuleNetMsg,
                     BattlefieldStartNetMsg, BattlefieldReliveNetMsg, BattlefieldResultNetMsg>
    kPushed;

}  // namespace

void BattlefieldResultList::read(NetPackage* package) {
    name = package->popString();
    value1 = package->popU32();
    value2 = package->popU32();
    value3 = package->popAnByte();
}

void BattlefieldResultInfo::read(NetPackage* package) {
    value1 = package->popAnByte();
    value2 = package->popU32();
    text = package->popString();
    value3 = package->popU32();
    // Emptied first, so that reading into the same object again replaces the old lines instead of
    // adding to them.
    clearList();
    const auto count = package->popCount<uint8_t>();
    for (uint8_t index = 0; index < count; ++index) {
        auto entry = engine::makeRef<BattlefieldResultList>();
        entry->read(package);
        list.push_back(std::move(entry));
    }
}

void BattlefieldMainUINetMsg::read(NetPackage* package) {
    curAward_ = package->popAnByte();
    maxAward_ = package->popAnByte();
    icon_ = package->popU32();
    itemId_ = package->popU32();
    quality_ = package->popAnByte();
}

void BattlefieldQueueJoinNetMsg::read(NetPackage* package) {
    waitTime_ = package->popU32();
    escapeTime_ = package->popU32();
    averageWaitTime_ = package->popU32();
}

void BattlefieldStartInfoNetMsg::read(NetPackage* package) {
    type_ = package->popAnByte();
    status_ = package->popAnByte();
    waitTime_ = package->popU32();
    camp_ = package->popAnByte();
}

void BattlefieldProgressNetMsg::read(NetPackage* package) {
    camp_ = package->popAnByte();
    value_ = package->popU16();
}

void BattlefieldResultNetMsg::read(NetPackage* package) {
    // A new object for each read leaves an earlier result unchanged for whoever still holds a
    // reference to it.
    info_ = engine::makeRef<BattlefieldResultInfo>();
    info_->read(package);
}

}  // namespace velora
