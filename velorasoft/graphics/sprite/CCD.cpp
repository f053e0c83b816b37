/*
 * Tests boxes and lines against each other, each shape moved by a whole-number offset. The general
 * test compares the masks if asked and then picks the test for the pair of types. Tests with a
 * line compare bounding boxes first and look for a crossing only if those meet. Moving makes a
 * copy, so the caller's shapes stay as they are.
 */
#include "velorasoft/graphics/sprite/CCD.h"

#include <algorithm>

#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/draw/Graphics2D.h"

namespace vl {

namespace {

CCD moved(const CCD& shape, int dx, int dy) {
    const auto x = static_cast<float>(dx);
    const auto y = static_cast<float>(dy);
    return {shape.type, shape.mask, shape.left + x, shape.top + y, shape.right + x, shape.bottom + y};
}

bool boxesMeet(const CCD& a, const CCD& b) {
    return Math::intersectRect(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

bool lineMeets(const CCD& line, float x1, float y1, float x2, float y2) {
    return Math::intersectLine(line.left, line.top, line.right, line.bottom, x1, y1, x2, y2);
}

}  // namespace

CCD CCD::createCDRect(int mask, float x, float y, float w, float h) {
    // Both edges belong to the box: x 10 and w 5 give left 10 and right 14.
    return {kBox, mask, x, y, x + w - 1, y + h - 1};
}

CCD CCD::createCDRect_2Point(int mask, float x1, float y1, float x2, float y2) {
    // The corners may come in any order; sorted, they keep left at or below right and top at or
    // below bottom.
    return {kBox, mask, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

CCD CCD::createCDLine(int mask, float x1, float y1, float x2, float y2) {
    return {kLine, mask, x1, y1, x2, y2};
}

bool CCD::touch(const CCD& a, int ax, int ay, const CCD& b, int bx, int by, bool checkMask) {
    // Masks 6 and 3 share bit 2 and go on to the test; 4 and 3 share none. A shape of mask 0 never
    // passes this check.
    if (checkMask && (a.mask & b.mask) == 0) {
        return false;
    }
    if (a.type == kBox && b.type == kBox) {
        return touchRect(a, ax, ay, b, bx, by);
    }
    if (a.type == kLine && b.type == kLine) {
        return touchLine(a, ax, ay, b, bx, by);
    }
    if (a.type == kBox && b.type == kLine) {
        return touchRectLine(a, ax, ay, b, bx, by);
    }
    // The shapes swap places together with their offsets, because the test takes the box first.
    return a.type == kLine && b.type == kBox && touchRectLine(b, bx, by, a, ax, ay);
}

bool CCD::touchRect(const CCD& a, int ax, int ay, const CCD& b, int bx, int by) {
    return boxesMeet(moved(a, ax, ay), moved(b, bx, by));
}

bool CCD::touchLine(const CCD& a, int ax, int ay, const CCD& b, int bx, int by) {
    const CCD first = moved(a, ax, ay);
    const CCD second = moved(b, bx, by);
    return boxesMeet(first, second) && lineMeets(first, second.left, second.top, second.right, second.bottom);
}

bool CCD::touchRectLine(const CCD& box, int bx, int by, const CCD& line, int lx, int ly) {
    const CCD b = moved(box, bx, by);
    const CCD l = moved(line, lx, ly);
    // The line's end points are sorted here, so its direction doesn't matter. After that, crossing
    // one of the four edges is enough.
    return boxesMeet(b, createCDRect_2Point(0, l.left, l.top, l.right, l.bottom)) &&
           (lineMeets(l, b.left, b.top, b.right, b.top) || lineMeets(l, b.left, b.top, b.left, b.bottom) ||
            lineMeets(l, b.right, b.top, b.right, b.bottom) || lineMeets(l, b.left, b.bottom, b.right, b.bottom));
}

void CCD::render(Graphics2D* g, float x, float y, const Color& color) const {
    if (mask == 0) {
        return;
    }
    g->setColor(color);
    if (type == kBox) {
        // A box made by `createCDRect` with w 5 hands over a width of 4, the distance between its
        // edges.
        g->drawRect(left + x, top + y, getWidth(), getHeight());
    } else if (type == kLine) {
        g->drawLine(left + x, top + y, right + x, bottom + y);
    }
}

}  // namespace vl
