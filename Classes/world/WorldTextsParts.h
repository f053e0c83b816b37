#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
}  // namespace engine

namespace velora {
struct HudControl;
}  // namespace velora

/// What the world's texts and the placing of its names share: whether a node is a text and is drawn, where the HUD's
/// and the windows' pictures and words lie on the screen, and the hiding and fading of what stands over a unit.
namespace velora::worldtexts {

/// How far a name of the world keeps from the HUD's controls and all that they draw, as the portrait and its level
/// badge, a button or an icon of the top row, in points of the screen: a name that stands right by one reads as its
/// caption, and a tap meant for the unit works the control. A plain picture of the HUD, as the frame behind the
/// portraits, asks for no gap: a name lies under it only where it covers the name. Two texts are allowed a touch of
/// two points (`decorations::textsMeet`), so that a name keeps four points clear.
constexpr float kGapFromAControl = 6;

/// The box widened on every side by the gap that a name keeps from a control.
engine::Rect aroundAControl(const engine::Rect& box);

/// Whether the node is a text that holds letters on the screen, other than a figure that floats up out of a fight.
bool isText(const engine::Node& node);
/// Whether the node is drawn: a banner that has faded out hides nothing, though it stays until it is closed.
bool isShown(const engine::Node& node);
/// Whether a box on the screen holds anything.
bool hasArea(const engine::Rect& box);

/// Where a list draws a row, and all that the row holds, other than where the row stands: a carousel moves the row
/// that enters its page and draws it larger, for that drawing alone. A point of the screen where the row stands is
/// drawn at `to + (point - from) * factor`.
struct DrawnAt {
    engine::Point from;
    engine::Point to;
    float factor = 1;

    engine::Point operator()(engine::Point point) const { return to + (point - from) * factor; }
    engine::Rect operator()(const engine::Rect& box) const {
        const engine::Point corner = (*this)(box.origin);
        return {corner.x, corner.y, box.size.width * factor, box.size.height * factor};
    }
    /// Drawn here, and within that as `inner` says.
    DrawnAt then(const DrawnAt& inner) const { return {inner.from, (*this)(inner.to), factor * inner.factor}; }
};

/// What a walk of the HUD's or of a window's tree gathers: where their pictures and their words lie on the screen.
struct PartsWalk {
    const engine::Rect& screen;
    std::vector<engine::Rect>& pictures;
    std::vector<engine::Rect>& texts;
    /// A window's: only the pictures that a name gives way to, as `GameWorld::namesGiveWayTo` says, and none that lies
    /// within its frame, the largest of its boxes gathered so far, which hides every name that they would.
    bool ofAWindow = false;
    engine::Rect frame;
    /// Where the lists that hold the node walked draw it.
    DrawnAt drawn;
    /// The HUD's controls that show: what they draw is gathered with the gap that a name keeps from a control.
    std::span<const HudControl> controls = {};
};

/// Gathers where the visible pictures and texts under `root` lie on the screen, as much of them as the views that
/// clip them leave in view: the HUD's or a window's frames, panels, icons and words, and the pictures of the controls
/// that are drawn on no frame of a layout, as the joystick's ring and the skills' buttons. A list's rows scrolled out
/// of its view hide nothing, and a view whose whole lies within a window's frame is not walked: it hides no name that
/// the frame does not. What the controls of `walk` draw is gathered `aroundAControl`.
void gatherParts(const engine::Node& root, PartsWalk& walk, std::optional<engine::Rect> clip = std::nullopt);
/// What goes with the texts over a unit or portal where they give way, hidden or faded: the texts, and what stands
/// with the names.
bool givesWayWithTheTexts(const engine::Node& node);
/// Hides the texts over `holder`, and with them what stands with the names; only that with `wholly` false.
void hideTexts(engine::Node& holder, std::vector<engine::Weak<engine::Node>>& hidden, bool wholly = true);
/// Draws the node at `share` of how much it is drawn, a text's opacity or a picture's alpha, and keeps in `faded` how
/// much it was drawn; false for one that can be drawn neither more nor less.
bool fadeTo(engine::Node& part, float share, std::vector<std::pair<engine::Weak<engine::Node>, float>>& faded);

}  // namespace velora::worldtexts
