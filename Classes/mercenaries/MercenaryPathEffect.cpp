/*
 * Builds a particle emitter from a named file, gives it the wanted duration and times the unit's
 * own removal.
 */
#include "Classes/mercenaries/MercenaryPathEffect.h"

#include "Classes/battle/effects/EffectArt.h"
#include "platform/engine/particles/ParticleEmitter.h"

namespace velora {

MercenaryPathEffect::MercenaryPathEffect(const std::string& name, float seconds) {
    Unit::setUId(EntityId::createFromType(EntityId::kEffect));
    engine::ParticleEmitter* emitter = effect_art::createEmitter(name);
    emitter->settings().duration = seconds;
    effect_art::addEmitter(this, emitter);
    if (seconds != kEndless) {
        // With 1 second of emission and a particle life of 0.5, removal comes after 2.5 seconds.
        // An endless effect must skip this, since its duration of -1 is no usable delay.
        scheduleOnce(&MercenaryPathEffect::deletePartical, 2 * seconds + emitter->settings().life.value);
    }
}

}  // namespace velora
