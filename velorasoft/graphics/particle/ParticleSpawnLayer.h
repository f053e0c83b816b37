#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "velorasoft/graphics/particle/ParticleMotion.h"

namespace vl {

/// Which frame the particles of a sprite layer show: this one when it is fixed, and otherwise the appearance's own
/// animation, starting at `frame`.
struct ParticleFrame {
    bool fixed = false;
    int animation = 0;
    int frame = 0;
};

/// A pooled particle.
class ParticleDisplay : public vl_vista2d::ParticleAffectNode {
public:
    float getTimeLinePos() const override { return age == 0 ? 1 : time_ / age; }
    /// Also sets the frame of the layer's sprite appearance, so it must come just before the drawing.
    void update(const vl_vista2d::ParticleLayer* layer) override;

    void start();
    void stop() { active_ = false; }
    bool isActive() const { return active_; }
    bool isEnd() const { return time_ > age; }

    ParticleFrame shown;

private:
    float time_ = 0;
    bool active_ = false;
};

/// The particles of one template layer in one system. The pool grows up to the layer's capacity and never shrinks.
class ParticleSpawnLayer {
public:
    void init(const vl_vista2d::ParticleLayer* layer);

    const vl_vista2d::ParticleLayer* getLayer() const { return layer_; }
    /// The particles created so far, live or retired.
    int getCurrentCount() const { return static_cast<int>(particles_.size()); }
    /// For the particles spawned from now on.
    void setFrame(const ParticleFrame& frame) { frame_ = frame; }

    /// A particle in its start state but not yet started; null when the pool is exhausted.
    ParticleDisplay* spawnNode(const Rectangle2D* area);
    /// Retires the particles that have ended.
    void update();
    /// Moves and draws the live particles; without a picture they do not even move.
    void render(Graphics2D* g);

private:
    const vl_vista2d::ParticleLayer* layer_ = nullptr;
    uint16_t capacity_ = 0;
    std::vector<std::unique_ptr<ParticleDisplay>> particles_;
    std::vector<ParticleDisplay*> retired_;  ///< Oldest first. Not a deque, which would allocate as it turns over.
    ParticleFrame frame_;
};

}  // namespace vl
