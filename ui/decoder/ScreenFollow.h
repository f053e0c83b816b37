#pragma once

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace ui {

/// What is seen of the design area, in world coordinates: it reaches past the design area on a wider or taller screen.
engine::Rect seenScreen();

/// How far a box placed on the `before` screen moves on the `after` one. Along each axis it keeps its distance to the
/// edge it stands nearer; one that stands about as far from both edges, or spans nearly the whole screen, keeps its
/// place beside the middle.
engine::Point followingShift(const engine::Rect& box, const engine::Rect& before, const engine::Rect& after);

/// Lays out again on the `after` screen a node that was laid out on the `before` one: it moves by the shift of what it
/// draws, and the layouts inside it that spread over the whole screen spread over the new one.
void followScreen(engine::Node& node, const engine::Rect& before, const engine::Rect& after);

}  // namespace ui
