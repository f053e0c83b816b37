/*
 * Reads the replies about another player into records and bags, which the messages then hold for
 * their getters. Fields are taken in the order in which they lie in the package, so the reading
 * steps cannot be swapped. Two of the replies carry worn items, and their records are read in two
 * parts, with the items in between.
 */
#include "Classes/player/inspect/OtherRoleMessages.h"

namespace velora {
namespace {

/// Higher parts are fashion.
constexpr uint8_t kLastEquipmentPart = 12;
constexpr int kMercenarySlots = 5;

template <class Record>
engine::Ref<Record> readRecord(NetPackage* package) {
    auto record = engine::makeRef<Record>();
    record->read(package);
    return record;
}

engine::Ref<Pack> makeBag(int slots, tEPackBagType type, uint32_t roleId) {
    auto bag = engine::makeRef<Pack>(slots, type);
    bag->setPackId(roleId);
    return bag;
}

/// Without a bag for it, fashion is dropped.
void readWornItems(NetPackage* package, bool withSmelt, Pack* equipment, Pack* fashion) {
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        const auto item = engine::makeRef<PropItemData>();
        // Read even if the item is then dropped, since the next one begins where it ends.
        item->read(package, true, withSmelt);
        // Part 12 still goes to the equipment, part 13 to the fashion.
        if (Pack* bag = item->equipPos <= kLastEquipmentPart ? equipment : fashion) {
            bag->updateItem(tEPackCMDTppe::Add, item);
        }
    }
}

}  // namespace

void OtherRolePersionNetMsg::read(NetPackage* package) {
    info_ = readRecord<OtherRolePersionInfo>(package);
    // The bags take the role id from the record, so it is read first. They are made once, and a
    // further reply uses the same ones.
    if (!equipment_) {
        equipment_ = makeBag(Pack::kWornEquipmentSlots, tEPackBagType::OtherEquipment, info_->getRoleId());
        fashion_ = makeBag(Pack::kWornFashionSlots, tEPackBagType::OtherFashion, info_->getRoleId());
    }
    readWornItems(package, false, equipment_, fashion_);
    looks_.resize(package->popCount<uint16_t>());
    for (auto& look : looks_) {
        look = readRecord<OtherRoleEquipAnim>(package);
    }
    info_->readTail(package);
}

void OtherRoleMercenaryNetMsg::read(NetPackage* package) {
    info_ = readRecord<OtherRoleMercenaryInfo>(package);
    if (!equipment_) {
        equipment_ = makeBag(kMercenarySlots, tEPackBagType::OtherMercenaryEquipment, info_->getRoleId());
    }
    readWornItems(package, true, equipment_, nullptr);
    info_->readTail(package);
}

void OtherRoleSpriteNetMsg::read(NetPackage* package) {
    info_ = readRecord<OtherRoleSpriteInfo>(package);
}

void OtherCombatSpriteNetMsg::read(NetPackage* package) {
    info_ = readRecord<OtherRoleCombatInfo>(package);
}

}  // namespace velora
