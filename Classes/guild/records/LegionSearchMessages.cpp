/*
 * Decodes the rows of the guild search and the page that holds them; the pops must keep the wire's
 * order and widths, as each starts where the last one ended.
 */
#include "Classes/guild/records/LegionSearchMessages.h"

namespace velora {

void LegionListItemData::read(NetPackage* package) {
    id = package->popU64();
    name = package->popString();
    icon = package->popAnByte();
    level = package->popAnByte();
    memberCur = package->popU16();
    memberMax = package->popU16();
    status = package->popAnByte();
}

void LegionListNetMsg::read(NetPackage* package) {
    readPage(package);
    package->popList<uint16_t>(legionList_);
}

}  // namespace velora
