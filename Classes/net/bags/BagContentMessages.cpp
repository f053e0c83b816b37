/*
 * Turns the bodies of replies and pushes into packs, reading the fields strictly in wire order.
 * Whole-bag replies build a pack typed for its bag, while pushed changes take a command byte first
 * and gather their items in `ChangeSet` packs. Worn items pass through one shared reader that
 * splits them over two packs.
 */
#include "Classes/net/bags/BagContentMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<EquipBagChangeNetMsg, FashionBagChangeNetMsg, MercenaryBagChangeNetMsg, StoreBagChangeNetMsg,
                     RoleEquipChangeNetMsg>
    kPushed;

// The bound is inclusive: part 12 goes to the equipment pack, part 13 to the fashion pack.
constexpr uint8_t kLastEquipmentPart = 12;

/// Worn items come in one list, and their part tells equipment from fashion.
void readWornItems(NetPackage* package, Pack& equipment, Pack& fashion,
                   const std::function<void(Pack&, PropItemData*)>& put) {
    for (auto left = package->popCount<uint16_t>(PropItemData::leastWireSize(true, false)); left > 0; --left) {
        const auto item = engine::makeRef<PropItemData>();
        item->read(package, true, false);
        put(item->equipPos <= kLastEquipmentPart ? equipment : fashion, item);
    }
}

}  // namespace

void RoleEquipNetMsg::read(NetPackage* package) {
    // A pack that is already set is kept, so a second read into the same message applies its items
    // to that pack.
    if (!pack) {
        pack = engine::makeRef<Pack>(Pack::kWornEquipmentSlots, tEPackBagType::WornEquipment);
    }
    if (!fashionPack) {
        fashionPack = engine::makeRef<Pack>(Pack::kWornFashionSlots, tEPackBagType::WornFashion);
    }
    readWornItems(package, *pack, *fashionPack,
                  [](Pack& worn, PropItemData* item) { worn.updateItem(tEPackCMDTppe::Add, item); });
}

void StorePackNetMsg::read(NetPackage* package) {
    pack = Pack::createWithFullPackage(package, tEPackBagType::Warehouse);
    // The keeper's id is the one the request was written with, not a field taken from the reply.
    pack->setControlId(keeperId_);
}

void EquipBagChangeNetMsg::read(NetPackage* package) {
    readCommand(package);
    package->skip(1);
    pack = Pack::createWithPartPackage(package, tEPackBagType::ChangeSet);
}

void FashionBagChangeNetMsg::read(NetPackage* package) {
    readCommand(package);
    package->skip(1);
    pack = Pack::createWithPartPackage(package, tEPackBagType::ChangeSet);
}

void MercenaryBagChangeNetMsg::read(NetPackage* package) {
    readCommand(package);
    package->skip(1);
    pack = Pack::createWithMercenaryPartPackage(package, tEPackBagType::ChangeSet);
}

void StoreBagChangeNetMsg::read(NetPackage* package) {
    // The pack follows the command byte directly here; a skip as in the bag changes above would
    // start it one byte late.
    readCommand(package);
    pack = Pack::createWithPartPackage(package, tEPackBagType::ChangeSet);
}

void RoleEquipChangeNetMsg::read(NetPackage* package) {
    readCommand(package);
    // Made anew on each read, so nothing from an earlier push stays in the change set.
    pack = engine::makeRef<Pack>(Pack::kWornEquipmentSlots, tEPackBagType::ChangeSet);
    fashionPack = engine::makeRef<Pack>(Pack::kWornFashionSlots, tEPackBagType::ChangeSet);
    readWornItems(package, *pack, *fashionPack, &Pack::addNewItem);
}

void TrimRoleBagNetMsg::read(NetPackage* package) {
    // The pack must be read first: the base `read` then pops the cool time from where the pack
    // ended.
    pack = Pack::createWithFullPackage(package, tEPackBagType::Bag);
    TrimNetMsgCommon::read(package);
}

void TrimRoleFashionBagNetMsg::read(NetPackage* package) {
    pack = Pack::createWithFullPackage(package, tEPackBagType::FashionBag);
    TrimNetMsgCommon::read(package);
}

void TrimMercenaryBagNetMsg::read(NetPackage* package) {
    pack = Pack::createWithMercenaryFullPackage(package, tEPackBagType::MercenaryBag);
    TrimNetMsgCommon::read(package);
}

void TrimStorePackNetMsg::read(NetPackage* package) {
    pack = Pack::createWithFullPackage(package, tEPackBagType::Warehouse);
    pack->setControlId(keeperId_);
    TrimNetMsgCommon::read(package);
}

}  // namespace velora
