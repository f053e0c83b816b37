#include "desktop/replay/layout/Frame.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "desktop/probe/Probe.h"
#include "desktop/replay/Cover.h"

namespace desktop::layout {

namespace {

/// Whether the line of a single-line text has a letter at `x` on the screen, its letters spread evenly over its ink:
/// an edge there runs through a word, and one in the room between two words cuts none. A text of several lines is
/// taken to have a letter wherever its ink is.
bool letterAt(const Shown& text, float x) {
    if (text.text.find('\n') != std::string::npos || text.text.empty() || text.ink.size.width <= 0) {
        return true;
    }
    const float share = (x - text.ink.getMinX()) / text.ink.size.width;
    const auto count = static_cast<float>(text.text.size());
    const size_t at = std::min(text.text.size() - 1, static_cast<size_t>(std::max(0.0f, share * count)));
    return !std::isspace(static_cast<unsigned char>(text.text[at]));
}

/// Whether the edge of `area` runs through the letters of the text, so that part of a word shows and part is hidden:
/// the text is neither wholly under it nor wholly clear of it, by more than the slack of rounding and outlines, and a
/// side edge stands on a letter, not between two words.
bool cutsAWord(const Shown& text, const Rect& area) {
    const Rect hidden = common(text.ink, area);
    if (hidden.size.width <= kSlack || hidden.size.height <= kSlack) {
        return false;
    }
    const Rect loose(area.getMinX() - kSlack, area.getMinY() - kSlack, area.size.width + 2 * kSlack,
                     area.size.height + 2 * kSlack);
    if (within(text.ink, loose)) {
        return false;
    }
    // An edge along the line, above or below, cuts the letters through their height, whichever words they are.
    const bool acrossTheHeight =
        (area.getMinY() > text.ink.getMinY() + kSlack && area.getMinY() < text.ink.getMaxY()) ||
        (area.getMaxY() < text.ink.getMaxY() - kSlack && area.getMaxY() > text.ink.getMinY());
    if (acrossTheHeight) {
        return true;
    }
    return std::ranges::any_of(std::array{area.getMinX(), area.getMaxX()}, [&](float edge) {
        return edge > text.ink.getMinX() + kSlack && edge < text.ink.getMaxX() - kSlack && letterAt(text, edge);
    });
}

/// The middle of the largest part of the text's letters that `area` leaves in view.
Point middleOfWhatShows(const Rect& ink, const Rect& area) {
    const std::array<Rect, 4> sides = {
        Rect(ink.getMinX(), ink.getMinY(), std::max(0.0f, area.getMinX() - ink.getMinX()), ink.size.height),
        Rect(area.getMaxX(), ink.getMinY(), std::max(0.0f, ink.getMaxX() - area.getMaxX()), ink.size.height),
        Rect(ink.getMinX(), ink.getMinY(), ink.size.width, std::max(0.0f, area.getMinY() - ink.getMinY())),
        Rect(ink.getMinX(), area.getMaxY(), ink.size.width, std::max(0.0f, ink.getMaxY() - area.getMaxY()))};
    return std::ranges::max(sides, {}, [](const Rect& side) { return side.size.width * side.size.height; }).center();
}

/// Whether a touch at that point of the HUD's `part` goes to the window in front instead, as on a window that takes
/// every touch: the HUD is out of play there, which only a shade tells the player.
bool holdsBack(const Node& window, const Node& part, Point point) {
    const Node* taker = coverAt(&part, point);
    return taker && (taker == &window || isWithin(taker, &window));
}

std::string nameOfWindow(const Node* window) {
    return "\"" + probe::nameOrClassOf(const_cast<Node*>(window)) + "\"";
}

}  // namespace

/// A word of a window behind that the edge of a window in front cuts, part of it shown and part hidden, reads as other
/// words, as "Stamina" read as "Stam" beside a window laid over the dungeons' book. A word that the window in front
/// hides whole, or leaves whole, is not cut, and nor is one under a shade, which tells the player that what the word
/// belongs to is not in play. A window placed beside the one it was opened from, as an item's detail beside the bag's
/// cells, lays no shade, since that window stays in play: a word of it that the detail's edge cuts is named as any
/// other. The HUD lies under every window and is judged as a window behind where the window in front takes the touches
/// on what shows of the word, as the Map does beside the tracker's lines: they read as live and take no tap, unless the
/// Map's shade says that the HUD is out of play. A window that grows or shrinks as it opens or closes is judged once it
/// rests.
void Check::compareTheWordsCutByAWindowInFront() {
    for (const Shown& text : shown_) {
        const bool ofTheHud = text.place == Place::Hud;
        if (text.overlay || (!text.window && !ofTheHud) ||
            (text.place != Place::Window && text.place != Place::Top && !ofTheHud) || isGrowing(*text.node)) {
            continue;
        }
        for (const std::vector<Cover>* pictures : {&covers_, &pictures_}) {
            for (const Cover& cover : *pictures) {
                if (cover.overlay || !cover.window || cover.order <= text.order || cover.window == text.window ||
                    (text.window && isWithin(text.window, cover.window)) ||
                    (cover.place != Place::Window && cover.place != Place::Top) || isNotice(cover.node) ||
                    isGrowing(*cover.node) || !cutsAWord(text, cover.area) ||
                    isHidden(text, middleOfWhatShows(text.ink, cover.area)) ||
                    (ofTheHud && !holdsBack(*cover.window, *text.node, middleOfWhatShows(text.ink, cover.area)))) {
                    continue;
                }
                // A shade drawn over the word, under the window whose edge cuts it or under one in front of both,
                // tells the player that what the word belongs to is out of play.
                const bool shaded = std::ranges::any_of(shades_, [&](const Cover& shade) {
                    return shade.order > text.order && overlaps(shade.area, text.ink);
                });
                if (!shaded) {
                    fault("\"" + text.text + "\" of " +
                          (ofTheHud ? std::string("the HUD") : nameOfWindow(text.window)) + " is cut by the edge of " +
                          nameOfWindow(cover.window) + " in front of it");
                }
            }
        }
    }
}

}  // namespace desktop::layout
