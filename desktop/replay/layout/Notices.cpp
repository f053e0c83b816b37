#include "desktop/replay/layout/Frame.h"

#include <algorithm>

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/WhereATextLies.h"
#include "Classes/units/Decorations.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace desktop::layout {

/// Where a notice lies on the screen: its backing, where it has one, which hides what lies beneath.
std::pair<Rect, const Node*> Check::areaOf(const Shown& text) const {
    std::pair<Rect, const Node*> area{text.ink, text.node};
    for (const Cover& cover : covers_) {
        if (isWithin(text.node, cover.node) && isNotice(cover.node) && within(text.ink, cover.area)) {
            area = {cover.area, cover.node};
        }
    }
    return area;
}

namespace {

/// The overlay's warning and the boss's line tell of a failure or a danger: where no place on the screen is clear of
/// what the windows show, they stand where they lie on the fewest of it, and only there. Asked of the overlay, which
/// knows where it lays them.
bool standsWhereNoPlaceIsClear(const Shown& notice) {
    const velora::TopMessage* overlay = velora::TopMessage::existing();
    return overlay && isOverlay(notice.node) && overlay->standsWhereNoPlaceIsClear(*notice.node);
}

/// Between a notice and what it leaves, as the game keeps them apart: a gap narrower than that is no place for it.
constexpr float kGap = 4;

/// The ribbon that a window's title stands on alone, as the game's notices see it (`velora::whereATextLies`): its end
/// beyond the letters is left where any place lets a notice leave it, as an icon is.
std::optional<Rect> ribbonOf(const Shown& title) {
    return velora::whereATextLies(*title.node).plate;
}

/// The overlay's lines read a window's title with the whole of its ribbon, as its words: a line of warning across the
/// ribbon's end and the frame's corner over the world map, the title's "Map" left clear, hides what the window is.
/// The other notices leave the ribbon's end as an icon.
bool readsTheRibbons(const Shown& notice) {
    return isOverlay(notice.node);
}

/// The icons that the game's notices leave where a place lets them (`velora::Kept::icons`), the ribbons among them, as
/// the game sees the screen beside the notice: a ribbon's end is one icon among the others, and a place that lies on
/// another is no better. Those of the whole screen and the edges of the windows' frames, all that any of the notices
/// weighs: a place clear of them all is one that each of them takes before a ribbon's end.
std::vector<Rect> iconsBeside(const Shown& notice) {
    const Node* own = notice.node;
    while (own->getParent() && isNotice(own->getParent())) {
        own = own->getParent();
    }
    velora::Kept kept = velora::whatTheScreenShows(own);
    velora::addEdgesOfTheFrames(own, kept);
    return kept.icons;
}

/// The hero with the texts over his head, where no window hides him, and the figures that he fights beside him, as
/// the game's notices leave them (`velora::whatTheHeroShows`): he among the words, they among the icons.
velora::Kept heroOf(const Shown& notice) {
    const Node* own = notice.node;
    while (own->getParent() && isNotice(own->getParent())) {
        own = own->getParent();
    }
    velora::Kept kept;
    velora::whatTheHeroShows(own, kept);
    return kept;
}

/// The notices that leave the hero as every notice that reckons the whole screen does: the overlay's lines and banners
/// and the figure of his power.
bool leavesTheHero(const Shown& notice) {
    return isOverlay(notice.node) || isPowerChange(notice.node);
}

}  // namespace

/// Whether a window but a passing notice, drawn after the button, lies over its middle.
bool Check::isCoveredByAWindow(const Cover& button) const {
    return std::ranges::any_of(covers_, [&](const Cover& cover) {
        return !cover.overlay && cover.order > button.order && !isNotice(cover.node) && cover.window &&
               cover.window != button.window && (cover.place == Place::Window || cover.place == Place::Top) &&
               cover.area.containsPoint(button.area.center());
    });
}

