/*
 * Holds the frame lists and one whole-number area that grows with the items of the table built on
 * it. Frame lookups answer an empty list or -1 when out of range, so callers can loop over or pass
 * on the result without a check.
 */
#include "velorasoft/graphics/sprite/CGroup.h"

#include <algorithm>

#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/values/Lookup.h"
#include "velorasoft/graphics/values/Truncate.h"

namespace vl {

bool CGroup::touchArea(const CGroup* a, float ax, float ay, const CGroup* b, float bx, float by) {
    CCD first;
    CCD second;
    a->getAllBounds(first);
    b->getAllBounds(second);
    return Math::intersectRect(first.left + ax, first.top + ay, first.right + ax, first.bottom + ay, second.left + bx,
                               second.top + by, second.right + bx, second.bottom + by);
}

void CGroup::fixArea(float left, float top, float right, float bottom) {
    // The area starts as the box from 0 to 1 and never shrinks: a first item from 5 to 9 leaves
    // left at 0 and makes the width 9, not 4.
    left_ = std::min(left_, truncateToInt(left));
    top_ = std::min(top_, truncateToInt(top));
    right_ = std::max(right_, truncateToInt(right));
    bottom_ = std::max(bottom_, truncateToInt(bottom));
    width_ = right_ - left_;
    height_ = bottom_ - top_;
}

void CGroup::getAllBounds(CCD& bounds) const {
    bounds.left = static_cast<float>(left_);
    bounds.top = static_cast<float>(top_);
    bounds.right = static_cast<float>(right_);
    bounds.bottom = static_cast<float>(bottom_);
}

std::span<const int> CGroup::itemsOf(int frame) const {
    const std::vector<int>* items = elementAt(frames_, frame);
    // The span points into `frames_`, so it must not be kept once the frames are replaced or
    // cleared.
    return items ? *items : std::span<const int>();
}

int CGroup::itemOf(int frame, int k) const {
    return valueAt(itemsOf(frame), k, -1);
}

}  // namespace vl
