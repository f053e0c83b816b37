/*
 * Fills a mercenary's combat values from a package, partly field by field and partly through the
 * group readers of the inherited figures.
 */
#include "Classes/mercenaries/records/MercenaryAttribute.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void MercenaryAttribute::read(NetPackage* package) {
    hp_ = package->popU32();
    mp_ = package->popU32();
    exp_ = package->popU32();
    maxExp_ = package->popU32();
    gs_ = package->popU32();
    figures_.attackMin = package->popU32();
    figures_.attackMax = package->popU32();
    figures_.defense = package->popU32();
    // Has to stay between defense and maximum HP, since each pop moves the package on and a
    // changed order would shift the values after it.
    figures_.readBasics(package);
    maxHp_ = package->popU32();
    maxMp_ = package->popU32();
    hpRecoveryRate_ = package->popU32();
    mpRecoveryRate_ = package->popU32();
    figures_.readRatings(package);
    moveSpeed_ = package->popU16();
    elementType_ = package->popAnByte();
    figures_.readModifiers(package);
    eleWeather_ = package->popAnByte();
}

}  // namespace velora
