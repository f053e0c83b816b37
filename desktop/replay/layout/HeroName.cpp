#include <algorithm>
#include <string>

#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/kinds/Player.h"
#include "desktop/replay/layout/Frame.h"

namespace desktop::layout {

namespace {

/// The first unit but the hero that wears, with his names, a picture on the screen for which `where` holds, as an
/// NPC's badge; null where none does.
template <class Where>
const velora::Unit* wearsAPictureWhere(const std::vector<Figure>& figures, const velora::Unit* hero,
                                       const Where& where) {
    for (const Figure& other : figures) {
        if (other.unit == hero) {
            continue;
        }
        for (const Node* child : other.unit->getChildren()) {
            if (!child->isVisible() || !velora::decorations::standsWithTheNames(*child)) {
                continue;
            }
            bool found = false;
            velora::decorations::forPicturesOf(*child, [&](const Node& picture) {
                found = found || where(velora::decorations::pictureOnScreen(picture));
            });
            if (found) {
                return other.unit;
            }
        }
    }
    return nullptr;
}

}  // namespace

/// And where it shows, it reads as his: it stands nearer his own figure than another's. Where another unit's name, or
/// what stands with it, as Captain Hale's badge, lies under it, between it and the top of his figure, the player reads
/// it as the title over the other's name, and the figure under that as his.
void Check::compareTheHerosPlace(const Node& name, const Figure& own) {
    const velora::User* hero = velora::User::getInstance();
    const Rect ink = velora::decorations::inkOnScreen(name);
    const Rect body = isEmpty(own.area) ? own.now : own.area;
    if (isEmpty(ink) || isEmpty(body) || ink.getMinY() < body.getMaxY()) {
        return;
    }
    // In a column with it, the middle of either over the other, and lower, in the room between it and the top of his
    // figure: where his name stands just over his head, a name that an NPC keeps across his figure, in front of him,
    // is not between them.
    const auto between = [&](const Rect& box) {
        const bool column = (box.getMidX() > ink.getMinX() && box.getMidX() < ink.getMaxX()) ||
                            (ink.getMidX() > box.getMinX() && ink.getMidX() < box.getMaxX());
        return column && ink.getMinY() - body.getMaxY() > box.size.height && box.getMidY() < ink.getMinY() &&
               box.getMidY() > body.getMaxY() - box.size.height;
    };
    const std::string his = "the hero's name \"" + hero->getUnitName() + "\"";
    for (const Shown& text : shown_) {
        const velora::Unit* unit = text.place == Place::World ? unitOf(text.node) : nullptr;
        if (unit && unit != hero && between(text.ink)) {
            fault(his + " stands over \"" + text.text + "\", nearer another's figure than his own");
            return;
        }
    }
    if (wearsAPictureWhere(figures_, hero, between)) {
        fault(his + " stands over what stands over another unit's head, nearer that figure than his own");
    }
}

/// The hero's own name shows wherever he stands in the open world: the player tells his figure from the others' by it.
/// Where it is hidden though nothing but another's name, or what stands with it, as an NPC's badge, lies where it
/// stands, it gave way to that name, as beside Captain Hale, and the player cannot tell which figure is his. A name
/// under a window, a dialog or a dim layer, or the name of a hero who has fallen, is not asked after here; nor is one
/// that the settings leave out.
void Check::compareTheHerosName() {
    const velora::User* hero = velora::User::getInstance();
    const Node* name = hero ? hero->getChildByTag(velora::Unit::kNameTag) : nullptr;
    if (name && name->isVisible() && hero->isVisible() && !hero->getDead() && shades_.empty() &&
        velora::Player::isHeadLineWanted(velora::Unit::kNameTag)) {
        if (const auto own = std::ranges::find(figures_, hero, &Figure::unit); own != figures_.end()) {
            compareTheHerosPlace(*name, *own);
        }
        return;
    }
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
    const velora::Unit* wearer = wearsAPictureWhere(
        figures_, hero, [&](const Rect& picture) { return velora::decorations::textsMeet(ink, picture); });
    if (wearer) {
        const auto named = std::ranges::find_if(
            shown_, [&](const Shown& text) { return text.place == Place::World && unitOf(text.node) == wearer; });
        fault(his + " is not shown: it gave way to what stands over " +
              (named == shown_.end() ? std::string("another unit") : "\"" + named->text + "\""));
    }
}

}  // namespace desktop::layout
