/*
 * Reads item records from the network, merges newer ones into those already held and tells how two
 * differ. The order of the reads is the wire format, and the least sizes in the class must agree
 * with it. Mercenary equipment also carries the key of its smelt table, which is requested
 * whenever such a record is read or merged in.
 */
#include "Classes/items/records/PropItemData.h"

#include <tuple>

#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/mercenaries/records/MercenarySmeltData.h"
#include "Classes/net/NetPackage.h"

namespace velora {
namespace {

/// What tells two states of one item apart, besides its slot and count.
auto content(const PropItemData& item) {
    return std::tie(item.tempId, item.uId, item.name, item.itemType, item.equipPos, item.quality, item.icon,
                    item.itemLv, item.extra16, item.extraA, item.actionFlags, item.maxNum, item.extraB, item.strengLv,
                    item.starLv, item.smeltLv);
}

}  // namespace

// When withPos is false, pos keeps its value and the caller has to set it. The fixed fields take
// 43 bytes, and an empty name 3 more, which makes the 46 of kLeastFieldBytes.
void PropItemData::read(NetPackage* package, bool withPos, bool withSmelt) {
    if (withPos) {
        pos = package->popU16();
    }
    tempId = package->popU32();
    uId = package->popU64();
    num = package->popU16();
    name = package->popString();
    itemType = package->popAnByte();
    subType = package->popAnByte();
    equipPos = package->popAnByte();
    quality = package->popAnByte();
    icon = package->popU16();
    itemLv = package->popU16();
    extra16 = package->popU16();
    extraA = package->popU32();
    actionFlags = package->popU32();
    maxNum = package->popU16();
    extraB = package->popU32();
    strengLv = package->popU16();
    isNew = package->popFlag();
    starLv = package->popAnByte();
    extraFlag = package->popFlag();
    if (withSmelt) {
        // One byte and three of four bytes: the 13 of kSmeltBytes. The experience comes before the
        // level.
        isLock = package->popAnByte();
        smeltExp = package->popU32();
        smeltLv = package->popU32();
        searchId_ = package->popU32();
        requestSmeltTable();
    }
}

void PropItemData::requestSmeltTable() const {
    MercenarySmeltData::getInstance()->reqItemListNetMsg(searchId_);
}

void PropItemData::fresh(const PropItemData* other) {
    // The assignment below overwrites everything, so what must survive is saved first. The
    // purchase limit is always put back, the table key only when the new record is not mercenary
    // equipment.
    const int32_t ownLimit = limitBuyNum;
    const uint32_t ownSearchId = searchId_;
    *this = *other;
    limitBuyNum = ownLimit;
    if (itemType == kItemMercenaryEquipment) {
        requestSmeltTable();
    } else {
        searchId_ = ownSearchId;
    }
}

void PropItemData::fresh(const PropItemDetailCommonData* detail) {
    num = detail->num;
    name = detail->name;
    quality = detail->quality;
    icon = detail->icon;
    actionFlags = detail->actionFlags;
    strengLv = detail->equip.strengLv;
    starLv = detail->equip.starLv;
}

// The gravest difference wins. An item that went from slot 3 to 5 and from 10 pieces to 8 gives
// kMoved, so the count must then be taken over too.
PropItemData::Difference PropItemData::compare(const PropItemData* other) const {
    if (content(*this) != content(*other)) {
        return kOtherContent;
    }
    if (pos != other->pos) {
        return kMoved;
    }
    return num != other->num ? kCountChanged : kSame;
}

}  // namespace velora
