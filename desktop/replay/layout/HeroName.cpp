#include <algorithm>
#include <string>

#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/kinds/Player.h"
#include "desktop/replay/layout/Frame.h"

namespace desktop::layout {

/// The hero's own name shows wherever he stands in the open world: the player tells his figure from the others' by it.
/// Where it is hidden though nothing but another's name, or what stands with it, as an NPC's badge, lies where it
/// stands, it gave way to that name, as beside Captain Hale, and the player cannot tell which figure is his. A name
/// under a window, a dialog or a dim layer, or the name of a hero who has fallen, is not asked after here; nor is one
/// that the settings leave out.
void Check::compareTheHerosName() {
    const velora::User* hero = velora::User::getInstance();
    const Node* name = hero ? hero->getChildByTag(velora::Unit::kNameTag) : nullptr;
    if (!name || name->isVisible() || !hero->isVisible() || hero->getDead() || !shades_.empty() ||
        !velora::Player::isHeadLineWanted(velora::Unit::kNameTag) ||
        std::ranges::none_of(figures_, [&](const Figure& figure) { return figure.unit == hero; })) {
        return;
    }
    const Rect ink = velora::decorations::inkOnScreen(*name);
    if (isEmpty(ink) || !within(ink, screen_)) {
        return;
    }
    for (const Cover& cover : covers_) {
        if ((cover.place == Place::Window || cover.place == Place::Top) && overlaps(ink, cover.area)) {
            return;
        }
    }
    const std::string his = "the hero's name \"" + hero->getUnitName() + "\"";
    for (const Shown& text : shown_) {
        const velora::Unit* unit = text.place == Place::World ? unitOf(text.node) : nullptr;
        if ((unit && unit != hero) &&
            (velora::decorations::namesRunTogether(ink, text.ink) || velora::decorations::textsMeet(ink, text.ink))) {
            fault(his + " is not shown: it gave way to \"" + text.text + "\"");
            return;
        }
    }
    for (const Figure& figure : figures_) {
        if (figure.unit == hero) {
            continue;
        }
        for (const Node* child : figure.unit->getChildren()) {
            if (!child->isVisible() || !velora::decorations::standsWithTheNames(*child)) {
                continue;
            }
            bool meets = false;
            velora::decorations::forPicturesOf(*child, [&](const Node& picture) {
                meets = meets || velora::decorations::textsMeet(ink, velora::decorations::pictureOnScreen(picture));
            });
            if (meets) {
                const auto named = std::ranges::find_if(shown_, [&](const Shown& text) {
                    return text.place == Place::World && unitOf(text.node) == figure.unit;
                });
                fault(his + " is not shown: it gave way to what stands over " +
                      (named == shown_.end() ? std::string("another unit") : "\"" + named->text + "\""));
                return;
            }
        }
    }
}

}  // namespace desktop::layout
