/*
 * Reads an item's full description from the network in three stages: common fields, a section
 * chosen by the item type, and an offer chosen by where the item is sold. Each stage starts where
 * the one before stopped, so a field read wrongly shifts all that follows. Slot, unit id and owner
 * are not in the message; they are set separately.
 */
#include "Classes/items/records/PropItemDetailCommonData.h"

#include <utility>

#include "Classes/items/records/PropItemData.h"
#include "Classes/net/NetPackage.h"

namespace velora {

void PropItemDetailCommonData::read(NetPackage* package) {
    tempId = package->popU32();
    icon = package->popU16();
    name = package->popString();
    num = package->popU16();
    needLv = package->popU16();
    quality = package->popAnByte();
    hasExtraValue = package->popFlag();
    // The four bytes of the value are present only when the flag is set. Reading them regardless
    // would shift the price and everything after it.
    if (hasExtraValue) {
        extraValue = package->popU32();
    }
    price = package->popU32();
    description = package->popString();
    actionFlags = package->popU32();
    itemType = package->popAnByte();
    subType = package->popU16();
    flagA = package->popAnByte() != 0;
    readTypeSection(package);
    readOffer(package);
}

void PropItemDetailCommonData::readTypeSection(NetPackage* package) {
    switch (itemType) {
        case kItemEquipment:
            equip.subType = subType;
            equip.read(package);
            // Moves the base attributes out, leaving the list in equip empty, so equipment and
            // gems both keep theirs in attrs.
            attrs = std::exchange(equip.baseAttrs, {});
            break;
        case kItemGem:
        case kItemSecondGem:
            gemValue = package->popU32();
            package->popList<uint8_t>(attrs);
            break;
        case kItemMercenaryEquipment:
            mercenaryEquip = std::make_unique<MercenaryEquipDetail>();
            mercenaryEquip->read(package);
            break;
        case kItemPower:
            powerAdd = package->popU16();
            powerNow = package->popU16();
            powerMax = package->popU16();
            break;
        // Every type not named above is read as a plain prop.
        default:
            prop.read(package);
            break;
    }
}

void PropItemDetailCommonData::readOffer(NetPackage* package) {
    // The offer pointer that is set tells where the item is sold. Two shops share one class, which
    // is therefore given the source. Any other source reads nothing more and sets none.
    switch (const uint8_t source = package->popAnByte()) {
        case kSourceGuildShop:
            corpsShopInfo = std::make_unique<CorpsShopItemInfo>();
            corpsShopInfo->read(package);
            break;
        case kSourceMall:
            shopParam = std::make_unique<ItemDetailShopParam>();
            shopParam->read(package);
            break;
        case kSourceBraveShop:
        case kSourcePvpShop:
            braveAndPvPInfo = std::make_unique<BraveAndPvPItemInfo>(source);
            braveAndPvPInfo->read(package);
            break;
        case kSourceExchangeShop:
            exchangeShopInfo = std::make_unique<ExchangeShopItemInfo>();
            exchangeShopInfo->read(package);
            break;
        default:
            break;
    }
}

void PropItemDetailCommonData::setLocalData(uint16_t slot, uint64_t itemId, uint64_t owner) {
    pos = slot;
    uId = itemId;
    ownerId = owner;
}

// Changes only what may differ between pieces of one template. The template id, name, description
// and attributes stay, so the caller must pass an item that this detail fits.
void PropItemDetailCommonData::updateFromPropItemData(const PropItemData* item) {
    num = item->num;
    quality = item->quality;
    actionFlags = item->actionFlags;
    uId = item->uId;
    pos = item->pos;
}

}  // namespace velora
