#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace velora {

/// Where the node's own box lies on the screen, in GL points.
engine::Rect screenBoxOf(const engine::Node& node);

/// The boxes on the screen that a notice leaves: what the player taps, and what he reads. It leaves the icons too, the
/// pictures that tell something of their own, as a currency's beside its sum or the ring of the hero's portrait, and
/// the picture that a text stands on alone beyond its letters, as the end of a title's ribbon (`whereATextLies`), where
/// a place leaves them as well; where none does, it lies on them rather than on what he taps or reads, or rather than
/// wait.
struct Kept {
    std::vector<engine::Rect> controls;
    std::vector<engine::Rect> words;
    std::vector<engine::Rect> icons;
    /// Of the icons, the ribbons that the titles stand on alone.
    std::vector<engine::Rect> ribbons = {};
    size_t size() const { return controls.size() + words.size(); }
};

/// What a notice that passes over the open windows and dialogs must leave, but for what lies inside `except`: the
/// controls of every window, which the player is about to tap, as a button, a bag's cell or a card to turn, or drag, as
/// a list with all that it shows, and the texts and headings of the window or question in front, which he reads after
/// the notice, and of the windows behind it where its pictures leave them to be seen.
Kept whatTheWindowsShow(const engine::Node* except);

/// What a notice that passes over the whole screen must leave, but for what lies inside `except`: what the windows
/// show, the controls of every layer that a touch reaches, as the HUD's and a battle map's panel's (the panel's with
/// the HUD hidden too), the HUD's texts and icons, that no window's picture hides, as the target frame's name and hit
/// points or the hero's portrait, and the banner that greets the player on a map, its words and their backing, while
/// it shows where no window hides it. The results leave no banner: it gives way to them, hiding while one plays. The
/// overlay's lines and banners, the results and the power's count-up all read the screen here.
Kept whatTheScreenShows(const engine::Node* except);
/// The same, filled into `taken`, emptied first: a caller in every frame keeps its room and allocates nothing once it
/// has seen the screen.
void whatTheScreenShows(const engine::Node* except, Kept& taken);

/// What a notice that passes over the whole screen leaves, but for what lies inside `except`: what the screen shows,
/// and, where a place leaves them, the edges of the windows' frames as well (`addEdgesOfTheFrames`), so that it stands
/// within a dialog's frame or beside it rather than across its edge or the box inset in it, and the hero with the
/// figures that he fights beside him (`whatTheHeroShows`). The one reckoning of the
/// overlay's lines and banners and of the power's count-up. A result that plays over the screen is among the words of
/// every notice's reckoning here and above (but for the results' own): each makes way for it alike.
void whatANoticeLeaves(const engine::Node* except, Kept& taken);

/// Moves the ribbons of the titles in `taken` from its icons to its words: a notice that must leave a window's title
/// whole, as the overlay's lines, which pass over a window that fills the screen, leaves the ends of its ribbon too,
/// across which it would hide what the window is, and lies on a control or an edge of a frame instead.
void readTheRibbonsAsWords(Kept& taken);

/// Adds to `taken` the hero, where no window's picture hides him, but for what lies inside `except`: his figure with
/// the texts over his head among the words, since the player watches him as he plays, and a notice laid on him, as the
/// overlay's line given way below the banner of a map into the middle of the screen where he stands, hides what he
/// does and his name; and among the icons, left where a place leaves them, the figures that he fights beside him.
void whatTheHeroShows(const engine::Node* except, Kept& taken);

/// Adds to the icons of `taken` the edges of the frames that the open windows and dialogs show, but for those inside
/// `except` and the parts that the pictures of the window in front hide, each a line as thin as the gap that a notice
/// keeps: a notice that floats on no backing of its own, as the
/// count of the hero's power, stands within a frame or beside it where it can, not across its edge, as across the edge
/// of an item's detail over the bag.
void addEdgesOfTheFrames(const engine::Node* except, Kept& taken);

