#pragma once

#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// Keeps filled shapes and draws them in every frame.
class DrawNode : public Node {
public:
    static DrawNode* create() { return make<DrawNode>(); }

    /// Adds a convex polygon.
    void drawPolygon(std::vector<Point> corners, const Color4F& fill);
    void clear() { polygons_.clear(); }

    void draw() override;

private:
    struct Polygon {
        std::vector<Point> corners;
        Color4F fill;
    };

    std::vector<Polygon> polygons_;
};

}  // namespace engine
