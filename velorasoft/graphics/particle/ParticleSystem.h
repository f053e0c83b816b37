#pragma once

#include <set>
#include <vector>

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/graphics/particle/ParticleSpawnLayer.h"

namespace vl_vista2d {
class TEffect;
}

namespace vl {

class ParticleDisplayNode;

/// Plays an effect template. It advances once for each time it is drawn, so a hidden system stands still, and it never
/// ends by itself: its owner removes it.
class ParticleSystem : public VLNode {
public:
    static ParticleSystem* node(vl_vista2d::TEffect* effect);

    /// While this is off, systems neither emit nor draw; particles already handed to a spawn target play out.
    static void setEnableParticleSystem(bool enable) { g_enableParticles = enable; }
    static inline bool g_enableParticles = true;

    ~ParticleSystem() override;

    using VLNode::init;
    virtual bool init(vl_vista2d::TEffect* effect);
    /// Null once the studio has freed it; the system then does nothing.
    vl_vista2d::TEffect* getEffect() const { return effect_; }

    /// An area that replaces the size of the origin shapes; a width of 0 or less is none.
    virtual void setRange(const Rectangle2D& range) { range_ = range; }
    /// With a target, particles of layers that are not local become its children and stay where they were emitted.
    virtual void setSpawnTargetSpace(engine::Node* target) { target_ = target; }
    /// When `fixed`, new particles of sprite layers show this frame instead of animating.
    virtual void setAnimateFrame(bool fixed, int animation, int frame);

    /// Has every layer emit one batch, continued or not.
    virtual void spawn(const Rectangle2D* area = nullptr);
    /// The particles created so far, live or retired.
    virtual int getParticlesCount() const;
    virtual void reloadImage();

    void draw() override;
    int getAllNodesCount() const override;

    /// Has the continued layers emit on their periods.
    virtual void particlesUpdate(const Rectangle2D* area);
    /// Retires, moves and draws; it leaves the context translated by the offset.
    virtual void particlesRender(Graphics2D* g);
    virtual bool addParticle(const Rectangle2D* area, ParticleSpawnLayer* layer);
    virtual void unregistNode(ParticleDisplayNode* node);

    /// Where in the node the particles are emitted and drawn.
    engine::Point offset;
    /// The scale of the particles handed to a spawn target.
    engine::Point nodeScale{1, 1};

private:
    bool goesToTarget(const ParticleSpawnLayer& layer) const;
    void handToTarget(ParticleDisplay* particle, const vl_vista2d::ParticleLayer* layer);
    void orphanDisplayNodes();

    int64_t frameCounter_ = 0;
    engine::Weak<vl_vista2d::TEffect> effect_;
    std::vector<ParticleSpawnLayer> layers_;
    Rectangle2D range_{0, 0, 0, 1};
    engine::Weak<engine::Node> target_;
    std::set<ParticleDisplayNode*> displayNodes_;
};

/// Carries one particle in a system's spawn target, and removes itself when the particle or the system is gone.
class ParticleDisplayNode : public VLNodeLeaf {
public:
    ParticleDisplayNode(ParticleSystem* system, const vl_vista2d::ParticleLayer* layer, ParticleDisplay* particle,
                        engine::Point offset)
        : system_(system), particle_(particle), layer_(layer), offset_(offset) {}
    ~ParticleDisplayNode() override;

    void draw() override;
    /// Keeps a pending removal running when the target leaves the scene.
    void onExit() override {}

private:
    friend class ParticleSystem;

    ParticleSystem* system_;  ///< Null once it is gone, and with it the particle.
    ParticleDisplay* particle_;
    const vl_vista2d::ParticleLayer* layer_;
    engine::Point offset_;
};

}  // namespace vl
