#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Watchable.h"
#include "velorasoft/graphics/editor/EditorSets.h"
#include "velorasoft/graphics/sprite/CCD.h"

namespace vl {

class CAnimates;
class CCollides;
class ITiles;

/// A loaded sprite, shared by all nodes that play it: named animations whose frames point into a part table and a
/// collision table. An animation out of range has no frames; a frame out of range has no parts and no boxes.
class CSpriteMeta : public engine::Watchable {
public:
    /// A sprite without animations.
    CSpriteMeta();
    CSpriteMeta(std::unique_ptr<CAnimates> animates, std::unique_ptr<CCollides> collides);
    ~CSpriteMeta() override;

    /// Copies the set's animations.
    void init(const SpriteSet& set);

    CAnimates* getAnimates() const { return animates_.get(); }
    CCollides* getCollides() const { return collides_.get(); }
    ITiles* getTiles() const;

    int getAnimateCount() const { return static_cast<int>(AnimateNames.size()); }
    int getFrameCount(int animation) const;
    std::string getAnimateName(int animation) const;
    /// The last animation of that name, or -1.
    int getAnimateIndex(const std::string& name) const;

    int getFrameImageCount(int animation, int frame) const;
    float getFrameImageX(int animation, int frame, int k) const;
    float getFrameImageY(int animation, int frame, int k) const;
    float getFrameImageWidth(int animation, int frame, int k) const;
    float getFrameImageHeight(int animation, int frame, int k) const;
    int getFrameImageTransform(int animation, int frame, int k) const;

    /// The collision table's frame for each animation and frame in one `CollisionRole`; null for an unknown role.
    const std::vector<std::vector<int>>* getCDAnimates(int role) const;
    /// -1 for an unknown role.
    int getFrameCDCount(int animation, int frame, int role) const;
    bool getFrameCD(int animation, int frame, int role, int k, CCD& cd) const;

    // These write the edges of `bounds` only. Without any part, left ends up right of right.
    void getVisibleBounds(CCD& bounds) const;
    bool getVisibleBounds(int animation, CCD& bounds) const;
    bool getVisibleBounds(int animation, int frame, CCD& bounds) const;
    void getCDBounds(CCD& bounds) const;

    /// Draws a frame about the origin, its alpha multiplied into the context's.
    void render(Graphics2D* g, int animation, int frame) const;
    /// Outlines the frame's boxes, a colour for each role, and marks the origin.
    void renderDebug(Graphics2D* g, int animation, int frame) const;

    std::vector<std::string> AnimateNames;

private:
    bool hasFrame(int animation, int frame) const { return frame >= 0 && frame < getFrameCount(animation); }
    /// -1 for a frame out of range.
    int partFrame(int animation, int frame) const;
    int collisionFrame(int animation, int frame, int role) const;

    std::unique_ptr<CAnimates> animates_;
    std::unique_ptr<CCollides> collides_;
    // By animation, then frame.
    std::vector<std::vector<int>> partFrames_;
    std::vector<std::vector<int>> collisionFrames_[CD_ROLE_COUNT];
    std::vector<std::vector<float>> alphas_;
};

}  // namespace vl
