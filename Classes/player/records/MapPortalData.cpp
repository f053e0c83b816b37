/*
 * Reads a portal's map and coordinates from a package, in the order in which they were written.
 */
#include "Classes/player/records/MapPortalData.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void MapPortalData::read(NetPackage* package) {
    mapId_ = package->popI16();
    // The byte is inverted: 0 means that PK is possible.
    mapCanPK_ = package->popAnByte() == 0;
    mapName_ = package->popString();
    for (auto left = package->popCount<int16_t>(4); left > 0; --left) {
        // Read in a statement of its own, since C++ does not fix the order in which arguments are
        // evaluated and y could be read first.
        const int16_t x = package->popI16();
        addPortalCoord(x, package->popI16());
    }
}

}  // namespace velora
