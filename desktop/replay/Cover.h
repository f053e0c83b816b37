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

/// What lies over the node at that GL point, as a player's finger finds it: the front-most node of another window that
/// takes a new touch there before it, such as a notice passing over a question's button or a modal window over the HUD.
/// Null when the node is in front there, and when the touch router asks it before the scene, as the chat button above
/// the death dialog. Within one window its layout decides, as where the button of a list's row lies over the row's
/// texts. A window that gives a tap beside what it draws to the HUD's control there (`velora::GivesWayToTheHud`) lies
/// over no control of the HUD, nor of a battle map's panel over it, there.
engine::Node* coverAt(const engine::Node* node, engine::Point point);

/// Whether a touch meant for the target and taken by the node went astray: the node is not the target, does not hold
/// it nor lie inside it, and the two are not of one window. Two nodes that belong to no window count as of one when
/// one layer of the game's scene holds them both, as the world's, and not when two do, as the HUD's and the guide's.
bool tookInstead(const engine::Node* node, const engine::Node* target);

}  // namespace desktop
