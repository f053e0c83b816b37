#pragma once

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace desktop::layout {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

// The check's lengths are points of the design area, as the game's positions are: the view scales them with the rest to
// the screen, so that a gap is the same share of the HUD on a small screen as on a large one.

/// How far a text may pass an edge, for rounding and outlines.
constexpr float kSlack = 2;

/// How far a text keeps from a picture that is not its own, as another control's, so as to read apart from it: the box
/// of its letters holds their descent, so that the gap that the eye sees is wider.
constexpr float kClearance = 6;

/// Where a rectangle of the node's own space lies on the screen, in GL points.
Rect onScreen(const Node& node, const Rect& local);
/// Whether the node, or one that holds it, is growing or shrinking: a window that opens out of a point or closes into
/// it, which is read once it rests. One that rests small is read as it is.
bool isGrowing(const Node& node);

Rect boundsOf(const Node& node);

bool isEmpty(const Rect& rect);

bool within(const Rect& inner, const Rect& outer);

/// The part that both cover, empty when they only touch.
Rect common(const Rect& a, const Rect& b);

bool overlaps(const Rect& a, const Rect& b);

}  // namespace desktop::layout
