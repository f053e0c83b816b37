/*
 * Sends a piece of equipment's identity, and reads a price as money followed by a counted list of
 * items.
 */
#include "Classes/strengthen/records/StrengRequest.h"

namespace velora {

void StrengRequestComPart::write(NetPackage* package) const {
    package->pushU64(roleId);
    package->pushU16(slot);
    package->pushU64(itemId);
}

void StrengCostMaterial::read(NetPackage* package) {
    // The extra field is left alone, since the refine cost reader pops it beforehand.
    money = package->popU32();
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        CostItem& item = items.emplace_back();
        item.templateId = package->popU32();
        item.icon = package->popU32();
        item.count = package->popU32();
        item.quality = package->popU32();
    }
}

}  // namespace velora
