/*
 * Writes the various requests for an item's detail and reads their replies into detail records.
 * The derived requests mostly differ in how they name the item, while the base reads the record,
 * stamps it and matches replies by template id. `ItemDetailCacheCommon` stands apart and reads
 * many records at once, by slot.
 */
#include "Classes/items/records/ItemDetailMessages.h"

namespace velora {

void ItemDetailTempNetMsg::write(NetPackage* package) {
    if (byTemplate) {
        package->pushU32(tempId);
    } else {
        package->pushU16(pos);
        package->pushU64(uId);
    }
}

void ItemDetailTempNetMsg::read(NetPackage* package) {
    const auto detail = engine::makeRef<PropItemDetailCommonData>();
    detail->read(package);
    setDetailCommonData(detail);
}

std::optional<uint64_t> ItemDetailTempNetMsg::asksAbout() const {
    // A watched item goes before the fixed template. A 0 means that the template is unknown, and
    // the request then names nothing to match.
    const uint32_t expected = item_ ? item_->tempId : expectedTemplate_;
    return expected != 0 ? std::optional<uint64_t>(expected) : std::nullopt;
}

std::optional<uint64_t> ItemDetailTempNetMsg::answersAbout(NetPackage& reply) const {
    // The skip must equal what the class's own `read` takes before the detail: 16 bytes for a
    // mercenary's piece, 4 for a reward, otherwise none.
    reply.skip(bytesBeforeDetail());
    return reply.popU32();  // where the detail begins
}

void ItemDetailTempNetMsg::setDetailCommonData(PropItemDetailCommonData* detail) {
    // Null is allowed and detaches the present detail.
    if (detail != nullptr) {
        detail->setLocalData(pos, uId, ownerId);
    }
    detail_ = detail;
}

void StoreBagItemDetailNetMsg::write(NetPackage* package) {
    package->pushU64(ownerId);
    // The base adds the slot and the instance id, as this class never names an item by template.
    ItemDetailTempNetMsg::write(package);
}

// The instance id goes before the slot, the reverse of the base's order, so the base's `write`
// cannot serve here.
void MercenaryEquipItemDetailNetMsg::write(NetPackage* package) {
    package->pushU64(ownerId);
    package->pushU64(uId);
    package->pushU16(pos);
}

void MercenaryEquipItemDetailNetMsg::read(NetPackage* package) {
    package->skip(2 * sizeof(uint64_t));
    ItemDetailTempNetMsg::read(package);
}

void OtherRoleEquipItemDetailNetMsg::write(NetPackage* package) {
    package->pushU32(roleId_);
    package->pushAnByte(viewKind_);
    package->pushU64(uId);
}

void NpcStoreItemSaleNetMsg::write(NetPackage* package) {
    package->pushU32(shopFlag_);
    package->pushU64(ownerId);
    package->pushAnByte(byInstance_);
    package->pushU64(itemId_);
    package->pushAnByte(extraByte_);
}

void EquipEvolveDetailNetMsg::write(NetPackage* package) {
    package->pushU64(ownerId);
    ItemDetailTempNetMsg::write(package);
}

void ItemDetailRewardShow::read(NetPackage* package) {
    rewardValue = package->popU32();
    ItemDetailTempNetMsg::read(package);
}

void ItemDetailShop::write(NetPackage* package) {
    package->pushU16(packId_);
    package->pushU32(tempId);
}

void ItemDetailChatShow::write(NetPackage* package) {
    package->pushU32(roleId_);
    package->pushU64(uId);
}

void ItemDetailMail::write(NetPackage* package) {
    package->pushU64(firstId_);
    package->pushU64(secondId_);
}

void ItemDetailAchieve::write(NetPackage* package) {
    package->pushU32(achieveValue_);
    package->pushAnByte(achieveKind_);
}

void ItemDetailCacheCommon::read(NetPackage* package) {
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        // A slot that comes twice keeps its last record, and slots from an earlier reply stay
        // unless named again. These records are not stamped with slot and ids here, as
        // `setDetailCommonData` does.
        auto& detail = details_[package->popU16()];
        detail = engine::makeRef<PropItemDetailCommonData>();
        detail->read(package);
    }
}

}  // namespace velora
