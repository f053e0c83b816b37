#pragma once

#include <optional>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace vl {

/// The map from `from`'s space to `to`'s through the nodes that join them, up to the nearest one that holds both and
/// no further. A way through the screen, by `convertToWorldSpace` and back, fails whenever something above them is
/// flat, as a window growing from nothing is in its first frames, and gives no finite place; this one does not. None
/// when the two are in different trees, when a node between them flattens the plane, or when the map is not finite.
std::optional<engine::AffineTransform> transformBetween(const engine::Node& from, const engine::Node& to);

/// `point`, given in `from`'s space, in `to`'s, by `transformBetween`.
std::optional<engine::Point> pointBetween(const engine::Node& from, engine::Point point, const engine::Node& to);

}  // namespace vl
