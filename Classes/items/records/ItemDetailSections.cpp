/*
 * Each read fills one section by popping its fields in wire order, so the order of the statements
 * is the format. Swapping two pops, or changing the width of one, shifts everything that is read
 * after it. None of them pops a tag or a length for the section as a whole, so the caller must
 * already know which section comes next.
 */
#include "Classes/items/records/ItemDetailSections.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void ITEM_PROP::read(NetPackage* package) {
    propKind = package->popAnByte();
    cdTime = package->popU32();
    propValue = package->popU32();
}

void MercenaryEquipDetail::read(NetPackage* package) {
    curExp_ = package->popU32();
    curLv_ = package->popU32();
    curBattlePower_ = package->popU32();
    // On the wire this follows the battle power, although the class declares it right after
    // curExp_.
    maxExp_ = package->popU32();
    itemEffectContent_ = package->popString();
    itemEffectValue_ = package->popString();
    // Any nonzero byte counts as locked.
    isLock_ = package->popAnByte() != 0;
    searchId_ = package->popU32();
    nextMaxExp_ = package->popU32();
    nextItemEffectContent_ = package->popString();
    nextItemEffectValue_ = package->popString();
    nextBattlePower_ = package->popU32();
    itemType_ = package->popU32();
}

void ItemDetailShopParam::read(NetPackage* package) {
    originPrice_ = package->popU32();
    currentPrice_ = package->popU32();
    package->popList<int16_t>(tryOnParam_);
}

void CorpsShopItemInfo::read(NetPackage* package) {
    costType_ = package->popAnByte();
    costPrice_ = package->popU32();
}

// shopType_ is not popped; it keeps what the constructor was given.
void BraveAndPvPItemInfo::read(NetPackage* package) {
    canBuy_ = package->popAnByte();
    needItemName_ = package->popString();
    needItemNum_ = package->popU32();
    needRankIcon_ = package->popU32();
    needRankName_ = package->popString();
    costTypeIcon_ = package->popU32();
    costPrice_ = package->popU32();
}

void ExchangeShopItemInfo::read(NetPackage* package) {
    needItemName_ = package->popString();
    needItemNum_ = package->popU32();
    needItemTempId_ = package->popU32();
}

}  // namespace velora
