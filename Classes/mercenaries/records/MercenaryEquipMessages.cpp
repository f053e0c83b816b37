/*
 * Reads and writes the messages about a mercenary's equipment. A full list is added to the
 * message's own bag, which is made on the first read and kept after that, while a change arrives
 * as a separate pack with the command to apply.
 */
#include "Classes/mercenaries/records/MercenaryEquipMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

// Both types have 0 as their request code: they arrive without being asked for.
const PushedMessages<MercenaryEquipChanged, MercenaryUnlockEquipTipNetMsg> kPushed;

}  // namespace

void MercenaryEquipNetMsg::read(NetPackage* package) {
    unitId_ = package->popU64();
    readEquipList(package);
    // Only after readEquipList is there sure to be a bag.
    pack->setControlId(unitId_);
}

void MercenaryEquipNetMsg::readEquipList(NetPackage* package) {
    if (!pack) {
        pack = engine::makeRef<Pack>(Pack::kWornEquipmentSlots, tEPackBagType::MercenaryEquipment);
    }
    readMercenaryPack(package, pack);
}

// Adds to the bag without emptying it first.
void MercenaryEquipNetMsg::readMercenaryPack(NetPackage* package, Pack* bag) {
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        const auto item = engine::makeRef<PropItemData>();
        item->read(package, true, true);
        bag->updateItem(tEPackCMDTppe::Add, item);
    }
}

void MercenaryWearNetMsg::write(NetPackage* package) {
    package->pushU64(mercenaryId_);
    package->pushU64(itemId_);
    package->pushU16(slot_);
}

void MercenaryEquipChanged::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    type_ = static_cast<tEPackCMDTppe>(package->popAnByte());
    pack_ = Pack::createWithMercenaryPartPackage(package, tEPackBagType::ChangeSet);
}

void MercenaryUnlockEquipTipNetMsg::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    num_ = package->popU32();
}

void MercenarySmeltNetMessage::write(NetPackage* package) {
    package->pushU64(ownerId);
    package->pushU64(itemId);
    package->pushAnByte(source);
    package->pushList<uint32_t>(materialIds);
}

void MercenarySmeltNetMessage::read(NetPackage* package) {
    // The reply overwrites the owner, item and source that were sent; the material ids stay.
    ownerId = package->popU64();
    itemId = package->popU64();
    source = package->popAnByte();
    level = package->popU32();
    curExp = package->popU32();
    maxExp = package->popU32();
    refresh = package->popAnByte();
}

}  // namespace velora
