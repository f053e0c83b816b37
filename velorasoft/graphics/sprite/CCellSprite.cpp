/*
 * Remembers an animation and a frame of a shared sprite, and draws that frame with the node's own
 * blend, scale and alpha. The stepping methods change only the frame and ask the sprite for its
 * frame count, which is 0 without a sprite. Those that return a bool stop at the first or last
 * frame; the cyclic ones carry on from the other end or from a given frame.
 */
#include "velorasoft/graphics/sprite/CCellSprite.h"

#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace vl {

CCellSprite::CCellSprite(CSpriteMeta* meta) : meta_(meta) {}

void CCellSprite::draw() {
    Graphics2D* g = Graphics2D::getGobal();
    g->pushBlend();
    g->setBlend(mBlendMode);
    const float alpha = g->setAlpha(mAlpha);
    // The scale stays in force for the children, while blend and alpha are put back below.
    g->scale(mScale, mScale);
    render(g);
    g->setAlpha(alpha);
    g->popBlend();
}

void CCellSprite::render(Graphics2D* g) {
    if (meta_) {
        meta_->render(g, animation_, frame_);
    }
}

int CCellSprite::frameCount() const {
    return meta_ ? meta_->getFrameCount(animation_) : 0;
}

void CCellSprite::setCurrentAnimate(const std::string& animationName) {
    // An unknown name leaves the current animation playing.
    if (const int animation = meta_ ? meta_->getAnimateIndex(animationName) : -1; animation >= 0) {
        setCurrentAnimate(animation);
    }
}

void CCellSprite::setCurrentAnimate(int animation) {
    CCellSprite::setCurrentFrame(animation, frame_);
}

void CCellSprite::setCurrentFrame(int animation, int frame) {
    // The animation must be set first, because `frameCount` reads it to limit the frame.
    animation_ = Math::cycNum(animation, 0, meta_ ? meta_->getAnimateCount() : 0);
    frame_ = Math::cycNum(frame, 0, frameCount());
}

bool CCellSprite::isEndFrame() const {
    return frame_ + 1 >= frameCount();
}

bool CCellSprite::nextFrame() {
    if (++frame_ < frameCount()) {
        return false;
    }
    // With 4 frames, a step from 2 gives 3 and false; a step from 3 stays at 3 and gives true.
    // Without frames this stores -1, which the sprite draws as nothing.
    frame_ = frameCount() - 1;
    return true;
}

void CCellSprite::nextCycFrame() {
    ++frame_;
    // Guards the remainder against a division by zero.
    if (frameCount() > 0) {
        frame_ %= frameCount();
    }
}

void CCellSprite::nextCycFrame(int restart) {
    if (++frame_ >= frameCount() && frameCount() > 0) {
        frame_ = Math::cycNum(restart, 0, frameCount());
    }
}

bool CCellSprite::prewFrame() {
    if (--frame_ >= 0) {
        return false;
    }
    frame_ = 0;
    return true;
}

void CCellSprite::prewCycFrame() {
    if (--frame_ < 0) {
        frame_ = frameCount() - 1;
    }
}

void CCellSprite::prewCycFrame(int restart) {
    if (--frame_ < 0) {
        frame_ = Math::cycNum(restart, 0, frameCount());
    }
}

}  // namespace vl
