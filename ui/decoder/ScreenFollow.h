#pragma once

#include <optional>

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

/// The world box of what the node draws, as a player sees it on the screen: it leaves out the parts that cover about
/// the whole screen, such as a backdrop or a catcher of touches, and what a component that clips its children hides.
/// None when the node shows nothing.
std::optional<engine::Rect> drawnBox(const engine::Node& node);

/// Whether the GL point lies on a part of what the node draws, as `drawnBox` counts its parts: beside them, as in the
/// gaps that the box around them all holds, it draws nothing, nor where a `SeeThroughSprite`'s picture is clear.
bool drawsAt(const engine::Node& node, engine::Point point);

/// Lays out again on the `after` screen a node that was laid out on the `before` one: it moves by the shift of what it
/// draws, and the layouts inside it that spread over the whole screen spread over the new one.
void followScreen(engine::Node& node, const engine::Rect& before, const engine::Rect& after);

}  // namespace ui
