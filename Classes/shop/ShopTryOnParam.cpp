/*
 * Fills one try-on change from the package, whose fields must be popped in exactly this order.
 */
#include "Classes/shop/ShopTryOnParam.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void ShopTryOnParam::read(NetPackage* package) {
    equipPos_ = package->popAnByte();
    tryOnId_ = package->popU16();
    horseOffset_ = package->popI16();
    horseEffectId_ = package->popU32();
}

}  // namespace velora
