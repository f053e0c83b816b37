#pragma once

#include "velorasoft/graphics/node/VLNode.h"

namespace engine {
class ParticleEmitter;
}

namespace velora {

/// A comet that flies from one point of a window to another in a second, dies down and removes itself.
class ParticleMercenaryTrained : public vl::VLNode {
public:
    /// `angle` turns the emitter from its way.
    static ParticleMercenaryTrained* create(engine::Point from, engine::Point to, float angle = 90) {
        return engine::make<ParticleMercenaryTrained>(from, to, angle);
    }
    ParticleMercenaryTrained(engine::Point from, engine::Point to, float angle);

    /// Ends the emission, wherever it is.
    void moveEnd();

private:
    void deletePartical() { removeFromParent(); }

    engine::Ref<engine::ParticleEmitter> emitter_;
};

}  // namespace velora
