/*
 * Reads the fortress list; the part up to the experience limit is split off because the reply to
 * raising a fortress carries it too.
 */
#include "Classes/guild/records/LegionFortressMessages.h"

namespace velora {

void LegionFortressData::readState(NetPackage* package) {
    type = package->popAnByte();
    status = package->popAnByte();
    level = package->popAnByte();
    time = static_cast<float>(package->popU32());
    money = package->popU32();
    desc = package->popString();
    expMax = package->popU32();
}

void LegionFortressInfoNetMsg::read(NetPackage* package) {
    expCur_ = package->popU32();
    legionMoney_ = package->popU32();
    fortressList_.resize(package->popCount<uint8_t>());
    for (LegionFortressData& fortress : fortressList_) {
        fortress.readState(package);
        // Follows each fortress in the list only, which is why readState leaves it out.
        fortress.desc2 = package->popString();
    }
}

}  // namespace velora
