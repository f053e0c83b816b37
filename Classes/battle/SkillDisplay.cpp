/*
 * Reads a skill's display data from two packet layouts that open with the same six wind-up values
 * and then part, and copies or clears it. A read assigns just the fields its layout holds, so a
 * reused object keeps older values in the rest.
 */
#include "Classes/battle/SkillDisplay.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void SkillDisplay::readSkillDisplay(NetPackage* package) {
    readWindUp(package);
    cdMaxTime_ = package->popU16();
    cdNowTime_ = package->popU16();
    fireEffectSound_ = package->popU16();
    fireEffectRes_ = package->popU16();
}

void SkillDisplay::readSkillEffect(NetPackage* package) {
    readWindUp(package);
    // One byte here, so a frame read from a packet is at most 255, although the field is wider.
    actFrame_ = package->popAnByte();
    fireEffectSound_ = package->popU16();
    fireEffectRes_ = package->popU16();
    flyEffectSound_ = package->popU16();
    flyEffectRes_ = package->popU16();
    finishAction_ = package->popAnByte();
    targetType_ = package->popAnByte();
    range_ = package->popAnByte();
    finishEffectSound_ = package->popU16();
    finishEffectRes_ = package->popU16();
}

void SkillDisplay::readWindUp(NetPackage* package) {
    chargeTime_ = package->popU16();
    chargeEffectSound_ = package->popU16();
    chargeEffectRes_ = package->popU16();
    channelTime_ = package->popU16();
    channelEffectSound_ = package->popU16();
    channelEffectRes_ = package->popU16();
}

void SkillDisplay::copySkillDisplay(const SkillDisplay* source) {
    // Saved first, because displayCopy() overwrites the whole object. With a null source the same
    // value is simply written back.
    const uint16_t actFrame = actFrame_;
    displayCopy(source);
    actFrame_ = actFrame;
}

void SkillDisplay::displayCopy(const SkillDisplay* source) {
    if (source != nullptr) {
        *this = *source;
    }
}

void SkillDisplay::clearEffectSound() {
    chargeEffectSound_ = channelEffectSound_ = fireEffectSound_ = flyEffectSound_ = finishEffectSound_ = 0;
}

void SkillDisplay::clearEffectRes() {
    chargeEffectRes_ = channelEffectRes_ = fireEffectRes_ = flyEffectRes_ = finishEffectRes_ = 0;
    fireEffectResType_.clear();
}

}  // namespace velora
