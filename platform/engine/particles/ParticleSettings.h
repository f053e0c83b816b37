#pragma once

#include <optional>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/render/GlState.h"

namespace engine {

/// Each particle gets the value, plus or minus up to the variance.
template <class T>
struct Varied {
    T value{};
    T variance{};
};

/// What becomes of the particles in flight when their emitter moves.
enum class ParticleAnchoring {
    /// They stay where they are on the screen.
    Free = 0,
    /// They stay where they are in the emitter's parent.
    Relative = 1,
    /// They move with it.
    Grouped = 2,
};

/// How an emitter behaves, in points, seconds and degrees; docs/engine-formats.md has the details.
struct ParticleSettings {
    static constexpr float kEndless = -1;
    static constexpr float kSameAsStart = -1;
    static constexpr int kMostParticles = 10000;

    static ParticleSettings galaxy();
    static ParticleSettings fireworks();

    int totalParticles = 100;
    float duration = kEndless;
    /// Particles a second.
    float emissionRate = 100;
    Varied<float> life{1};

    Varied<Point> sourcePosition;
    Varied<float> angle{90};
    Varied<float> speed;
    Point gravity;
    Varied<float> radialAcceleration;
    Varied<float> tangentialAcceleration;
    ParticleAnchoring anchoring = ParticleAnchoring::Free;

    Varied<float> startSize{16};
    Varied<float> endSize{kSameAsStart};
    Varied<float> startSpin;
    Varied<float> endSpin;
    Varied<Color4F> startColor{{1, 1, 1, 1}};
    Varied<Color4F> endColor{{1, 1, 1, 0}};
    /// With none, the ordinary one for the texture.
    std::optional<BlendFunc> blend = kBlendAdditive;
};

}  // namespace engine
