#pragma once

#include <vector>

#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/values/Shapes.h"

// Particles count time in updates, one for each frame in which they are drawn; speeds are in pixels per update.

namespace vl {
class Graphics2D;
}

namespace vl_vista2d {

class ParticleLayer;
class TemplateElement;

/// One key of a layer's time line. Each value counts only where it is enabled.
struct ParticleTimeNode {
    float position = 0;  ///< 0 is birth, and 1 the end of life.
    int color = 0;       ///< Kept, but not drawn.
    bool colorEnabled = false;
    float alpha = 0;
    bool alphaEnabled = false;
    float scaleX = 0;
    float scaleY = 0;
    bool sizeEnabled = false;
    float spin = 0;  ///< Degrees.
    bool spinEnabled = false;
    // The "end" values are a second scale and turn, applied to the picture before the first.
    float endScaleX = 0;
    float endScaleY = 0;
    bool endSizeEnabled = false;
    float endSpin = 0;  ///< Degrees.
    bool endSpinEnabled = false;
};

/// The keys at which one value is enabled, in the order of the file.
using TimeKeys = std::vector<const ParticleTimeNode*>;

/// The state of one particle.
class ParticleAffectNode {
public:
    /// Where the particle is in one list of keys.
    struct TimeZone {
        size_t current = 0;
        size_t next = 0;
    };

    virtual ~ParticleAffectNode() = default;

    /// Finds the keys around the life fraction `x`, and the fraction `t` between them. The zone moves by at most one
    /// key in a call. False means that the value stays as it is.
    static bool updateTimeZoneRange(const TimeKeys& keys, TimeZone* zone, float x, float& t,
                                    const ParticleTimeNode*& from, const ParticleTimeNode*& to);

    /// The fraction of its life that has passed.
    virtual float getTimeLinePos() const = 0;

    virtual void update(const ParticleLayer* layer);
    /// Draws the layer's appearance, and leaves the context's alpha at the particle's.
    virtual void render(vl::Graphics2D* g, const ParticleLayer* layer);
    /// The same without restoring the transform.
    virtual void draw(vl::Graphics2D* g, const ParticleLayer* layer);

    float age = 0;  ///< How long it lives.
    TimeZone alphaZone;
    float alpha = 1;
    TimeZone sizeZone;
    vl::Vector2D scale{1, 1};
    TimeZone spinZone;
    float spin = 0;
    TimeZone endSizeZone;
    vl::Vector2D endScale{1, 1};
    TimeZone endSpinZone;
    float endSpin = 0;
    vl::Vector2D position;
    vl::Vector2D velocity;
    vl::Vector2D acceleration;
    float damping = 1;
};

/// Where particles start.
class ParticleOriginShape {
public:
    virtual ~ParticleOriginShape() = default;

    virtual void init(const TemplateElement& element) = 0;
    /// `area`, unless null, replaces the shape's own size.
    virtual void getRandomPosition(vl::Vector2D& position, const vl::Rectangle2D* area) const = 0;
};

/// Between two circles; an area's width replaces the larger one's diameter.
class ParticleOriginRing : public ParticleOriginShape {
public:
    void init(const TemplateElement& element) override;
    void getRandomPosition(vl::Vector2D& position, const vl::Rectangle2D* area) const override;

private:
    float radius1_ = 0;
    float radius2_ = 0;
};

/// Inside a rectangle, or along its edges.
class ParticleOriginRectangle : public ParticleOriginShape {
public:
    void init(const TemplateElement& element) override;
    void getRandomPosition(vl::Vector2D& position, const vl::Rectangle2D* area) const override;

private:
    vl::Rectangle2D rect_;
    bool borderOnly_ = false;
    float borderRange_ = 0;
};

/// A force that acts in every update.
class ParticleAffect {
public:
    virtual ~ParticleAffect() = default;

    virtual void init(const TemplateElement& element) = 0;
    virtual void update(float timeLinePos, ParticleAffectNode* particle) const = 0;
};

/// Adds to the velocity.
class ParticleAffectGravity : public ParticleAffect {
public:
    void init(const TemplateElement& element) override;
    void update(float timeLinePos, ParticleAffectNode* particle) const override;

private:
    vl::Vector2D pull_;
};

/// Adds to the position.
class ParticleAffectWind : public ParticleAffect {
public:
    void init(const TemplateElement& element) override;
    void update(float timeLinePos, ParticleAffectNode* particle) const override;

private:
    vl::Vector2D drift_;
};

/// Pushes at a fixed angle to the direction of travel.
class ParticleAffectVortex : public ParticleAffect {
public:
    void init(const TemplateElement& element) override;
    void update(float timeLinePos, ParticleAffectNode* particle) const override;

private:
    float angle_ = 0;  ///< Radians.
    float force_ = 0;
};

}  // namespace vl_vista2d
