/*
 * Flies an emitter along a straight line, stops it on arrival, and removes the node once the last
 * particles have had their base life.
 */
#include "Classes/battle/effects/ParticleMercenaryTrained.h"

#include "Classes/battle/effects/EffectArt.h"
#include "Classes/units/motion/Tiles.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/particles/ParticleEmitter.h"

namespace velora {
namespace {

constexpr float kFlightTime = 1;

}  // namespace

ParticleMercenaryTrained::ParticleMercenaryTrained(engine::Point from, engine::Point to, float angle)
    : emitter_(effect_art::createEmitter("feixing")) {
    effect_art::useFireTexture(emitter_);
    emitter_->setAnchorPoint({0.5f, 0.5f});
    emitter_->setPosition(from);
    emitter_->setRotation(angle - tiles::heading(from, to));
    emitter_->runAction(engine::act::moveTo(kFlightTime, to));
    addChild(emitter_);
    // The timer lasts as long as the flight, so the emission stops at `to`.
    scheduleOnce(&ParticleMercenaryTrained::moveEnd, kFlightTime);
}

void ParticleMercenaryTrained::moveEnd() {
    emitter_->stop();
    // Leaving at once would cut off the tail still in the air.
    scheduleOnce(&ParticleMercenaryTrained::deletePartical, emitter_->settings().life.value);
}

}  // namespace velora
