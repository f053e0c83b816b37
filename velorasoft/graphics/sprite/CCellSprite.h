#pragma once

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/graphics/sprite/ICellSpriteController.h"
#include "velorasoft/graphics/values/Blend.h"

namespace vl {

class CSpriteMeta;
class Graphics2D;

/// A node that shows one frame of a sprite. It never advances by itself: its owner steps it.
class CCellSprite : public VLNode, public ICellSpriteController {
public:
    /// `meta` stays its resource's. While it is null, as once that is destroyed, the sprite has no animations.
    explicit CCellSprite(CSpriteMeta* meta);

    CSpriteMeta* getMeta() const { return meta_; }

    void draw() override;
    virtual void render(Graphics2D* g);

    int getCurrentFrame() const override { return frame_; }
    int getCurrentAnimate() const override { return animation_; }
    void setCurrentAnimate(const std::string& animationName) override;
    void setCurrentAnimate(int animation) override;
    void setCurrentFrame(int animation, int frame) override;
    bool isEndFrame() const override;
    bool nextFrame() override;
    void nextCycFrame() override;
    void nextCycFrame(int restart) override;
    bool prewFrame() override;
    void prewCycFrame() override;
    void prewCycFrame(int restart) override;

    // Free for the game and scripts; the sprite does not read these two.
    std::string name;
    bool IsDebug = false;

    Blend mBlendMode = BLEND_ALPHA;
    float mScale = 1;  ///< Scales the children too.
    float mAlpha = 1;  ///< Replaces the context's alpha.

private:
    int frameCount() const;

    engine::Weak<CSpriteMeta> meta_;
    int animation_ = 0;
    int frame_ = 0;
};

}  // namespace vl
