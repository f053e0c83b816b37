/*
 * Turns the measures of a rectangle or an ellipse into vertices for one GL primitive.
 */
#include "velorasoft/graphics/node/ShapeNode.h"

#include <GLES2/gl2.h>

#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/values/Shapes.h"
#include "velorasoft/graphics/values/Truncate.h"

namespace vl {

float toDegree(float radians) {
    return Math::toDegree(radians);
}

bool ShapeNode::initWithRectangle(const Color&, float w, float h) {
    mode_ = GL_TRIANGLE_STRIP;
    vertices_ = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    return true;
}

bool ShapeNode::initWithEllipse(const Color&, float w, float h, float start, float /*extent*/) {
    // An ellipse of 100 by 60 gets 50 rim points and 52 vertices: the centre, the rim, and the
    // first rim point again to close the fan. With no rim points the two remaining vertices both
    // stay at the origin.
    const int rimPoints = std::max(truncateToInt(std::max(w, h) / 2), 0);
    mode_ = GL_TRIANGLE_FAN;
    vertices_.assign(rimPoints + 2, {});
    for (int i = 0; i < rimPoints; ++i) {
        const Point2D point = pointOnEllipse({-w / 2, -h / 2, w, h}, i, rimPoints, toDegree(start));
        vertices_[i + 1] = {point.x, point.y};
    }
    vertices_.back() = vertices_[1];
    return true;
}

}  // namespace vl
