#pragma once

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace desktop {

/// Whether a new touch at the GL point would stop at the node, as the game's own hit test answers it: a widget whose
/// `takesTouch` says so there, as a shown, enabled component whose box holds the point, or a pixel-tested one only on
/// its picture; or the layout of a modal window, which takes the touches that none of its components takes. None takes
/// any in a layout that is forced to take none.
bool takesTouchAt(const engine::Node* node, engine::Point point);

/// What a new touch at that GL point goes to instead of the node, as the game's touch dispatch itself answers it
/// (`engine::TouchDispatcher::takerAt`): a notice passing over a question's button, a modal window over the HUD, a
/// layer that swallows every touch, or what lies behind a node that takes no touch there. Null when the touch would
/// reach the node, or what holds it or lies in it, or a node of its own window, as where the button of a list's row
/// lies over the row's texts; so too where the router asks the node before the scene, as the chat button above the
/// death dialog, or a window gives the tap beside what it draws to the HUD's control there.
engine::Node* coverAt(const engine::Node* node, engine::Point point);

/// Whether a touch meant for the target and taken by the node went astray: the node is not the target, does not hold
/// it nor lie inside it, and the two are not of one window. Two nodes that belong to no window count as of one when
/// one layer of the game's scene holds them both, as the world's, and not when two do, as the HUD's and the guide's.
bool tookInstead(const engine::Node* node, const engine::Node* target);

}  // namespace desktop
