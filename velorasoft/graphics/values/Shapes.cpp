/*
 * Implements the box arithmetic and builds ellipses as vertex lists. Both fan constructors end in
 * `initWithBounds`, which takes its rim from `pointOnEllipse`, so the fan and any other caller of
 * that function agree on where a point lies.
 */
#include "velorasoft/graphics/values/Shapes.h"

#include <algorithm>
#include <cmath>

#include "velorasoft/core/math/Math.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace vl {

Rectangle2D Rectangle2D::createWith2Point(float x1, float y1, float x2, float y2) {
    // Only the extents are cut, not the corner: x from 10.7 to 2.2 gives left 2.2 and width 8, so
    // the right edge lands at 10.2.
    return {std::min(x1, x2), std::min(y1, y2), std::abs(std::trunc(x2 - x1)), std::abs(std::trunc(y2 - y1))};
}

Rectangle2D Rectangle2D::intersect(const Rectangle2D& a, const Rectangle2D& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // For boxes that lie apart, right is less than left and the difference negative, hence the
    // floor of 0.
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

bool Rectangle2D::fromString(const std::string& text) {
    const std::vector<std::string> fields = stringSplit(text, ",");
    // Fields beyond the fourth are ignored.
    if (fields.size() < 4) {
        return false;
    }
    auto field = [&fields](size_t i) { return static_cast<float>(stringToInt(fields[i])); };
    *this = Rectangle2D(field(0), field(1), field(2), field(3));
    return true;
}

EllipseTriangleFan::EllipseTriangleFan(int segments, float centerX, float centerY, float radius)
    : EllipseTriangleFan(segments, centerX - radius, centerY - radius, 2 * radius, 2 * radius) {}

EllipseTriangleFan::EllipseTriangleFan(int segments, float x, float y, float width, float height) {
    initWithBounds(segments, x, y, width, height);
}

void EllipseTriangleFan::initWithBounds(int segments, float x, float y, float width, float height) {
    constexpr int kMinSegments = 8;
    segments = std::max(segments, kMinSegments);
    bounds_ = Rectangle2D(x, y, width, height);

    // Assigning drops the vertices of an earlier call, so a fan can be initialised again.
    vertices_ = {x + width / 2, y + height / 2};
    // The last step wraps to index 0, so the closing vertex equals the first rim vertex exactly
    // and leaves no seam. With 8 segments that makes 10 vertices, 20 floats.
    for (int i = 0; i <= segments; ++i) {
        const Point2D rim = pointOnEllipse(bounds_, i % segments, segments, 0);
        vertices_.insert(vertices_.end(), {rim.x, rim.y});
    }
}

Point2D pointOnEllipse(const Rectangle2D& bounds, int index, int count, float startAngle) {
    // As y points down, growing angles run clockwise on screen: from angle 0, at the right, index
    // 1 of 4 is the bottom.
    const float angle = static_cast<float>(index) * static_cast<float>(Math::kTwoPi / count) + startAngle;
    const float rx = bounds.width / 2;
    const float ry = bounds.height / 2;
    return {std::cos(angle) * rx + (bounds.x + rx), std::sin(angle) * ry + (bounds.y + ry)};
}

}  // namespace vl
