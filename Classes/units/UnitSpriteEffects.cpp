// TODO(effects): the buffs and the short effects that a unit wears; they need State, SkillElement and BlinkSkill.

#include "Classes/units/UnitSprite.h"

namespace velora {

void UnitSprite::countBuffTime(float) {}
void UnitSprite::resetBuff7892Pos(float) {}
void UnitSprite::addEffect(uint32_t, uint32_t, uint32_t, int) {}
void UnitSprite::setPhysicEffect(uint32_t) {}
void UnitSprite::setLvUpEffect() {}
Unit* UnitSprite::resetEffect(uint16_t, uint16_t) {
    return nullptr;
}

}  // namespace velora
