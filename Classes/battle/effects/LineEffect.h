#pragma once

#include <cstdint>

#include "velorasoft/graphics/node/VLNode.h"

namespace engine {
class ParticleEmitter;
}

namespace velora {

/// The trail of a soul that is absorbed: it flies from a unit to the hero, on ever new curves, while that unit is
/// there.
class LineEffect : public vl::VLNode {
public:
    static LineEffect* nodeByUnitId(uint64_t unitId);
    explicit LineEffect(uint64_t unitId);

private:
    /// Starts the next flight.
    void moveActionEnd();

    engine::ParticleEmitter* emitter_;
    uint64_t unitId_;
};

}  // namespace velora
