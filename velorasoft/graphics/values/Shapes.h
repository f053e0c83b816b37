#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The framework's coordinates are y-down: "top" is the smaller y.

namespace vl {

/// Base of the geometric values.
struct Shape {
    Shape() = default;
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;
    virtual ~Shape() = default;
};

/// A position.
struct Point2D : Shape {
    float x = 0;
    float y = 0;

    Point2D() = default;
    Point2D(float px, float py) : x(px), y(py) {}

    bool operator==(const Point2D& other) const { return x == other.x && y == other.y; }
};

/// An extent.
struct Size2D : Shape {
    float width = 0;
    float height = 0;

    Size2D() = default;
    Size2D(float w, float h) : width(w), height(h) {}

    bool operator==(const Size2D& other) const { return width == other.width && height == other.height; }
};

/// A segment between two points.
struct Line2D : Shape {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

/// A box given by its top-left corner and its size. Note that the default is (0, 0, 1, 1), not empty.
struct Rectangle2D : Shape {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;

    Rectangle2D() = default;
    Rectangle2D(float left, float top, float w, float h) : x(left), y(top), width(w), height(h) {}

    /// The box between two corners, its extents cut to whole numbers.
    static Rectangle2D createWith2Point(float x1, float y1, float x2, float y2);

    /// The overlap; its width or height is 0 when there is none.
    static Rectangle2D intersect(const Rectangle2D& a, const Rectangle2D& b);

    /// Reads the integers "x,y,width,height"; with fewer than four nothing changes and the result is false.
    bool fromString(const std::string& text);

    bool operator==(const Rectangle2D& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

/// One of `count` points spread evenly around the ellipse in a box, the first at `startAngle` radians.
Point2D pointOnEllipse(const Rectangle2D& bounds, int index, int count, float startAngle);

/// An ellipse as a GL triangle fan: the centre, one vertex per segment, and the first rim vertex again.
class EllipseTriangleFan : public Shape {
public:
    EllipseTriangleFan(int segments, float centerX, float centerY, float radius);
    EllipseTriangleFan(int segments, float x, float y, float width, float height);

    /// Uses at least 8 segments.
    void initWithBounds(int segments, float x, float y, float width, float height);

    /// Pairs of x and y.
    const std::vector<float>& getVertices() const { return vertices_; }
    const Rectangle2D& getBounds() const { return bounds_; }

private:
    std::vector<float> vertices_;
    Rectangle2D bounds_;
};

/// One interleaved quad of a vertex buffer, in strip order: top-left, top-right, bottom-left, bottom-right.
struct _Quard_4V {
    struct Vertex {
        float x = 0;
        float y = 0;
        float s = 0;
        float t = 0;
    };
    Vertex vertices[4];
};

}  // namespace vl
