#pragma once

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace desktop {

/// What lies over the node at that GL point, as a player's finger finds it: the front-most shown, enabled layout
/// component of another window that a new touch there would reach first, such as a notice passing over a question's
/// button. Null when the node is in front there. Within one window its layout decides, as where the button of a list's
/// row lies over the row's texts. A window that gives a tap beside what it draws to the HUD's control there
/// (`velora::GivesWayToTheHud`) lies over no control of the HUD there.
engine::Node* coverAt(const engine::Node* node, engine::Point point);

/// Whether a touch meant for the target and taken by the node went astray: the node is not the target, does not hold
/// it nor lie inside it, and the two are not of one window. Two nodes that belong to no window, such as the world's,
/// count as of one.
bool tookInstead(const engine::Node* node, const engine::Node* target);

}  // namespace desktop
