#include "Classes/mercenaries/records/MercenaryAttribute.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void MercenaryAttribute::read(NetPackage* package) {
    hp_ = package->popU32();
    mp_ = package->popU32();
    exp_ = package->popU32();
    maxExp_ = package->popU32();
    gs_ = package->popU32();
    attackMin_ = package->popU32();
    attackMax_ = package->popU32();
    defense_ = package->popU32();
    strength_ = package->popU16();
    skill_ = package->popU16();
    speed_ = package->popU16();
    endurance_ = package->popU16();
    maxHp_ = package->popU32();
    maxMp_ = package->popU32();
    hpRecoveryRate_ = package->popU32();
    mpRecoveryRate_ = package->popU32();
    deadliness_ = package->popU32();
    tenacity_ = package->popU32();
    dodge_ = package->popU32();
    accuracy_ = package->popU32();
    fireAttack_ = package->popU32();
    iceAttack_ = package->popU32();
    thunderAttack_ = package->popU32();
    lightAttack_ = package->popU32();
    darkAttack_ = package->popU32();
    fireDefense_ = package->popU32();
    iceDefense_ = package->popU32();
    thunderDefense_ = package->popU32();
    lightDefense_ = package->popU32();
    darkDefense_ = package->popU32();
    moveSpeed_ = package->popU16();
    elementType_ = package->popAnByte();
    deadlinessAddition_ = package->popU32();
    deadlinessRemission_ = package->popU32();
    commonAddition_ = package->popU32();
    commonRemission_ = package->popU32();
    pvpAddition_ = package->popU32();
    pvpRemission_ = package->popU32();
    addCritRate_ = package->popU32();
    decCritRate_ = package->popU32();
    addDodgeRate_ = package->popU32();
    decDodgeRate_ = package->popU32();
    eleWeather_ = package->popAnByte();
}

}  // namespace velora
