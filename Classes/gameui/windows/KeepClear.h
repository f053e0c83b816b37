#pragma once

#include <optional>

#include "Classes/gameui/windows/PlaceClear.h"
#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace velora {

/// What a notice that passes over the open windows and dialogs must leave, but for what lies inside `except`: the
/// controls of every window, which the player is about to tap, as a button, a bag's cell or a card to turn, or drag, as
/// a list with all that it shows, and the texts and headings of the window or question in front, which he reads after
/// the notice, and of the windows behind it where its pictures leave them to be seen.
Kept whatTheWindowsShow(const engine::Node* except);

/// What a notice that passes over the whole screen must leave, but for what lies inside `except`: what the windows
/// show, the controls of every layer that a touch reaches, as the HUD's and a battle map's panel's (the panel's with
/// the HUD hidden too), the HUD's texts and icons, that no window's picture hides, as the target frame's name and hit
/// points or the hero's portrait, and the banner that greets the player on a map, its words and their backing, while
/// it shows where no window hides it. The results and the windows leave no banner: it gives way to them, hiding while
/// one shows (`PassMapPrompt::givesWayTo`). The overlay's lines and banners, the results and the power's count-up all
/// read the screen here.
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

/// Names a layer that holds windows outside the game's menu, as the login scene's pages: what they show is left as the
/// game menu's windows are, and the one in front of them is read as the window in front. Forgotten once it is gone; of
/// several, the one of the highest z-order lies in front.
void holdsWindows(engine::Node& layer);

}  // namespace velora
