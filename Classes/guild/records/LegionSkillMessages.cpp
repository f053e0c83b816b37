/*
 * Decodes guild skills, both as full list entries and as the shorter reply to a level-up.
 */
#include "Classes/guild/records/LegionSkillMessages.h"

namespace velora {

void LegionSkillData::read(NetPackage* package) {
    id = package->popU32();
    icon = package->popU32();
    name = package->popString();
    level = package->popAnByte();
    type = package->popAnByte();
    cycle = package->popAnByte();
    desc = package->popString();
    cost = package->popU32();
    status = package->popAnByte();
}

// The layout differs from a list entry: type and cycle come before the level, and the status
// before the cost, so the two readers cannot share their pops.
void LegionSkillLevelUpNetMsg::read(NetPackage* package) {
    contribute_ = package->popU32();
    id_ = package->popU32();
    type_ = package->popAnByte();
    cycle_ = package->popAnByte();
    level_ = package->popAnByte();
    desc_ = package->popString();
    status_ = package->popAnByte();
    cost_ = package->popU32();
}

}  // namespace velora
