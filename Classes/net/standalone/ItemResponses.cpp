/*
 * Fills mail, order and soul stone records by popping their fields from a package. The package
 * works as a cursor, so a field that is skipped, moved or read at another width shifts everything
 * behind it. Nested records read themselves from that same package and must consume exactly their
 * own share.
 */
#include "Classes/net/standalone/ItemResponses.h"

namespace velora {

void MailInfoReponse::read(NetPackage* package) {
    id = package->popU64();
    value2 = package->popAnByte();
    flag3 = package->popFlag();
    text4 = package->popString();
    value5 = package->popU32();
    text6 = package->popString();
    text7 = package->popString();
    attachments.resize(package->popCount<uint16_t>());
    for (PropItemData& item : attachments) {
        item.read(package, true, false);
    }
    value9 = package->popU32();
    value10 = package->popU32();
    value11 = package->popAnByte();
    flag12 = package->popFlag();
}

void PublishedOrder::read(NetPackage* package) {
    id = package->popU64();
    // The item lies in the middle of the record, so value3 starts wherever the item's own read
    // stops.
    item.read(package, true, false);
    value3 = package->popU32();
    text4 = package->popString();
    value5 = package->popU32();
    value6 = package->popU32();
    value7 = package->popU32();
    value8 = package->popAnByte();
    value9 = package->popAnByte();
}

void PublishedOrderResponse::read(NetPackage* package) {
    total = package->popU32();
    // With a total of 0, value2 and orders are not popped and keep what they held before the call.
    if (total != 0) {
        value2 = package->popU32();
        package->popList<uint8_t>(orders);
    }
}

void SoulStoneShow::read(NetPackage* package) {
    id = package->popU16();
    value2 = package->popU16();
    value3 = package->popU16();
    text4 = package->popString();
    text5 = package->popString();
}

void SoulStoneListResponse::read(NetPackage* package) {
    value1 = package->popU32();
    value2 = package->popU32();
    value3 = package->popAnByte();
    value4 = package->popAnByte();
    text5 = package->popString();
    package->popList<uint32_t>(stones);
}

void SoulStoneAttr::read(NetPackage* package) {
    id = package->popU16();
    text2 = package->popString();
    text3 = package->popString();
    value4 = package->popU16();
    value5 = package->popU16();
}

void SoulStoneMaterial::read(NetPackage* package) {
    value1 = package->popU16();
    value2 = package->popU16();
    item.read(package, true, false);
}

// The first two lists hold the same record type, so swapping them would still parse and only mix
// up their contents.
void SoulStoneDetail::read(NetPackage* package) {
    id = package->popU16();
    value2 = package->popU32();
    package->popList<uint32_t>(attributes);
    package->popList<uint32_t>(otherAttributes);
    package->popList<uint32_t>(materials);
}

void SoulStoneDetailResponse::read(NetPackage* package) {
    detail.read(package);
}

}  // namespace velora
