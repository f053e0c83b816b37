/*
 * Holds collision shapes and tests those of a frame against a lone shape or another frame. A test
 * of two frames goes from coarse to fine: first the areas of both tables, then each shape of the
 * second frame against each of the first, until one pair touches. Positions are cut to whole
 * numbers just before a pair is compared. An index without a shape counts as no touch.
 */
#include "velorasoft/graphics/sprite/CCollides.h"

#include <algorithm>

#include "velorasoft/graphics/values/Lookup.h"
#include "velorasoft/graphics/values/Truncate.h"

namespace vl {

CCollides::CCollides(int boxCount) : boxes_(std::max(boxCount, 0)) {}

bool CCollides::touchSubCD(const CCollides* table, int frame, int k, float x, float y, const CCD& cd, float cx,
                           float cy) {
    CCD box;
    // The lookup must come first: it fills `box`, and if it fails the default shape is not tested.
    return table->getFrameCD(frame, k, box) &&
           CCD::touch(box, truncateToInt(x), truncateToInt(y), cd, truncateToInt(cx), truncateToInt(cy), true);
}

bool CCollides::touchCD(const CCollides* table, int frame, float x, float y, const CCD& cd, float cx, float cy) {
    for (int k = table->getComboFrameCount(frame) - 1; k >= 0; --k) {
        if (touchSubCD(table, frame, k, x, y, cd, cx, cy)) {
            return true;
        }
    }
    return false;
}

bool CCollides::touchSub(const CCollides* a, int frameA, int kA, float ax, float ay, const CCollides* b, int frameB,
                         int kB, float bx, float by) {
    CCD box;
    // The second frame's shape is fetched here and then tested as a lone shape at that table's
    // position.
    return b->getFrameCD(frameB, kB, box) && touchSubCD(a, frameA, kA, ax, ay, box, bx, by);
}

bool CCollides::touch(const CCollides* a, int frameA, float ax, float ay, const CCollides* b, int frameB, float bx,
                      float by) {
    // The areas cover the shapes of all frames, so a pass here only means that these two frames
    // may touch.
    if (!touchArea(a, ax, ay, b, bx, by)) {
        return false;
    }
    return std::ranges::any_of(b->itemsOf(frameB), [&](int index) {
        CCD box;
        return b->getCD(index, box) && touchCD(a, frameA, ax, ay, box, bx, by);
    });
}

void CCollides::setCD(int index, const CCD& cd) {
    if (CCD* box = elementAt(boxes_, index)) {
        *box = cd;
        fixArea(cd.left, cd.top, cd.right, cd.bottom);
    }
}

void CCollides::setCDRect(int index, int mask, float x, float y, float w, float h) {
    setCD(index, CCD::createCDRect(mask, x, y, w, h));
}

void CCollides::setCDLine(int index, int mask, float x1, float y1, float x2, float y2) {
    setCD(index, CCD::createCDLine(mask, x1, y1, x2, y2));
}

bool CCollides::getCD(int index, CCD& cd) const {
    const CCD* box = elementAt(boxes_, index);
    // If there is no such shape, `cd` keeps what the caller had in it.
    if (box) {
        cd = *box;
    }
    return box != nullptr;
}

void CCollides::render(Graphics2D* g, int frame, const Color& color) const {
    for (const int index : itemsOf(frame) | std::views::reverse) {
        // An index without a shape yields a default one, whose mask of 0 makes it draw nothing.
        // Going backwards leaves the frame's first shape on top.
        valueAt(boxes_, index).render(g, 0, 0, color);
    }
}

}  // namespace vl
