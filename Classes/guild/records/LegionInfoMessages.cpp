/*
 * Fills the record of the player's guild and the record of contribution terms, which their
 * messages hand over whole. Both depend on popping in wire order.
 */
#include "Classes/guild/records/LegionInfoMessages.h"

namespace velora {

void LegionInfoData::read(NetPackage* package) {
    id = package->popU64();
    name = package->popString();
    // One byte here, whereas the diplomacy list sends a guild's icon in 32 bits.
    icon = package->popAnByte();
    level = package->popAnByte();
    expCur = package->popU32();
    expMax = package->popU32();
    memberCur = package->popU16();
    memberMax = package->popU16();
    money = package->popU32();
    rank = package->popAnByte();
    rankName = package->popString();
    contribu = package->popU32();
    ctbCur = package->popAnByte();
    ctbMax = package->popAnByte();
    bulletin = package->popString();
}

void LegionContributeData::read(NetPackage* package) {
    ctbCur = package->popAnByte();
    ctbMax = package->popAnByte();
    // Each kind's gain for the player comes before its gain for the guild.
    ctbMoney = package->popU32();
    // The struct declares the guild's gain first, so its field order is no guide to the wire.
    addContribuM = package->popU32();
    addMoneyM = package->popU32();
    ctbDiamond = package->popU32();
    addContribuD = package->popU32();
    addMoneyD = package->popU32();
}

}  // namespace velora
