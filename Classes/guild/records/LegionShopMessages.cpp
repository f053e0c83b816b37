/*
 * Decodes the workshop's offer, a short header followed by the items, and registers at start-up
 * how a list that nobody requested is turned into a message.
 */
#include "Classes/guild/records/LegionShopMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

// An offer that comes unasked is read as a purchase.
const PushedMessage kPushed(LegionShopListNetMsg::kResponse, [] { return new LegionShopBuyNetMsg(0, 0); });

}  // namespace

void LegionShopItem::read(NetPackage* package) {
    itemIndex = package->popU16();
    itemTempId = package->popU32();
    icon = package->popU32();
    quality = package->popAnByte();
    itemNum = package->popU16();
    isBind = package->popAnByte();
    itemName = package->popString();
    hasBought = package->popFlag();
    costType = package->popAnByte();
    price = package->popU32();
}

void LegionShopListNetMsg::read(NetPackage* package) {
    shopLv_ = package->popAnByte();
    // Arrives as a whole number and is kept as a float, which is exact up to 16777216; larger
    // values may be rounded.
    shopRefreshTime_ = static_cast<float>(package->popU32());
    // The needed contribution comes before contribution_ on the wire, the reverse of the order in
    // which the members are declared.
    needContribution_ = package->popU32();
    contribution_ = package->popU32();
    package->popList<uint16_t>(items_);
}

}  // namespace velora
