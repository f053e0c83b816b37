/*
 * Two presets that set only what differs from the defaults, so both emit without end, anchor
 * freely and keep each particle's start size.
 */
#include "platform/engine/particles/ParticleSettings.h"

namespace engine {

ParticleSettings ParticleSettings::galaxy() {
    ParticleSettings settings;
    settings.totalParticles = 180;
    // 60 a second for an average of 3 seconds just fills the 180.
    settings.emissionRate = 60;
    settings.life = {3, 0.8f};
    // 180 either way covers the full circle.
    settings.angle = {90, 180};
    settings.speed = {55, 12};
    settings.radialAcceleration = {-70};
    settings.tangentialAcceleration = {70};
    settings.startSize = {34, 8};
    settings.startColor = {{0.2f, 0.35f, 0.85f, 1}};
    settings.endColor = {{0.05f, 0, 0.15f, 0}};
    return settings;
}

ParticleSettings ParticleSettings::fireworks() {
    ParticleSettings settings;
    settings.totalParticles = 1000;
    settings.emissionRate = 330;
    settings.life = {3, 0.8f};
    settings.angle = {90, 18};
    settings.speed = {190, 45};
    settings.gravity = {0, -100};
    settings.startSize = {9, 2};
    settings.startColor = {{0.6f, 0.6f, 0.6f, 1}, {0.4f, 0.4f, 0.4f, 0}};
    settings.endColor = {{0.15f, 0.15f, 0.15f, 0.1f}};
    // Drops the additive default in favour of the texture's own blending.
    settings.blend.reset();
    return settings;
}

}  // namespace engine
