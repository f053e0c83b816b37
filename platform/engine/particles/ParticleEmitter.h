#pragma once

#include <string>
#include <vector>

#include "platform/engine/particles/ParticleSettings.h"
#include "platform/engine/sprites/BatchNode.h"

namespace engine {

/// A node that throws out textured squares while it is in the scene. Several can share a `BatchNode`.
///
///     auto* trail = ParticleEmitter::create(ParticleSettings::galaxy());
///     trail->settings().life = {2.0f, 0.5f};
class ParticleEmitter : public Node, public Batchable {
public:
    static ParticleEmitter* create(const ParticleSettings& settings) { return make<ParticleEmitter>(settings); }
    /// Null, with a log line, when the file is missing or damaged.
    static ParticleEmitter* createFromFile(const std::string& path);

    explicit ParticleEmitter(const ParticleSettings& settings);

    /// May be changed at any time; particles in flight keep what they were born with, but for gravity.
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    /// Null gives the soft dot that an emitter starts with.
    void setTexture(Texture* texture);
    Texture* getTexture() const override { return texture_; }
    BlendFunc getBlendFunc() const override { return settings_.blend.value_or(texture_->getBlendFunc()); }

    /// Makes it leave its parent once it has stopped and its last particle is gone.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    /// Ends the emission; the particles in flight live on.
    void stop() { active_ = false; }
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

    void onEnter() override;
    void update(float seconds) override;
    void draw() override;
    bool appendQuads(std::vector<Quad>& quads) const override;

private:
    struct Particle {
        /// Where the emitter was at the birth, in the space of the anchoring.
        Point origin;
        Point offset;
        Point velocity;
        float radialAcceleration;
        float tangentialAcceleration;
        float age;
        float life;
        float startSize;
        float endSize;
        float startSpin;
        float endSpin;
        Color4F startColor;
        Color4F endColor;
    };

    void emit(float seconds);
    Particle makeParticle(Point origin) const;
    void move(Particle& particle, float seconds) const;
    AffineTransform toAnchoringSpace() const;

    ParticleSettings settings_;
    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    float elapsed_ = 0;
    /// The fraction of a particle that is due.
    float owed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
};

}  // namespace engine
