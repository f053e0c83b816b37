#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace velora {

/// A control of the HUD that shows, where the player sees it.
struct HudControl {
    engine::Node* node;
    /// Its box on the screen (`boxOfControl`); the joystick's is its ring.
    engine::Rect box;
    /// Whether it takes a touch at its middle by its own hit test (`takesTouchAtItsMiddle`), as every control of the
    /// HUD does but the joystick, which takes its touches through the world.
    bool hitTested = true;
};

/// The controls of the HUD that show, with their boxes on the screen: whatever takes a touch at its middle by its own
/// hit test, as a skill's button, a top icon or the chat button, but a frame that holds such controls, as the skill
/// pad's backdrop, in the order in which they are drawn; and last the joystick, by its ring, though it is drawn under
/// them all. The skill pad's areas that keep a thumb's miss beside its buttons from the map take a touch and may be
/// among them, though they draw nothing. What is hidden, as a control held back (`hud::holdBack`), is not among them.
/// The one walk of which of the HUD's controls show and where: the controls that a notice leaves (`controlsBeneath`), a
/// window that hides those it would cut, as an NPC's words, and the names on the world, which keep a gap from a control
/// though not from a plain picture of the HUD, all read it here. Filled into `controls`, emptied first; nothing outside
/// the game.
void controlsOfTheHud(std::vector<HudControl>& controls);
std::vector<HudControl> controlsOfTheHud();

/// The one of `controls` that is `part` or holds it, as a button holds its picture and its caption; null for a part of
/// the HUD that is no control's, as the frame behind the portraits or the experience bar.
const HudControl* controlHolding(const engine::Node& part, std::span<const HudControl> controls);
/// The one of `controls` whose part the player sees in `part`, drawn at `drawn` on the screen: the one that holds it
/// (`controlHolding`), else one over whose box its middle lies, where a touch on it works the control, as the hero
/// portrait's pictures and level badge, which its touch target does not hold. Null for a plain picture of the HUD.
const HudControl* controlDrawing(const engine::Node& part, const engine::Rect& drawn,
                                 std::span<const HudControl> controls);

/// The controls on the screen, of the HUD (`controlsOfTheHud`, those of a hit test of their own), a battle map's panel
/// and the open windows and dialogs, but for those inside `except` and what stands in the world: whatever takes a touch
/// at its middle by its own hit test, as the chat button, a panel's button or a bag's cell, but a frame that holds such
/// controls, as a window's backdrop.
std::vector<engine::Rect> controlsBeneath(const engine::Node* except);

/// Whether the node takes a touch at its middle by its own hit test: what counts as a control above.
bool takesTouchAtItsMiddle(const engine::Node& node);

/// The node whose box is a control's on the screen: the frame that a text input is inset in, alone, which the player
/// sees as the box where he writes, and any other control itself.
const engine::Node& boxOfControl(const engine::Node& control);

/// Adds to `controls` the boxes of the controls at and below `node`, but for those that `passes` lets by with all below
/// them, that take a touch at their middle by their own hit test, by the rule of the walk: whatever takes a touch at
/// its middle, but a frame that holds such controls, as a window's backdrop. Of the parts of the windows (`windows`), a
/// list that the player drags is a control with all that it shows, as well as what it holds, and the root of a layout,
/// which takes the touches beside its parts, is its backdrop. The HUD, where the walk meets it, is read as
/// `controlsOfTheHud` reads it. Tells whether the node is or holds a control.
bool collectControls(const engine::Node& node, const std::function<bool(const engine::Node&)>& passes, bool windows,
                     std::vector<engine::Rect>& controls);

/// The controls on the screen as `controlsBeneath` tells them, added to `controls`.
void collectControlsBeneath(const engine::Node* except, std::vector<engine::Rect>& controls);

}  // namespace velora
