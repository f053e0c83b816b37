#pragma once

#include <cmath>

#include "platform/engine/base/Geometry.h"

/// The arithmetic of the map: positions are pixels with y pointing down, and headings are degrees that grow
/// anticlockwise on the screen.
namespace velora::tiles {

inline constexpr int kSize = 32;

/// Without the fractions.
inline engine::Point whole(engine::Point point) {
    return {std::trunc(point.x), std::trunc(point.y)};
}

/// The column and row under a position.
inline engine::Point at(engine::Point position) {
    return whole(position / kSize);
}

inline engine::Point cornerOf(engine::Point tile) {
    return tile * kSize;
}

inline engine::Point centreOf(engine::Point tile) {
    return cornerOf(tile) + engine::Point(kSize / 2, kSize / 2);
}

inline int wholeDistance(engine::Point from, engine::Point to) {
    return static_cast<int>(from.distanceTo(to));
}

/// Whether two points are no further apart than that on either axis.
inline bool isWithin(engine::Point a, engine::Point b, float reach) {
    return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}

/// Above -180, and up to 180.
inline float heading(engine::Point from, engine::Point to) {
    // In double precision, so that the axes and diagonals come out whole and survive a cut to an integer.
    return static_cast<float>(std::atan2(double{from.y - to.y}, double{to.x - from.x}) * 180 / std::numbers::pi);
}

/// The displacement of that length along a heading.
inline engine::Point along(float heading, float length) {
    const float radians = engine::toRadians(heading);
    return {std::cos(radians) * length, -std::sin(radians) * length};
}

}  // namespace velora::tiles