/// Where a line that tells of a failure goes while a question is asked in front of all, as the lost link's Reconnect:
/// across the top edge of the question's frame, the middle of its height on the edge and of its width over the
/// frame's, so that it reads as what the question is about, clear of the joystick and the hero below and of the HUD's
/// top above. The box of `size` there, and `taken`, as `whatANoticeLeaves` filled it, no longer holds that edge, which
/// the line lies on by design; where no question shows, nothing, and `taken` is left as it is.
std::optional<engine::Rect> onTheEdgeOfTheQuestion(const engine::Node* except, const engine::Size& size, Kept& taken);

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

/// The picture that a text stands on alone, as the ribbon under a window's title, which reads with the words. Null
/// where the text stands on no picture of its own, as a label on a window's backdrop or a button's caption.
const engine::Node* plateOf(const engine::Node& text);

/// Where a text lies on the screen as a notice leaves it: its letters, which a notice never lies on, and the picture
/// that it stands on alone (`plateOf`), whose end beyond the letters a notice leaves as it leaves an icon, where any
/// place lets it: the player reads the title with a corner of its ribbon covered, but not without the notice that he
/// has just been given, as over a bag whose cells leave no other room. Every rule that judges a notice over a text asks
/// here.
struct TextBoxes {
    engine::Rect letters;
    std::optional<engine::Rect> plate;
};
TextBoxes whereATextLies(const engine::Node& text);

/// About the width of a fingertip's touch on a phone's screen, in points of the design area: two close buttons of
/// different windows nearer to each other than this invite a tap on the wrong one, which closes what the player meant
/// to keep.
constexpr float kFingerWidth = 60;

/// Moves `box`, a window laid over another, down, or up where the screen leaves no room below, as little as it can so
/// that its close control `close` stands a finger's width from `other`, the close control of the window beneath: the
/// player who means to close the one in front does not close the one behind. Nothing moves where they stand apart.
void keepTheClosesApart(engine::Node& box, const engine::Node& close, const engine::Node& other);

/// Has `window`, one that leaves the HUD its touches beside what it draws but cannot stand clear of it on every screen,
/// as a large window over the middle of a small one, take every touch beside itself instead: a part of a HUD button
/// that its edge leaves in view is then out of play, and the shade that the window lays while it takes every touch
/// (`WindowShade::layUnderWhileModal`) tells the player so, rather than leave him the half of a button to tap.
void holdTheHudBack(engine::Node& window);

/// Names a layer that holds windows outside the game's menu, as the login scene's pages: what they show is left as the
/// game menu's windows are, and the one in front of them is read as the window in front. Forgotten once it is gone; of
/// several, the one of the highest z-order lies in front.
void holdsWindows(engine::Node& layer);

/// Marks a picture that heads its window in letters of its own, as the name of the map that a world map shows: it is
/// read as the window's texts are.
void markAsHeading(engine::Node& picture);
bool isHeading(const engine::Node& node);

/// Where a notice whose box on the screen is `box` goes so as to lie on none of `taken`, and stay on the screen: the
/// nearest such place up or down, else sideways too, that leaves its icons too, else of those that leave the rest the
/// one that lies on the fewest icons, then the nearest.
/// Where no such place is, the place, up or down or sideways too,
/// that lies on the fewest of its words, then on the fewest of its controls, then of its icons, the nearest of those,
/// and `clear` is false: words under it go unread while it shows, but a control under it is still there to tap once it
/// has gone.
struct Placement {
    engine::Rect box;
    bool clear = true;
};
Placement placeClearOf(const engine::Rect& box, const Kept& taken);

/// Moves the node to where `placeClearOf` puts the box of `shown`, itself or a part of it, and tells whether that
/// place is clear. Where it is not, a notice that may wait is not shown there, while one that tells of a failure shows
/// there all the same: the player must hear of it.
bool moveClearOf(engine::Node& node, const engine::Node& shown, const Kept& taken);

}  // namespace velora
