#pragma once

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace velora {

/// Where the node's own box lies on the screen, in GL points.
engine::Rect screenBoxOf(const engine::Node& node);

}  // namespace velora
