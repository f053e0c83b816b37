#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace engine {

/// Lets geometry be written from any mix of integers and reals, in braces too.
template <class T>
concept Number = std::is_arithmetic_v<T> || std::is_enum_v<T>;

constexpr float toRadians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180);
}

constexpr float toDegrees(float radians) {
    return radians * (180 / std::numbers::pi_v<float>);
}

/// A position or a displacement.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(Number auto px, Number auto py) : x(static_cast<float>(px)), y(static_cast<float>(py)) {}

    constexpr bool operator==(const Point&) const = default;
    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }

    float length() const { return std::hypot(x, y); }
    float distanceTo(Point other) const { return (other - *this).length(); }
};

/// A width and a height.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto w, Number auto h) : width(static_cast<float>(w)), height(static_cast<float>(h)) {}

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }

    constexpr Point center() const { return {width / 2, height / 2}; }
};

/// An upright rectangle; `origin` is the corner with the smallest coordinates, and the edges belong to it.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point corner, Size extent) : origin(corner), size(extent) {}
    constexpr Rect(Number auto x, Number auto y, Number auto width, Number auto height)
        : origin(x, y), size(width, height) {}

    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr Point center() const { return origin + size.center(); }

    constexpr bool containsPoint(Point point) const {
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& other) const {
        return getMinX() <= other.getMaxX() && other.getMinX() <= getMaxX() && getMinY() <= other.getMaxY() &&
               other.getMinY() <= getMaxY();
    }
    /// The common part; its size is zero along an axis on which the two are apart.
    constexpr Rect intersection(const Rect& other) const {
        const float left = std::max(getMinX(), other.getMinX());
        const float bottom = std::max(getMinY(), other.getMinY());
        return {left, bottom, std::max(0.0f, std::min(getMaxX(), other.getMaxX()) - left),
                std::max(0.0f, std::min(getMaxY(), other.getMaxY()) - bottom)};
    }
    /// The smallest box that holds both.
    constexpr Rect unionWith(const Rect& other) const {
        const float left = std::min(getMinX(), other.getMinX());
        const float bottom = std::min(getMinY(), other.getMinY());
        return {left, bottom, std::max(getMaxX(), other.getMaxX()) - left,
                std::max(getMaxY(), other.getMaxY()) - bottom};
    }
};

/// A 2D affine map: (x, y) goes to (a x + c y + tx, b x + d y + ty). The identity by default.
struct AffineTransform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    constexpr bool operator==(const AffineTransform&) const = default;

    constexpr Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    /// The upright box around the mapped rectangle.
    Rect apply(const Rect& rect) const;
    /// This map followed by `next`.
    AffineTransform then(const AffineTransform& next) const;
    /// Not finite for a map that flattens the plane, so that no hit test passes.
    AffineTransform inverse() const;
};

}  // namespace engine
