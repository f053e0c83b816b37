/*
 * Sends the NPC and map ids, and reads a reply that repeats both before the two 16-bit
 * coordinates.
 */
#include "Classes/items/records/GetNpcDetialNetMsg.h"

namespace velora {

void GetNpcDetialNetMsg::write(NetPackage* package) {
    package->pushU32(npcId_);
    package->pushU32(mapId_);
}

void GetNpcDetialNetMsg::read(NetPackage* package) {
    npcId_ = package->popU32();
    mapId_ = package->popU32();
    x_ = package->popU16();
    y_ = package->popU16();
}

}  // namespace velora
