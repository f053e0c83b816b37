#include "desktop/replay/layout/Frame.h"

#include <algorithm>
#include <limits>

#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/Unit.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/scene/Scheduler.h"

namespace desktop::layout {

namespace {

/// How long a figure drawn after a unit may lie on a text over it while it shows: the game lets a cover stand for a
/// moment before the unit's texts give way to it, lest wings that beat across them make them blink.
constexpr float kCoverPatience = 0.5f;
static_assert(velora::decorations::HeldCover::kHold < kCoverPatience);

/// A figure drawn after a unit that lies on one of its texts while it shows, and for how long it has, frame after
/// frame, less the time of the frames in which it did not.
struct NameCover {
    engine::Weak<const Node> text;
    engine::Weak<const velora::Unit> figure;
    float seconds = 0;
};

/// What one frame cannot tell the check: since when each figure drawn after a unit has lain on each of its texts that
/// show, the hero's as any other's. It looks at the world at the end of every frame, after the game has laid its texts
/// out.
class CoverWatch final : public engine::Watchable {
public:
    static CoverWatch& instance() {
        static CoverWatch watch;
        return watch;
    }

    void start() {
        engine::Scheduler::instance().scheduleUpdate(
            this, [this](float seconds) { look(seconds); }, std::numeric_limits<int>::max());
    }

    /// How long the figure has lain on the text while it showed, until the last frame, less the time in which it did
    /// not; 0 for a cover that it has not seen.
    float heldFor(const Node* text, const velora::Unit* figure) const {
        const auto held = std::ranges::find_if(
            covers_, [&](const NameCover& cover) { return cover.text.get() == text && cover.figure.get() == figure; });
        return held == covers_.end() ? 0 : held->seconds;
    }

private:
    void look(float seconds);

    std::vector<NameCover> covers_;
};

std::string nameOfFigure(const velora::Unit& unit) {
    const auto* sprite = dynamic_cast<const velora::UnitSprite*>(&unit);
    return sprite && !sprite->getUnitName().empty() ? "the figure of \"" + sprite->getUnitName() + "\"" : "a figure";
}

void CoverWatch::look(float seconds) {
    std::vector<NameCover> covers;
    if (velora::GameWorld* world = velora::GameWorld::current()) {
        for (const auto& [text, figure] : Check().coversOfNames(*world)) {
            // Counted from the first frame in which it was seen there.
            const auto before = std::ranges::find_if(
                covers_, [&](NameCover& cover) { return cover.text.get() == text && cover.figure.get() == figure; });
            covers.push_back({text, figure, before == covers_.end() ? 0 : before->seconds + seconds});
            if (before != covers_.end()) {
                before->text.reset();
            }
        }
    }
    // A frame that shows it gone takes back as much as one that shows it there counts, as the game's does: a figure
    // that steps off a name for a frame now and then still stands over it.
    for (NameCover& cover : covers_) {
        if (cover.text.get() && cover.figure.get() && (cover.seconds -= seconds) > 0) {
            covers.push_back(std::move(cover));
        }
    }
    covers_ = std::move(covers);
}

}  // namespace

void watchCovers() {
    CoverWatch::instance().start();
}

std::vector<std::pair<const Node*, const velora::Unit*>> Check::coversOfNames(Node& world) {
    namesOnly_ = true;
    walk(&world, {});
    // Only a text whose box a figure drawn after it, or the hero's, reaches is read, which few are in a frame.
    for (const Unread& text : unread_) {
        if (std::ranges::any_of(figures_, [&](const Figure& figure) {
                return weighs(figure, text.order) && overlaps(boundsOf(*text.node), figure.now);
            })) {
            order_ = text.order;
            look(*text.node, text.text, text.clip);
        }
    }
    std::vector<std::pair<const Node*, const velora::Unit*>> covers;
    for (const auto& [text, figure] : coversOfNames()) {
        covers.emplace_back(text->node, figure->unit);
    }
    return covers;
}

/// Whether the figure counts over a text drawn at `order`, over `owner` where it is known, as the world weighs it: one
/// drawn after it lies on it, and the hero, whom the player watches, counts wherever he is drawn, since a name drawn
/// in front of him lies across him, but for the names that the player needs more, an NPC's and the aimed unit's.
bool Check::weighs(const Figure& figure, size_t order, const velora::Unit* owner) {
    const velora::User* hero = velora::User::getInstance();
    const bool neededMore = owner && hero && velora::GameWorld::isNeededMore(*owner, *hero);
    return velora::decorations::FigureCovers::weighs(figure.order, figure.unit == hero, order, neededMore);
}

/// The texts over the units that show in the world, the hero's as any other's, each with a figure drawn after it, or
/// the hero's figure, that covers it in the frame that it draws. What a unit holds or rides is its own figure.
std::vector<std::pair<const Shown*, const Figure*>> Check::coversOfNames() const {
    std::vector<std::pair<const Shown*, const Figure*>> covers;
    for (const Shown& text : shown_) {
        const velora::Unit* owner = text.place == Place::World ? unitOf(text.node) : nullptr;
        if (!owner) {
            continue;
        }
        for (const Figure& figure : figures_) {
            if (weighs(figure, text.order, owner) && !isWithin(figure.unit, owner) &&
                velora::decorations::boxCovers(figure.now, text.ink)) {
                covers.emplace_back(&text, &figure);
            }
        }
    }
    return covers;
}

/// The player watches his hero: no portal's name is drawn across him, nor he across it, as where he stands at the
/// portal, and no other unit's texts lie across him for longer than a moment, as a townsman's in front of him over his
/// legs, but an NPC's or the aimed unit's, which the player needs more. No figure drawn after a unit stands over the
/// texts over its head for longer than a moment while they show, as a townsman in front of the hero would over his, a
/// pet in front of a helper over hers or the hero over his mercenary's: the letters that it hides make another name.
/// Wings that beat across them for less do not count.
void Check::compareWithTheFigures() {
    const velora::User* hero = velora::User::getInstance();
    const auto own = hero ? std::ranges::find(figures_, hero, &Figure::unit) : figures_.end();
    for (const Shown& text : shown_) {
        if (text.place == Place::World && own != figures_.end() && isPortalName(*text.node) &&
            overlaps(text.ink, own->area) && !isHidden(text)) {
            fault("\"" + text.text + "\" lies on the hero");
        }
    }
    for (const auto& [text, figure] : coversOfNames()) {
        if (!isHidden(*text) && !isHidden(*text, common(text->ink, figure->now).center()) &&
            CoverWatch::instance().heldFor(text->node, figure->unit) >= kCoverPatience) {
            fault(figure->order > text->order ? nameOfFigure(*figure->unit) + " is drawn over \"" + text->text + "\""
                                              : "\"" + text->text + "\" lies on the hero");
        }
    }
}

}  // namespace desktop::layout