/// What a notice that passes over the windows must leave, as this frame shows it, each with its name: the buttons and
/// tabs of the windows, which the player is about to tap, such as the Hand in of a task in the middle of a fight, and
/// what they say, such as the task's reward or the names in a row of goods, since the player who reads the notice
/// reads the window after it. The overlay's lines and the notice of a change of power pass over the HUD too, and leave
/// its texts and controls as well, as the name and hit points of the target frame.
std::vector<std::pair<Rect, std::string>> Check::whatANoticeLeaves(const Shown& notice) const {
    const auto under = [&](Place place) {
        return place == Place::Window || place == Place::Top || (place == Place::Hud && !isGain(notice.node));
    };
    std::vector<std::pair<Rect, std::string>> kept;
    for (const Shown& text : shown_) {
        if (!isNotice(text.node) && text.order < notice.order && under(text.place) && !isHidden(text, false)) {
            kept.emplace_back(text.ink, "\"" + text.text + "\"");
        }
    }
    // A button whose face is a picture, such as a task's Hand in, is named by its component.
    for (const Cover& button : buttons_) {
        if (!isCaptioned(button) && !isNotice(button.node) && button.order < notice.order && under(button.place) &&
            !isCoveredByAWindow(button)) {
            kept.emplace_back(button.area, "the button " + nameOfCover(*button.node));
        }
    }
    // So must any other control that the player taps, as a bag's cell or a card to turn, and a list that he drags, as
    // the gift bags of the VIP window, with all that it shows, though it holds controls. A layout's root, which takes
    // the touches beside its parts, is the window's backdrop.
    for (const Cover& control : controls_) {
        if (control.order < notice.order && under(control.place) && !isNotice(control.node) &&
            !dynamic_cast<const vl_uiedit::UERoot*>(control.node) && !isCoveredByAWindow(control) &&
            std::ranges::none_of(
                buttons_, [&](const Cover& button) { return button.node == control.node; }) &&
            (dynamic_cast<const vl::UIScrollView*>(control.node) || std::ranges::none_of(
                                                                        controls_,
                                                                        [&](const Cover& other) {
                                                                            return other.node != control.node &&
                                                                                   isWithin(other.node, control.node);
                                                                        }))) {
            kept.emplace_back(control.area, nameOfControl(*control.node));
        }
    }
    return kept;
}

/// Whether the screen, as this frame shows it, holds a place for the notice's area that lies on none of what it must
/// leave, nor on another notice, nor, `ofTheRibbons`, on the ribbons of the titles and the other icons that the game's
/// notices leave where they can, apart from them by the gap that the game keeps. Where there is one, it lies at the
/// right of one of those or at the screen's left edge, and above one of them or at its foot: those are all the places
/// that need looking at.
bool Check::findsAPlaceClearFor(const Shown& notice, bool ofTheRibbons) const {
    // The notice moves whole: the place must hold the largest backing that holds the text, as the loot's frame round
    // the cell that its count stands on.
    Rect area = areaOf(notice).first;
    for (const Cover& cover : covers_) {
        if (isWithin(notice.node, cover.node) && isNotice(cover.node) && within(notice.ink, cover.area) &&
            cover.area.size.width * cover.area.size.height > area.size.width * area.size.height) {
            area = cover.area;
        }
    }
    std::vector<Rect> taken;
    for (const auto& [box, name] : whatANoticeLeaves(notice)) {
        taken.push_back(box);
    }
    for (const Shown* title : titles()) {
        const std::optional<Rect> ribbon = ofTheRibbons || readsTheRibbons(notice) ? ribbonOf(*title) : std::nullopt;
        taken.push_back(ribbon ? *ribbon : title->ink);
    }
    if (ofTheRibbons) {
        const std::vector<Rect> icons = iconsBeside(notice);
        taken.insert(taken.end(), icons.begin(), icons.end());
    }
    if (leavesTheHero(notice)) {
        const velora::Kept hero = heroOf(notice);
        taken.insert(taken.end(), hero.words.begin(), hero.words.end());
        if (ofTheRibbons) {
            taken.insert(taken.end(), hero.icons.begin(), hero.icons.end());
        }
    }
    for (const Cover& heading : headings_) {
        taken.push_back(heading.area);
    }
    for (const Shown& other : shown_) {
        if (isNotice(other.node) && !isWithin(other.node, notice.node) && !isWithin(notice.node, other.node) &&
            !(isGain(other.node) && isGain(notice.node))) {
            taken.push_back(areaOf(other).first);
        }
    }
    std::vector<float> lefts{screen_.getMinX()};
    std::vector<float> bottoms{screen_.getMinY()};
    for (const Rect& box : taken) {
        lefts.push_back(box.getMaxX() + kGap);
        bottoms.push_back(box.getMaxY() + kGap);
    }
    for (const float left : lefts) {
        for (const float bottom : bottoms) {
            const Rect place{left, bottom, area.size.width, area.size.height};
            const Rect apart{left - kGap, bottom - kGap, area.size.width + 2 * kGap, area.size.height + 2 * kGap};
            if (within(place, screen_) &&
                std::ranges::none_of(taken, [&](const Rect& box) { return overlaps(box, apart); })) {
                return true;
            }
        }
    }
    return false;
}

