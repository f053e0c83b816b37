/*
 * Turns bag and warehouse requests into package bytes, and the server's slot notice back into
 * fields. Values are pushed and popped in wire order, so moving one line shifts the values after
 * it. The warehouse variants put the npc id first and leave the rest to their base.
 */
#include "Classes/net/bags/BagOperationMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<PacksackAddSizeNetMsg, StorePackAddSizeNetMsg, PackSackExtSizeNotifyMsg> kPushed;

}  // namespace

void ItemSlotNetMsg::write(NetPackage* package) {
    package->pushU16(slot_);
    package->pushU64(itemId_);
}

void StorePackTakeComon::write(NetPackage* package) {
    package->pushU64(controlId_);
    package->pushU16(slot_);
    package->pushU64(itemId_);
    package->pushU16(count_);
}

// The arguments come in another order than write sends them, where the slot precedes the item id.
void StorePackTakeComon::setRequestData(uint64_t controlId, uint64_t itemId, uint16_t slot, uint16_t count) {
    controlId_ = controlId;
    itemId_ = itemId;
    slot_ = slot;
    count_ = count;
}

void StorePackAddSizeFeeNetMsg::write(NetPackage* package) {
    package->pushU64(npcId_);
    AddSizeFeeCommon::write(package);
}

void StorePackAddSizeNetMsg::write(NetPackage* package) {
    package->pushU64(npcId_);
    AddSizeCommon::write(package);
}

void PackSackExtSizeNotifyMsg::read(NetPackage* package) {
    kind = package->popAnByte();
    text = package->popString();
    // Kinds other than 0 take the four-number form, and slotCount then stays unchanged.
    if (kind == kOffer) {
        slotCount = package->popU16();
    } else {
        targetId = package->popI32();
        mapId = package->popI32();
        x = package->popI32();
        y = package->popI32();
    }
}

}  // namespace velora
