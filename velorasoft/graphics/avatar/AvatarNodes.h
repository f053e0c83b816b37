#pragma once

#include <vector>

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/graphics/sprite/ICellSpriteController.h"

namespace vl_vista2d {
class TAvatar;
}

namespace vl {

class CSpriteMeta;
class ParticleSystem;
class Vista2DStudio;

/// The effects of an avatar template without its figure: a child system for each emitter, placed according to the
/// animation and frame that the owner sets.
class AvatarEffectNode : public VLNode {
public:
    static AvatarEffectNode* node(vl_vista2d::TAvatar* avatar, Vista2DStudio* studio);

    using VLNode::init;
    /// An emitter whose effect cannot be made is left out.
    virtual bool init(vl_vista2d::TAvatar* avatar, Vista2DStudio* studio);

    /// The spawn target of every effect.
    virtual void setEffectTargetLayer(engine::Node* layer);
    virtual void setCurrentFrame(int animation, int frame);
    virtual void reloadImage();

    /// Applies to a display node's figure, not to the effects.
    virtual void setAlpha(float alpha) { alpha_ = alpha; }
    virtual float getAlpha() const { return alpha_; }

    void draw() override;

protected:
    int animation_ = 0;
    int frame_ = 0;

private:
    /// Forgets the systems that someone took out of this node's tree, and gives the others.
    const std::vector<engine::Weak<ParticleSystem>>& ownSystems();
    void place(ParticleSystem* system);

    engine::Weak<vl_vista2d::TAvatar> avatar_;
    std::vector<engine::Weak<ParticleSystem>> systems_;  ///< Each has its emitter as user data.
    float alpha_ = 1;
};

/// An avatar's figure with its effects; it moves on one frame each time it is drawn. Without a body sprite it has no
/// frames to step through, and its parts stand still.
class AvatarDisplayNode : public AvatarEffectNode, public ICellSpriteController {
public:
    static AvatarDisplayNode* node(vl_vista2d::TAvatar* avatar, Vista2DStudio* studio);

    using AvatarEffectNode::init;
    bool init(vl_vista2d::TAvatar* avatar, Vista2DStudio* studio) override;

    void draw() override;

    int getCurrentFrame() const override { return frame_; }
    int getCurrentAnimate() const override { return animation_; }
    void setCurrentAnimate(const std::string& name) override;
    void setCurrentAnimate(int animation) override { setCurrentFrame(animation, frame_); }
    void setCurrentFrame(int animation, int frame) override;
    bool isEndFrame() const override { return static_cast<unsigned>(frame_ + 1) >= frameCount(); }
    bool nextFrame() override;
    void nextCycFrame() override;
    void nextCycFrame(int restart) override;

    // Unlike a sprite's, these neither wrap nor stop at 0; a negative frame draws nothing.
    bool prewFrame() override;
    void prewCycFrame() override { --frame_; }
    void prewCycFrame(int /*restart*/) override { --frame_; }

private:
    /// Unsigned, so that a negative frame compares as lying beyond the end.
    unsigned frameCount() const;

    engine::Weak<CSpriteMeta> body_;
    std::vector<engine::Weak<CSpriteMeta>> parts_;
};

}  // namespace vl
