/*
 * Gives new particles their starting state and then changes them over their life. Keys are sorted
 * into one list per property when added, so each property blends only between keys that set it.
 * Each particle keeps its own place in every list, while the lists themselves are shared through
 * the layer. On an update the keyed values are written first and the affects run on the result.
 */
#include "velorasoft/graphics/particle/TEffect.h"

namespace vl_vista2d {

using vl::Math;

namespace {

/// One value of the keys, at one moment of a particle's life.
class KeyBlend {
public:
    // Looks up the two keys around the moment and advances the particle's place in the list, so it
    // should be built once per list and update; `apply` can then be chained for several fields.
    KeyBlend(const TimeKeys& keys, ParticleAffectNode::TimeZone& zone, float timeLinePos)
        : found_(ParticleAffectNode::updateTimeZoneRange(keys, &zone, timeLinePos, t_, from_, to_)) {}

    const KeyBlend& apply(float ParticleTimeNode::* field, float& value) const {
        if (found_) {
            // With t = 0.25, a field going from 1 to 0 becomes 1 + (0 - 1) * 0.25 = 0.75. Without
            // a key the value stays as it was.
            value = from_->*field + (to_->*field - from_->*field) * t_;
        }
        return *this;
    }

private:
    float t_ = 0;
    const ParticleTimeNode* from_ = nullptr;
    const ParticleTimeNode* to_ = nullptr;
    // Must stay the last member: its initialiser fills the three above, whose own defaults would
    // otherwise overwrite the results.
    bool found_;
};

}  // namespace

void ParticleLayer::addKey(const ParticleTimeNode& key) {
    // The lists point into `keys_`, so that container must not move its elements when it grows.
    // Keys should be added in order of time, as the lookup only walks forward.
    const ParticleTimeNode* stored = &keys_.emplace_back(key);
    auto listIf = [stored](bool enabled, TimeKeys& list) {
        if (enabled) {
            list.push_back(stored);
        }
    };
    listIf(key.alphaEnabled, alphaKeys_);
    listIf(key.sizeEnabled, sizeKeys_);
    listIf(key.spinEnabled, spinKeys_);
    listIf(key.endSizeEnabled, endSizeKeys_);
    listIf(key.endSpinEnabled, endSpinKeys_);
}

// The order of the random draws is part of how a seeded effect looks.
void ParticleLayer::spawn(ParticleAffectNode* particle, const vl::Rectangle2D* area) const {
    particle->alpha = 1;
    particle->scale = particle->endScale = {1, 1};
    particle->spin = particle->endSpin = 0;
    // The places in the key lists only move forward, so a reused particle has to start again at
    // the first key.
    particle->alphaZone = particle->sizeZone = particle->spinZone = particle->endSizeZone = particle->endSpinZone = {};

    getOriginPosition(particle->position, area);
    // Needs the finished position, whose angle may give the direction; the acceleration below in
    // turn needs the velocity.
    getSpawnSpeed(particle->position, particle->velocity);
    particle->acceleration = {};
    Math::moveTo(particle->acceleration, particle->velocity.x, particle->velocity.y, spawnAcceleration.sample());
    particle->damping = spawnDamping.sample();
    particle->age = vl::getRandomF(static_cast<float>(minAge), static_cast<float>(maxAge));
}

void ParticleLayer::getOriginPosition(vl::Vector2D& position, const vl::Rectangle2D* area) const {
    position = {};
    if (originShape) {
        originShape->getRandomPosition(position, area);
    }
    // Scaling and rotation act about the shape's own origin, so the move comes last. With a scale
    // of 2, no rotation and an origin of (5, 5), the point (10, 0) becomes (25, 5); moving first
    // would give (30, 10).
    Math::scale(position, originScale.x, originScale.y);
    Math::rotate(position, originRotation);
    Math::move(position, origin.x, origin.y);
}

void ParticleLayer::getSpawnSpeed(const vl::Vector2D& position, vl::Vector2D& velocity) const {
    const float direction = spawnFromOriginAngle ? Math::getDegree(position) : spawnAngle.sample();
    velocity = Math::vectorAdd({}, direction, spawnVelocity.sample());
}

void ParticleLayer::updateTimeTransform(ParticleAffectNode* particle, float timeLinePos) const {
    using Key = ParticleTimeNode;
    ParticleAffectNode& p = *particle;
    KeyBlend(alphaKeys_, p.alphaZone, timeLinePos).apply(&Key::alpha, p.alpha);
    KeyBlend(sizeKeys_, p.sizeZone, timeLinePos).apply(&Key::scaleX, p.scale.x).apply(&Key::scaleY, p.scale.y);
    KeyBlend(spinKeys_, p.spinZone, timeLinePos).apply(&Key::spin, p.spin);
    KeyBlend(endSizeKeys_, p.endSizeZone, timeLinePos)
        .apply(&Key::endScaleX, p.endScale.x)
        .apply(&Key::endScaleY, p.endScale.y);
    KeyBlend(endSpinKeys_, p.endSpinZone, timeLinePos).apply(&Key::endSpin, p.endSpin);

    for (const auto& affect : affects) {
        affect->update(timeLinePos, particle);
    }
}

void ParticleLayer::reloadImage() const {
    if (appearance) {
        appearance->reloadImage();
    }
}

}  // namespace vl_vista2d
