/*
 * Writes the request for a VIP offer and reads the replies about shop areas, the exchange and item
 * lists. Control runs from the outside in: a reply pops its leading fields, then its list is
 * filled entry by entry, and a shop offer does the same for its own items and equipment. All of
 * them advance one package, so the order of the pops is the wire format.
 */
#include "Classes/net/standalone/ShopResponses.h"

#include "platform/engine/base/Log.h"

namespace velora {

void VLVIPGoodsDetailRequest::write(NetPackage* package) {
    package->pushU32(goodsId);
}

void ShoppingResponse::read(NetPackage* package) {
    hotAreaId = package->popU16();
    // The three strings are popped only to move past them; their text is not kept.
    for (int i = 0; i < 3; ++i) {
        package->popString();
    }
}

void SHOPDETAIL_ITEM::read(NetPackage* package) {
    id = package->popU32();
    name = package->popString();
    count = package->popU16();
}

void SHOPDETAIL_EQUIP::read(NetPackage* package) {
    value1 = package->popAnByte();
    value2 = package->popU16();
    value3 = package->popAnByte();
}

// Two lists of varying length sit between the fixed fields, so value14 and value16 have no fixed
// offset and can only be reached by reading both lists in turn.
void SHOPDETAIL::read(NetPackage* package) {
    id = package->popU16();
    name = package->popString();
    value3 = package->popAnByte();
    text4 = package->popString();
    value5 = package->popAnByte();
    value6 = package->popU32();
    value7 = package->popU32();
    value8 = package->popAnByte();
    value9 = package->popAnByte();
    value10 = package->popU16();
    flag11 = package->popFlag();
    value12 = package->popU16();
    package->popList<uint16_t>(items);
    value14 = package->popAnByte();
    package->popList<uint16_t>(equipment);
    value16 = package->popAnByte();
    value17 = package->popU32();
    value18 = package->popU16();
}

void ShoppingDetailResponse::read(NetPackage* package) {
    areaId = package->popU16();
    areaName = package->popString();
    package->popList<uint16_t>(offers);
}

void ExchangeOffer::read(NetPackage* package) {
    id = package->popU64();
    value2 = package->popU32();
    engine::log("is %d", value2);
    value3 = package->popU32();
    value4 = package->popU32();
    value5 = package->popAnByte();
}

void ExchangeListResponse::read(NetPackage* package) {
    value1 = package->popU32();
    value2 = package->popU32();
    package->popList<uint8_t>(offers);
}

void SimpleItem_UnitId::read(NetPackage* package) {
    id = package->popU64();
    value2 = package->popAnByte();
    value3 = package->popU16();
    value4 = package->popU16();
    value5 = package->popU16();
}

void ItemListResponse::read(NetPackage* package) {
    package->popList<uint8_t>(items);
}

}  // namespace velora
