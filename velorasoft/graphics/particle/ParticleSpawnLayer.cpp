/*
 * Runs the particle pool of one template layer. A particle leaves spawnNode() in its start state,
 * counts time once its caller starts it, is advanced and drawn by render(), and returns to the
 * pool when update() finds it past its age. The raw pointers in the retired list stay valid
 * because the pool owns its particles through unique_ptr and drops them only when init() clears
 * both lists.
 */
#include "velorasoft/graphics/particle/ParticleSpawnLayer.h"

#include "velorasoft/graphics/particle/TEffect.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace vl {

void ParticleDisplay::start() {
    time_ = 0;
    active_ = true;
}

void ParticleDisplay::update(const vl_vista2d::ParticleLayer* layer) {
    ParticleAffectNode::update(layer);
    if (auto* appearance = dynamic_cast<vl_vista2d::ParticleAppearanceSprite*>(layer->appearance.get())) {
        const CSpriteMeta* sprite = appearance->getSprite();
        if (shown.fixed) {
            appearance->animation = shown.animation;
            appearance->frame = shown.frame;
        } else if (const int frames = sprite ? sprite->getFrameCount(appearance->animation) : 0; frames != 0) {
            appearance->frame = Math::cycNum(shown.frame, static_cast<int>(time_), frames);
        }
    }
    // Counting last lets the first update run at time 0. With an age of 4 the fifth update runs at
    // 4 / 4 = 1, the end of the time line, and isEnd() turns true right after it.
    ++time_;
}

void ParticleSpawnLayer::init(const vl_vista2d::ParticleLayer* layer) {
    *this = {};
    layer_ = layer;
    capacity_ = static_cast<uint16_t>(layer->capacity);
}

ParticleDisplay* ParticleSpawnLayer::spawnNode(const Rectangle2D* area) {
    ParticleDisplay* particle = nullptr;
    if (!retired_.empty()) {
        particle = retired_.front();
        retired_.erase(retired_.begin());
    } else if (particles_.size() < capacity_) {
        particle = particles_.emplace_back(std::make_unique<ParticleDisplay>()).get();
    } else {
        return nullptr;
    }
    layer_->spawn(particle, area);
    particle->shown = frame_;
    return particle;
}

void ParticleSpawnLayer::update() {
    for (const auto& particle : particles_) {
        // Without the active check a retired particle would be queued again by the next update,
        // and two spawns could then share it.
        if (particle->isActive() && particle->isEnd()) {
            particle->stop();
            retired_.push_back(particle.get());
        }
    }
}

void ParticleSpawnLayer::render(Graphics2D* g) {
    if (!layer_->appearance || !layer_->appearance->renderBegin(g)) {
        return;
    }
    for (const auto& particle : particles_) {
        if (particle->isActive()) {
            particle->update(layer_);
            particle->render(g, layer_);
        }
    }
}

}  // namespace vl
