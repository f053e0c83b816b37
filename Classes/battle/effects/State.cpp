/*
 * Builds a buff's looping effect from the noted numbers, facing as the unit does, or direction 0
 * if it is no `UnitSprite`.
 */
#include "Classes/battle/effects/State.h"

#include "Classes/battle/effects/SkillElement.h"
#include "Classes/units/UnitSprite.h"

namespace velora {

void State::createShow(Unit* unit, AddSpriteListener* listener) {
    if (effectId == 0) {
        return;
    }
    const auto* sprite = dynamic_cast<const UnitSprite*>(unit);
    SkillElement* effect = SkillElement::initSkillElement(sprite ? sprite->getDirection() : 0, unit, listener);
    effect->setShow(static_cast<uint16_t>(soundId), static_cast<uint16_t>(effectId));
    // Without this the effect would play once and end.
    effect->setIsBuff(true);
    addChild(effect);
}

}  // namespace velora