/// Whether the notice is let lie on what it must leave: only the overlay's warning or boss's line, where the overlay
/// says that it stands at the place that lies on the fewest, and where this frame shows no place clear either, so
/// that a fault in the overlay's own search is named all the same.
bool Check::liesWhereNoPlaceIsClear(const Shown& notice) const {
    return standsWhereNoPlaceIsClear(notice) && !findsAPlaceClearFor(notice, false);
}

/// The overlay's warning, the notice of a gain and that of a change of power pass over a window on a frame of their
/// own, but must not hide what the window shows (`whatANoticeLeaves`). The banner of a map waits under the windows,
/// and the notice banner at the top has a rule of its own (`compareTheNoticeBanner`).
void Check::compareTheNoticesWithTheButtons() {
    for (const Shown& notice : shown_) {
        if ((!isOverlay(notice.node) && !isGain(notice.node) && !isPowerChange(notice.node)) ||
            liesWhereNoPlaceIsClear(notice)) {
            continue;
        }
        const Rect area = areaOf(notice).first;
        for (const auto& [box, name] : whatANoticeLeaves(notice)) {
            if (overlaps(box, area)) {
                fault("\"" + notice.text + "\" lies on " + name);
            }
        }
        // The hero, whom the player watches, and the figures that he fights beside him, where another place leaves
        // them, as it leaves the icons.
        if (!leavesTheHero(notice)) {
            continue;
        }
        const velora::Kept hero = heroOf(notice);
        if (std::ranges::any_of(hero.words, [&](const Rect& box) { return overlaps(box, area); })) {
            fault("\"" + notice.text + "\" lies on the hero");
        } else if (std::ranges::any_of(hero.icons, [&](const Rect& box) { return overlaps(box, area); }) &&
                   findsAPlaceClearFor(notice, true)) {
            fault("\"" + notice.text +
                  "\" lies on a figure that the hero fights beside him, where another place is clear");
        }
    }
}

/// Two notices that show at once must both be read: neither lies on the other, nor on its backing.
void Check::compareTheNotices() {
    for (size_t i = 0; i < shown_.size(); ++i) {
        for (size_t j = i + 1; j < shown_.size(); ++j) {
            const Shown& first = shown_[i];
            const Shown& second = shown_[j];
            if (!isNotice(first.node) || !isNotice(second.node) || isWithin(first.node, second.node) ||
                isWithin(second.node, first.node) || (isGain(first.node) && isGain(second.node))) {
                continue;
            }
            const auto [a, backing] = areaOf(first);
            const auto [b, otherBacking] = areaOf(second);
            if (backing != otherBacking && overlaps(a, b)) {
                fault("\"" + second.text + "\" lies on \"" + first.text + "\"");
            }
        }
    }
}

