#pragma once

#include <vector>

#include "platform/engine/scene/Node.h"

namespace vl {

struct Color;

float toDegree(float radians);

/// Holds a filled rectangle or ellipse as a list of vertices. It draws nothing and keeps no colour.
class ShapeNode : public engine::Node {
public:
    /// With its corner at the origin.
    bool initWithRectangle(const Color& color, float w, float h);
    /// Centred on the origin, with a rim point for every two pixels of the longer axis.
    bool initWithEllipse(const Color& color, float w, float h, float start, float extent);

    /// GL_TRIANGLE_STRIP or GL_TRIANGLE_FAN; 0 before initialisation.
    unsigned getMode() const { return mode_; }
    const std::vector<engine::Point>& getVertices() const { return vertices_; }

private:
    unsigned mode_ = 0;
    std::vector<engine::Point> vertices_;
};

}  // namespace vl
