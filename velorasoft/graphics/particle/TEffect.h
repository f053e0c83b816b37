#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velorasoft/graphics/particle/ParticleAppearance.h"
#include "velorasoft/graphics/particle/ParticleMotion.h"

namespace vl_vista2d {

/// One emitter of an effect: how its particles start, change and look. Angles are in radians.
class ParticleLayer {
public:
    /// A value with a random deviation of up to `range` either way.
    struct Spread {
        float value = 0;
        float range = 0;

        float sample() const { return value + vl::getRandomF(-range, range); }
    };

    /// Gives a particle its start state. `area`, unless null, replaces the origin shape's size.
    void spawn(ParticleAffectNode* particle, const vl::Rectangle2D* area) const;
    void getOriginPosition(vl::Vector2D& position, const vl::Rectangle2D* area) const;
    void getSpawnSpeed(const vl::Vector2D& position, vl::Vector2D& velocity) const;

    /// Applies the time line and then the affects.
    void updateTimeTransform(ParticleAffectNode* particle, float timeLinePos) const;

    /// Keys must come in ascending position.
    void addKey(const ParticleTimeNode& key);
    auto getTimeLineStart() const { return keys_.begin(); }
    auto getTimeLineEnd() const { return keys_.end(); }

    void reloadImage() const;

    std::string alias;
    std::unique_ptr<ParticleAppearance> appearance;  ///< Null for an unknown kind.
    int minAge = 0;
    int maxAge = 0;
    int particlesPerFrame = 0;
    int delayFrames = 0;  ///< The period of a continued layer; 0 is every frame.
    int capacity = 0;
    bool continued = false;         ///< Emits by itself, not only when asked.
    bool localCoordinates = false;  ///< Particles move with their system even when that has a spawn target.

    vl::Vector2D origin;
    float originRotation = 0;
    vl::Vector2D originScale{1, 1};
    std::unique_ptr<ParticleOriginShape> originShape;  ///< Null for an unknown kind.

    bool spawnFromOriginAngle = false;  ///< Launches outwards instead of along `spawnAngle`.
    Spread spawnAngle;
    Spread spawnVelocity;
    Spread spawnAcceleration;
    Spread spawnDamping;
    std::vector<std::unique_ptr<ParticleAffect>> affects;

private:
    std::deque<ParticleTimeNode> keys_;  ///< Keeps addresses as it grows; the five lists point into it.
    TimeKeys alphaKeys_;
    TimeKeys sizeKeys_;
    TimeKeys spinKeys_;
    TimeKeys endSizeKeys_;
    TimeKeys endSpinKeys_;
};

/// A particle effect's template, shared by all systems that play it.
class TEffect : public engine::Watchable {
public:
    /// Null when the file cannot be parsed or lacks a required element.
    static std::unique_ptr<TEffect> createFromFile(const std::string& path);

    /// A document that holds no template counts as an effect without layers.
    bool initWithXML(const vl::XMLNode* root);

    std::string name;
    int id = 0;
    std::vector<std::unique_ptr<ParticleLayer>> layers;
    vl::Rectangle2D boundingBox;

private:
    static std::unique_ptr<ParticleLayer> initLayer(const TemplateElement& element);
    static std::unique_ptr<ParticleAppearance> initParticleAppearance(const TemplateElement& element);
    static std::unique_ptr<ParticleOriginShape> initOriginShape(const TemplateElement& element);
    static void initTimeLine(const TemplateElement& element, ParticleLayer* layer);
    static std::optional<ParticleTimeNode> initTimeNode(const TemplateElement& element);
    static void initAffects(const TemplateElement& element, ParticleLayer* layer);
    static std::unique_ptr<ParticleAffect> initAffect(const TemplateElement& element);
};

}  // namespace vl_vista2d
