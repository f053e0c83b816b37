/*
 * Decodes the state of the strongholds. LegionStrongholdNetData reads a state byte and fills the
 * one record that matches it; that record reads its own figures and its lists of strongholds,
 * which in the first two phases hold lists of guilds in turn. Fields are known only by position,
 * so a pop that is added, dropped or given another width shifts everything after it.
 */
#include "Classes/guild/records/StrongholdMessages.h"

namespace velora {

void StrongholdReadyData::read(NetPackage* package) {
    guildName = package->popString();
    value = package->popU16();
}

// maxApplicants is not in the message and stays at 3, however many applicants are read.
void StrongholdReadyList::read(NetPackage* package) {
    strongholdId = package->popU32();
    pictureId = package->popU32();
    name = package->popString();
    level = package->popU16();
    holderName = package->popString();
    holderEmblem = package->popAnByte();
    requiredLevel = package->popU16();
    applyCost = package->popU32();
    applyState = package->popAnByte();
    package->popList<uint8_t>(applicants);
}

void LegionStrongholdReady::read(NetPackage* package) {
    firstCount = package->popU32();
    firstLimit = package->popU32();
    secondCount = package->popU32();
    secondLimit = package->popU32();
    guildLevel = package->popU16();
    guildFunds = package->popU32();
    package->popList<uint16_t>(strongholds);
}

void StrongholdFightList::read(NetPackage* package) {
    strongholdId = package->popU32();
    pictureId = package->popU32();
    sideFlag = package->popAnByte();
    name = package->popString();
    level = package->popU16();
    holderName = package->popString();
    holderEmblem = package->popAnByte();
    occupancy = package->popU32();
    capacity = package->popU32();
    outcome = package->popAnByte();
    countdown = package->popU32();
    package->popList<uint8_t>(guilds);
}

// Here the list comes before the pair of counts, unlike in the application phase, where the counts
// lead.
void LegionStrongholdFight::read(NetPackage* package) {
    package->popList<uint16_t>(strongholds);
    firstCount = package->popU32();
    firstLimit = package->popU32();
}

void LegionStrongholdManageList::read(NetPackage* package) {
    strongholdId = package->popU32();
    pictureId = package->popU32();
    name = package->popString();
    level = package->popU16();
    infoValue1 = package->popU32();
    infoValue2 = package->popU32();
    infoValue3 = package->popU32();
}

void LegionStrongholdOtherList::read(NetPackage* package) {
    // An entry starts with the full layout of a held stronghold, so the base part must be read
    // first. The qualified name matters: a bare read(package) would call this method again without
    // end.
    LegionStrongholdManageList::read(package);
    holderName = package->popString();
    holderEmblem = package->popAnByte();
}

void LegionStrongholdManage::read(NetPackage* package) {
    captionValue = package->popU32();
    package->popList<uint16_t>(own);
    package->popList<uint16_t>(others);
    giveUpBlocked = package->popAnByte();
}

void LegionStrongholdNetData::read(NetPackage* package) {
    // A state such as 4 fills no record and leaves the rest of the package unread here. Records of
    // other phases are not reset; LegionStrongholdNetMsg avoids leftovers by building a new object
    // for each reply.
    state = package->popAnByte();
    if (state == kReady) {
        ready.emplace().read(package);
    } else if (state == kFight) {
        fight.emplace().read(package);
    } else if (state == kManage) {
        manage.emplace().read(package);
    }
}

}  // namespace velora
