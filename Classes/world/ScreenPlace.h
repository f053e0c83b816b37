#pragma once

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace velora {

/// Where a text or picture that the world lays over the screen stands on it, as a clock, a count-down or a banner:
/// shares of the screen's width and height from its bottom left corner, and a distance in points from there.
struct ScreenPlace {
    engine::Point share;
    engine::Point offset;

    /// The point of `screen` that this place names, in world space.
    engine::Point on(const engine::Rect& screen) const;
};

/// Puts `node`, already added to its parent, at `place` on the screen that is seen now, and again each time the window
/// takes a new size, for as long as the node lives: the HUD's buttons keep their edges, and what the world laid by
/// them, left where the first size put it, would lie beyond a smaller screen, under those buttons or off the middle.
void keepOnScreen(engine::Node& node, ScreenPlace place);

}  // namespace velora
