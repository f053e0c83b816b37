/*
 * Reads the diplomacy replies: a page of guilds with the terms for declaring and stopping a war,
 * and the entries of the alliance request list. Fields carry no tags, so the pops must keep this
 * order and these widths.
 */
#include "Classes/guild/records/LegionDiplomaticMessages.h"

#include <algorithm>

namespace velora {

void LegionDiplomaticListItemData::read(NetPackage* package) {
    id = package->popU64();
    icon = package->popU32();
    name = package->popString();
    level = package->popAnByte();
    status = package->popAnByte();
    time = package->popU32();
}

void LegionDiplomaticInfoNetMsg::read(NetPackage* package) {
    readPage(package);
    // The count comes in 32 bits, of which only the low 16 are meant; the body bounds it as every count.
    const auto meant = static_cast<uint16_t>(package->popU32());
    // A guild takes more than one byte, so the bytes left are a generous upper limit: a count of
    // 0x00010003 means 3, and a count of 500 with 120 bytes left makes 120 entries.
    legionList_.resize(std::min<uint32_t>(meant, package->getRemaining()));
    package->popEach(legionList_);
    applyListLen_ = package->popU32();
    coopNum_ = package->popAnByte();
    maxCoopNum_ = package->popAnByte();
    nextCallWarTime_ = package->popI32();
    needItem1Name_ = package->popString();
    needItem1Num_ = package->popAnByte();
    needItem1Quality_ = package->popAnByte();
    needItem2Name_ = package->popString();
    needItem2Num_ = package->popAnByte();
    needItem2Quality_ = package->popAnByte();
    declareWarItemNum_ = package->popU16();
    declareWarItemNumPrice_ = package->popU16();
    stopWarItemNum_ = package->popU16();
    stopWarItemNumPrice_ = package->popU16();
}

void LegionCooprationApplyListData::read(NetPackage* package) {
    // The icon takes 32 bits on the wire but 8 in the record, so popping a single byte would shift
    // the id and the name.
    legionIcon = static_cast<uint8_t>(package->popU32());
    legionId = package->popU64();
    legionName = package->popString();
}

}  // namespace velora
