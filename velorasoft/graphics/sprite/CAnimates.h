#pragma once

#include <cstdint>

#include "platform/engine/base/Ref.h"
#include "velorasoft/graphics/sprite/CGroup.h"

namespace vl {

class ITiles;

/// A sprite's part table: tiles placed, turned and faded.
class CAnimates : public CGroup {
public:
    /// `tiles` stays its resource's; without it every part has size 0 and draws nothing.
    CAnimates(int partCount, ITiles* tiles);

    void setPart(int index, float x, float y, int tile, uint8_t trans, float alpha, float rotate, float scaleX,
                 float scaleY);
    /// Only in complex mode are parts rotated and scaled, about their centres.
    void setComplexMode(bool complex) { complexMode_ = complex; }
    ITiles* getTiles() const { return tiles_; }

    float getFrameX(int frame, int k) const { return partOf(frame, k).x; }
    float getFrameY(int frame, int k) const { return partOf(frame, k).y; }
    float getFrameW(int frame, int k) const { return partOf(frame, k).width; }
    float getFrameH(int frame, int k) const { return partOf(frame, k).height; }
    uint8_t getFrameTransform(int frame, int k) const { return partOf(frame, k).trans; }
    float getFrameAlpha(int frame, int k) const { return partOf(frame, k).alpha; }

    /// A frame without parts gives the box from -10000 to 10000.
    CCD getFrameBounds(int frame) const;
    /// Moves the edges of `bounds` outwards until they hold every part of the frame.
    void includeFrame(int frame, CCD& bounds) const;

    /// The frame's first part ends on top.
    void render(Graphics2D* g, int frame) const;

private:
    struct Part {
        float x = 0;
        float y = 0;
        float width = 0;  ///< On screen, after turning.
        float height = 0;
        int tile = -1;
        uint8_t trans = 0;
        float alpha = 0;
        float rotate = 0;
        float scaleX = 0;
        float scaleY = 0;
    };

    Part partOf(int frame, int k) const;
    void renderPart(Graphics2D* g, const Part& part) const;

    engine::Weak<ITiles> tiles_;
    std::vector<Part> parts_;
    bool complexMode_ = false;
};

}  // namespace vl
