/*
 * Finds how one node's space maps to another's without going through the screen. It climbs from
 * the target to the nearest node that holds both, composes the way up from each side, and joins
 * the first to the inverse of the second.
 */
#include "velorasoft/graphics/node/NodeSpaces.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace vl {

namespace {

// A node counts as holding itself, so either node may be the common one.
bool holds(const engine::Node& ancestor, const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

/// From `node`'s space to that of `ancestor`, which holds it.
engine::AffineTransform upTo(const engine::Node& node, const engine::Node& ancestor) {
    // Starts from the identity and adds the innermost transform first. There is no null check on
    // the way up, so `ancestor` must hold `node`.
    engine::AffineTransform map;
    for (const engine::Node* at = &node; at != &ancestor; at = at->getParent()) {
        map = map.then(at->nodeToParentTransform());
    }
    return map;
}

bool isFinite(const engine::AffineTransform& map) {
    for (const float value : {map.a, map.b, map.c, map.d, map.tx, map.ty}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<engine::AffineTransform> transformBetween(const engine::Node& from, const engine::Node& to) {
    const engine::Node* common = &to;
    while (common && !holds(*common, &from)) {
        common = common->getParent();
    }
    if (!common) {
        return std::nullopt;
    }
    const engine::AffineTransform down = upTo(to, *common);
    // A zero determinant means the way down cannot be inverted.
    if (down.a * down.d - down.b * down.c == 0) {
        return std::nullopt;
    }
    const engine::AffineTransform map = upTo(from, *common).then(down.inverse());
    // Also catches NaN, which compares unequal to zero and so passes the determinant test.
    if (!isFinite(map)) {
        return std::nullopt;
    }
    return map;
}

std::optional<engine::Point> pointBetween(const engine::Node& from, engine::Point point, const engine::Node& to) {
    const std::optional<engine::AffineTransform> map = transformBetween(from, to);
    if (!map) {
        return std::nullopt;
    }
    return map->apply(point);
}

}  // namespace vl