/// The title of each window or dialog that shows: its text that stands highest, but for the captions of its buttons
/// and tabs. A window hidden there by another one shows no title; a notice whose backing covers the title whole
/// lies on it.
std::vector<const Shown*> Check::titles() const {
    std::vector<const Shown*> titles;
    for (const Shown& text : shown_) {
        if (!text.window || text.caption || isNotice(text.node) ||
            (text.place != Place::Window && text.place != Place::Top)) {
            continue;
        }
        const auto same =
            std::ranges::find_if(titles, [&](const Shown* title) { return title->window == text.window; });
        if (same == titles.end()) {
            titles.push_back(&text);
        } else if (text.ink.getMaxY() > (*same)->ink.getMaxY()) {
            *same = &text;
        }
    }
    std::erase_if(titles, [&](const Shown* title) { return isHidden(*title, false); });
    return titles;
}

/// A notice that passes over a window must leave its title readable, as it leaves its buttons and tabs, and the
/// picture that heads it in letters of its own, as the name of the map that a world map shows: the player who has just
/// opened it reads there what it is. It leaves the end of the ribbon that the title stands on too, unless no other
/// place is clear, as over a bag whose cells fill the rest: there it shows on the ribbon's end rather than wait.
void Check::compareTheNoticesWithTheTitles() {
    const std::vector<const Shown*> shownTitles = titles();
    // The title of a window that a window in front has laid its shade over is not what the player reads now, as the
    // bag's behind an item's detail opened from a notice of loot: its letters are left, its ribbon's end is not kept.
    const auto isUnderAShade = [&](const Shown& title) {
        return std::ranges::any_of(
            shades_, [&](const Cover& shade) { return shade.order > title.order && overlaps(shade.area, title.ink); });
    };
    for (const Shown& notice : shown_) {
        if (!isNotice(notice.node) || liesWhereNoPlaceIsClear(notice)) {
            continue;
        }
        const Rect area = areaOf(notice).first;
        std::optional<bool> placeOffTheRibbons;
        const auto anotherPlaceIsClear = [&] {
            if (!placeOffTheRibbons) {
                placeOffTheRibbons = findsAPlaceClearFor(notice, true);
            }
            return *placeOffTheRibbons;
        };
        for (const Shown* title : shownTitles) {
            if (notice.order <= title->order) {
                continue;
            }
            const std::optional<Rect> ribbon = ribbonOf(*title);
            if (overlaps(area, title->ink)) {
                fault("\"" + notice.text + "\" lies on the title \"" + title->text + "\"");
            } else if (ribbon && overlaps(area, *ribbon) && !isUnderAShade(*title) && readsTheRibbons(notice)) {
                fault("\"" + notice.text + "\" lies on the ribbon of the title \"" + title->text + "\"");
            } else if (ribbon && overlaps(area, *ribbon) && !isUnderAShade(*title) && anotherPlaceIsClear()) {
                fault("\"" + notice.text + "\" lies on the title \"" + title->text +
                      "\" at its ribbon's end, where another place is clear");
            }
        }
        for (const Cover& heading : headings_) {
            if (notice.order > heading.order && overlaps(area, heading.area) && !isCoveredByAWindow(heading)) {
                fault("\"" + notice.text + "\" lies on the heading " + nameOfControl(*heading.node));
            }
        }
    }
}

/// The banner that greets the player on a map passes over the world: its words must not lie on the world's names,
/// which stay readable under its faint shade, nor on what a window or a dialog drawn before it says. As it fades, a
/// name may come back under its words as much as they go, so that the two are never drawn firm together.
void Check::compareTheBanner() {
    // What a drawing of a share of an opacity rounds away.
    constexpr float kRounding = 2.0f / 255;
    for (const Shown& notice : shown_) {
        if (!isBanner(notice.node) || isHidden(notice, false)) {
            continue;
        }
        const float wordsDrawn = velora::decorations::drawnShare(*notice.node);
        for (const Shown& text : shown_) {
            if ((text.place == Place::World || text.place == Place::Window || text.place == Place::Top) &&
                text.order < notice.order && overlaps(text.ink, notice.ink) && !isHidden(text, false) &&
                (text.place != Place::World ||
                 wordsDrawn + velora::decorations::drawnShare(*text.node) > 1 + kRounding)) {
                fault("\"" + notice.text + "\" lies on \"" + text.text + "\"");
            }
        }
    }
}

}  // namespace desktop::layout
