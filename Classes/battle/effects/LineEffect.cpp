/*
 * Sends a particle emitter from a unit to the hero along a random curve, over and over. Each
 * flight ends by calling moveActionEnd, which looks up both units again and plans the next one, so
 * the loop follows them as they move and ends once the unit or the hero is gone.
 */
#include "Classes/battle/effects/LineEffect.h"

#include "Classes/battle/effects/EffectArt.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

namespace act = engine::act;
using engine::Point;

constexpr float kSecondsPerPixel = 0.002f;
constexpr float kShortestFlight = 0.4f;
constexpr float kSwing = 100;

Point chestOf(const Unit& unit) {
    return unit.getPosition() - Point(0, unit.getRect().size.height / 2);
}

// With from (0, 0), to (100, 200) and a vertical swing, x stays within 0 to 100 while y can reach
// from -100 to 300.
Point randomBend(Point from, Point to, bool swingsVertically) {
    const float x = vl::getRandomF(from.x, to.x);
    const float y = vl::getRandomF(from.y, to.y);
    const float swing = vl::getRandomF(-kSwing, kSwing);
    return swingsVertically ? Point(x, y + swing) : Point(x + swing, y);
}

}  // namespace

LineEffect* LineEffect::nodeByUnitId(uint64_t unitId) {
    auto* effect = engine::make<LineEffect>(unitId);
    // Starts the loop; the constructor alone leaves the emitter without a flight.
    effect->moveActionEnd();
    return effect;
}

LineEffect::LineEffect(uint64_t unitId)
    : emitter_(engine::ParticleEmitter::create(engine::ParticleSettings::galaxy())), unitId_(unitId) {
    engine::ParticleSettings& settings = emitter_->settings();
    settings.angle = settings.speed = settings.radialAcceleration = settings.tangentialAcceleration = {};
    settings.anchoring = engine::ParticleAnchoring::Relative;
    effect_art::useFireTexture(emitter_);
    addChild(emitter_);
}

void LineEffect::moveActionEnd() {
    GameWorld* world = GameWorld::current();
    const Unit* source = world ? world->getSpFromId(unitId_) : nullptr;
    if (!source || !world->user) {
        emitter_->stop();
        if (world) {
            world->removeAbsorbSoulEffect();
        }
        return;
    }
    const Point from = chestOf(*source);
    const Point to = chestOf(*world->user);
    // A distance of 500 takes 1 second; anything under 200 takes the minimum of 0.4.
    const float seconds =
        std::max(static_cast<float>(tiles::wholeDistance(from, to)) * kSecondsPerPixel, kShortestFlight);
    emitter_->settings().angle.value = -tiles::heading(to, from);
    emitter_->settings().life = {2 * seconds, 0.2f * seconds};
    // bezierTo starts at the emitter's current position, so the emitter must first be brought back
    // from the end of the last flight.
    emitter_->setPosition(from);

    const bool swingsVertically = world->user->getDirection() % 2 == 1;
    const Point firstBend = randomBend(from, to, swingsVertically);
    const Point secondBend = randomBend(from, to, swingsVertically);
    emitter_->runAction(
        act::sequence(act::bezierTo(seconds, firstBend, secondBend, to), act::call([this] { moveActionEnd(); })));
}

}  // namespace velora
