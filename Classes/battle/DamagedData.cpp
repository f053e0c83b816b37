/*
 * Fills a damage event from a packet: both units, then a kind that decides how many values follow.
 * The order of reads is the packet's layout, so it must not change.
 */
#include "Classes/battle/DamagedData.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void DamagedData::readDamage(NetPackage* package) {
    attackerId = package->popUnitId();
    targetId = package->popUnitId();
    kind = package->popAnByte();
    switch (kind) {
        case kHit:
            value1 = package->popI32();
            value2 = package->popI32();
            value3 = package->popI32();
            isShock = package->popAnByte() != 0;
            break;
        case kState:
            value1 = package->popI32();
            break;
        case kRecoveryHp:
            value1 = package->popI32();
            value2 = package->popI32();
            break;
        case kRecoveryMp:
        case kOtherMp:
            value1 = package->popI32();
            value2 = 0;
            break;
        // Kinds such as `kKill` and `kBonus` carry nothing more, so the values keep what they held
        // before.
        default:
            break;
    }
}

}  // namespace velora
