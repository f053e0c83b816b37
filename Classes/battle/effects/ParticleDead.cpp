/*
 * Adds a burst of particles whose picture follows the current map's type and sets the time of its
 * own removal. The emitter's settings give that time, so they are read once it has been made.
 */
#include "Classes/battle/effects/ParticleDead.h"

#include "Classes/app/MainController.h"
#include "Classes/battle/effects/EffectArt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "platform/engine/particles/ParticleEmitter.h"

namespace velora {
namespace {

constexpr float kHalfHeight = 40;

/// Red, blue or green.
const char* burstFor(uint8_t mapType) {
    // A type not named here gets the last picture.
    if (mapType == kMapTypeCommon) {
        return "hongse";
    }
    return mapType == kMapTypeUndercity || mapType == kMapTypeUndercityHero ? "lanse" : "lvse";
}

}  // namespace

ParticleDead::ParticleDead(float width) {
    Unit::setUId(EntityId::createFromType(EntityId::kEffect));
    engine::ParticleEmitter* emitter = effect_art::createEmitter(burstFor(MainController::userData->getMapType()));
    effect_art::useFireTexture(emitter);
    emitter->settings().sourcePosition.variance = {width / 2, kHalfHeight};
    effect_art::addEmitter(this, emitter);
    // The base life is added so that particles born as the emission ends can still fade.
    scheduleOnce(&ParticleDead::deletePartical, emitter->settings().duration + emitter->settings().life.value);
}

}  // namespace velora
