/*
 * Stores each polygon as it is added and fills them all again at every draw, in the order added,
 * so that later ones cover earlier ones.
 */
#include "platform/engine/sprites/DrawNode.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Primitives.h"

namespace engine {

void DrawNode::drawPolygon(std::vector<Point> corners, const Color4F& fill) {
    polygons_.push_back({std::move(corners), fill});
}

void DrawNode::draw() {
    gl::setBlendFunc(kBlendStraight);
    for (const Polygon& polygon : polygons_) {
        primitives::fillConvexPolygon(polygon.corners, polygon.fill);
    }
}

}  // namespace engine
