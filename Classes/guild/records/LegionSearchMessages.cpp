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

void LegionListNetMsg::write(NetPackage* package) {
    package->pushU16(first_);
    package->pushAnByte(second_);
    package->pushU16(third_);
    package->pushString(search_);
}

void LegionListNetMsg::read(NetPackage* package) {
    totalPage_ = package->popU16();
    startPage_ = package->popU16();
    package->popList<uint16_t>(legionList_);
}

}  // namespace velora
