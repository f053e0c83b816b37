/*
 * Moves particles on the CPU and turns each into one textured quad. `update` ages them, drops the
 * dead and then emits; `makeParticle` rolls the random values once at birth, so that drawing
 * merely blends from start to end by age. A position is kept as the emitter's place at birth plus
 * an offset, which lets a moving emitter leave its particles behind. `draw` fills its own list
 * through `appendQuads`, which can equally add to a list shared by several emitters.
 */
#include "platform/engine/particles/ParticleEmitter.h"

#include <algorithm>

#include "platform/engine/base/Random.h"
#include "platform/engine/render/Image.h"

namespace engine {

namespace {

// A life of 3 with variance 0.8 gives 2.2 to 3.8. Without variance no random number is used up.
float roll(float value, float variance) {
    return variance == 0 ? value : value + variance * Random::signedUnit();
}

float roll(const Varied<float>& number) {
    return roll(number.value, number.variance);
}

Point roll(const Varied<Point>& point) {
    return {roll(point.value.x, point.variance.x), roll(point.value.y, point.variance.y)};
}

Color4F roll(const Varied<Color4F>& color) {
    const auto channel = [&](float Color4F::* member) {
        // Clamped because 0.9 with variance 0.3 can reach 1.2, which `mix` could not fit into a
        // byte.
        return std::clamp(roll(color.value.*member, color.variance.*member), 0.0f, 1.0f);
    };
    return {channel(&Color4F::r), channel(&Color4F::g), channel(&Color4F::b), channel(&Color4F::a)};
}

Color4B mix(const Color4F& from, const Color4F& to, float share, bool premultiply) {
    const auto channel = [&](float Color4F::* member) {
        // The added half rounds to the nearest: halfway from 1 to 0 is 127.5, which gives 128.
        return static_cast<uint8_t>(std::lerp(from.*member, to.*member, share) * 255 + 0.5f);
    };
    return vertexColor({channel(&Color4F::r), channel(&Color4F::g), channel(&Color4F::b)}, channel(&Color4F::a),
                       premultiply);
}

/// White, fading from the middle to the rim. Emitters that exist at the same time share one.
Ref<Texture> softDot() {
    // Weak, so the dot goes with its last user and is drawn anew when next needed.
    static Weak<Texture> shared;
    if (shared) {
        return shared.get();
    }
    constexpr int kSide = 32;
    constexpr float kRadius = kSide / 2.0f;
    Image image;
    image.initWithSize(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Measured from pixel centres: pixel (16, 16) is about 0.71 from the middle and gets
            // alpha 243, while the corners lie beyond the radius and get 0.
            const float light = std::max(0.0f, 1 - Point(x + 0.5f, y + 0.5f).distanceTo({kRadius, kRadius}) / kRadius);
            image.setPixels(0xFFFFFF00 | static_cast<uint32_t>(light * 255), x, y, 1, 1);
        }
    }
    Ref<Texture> texture = makeRef<Texture>();
    texture->initWithImage(image);
    shared = texture;
    return texture;
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings) : settings_(settings), texture_(softDot()) {}

void ParticleEmitter::setTexture(Texture* texture) {
    texture_ = texture ? Ref<Texture>(texture) : softDot();
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleEmitter::update(float seconds) {
    for (Particle& particle : particles_) {
        move(particle, seconds);
    }
    // Comes before `emit` to make room under the limit, and leaves only particles younger than
    // their life to be drawn.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    if (active_) {
        emit(seconds);
    } else if (autoRemove_ && particles_.empty()) {
        // This may drop the last reference to the emitter, so no member may be used after it.
        removeFromParent();
    }
}

void ParticleEmitter::emit(float seconds) {
    // The last step is cut to the time left: with duration 1, 0.9 elapsed and a step of 0.25, only
    // 0.1 second still emits. A negative duration never ends.
    if (settings_.duration >= 0 && elapsed_ + seconds >= settings_.duration) {
        seconds = std::max(0.0f, settings_.duration - elapsed_);
        stop();
    }
    elapsed_ += seconds;

    const int limit = std::min(settings_.totalParticles, ParticleSettings::kMostParticles);
    const int room = std::max(0, limit - getParticleCount());
    // At 100 a second and 60 frames a second, 1.67 are due: one is born and 0.67 is carried over,
    // so the next frame has two. The cap at `room` keeps a full emitter from saving up a burst.
    owed_ = std::min(owed_ + std::max(0.0f, settings_.emissionRate) * seconds, static_cast<float>(room));
    const Point origin = toAnchoringSpace().apply(Point());
    for (; owed_ >= 1; --owed_) {
        // A large variance can roll a life of zero or less. Such a particle uses up its turn but
        // is dropped, as `appendQuads` divides by the life.
        if (const Particle particle = makeParticle(origin); particle.life > 0) {
            particles_.push_back(particle);
        }
    }
}

ParticleEmitter::Particle ParticleEmitter::makeParticle(Point origin) const {
    const float angle = toRadians(roll(settings_.angle));
    const float startSize = std::max(0.0f, roll(settings_.startSize));
    // The setting is compared before any roll. The particle then ends at its own rolled start
    // size, and the variance of the end size is ignored.
    const bool keepsSize = settings_.endSize.value == ParticleSettings::kSameAsStart;
    return {
        .origin = origin,
        .offset = roll(settings_.sourcePosition),
        .velocity = Point(std::cos(angle), std::sin(angle)) * roll(settings_.speed),
        .radialAcceleration = roll(settings_.radialAcceleration),
        .tangentialAcceleration = roll(settings_.tangentialAcceleration),
        .age = 0,
        .life = roll(settings_.life),
        .startSize = startSize,
        .endSize = keepsSize ? startSize : std::max(0.0f, roll(settings_.endSize)),
        .startSpin = roll(settings_.startSpin),
        .endSpin = roll(settings_.endSpin),
        .startColor = roll(settings_.startColor),
        .endColor = roll(settings_.endColor),
    };
}

void ParticleEmitter::move(Particle& particle, float seconds) const {
    const float distance = particle.offset.length();
    // A particle right at its origin has no outward direction, so both accelerations are zero
    // there instead of dividing by zero.
    const Point outward = distance > 0 ? particle.offset / distance : Point();
    // Outward turned by a quarter: (1, 0) becomes (0, 1).
    const Point sideways(-outward.y, outward.x);
    const Point acceleration =
        settings_.gravity + outward * particle.radialAcceleration + sideways * particle.tangentialAcceleration;
    // Velocity goes first and the offset uses the new one: at 190 upwards with gravity -100, a
    // step of 0.1 gives 180 and a rise of 18.
    particle.velocity += acceleration * seconds;
    particle.offset += particle.velocity * seconds;
    particle.age += seconds;
}

AffineTransform ParticleEmitter::toAnchoringSpace() const {
    switch (settings_.anchoring) {
        case ParticleAnchoring::Free:
            return nodeToWorldTransform();
        case ParticleAnchoring::Relative:
            return nodeToParentTransform();
        default:
            // The identity makes every origin (0, 0), so the particles follow the emitter.
            return {};
    }
}

void ParticleEmitter::draw() {
    quads_.clear();
    appendQuads(quads_);
    drawQuads(quads_, *texture_, getBlendFunc());
}

bool ParticleEmitter::appendQuads(std::vector<Quad>& quads) const {
    // Brings birth places into the emitter's present space: after a plain move from x 100 to 130,
    // a free particle born at 100 has its origin at -30.
    const AffineTransform toEmitter = toAnchoringSpace().inverse();
    const Rect texCoords(0, 0, texture_->getMaxS(), texture_->getMaxT());
    // With GL_ONE as source factor, blending does not multiply by alpha, so the colour must
    // already contain it.
    const bool premultiply = getBlendFunc().source == GL_ONE;
    for (const Particle& particle : particles_) {
        const float share = particle.age / particle.life;
        const float size = std::lerp(particle.startSize, particle.endSize, share);
        const float spin = toRadians(std::lerp(particle.startSpin, particle.endSpin, share));
        // Size is folded into the rotation, so one transform turns and scales the unit quad: at
        // size 16 its corners start 8 from the centre on each axis.
        const float cos = size * std::cos(spin);
        const float sin = size * std::sin(spin);
        const Point center = toEmitter.apply(particle.origin) + particle.offset;
        const AffineTransform place{cos, -sin, sin, cos, center.x, center.y};

        const Color4B color = mix(particle.startColor, particle.endColor, share, premultiply);
        for (Vertex& vertex : quads.emplace_back(makeQuad({-0.5f, -0.5f, 1, 1}, texCoords, color))) {
            vertex.position = place.apply(vertex.position);
        }
    }
    return true;
}

}  // namespace engine
