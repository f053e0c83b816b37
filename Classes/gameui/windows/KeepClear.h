#pragma once

#include <vector>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace velora {

/// Where the node's own box lies on the screen, in GL points.
engine::Rect screenBoxOf(const engine::Node& node);

/// The buttons of the open windows and dialogs that take a touch, on the screen, but for those inside `except`: what a
/// passing notice must leave to be seen and tapped.
std::vector<engine::Rect> buttonsOfOpenWindows(const engine::Node* except);
/// Those buttons and the texts of the window or question in front, which a notice that the player reads as it passes
/// must leave to be read too: the player reads the window after it.
std::vector<engine::Rect> buttonsAndTextsOfOpenWindows(const engine::Node* except);

/// The controls on the screen, of the HUD, a battle map's panel and the open windows and dialogs, but for those inside
/// `except` and what stands in the world: whatever takes a touch at its middle by its own hit test, as the chat button,
/// a panel's button or a bag's cell, but a frame that holds such controls, as a window's backdrop.
std::vector<engine::Rect> controlsBeneath(const engine::Node* except);

/// Moves the node up or down, as little as it can, so that the box of `shown`, itself or a part of it, lies on none of
/// `taken` and stays on the screen; where no such place is, to the place that lies on the fewest.
void moveClearOf(engine::Node& node, const engine::Node& shown, const std::vector<engine::Rect>& taken);

}  // namespace velora
