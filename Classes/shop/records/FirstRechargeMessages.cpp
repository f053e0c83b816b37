/*
 * Unpacks the first recharge replies; every pop moves on through the package, so the pops must
 * keep the order in which the server writes the fields.
 */
#include "Classes/shop/records/FirstRechargeMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<FirstRechargeNetMsg> kPushed;

}  // namespace

void FirstRechargeAward::read(NetPackage* package) {
    itemId = package->popU32();
    icon = package->popU32();
    count = package->popU32();
    quality = package->popI8();
}

void FirstRechargeUINetMsg::read(NetPackage* package) {
    canClaim = package->popAnByte() != 0;
    package->popList<uint16_t>(awards);
}

}  // namespace velora
