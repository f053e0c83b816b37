#pragma once

#include "velorasoft/graphics/sprite/CGroup.h"

namespace vl {

/// A sprite's table of collision shapes. Its tests cut positions to whole numbers and always compare the masks.
class CCollides : public CGroup {
public:
    explicit CCollides(int boxCount);

    /// Any shape of a frame against one shape.
    static bool touchCD(const CCollides* table, int frame, float x, float y, const CCD& cd, float cx, float cy);
    /// The k-th shape of a frame against one shape.
    static bool touchSubCD(const CCollides* table, int frame, int k, float x, float y, const CCD& cd, float cx,
                           float cy);
    /// Any shape of one frame against any of another.
    static bool touch(const CCollides* a, int frameA, float ax, float ay, const CCollides* b, int frameB, float bx,
                      float by);
    /// One shape of each frame.
    static bool touchSub(const CCollides* a, int frameA, int kA, float ax, float ay, const CCollides* b, int frameB,
                         int kB, float bx, float by);

    void setCD(int index, const CCD& cd);
    void setCDRect(int index, int mask, float x, float y, float w, float h);
    void setCDLine(int index, int mask, float x1, float y1, float x2, float y2);

    bool getCD(int index, CCD& cd) const;
    bool getFrameCD(int frame, int k, CCD& cd) const { return getCD(itemOf(frame, k), cd); }

    void render(Graphics2D* g, int frame, const Color& color) const;

private:
    std::vector<CCD> boxes_;
};

}  // namespace vl
