/*
 * Decodes the records of the inspection replies from a NetPackage. Each pop takes the next value,
 * so the order and width of the calls must match what the server sends: one call added, dropped or
 * moved shifts all that follow. The player and the mercenary are read in two steps, because the
 * items of the reply lie between read and readTail.
 */
#include "Classes/player/inspect/OtherRoleRecords.h"

#include "Classes/net/NetPackage.h"

namespace velora {

// Takes 28 values of 32 bits and 6 of 16 bits, 124 bytes of figures in all. The player's and the
// mercenary's read both end with it, so a change here alters both replies.
void AttributeBlock::read(NetPackage* package) {
    currHp = package->popU32();
    maxHp = package->popU32();
    strength = package->popU16();
    skill = package->popU16();
    speed = package->popU16();
    endurance = package->popU16();
    attMin = package->popU32();
    attMax = package->popU32();
    defenseMin = package->popU32();
    defenseMax = package->popU32();
    deadliness = package->popU32();
    tenacity = package->popU32();
    dodge = package->popU32();
    accuracy = package->popU32();
    fireAtt = package->popU32();
    iceAtt = package->popU32();
    thunderAtt = package->popU32();
    lightAtt = package->popU32();
    darkAtt = package->popU32();
    fireDefense = package->popU32();
    iceDefense = package->popU32();
    thunderDefense = package->popU32();
    lightDefense = package->popU32();
    darkDefense = package->popU32();
    hpRecovery = package->popU32();
    powerRecovery = package->popU32();
    // Two 16-bit values stand here among the 32-bit ones; a popU32 in their place would throw off
    // the six figures after them.
    moveSpeed = package->popU16();
    courage = package->popU16();
    deadlinessAdd = package->popU32();
    deadlinessRem = package->popU32();
    damageAdd = package->popU32();
    damageRem = package->popU32();
    pvpDamageAdd = package->popU32();
    pvpDamageRem = package->popU32();
}

void OtherRolePersionInfo::read(NetPackage* package) {
    roleId_ = package->popU32();
    roleName_ = package->popString();
    roleSex_ = package->popAnByte();
    rolePro_ = package->popAnByte();
    roleLevel_ = package->popU16();
    roleTitle_ = package->popString();
    roleMilitaryRank_ = package->popString();
    rolePvpRankIcon_ = package->popU32();
    rolePvpRankName_ = package->popString();
    roleCorpIcon_ = package->popAnByte();
    roleCorpName_ = package->popString();
    rolePower_ = package->popU32();
    roleEleType_ = package->popAnByte();
    // Last in this part, which leaves the package at the items that the caller takes before
    // readTail.
    attributes.read(package);
}

// Called too early, it would take item data for the mount's fields.
void OtherRolePersionInfo::readTail(NetPackage* package) {
    roleHasHorse_ = package->popAnByte();
    roleHorseIcon_ = package->popU32();
    roleHorseAnim_ = package->popU32();
    roleHorseEffect_ = package->popU32();
    roleHorseHeight_ = package->popU32();
    arenaRankIcon_ = package->popU16();
}

void OtherRoleEquipAnim::read(NetPackage* package) {
    equipPosistion_ = package->popU16();
    equipPicId_ = package->popU16();
    equipAnimId_ = package->popU16();
}

// The mercenary, the pet and the mount's skin each come as flag, name and power, and their three
// qualities follow together at the end. Name and power are read whatever the flag says, so the
// sender has to include them even for a flag of 0.
void OtherRoleCombatInfo::read(NetPackage* package) {
    otherRoleName_ = package->popString();
    otherCombat_ = package->popU32();
    isActiceMercenary_ = package->popAnByte();
    mercenaryName_ = package->popString();
    mercenaryCombat_ = package->popU32();
    isActiceElves_ = package->popAnByte();
    elvesName_ = package->popString();
    elvesCombat_ = package->popU32();
    isActiceSitRideSkin_ = package->popAnByte();
    sitRideSkinName_ = package->popString();
    sitRideSkinCombat_ = package->popU32();
    mercenaryQuality_ = package->popU32();
    petQuality_ = package->popU32();
    horseQuality_ = package->popU32();
}

// The order differs from the player's: here the sex follows the level, there it comes before the
// profession.
void OtherRoleMercenaryInfo::read(NetPackage* package) {
    roleId_ = package->popU32();
    mencenaryName_ = package->popString();
    mencenaryPro_ = package->popAnByte();
    mencenaryLevel_ = package->popU16();
    mencenarySex_ = package->popAnByte();
    mencenaryId_ = package->popU32();
    mencenaryResId_ = package->popU16();
    mencenaryAnimId_ = package->popU16();
    mencenaryPower_ = package->popU32();
    mencenaryEleType_ = package->popAnByte();
    attributes.read(package);
}

void OtherRoleMercenaryInfo::readTail(NetPackage* package) {
    proName_ = package->popString();
    qualityLV_ = package->popU32();
}

// Read in one step, with no attribute block and no tail.
void OtherRoleSpriteInfo::read(NetPackage* package) {
    roleId_ = package->popU32();
    spriteName_ = package->popString();
    spriteIconId_ = package->popU16();
    spriteStarNum_ = package->popAnByte();
    spriteQuality_ = package->popAnByte();
    spriteCurrLevel_ = package->popU16();
    spriteMaxLevel_ = package->popU16();
    spritePower_ = package->popU32();
    spriteEleType_ = package->popAnByte();
    spriteEleAttack_ = package->popU32();
    spriteEleDefence_ = package->popU32();
}

}  // namespace velora
