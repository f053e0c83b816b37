#pragma once

#include <cstdint>

namespace vl {

class Graphics2D;
struct Color;

/// A collision shape: a box whose four edges belong to it, or a line from (left, top) to (right, bottom).
struct CCD {
    enum Type : uint8_t { kBox = 1, kLine = 2 };

    Type type = kBox;
    int mask = 0;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    /// The last column is x + w - 1, so `getWidth` answers w - 1.
    static CCD createCDRect(int mask, float x, float y, float w, float h);
    static CCD createCDRect_2Point(int mask, float x1, float y1, float x2, float y2);
    static CCD createCDLine(int mask, float x1, float y1, float x2, float y2);

    /// Tests two shapes, each moved by its offset. With `checkMask` they must also share a mask bit.
    static bool touch(const CCD& a, int ax, int ay, const CCD& b, int bx, int by, bool checkMask);
    static bool touchRect(const CCD& a, int ax, int ay, const CCD& b, int bx, int by);
    /// The end points also serve as bounding boxes, as stored: a line that runs up or left may be missed.
    static bool touchLine(const CCD& a, int ax, int ay, const CCD& b, int bx, int by);
    /// The line must meet an edge; one wholly inside the box does not touch.
    static bool touchRectLine(const CCD& box, int bx, int by, const CCD& line, int lx, int ly);

    float getWidth() const { return right - left; }
    float getHeight() const { return bottom - top; }
    float getMedianX() const { return left + getWidth() / 2; }
    float getMedianY() const { return top + getHeight() / 2; }

    /// Outlines the shape unless its mask is 0.
    void render(Graphics2D* g, float x, float y, const Color& color) const;

    bool operator==(const CCD&) const = default;
};

}  // namespace vl
