#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Node.h"

namespace rig {

/// Lays `part`, a child of `window` or about to be, over that box of the screen: given in the window's own space,
/// which may be y-down.
template <class Part>
Part* placeOver(engine::Node* window, Part* part, const engine::Rect& screen) {
    const engine::Point one = window->convertToNodeSpace(screen.origin);
    const engine::Point other = window->convertToNodeSpace({screen.getMaxX(), screen.getMaxY()});
    part->setAnchorPoint({0, 0});
    part->setPosition({std::min(one.x, other.x), std::min(one.y, other.y)});
    part->setContentSize({std::abs(other.x - one.x), std::abs(other.y - one.y)});
    return part;
}

/// Adds `part` to `window`, lying over that box of the screen.
template <class Part>
Part* partOver(engine::Node* window, Part* part, const engine::Rect& screen) {
    window->addChild(placeOver(window, part, screen));
    return part;
}

}  // namespace rig
