/*
 * Maps rectangles through affine transforms, and chains and inverts the transforms.
 */
#include "platform/engine/base/Geometry.h"

#include <limits>

namespace engine {

// All four corners are mapped, since a rotation or a negative scale can make any of them the
// outermost.
Rect AffineTransform::apply(const Rect& rect) const {
    const Point p = apply(rect.origin);
    const Point q = apply(Point(rect.getMaxX(), rect.getMinY()));
    const Point r = apply(Point(rect.getMinX(), rect.getMaxY()));
    const Point s = apply(Point(rect.getMaxX(), rect.getMaxY()));
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
    return {left, bottom, right - left, top - bottom};
}

AffineTransform AffineTransform::then(const AffineTransform& next) const {
    // The offset goes through the whole of `next`, while the other four fields take only its
    // linear part.
    const Point origin = next.apply(Point(tx, ty));
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            origin.x,
            origin.y};
}

AffineTransform AffineTransform::inverse() const {
    const float determinant = a * d - b * c;
    // NaN spreads to all six fields, and the comparisons in `containsPoint` are false for it.
    const float k = determinant != 0 ? 1 / determinant : std::numeric_limits<float>::quiet_NaN();
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
