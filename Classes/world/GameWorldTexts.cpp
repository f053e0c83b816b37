#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "Classes/app/GameScene.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/NodeEffect.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/controls/UIContainer.h"
#include "velorasoft/ui/PanelContainer.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UILayerRect.h"

namespace velora {
namespace {

bool isText(const engine::Node& node) {
    // Numbers that float up out of a fight are gone within a second.
    if (dynamic_cast<const engine::CharMapLabel*>(&node)) {
        return false;
    }
    const engine::Rect ink = decorations::inkOnScreen(node);
    return ink.size.width > 0 && ink.size.height > 0;
}

/// Whether the node is drawn: a banner that has faded out hides nothing, though it stays until it is closed.
bool isShown(const engine::Node& node) {
    const auto* colour = dynamic_cast<const engine::Colorable*>(&node);
    return node.isVisible() && (!colour || colour->getDisplayedOpacity() > 0);
}

/// Whether a component's frame paints anything: a layer that only catches touches, as a modal window's over the whole
/// screen or the overlay's cover while it waits, has a frame of a clear colour or none, and hides nothing.
bool paints(const vl::UICompoment& component) {
    const vl::UILayerRect* frame = component.getLayerRect();
    if (!frame || component.getAlpha() <= 0) {
        return false;
    }
    switch (frame->getStyle()) {
        case vl::UILAYER_STYLE_NULL:
            return false;
        case vl::UILAYER_STYLE_COLOR:
            return frame->getFillColor().A > 0 || (frame->getBorderSize() > 0 && frame->getBorderColor().A > 0);
        case vl::UILAYER_STYLE_SPRITE:
            return frame->getSprite() != nullptr;
        default:
            return frame->getImage() != nullptr;
    }
}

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
};

/// Where the panel of a list draws its row, as it says: null where it draws none of it.
std::optional<DrawnAt> whereDrawn(const vl::PanelContainer& panel, const engine::Node& row) {
    if (!panel.drawsChild(row)) {
        return std::nullopt;
    }
    const vl::PanelContainer::DrawnChange change = panel.drawnChange(row);
    if (!change.drawn) {
        return std::nullopt;
    }
    // The row is moved and scaled about the point of its anchor, where it stands in the panel.
    const engine::Point anchor = row.nodeToParentTransform().apply(row.getAnchorPointInPoints());
    return DrawnAt{panel.convertToWorldSpace(anchor),
                   panel.convertToWorldSpace(anchor - engine::Point(change.shift, 0)), change.factor};
}

bool hasArea(const engine::Rect& box) {
    return box.size.width > 0 && box.size.height > 0;
}

bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return hasArea(outer) && inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

/// Where on the screen a component keeps what it and all below it draw, if it clips them: a list's view, a scissored
/// container.
std::optional<engine::Rect> clipOf(const engine::Node& node) {
    const auto* component = dynamic_cast<const vl::UICompoment*>(&node);
    const auto* container = dynamic_cast<const ui::UIContainer*>(&node);
    if ((component && component->isClipBounds()) || (container && container->getIsScissor())) {
        return decorations::boxOnScreen(node);
    }
    return std::nullopt;
}

void gatherPart(std::vector<engine::Rect>& parts, const engine::Rect& box, std::optional<engine::Rect> clip,
                PartsWalk& walk, bool framing) {
    const engine::Rect seen = clip ? clip->intersection(box) : box;
    if (!hasArea(seen) || (walk.ofAWindow && within(seen, walk.frame))) {
        return;
    }
    parts.push_back(seen);
    if (walk.ofAWindow && framing &&
        seen.size.width * seen.size.height > walk.frame.size.width * walk.frame.size.height) {
        walk.frame = seen;
    }
}

/// Gathers where the visible pictures and texts under `root` lie on the screen, as much of them as the views that
/// clip them leave in view: the HUD's or a window's frames, panels, icons and words, and the pictures of the controls
/// that are drawn on no frame of a layout, as the joystick's ring and the skills' buttons. A list's rows scrolled out
/// of its view hide nothing, and a view whose whole lies within a window's frame is not walked: it hides no name that
/// the frame does not.
void gatherParts(const engine::Node& root, PartsWalk& walk, std::optional<engine::Rect> clip = std::nullopt) {
    if (!isShown(root)) {
        return;
    }
    // A story's small world draws its map over the whole of its frame and nothing past it: over the world, it lies
    // there as a window's picture does, and a name that its edge cuts gives way whole. What it holds lies within.
    if (const auto* small = dynamic_cast<const UnitWorld*>(&root); small && small->isMiniWorld()) {
        if (const GameMap* map = small->getGameMap();
            map && map->isVisible() && (!walk.ofAWindow || GameWorld::namesGiveWayTo(root, walk.screen))) {
            gatherPart(walk.pictures, walk.drawn(decorations::boxOnScreen(root)), clip, walk, true);
        }
        return;
    }
    const bool text = isText(root);
    if (text) {
        gatherPart(walk.texts, walk.drawn(decorations::inkOnScreen(root)), clip, walk, false);
        // A line that paints a band of its own under its letters, as the overlay's warning, covers the world with it.
        if (const engine::Rect band = decorations::backingOnScreen(root); hasArea(band)) {
            gatherPart(walk.pictures, walk.drawn(band), clip, walk, true);
        }
    }
    const auto* component = dynamic_cast<const vl::UICompoment*>(&root);
    // A text's letters are a picture too, gathered with the texts.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&root);
    if (((component && component->getLayerRect()) || (sprite && sprite->getTexture() && !text)) &&
        (!walk.ofAWindow || GameWorld::namesGiveWayTo(root, walk.screen))) {
        gatherPart(walk.pictures, walk.drawn(decorations::boxOnScreen(root)), clip, walk, true);
    }
    if (const std::optional<engine::Rect> own = clipOf(root)) {
        const engine::Rect drawn = walk.drawn(*own);
        clip = clip ? clip->intersection(drawn) : drawn;
        if (!hasArea(*clip) || (walk.ofAWindow && within(*clip, walk.frame))) {
            return;
        }
    }
    // A list's panel draws only the rows that meet its view, and those where it says: a carousel's row that enters its
    // page is drawn moved and larger. Those it has scrolled away are not walked.
    const auto* panel = dynamic_cast<const vl::PanelContainer*>(&root);
    for (const engine::Node* child : root.getChildren()) {
        if (!panel) {
            gatherParts(*child, walk, clip);
        } else if (const std::optional<DrawnAt> row = whereDrawn(*panel, *child)) {
            const DrawnAt outer = walk.drawn;
            walk.drawn = outer.then(*row);
            gatherParts(*child, walk, clip);
            walk.drawn = outer;
        }
    }
}

/// Where the visible texts under `root` lie on the screen, as `gatherParts` finds them, and how much of the most drawn
/// of them is drawn.
float gatherWords(const engine::Node& root, std::vector<engine::Rect>& texts) {
    if (!isShown(root)) {
        return 0;
    }
    float most = 0;
    if (isText(root)) {
        texts.push_back(decorations::inkOnScreen(root));
        most = decorations::drawnShare(root);
    }
    for (const engine::Node* child : root.getChildren()) {
        most = std::max(most, gatherWords(*child, texts));
    }
    return most;
}

using decorations::forPicturesOf;
using decorations::standsWithTheNames;

/// What goes with the texts over a unit or portal where they give way, hidden or faded: the texts, and what stands
/// with the names.
bool givesWayWithTheTexts(const engine::Node& node) {
    return isText(node) || standsWithTheNames(node);
}

/// Hides the texts over `holder`, and with them what stands with the names; only that with `wholly` false.
void hideTexts(engine::Node& holder, std::vector<engine::Weak<engine::Node>>& hidden, bool wholly = true) {
    for (engine::Node* child : holder.getChildren()) {
        if (child->isVisible() && (wholly ? givesWayWithTheTexts(*child) : standsWithTheNames(*child))) {
            child->setVisible(false);
            hidden.emplace_back(child);
        }
    }
}

/// Calls `giveWay(holder, true)` with each unit or portal under `node` of which one of the texts over it lies where
/// `meetsAPart` says that something lies in front, and `giveWay(holder, false)` with each of which only what stands
/// with the names does.
template <class Meets, class GiveWay>
void forTextsWhere(engine::Node& node, const engine::Node* hero, const Meets& meetsAPart, const GiveWay& giveWay) {
    if (!node.isVisible() || &node == hero) {
        return;
    }
    const auto textUnderAPart = [&](const engine::Node* child) {
        return child->isVisible() && isText(*child) && meetsAPart(decorations::inkOnScreen(*child));
    };
    const auto besideUnderAPart = [&](const engine::Node* child) {
        bool meets = false;
        if (child->isVisible() && standsWithTheNames(*child)) {
            forPicturesOf(*child, [&](const engine::Node& picture) {
                meets = meets || meetsAPart(decorations::pictureOnScreen(picture));
            });
        }
        return meets;
    };
    if (std::ranges::any_of(node.getChildren(), textUnderAPart)) {
        giveWay(node, true);
    } else if (std::ranges::any_of(node.getChildren(), besideUnderAPart)) {
        giveWay(node, false);
    }
    for (engine::Node* child : node.getChildren()) {
        forTextsWhere(*child, hero, meetsAPart, giveWay);
    }
}

/// As `forTextsWhere`, for the texts that lie on any of `parts`.
template <class GiveWay>
void forTextsUnder(engine::Node& node, const engine::Node* hero, std::span<const engine::Rect> parts,
                   const GiveWay& giveWay) {
    if (parts.empty()) {
        return;
    }
    const auto meetsAPart = [&](const engine::Rect& box) {
        return std::ranges::any_of(parts, [&](const engine::Rect& part) { return decorations::textsMeet(box, part); });
    };
    forTextsWhere(node, hero, meetsAPart, giveWay);
}

/// Hides the texts over each unit or portal under `node` of which one lies on any of `parts`, and keeps them in
/// `hidden`: a name that slides under one of the HUD's captions, frames or icons, or under the words of the map's
/// banner, is hidden until it is clear, and with it the texts that stand beside it over the same unit or portal, which
/// say nothing alone.
void hideTextsUnder(engine::Node& node, const engine::Node* hero, std::span<const engine::Rect> parts,
                    std::vector<engine::Weak<engine::Node>>& hidden) {
    forTextsUnder(node, hero, parts, [&](engine::Node& holder, bool wholly) { hideTexts(holder, hidden, wholly); });
}

/// Draws the node at `share` of how much it is drawn, a text's opacity or a picture's alpha, and keeps in `faded` how
/// much it was drawn; false for one that can be drawn neither more nor less.
bool fadeTo(engine::Node& part, float share, std::vector<std::pair<engine::Weak<engine::Node>, float>>& faded) {
    if (auto* colour = dynamic_cast<engine::Colorable*>(&part)) {
        faded.emplace_back(&part, colour->getOpacity());
        colour->setOpacity(static_cast<uint8_t>(std::lround(colour->getOpacity() * share)));
        return true;
    }
    if (auto* widget = dynamic_cast<vl::UICompoment*>(&part)) {
        faded.emplace_back(&part, widget->getAlpha());
        widget->setAlpha(widget->getAlpha() * share);
        return true;
    }
    return false;
}

/// Draws the texts over each unit or portal under `node` of which one lies on any of `words`, and what stands with the
/// names, at `share` of how much they are drawn, and keeps in `faded` how much each was drawn: a text's opacity, a
/// picture's alpha. What can be drawn neither more nor less is hidden instead.
void fadeTextsUnder(engine::Node& node, const engine::Node* hero, std::span<const engine::Rect> words, float share,
                    std::vector<std::pair<engine::Weak<engine::Node>, float>>& faded,
                    std::vector<engine::Weak<engine::Node>>& hidden) {
    const auto fade = [&](engine::Node& part) { return fadeTo(part, share, faded); };
    forTextsUnder(node, hero, words, [&](engine::Node& holder, bool wholly) {
        for (engine::Node* child : holder.getChildren()) {
            if (!child->isVisible() || !(wholly ? givesWayWithTheTexts(*child) : standsWithTheNames(*child))) {
                continue;
            }
            // A badge or a bar is drawn as its pictures, each in an alpha of its own.
            bool fades = true;
            bool any = false;
            if (standsWithTheNames(*child)) {
                forPicturesOf(*child, [&](engine::Node& picture) {
                    any = true;
                    fades = fade(picture) && fades;
                });
            } else {
                any = true;
                fades = fade(*child);
            }
            if (!any || !fades) {
                child->setVisible(false);
                hidden.emplace_back(child);
            }
        }
    });
}

/// Draws the hero's texts that show and lie on any of `words` at `share` of how much they are drawn, and keeps in
/// `faded` how much each was drawn; one that can be drawn neither more nor less is hidden instead, and kept in
/// `hidden`.
void fadeHeroTextsUnder(User& hero, std::span<const engine::Rect> words, float share,
                        std::vector<std::pair<engine::Weak<engine::Node>, float>>& faded,
                        std::vector<engine::Weak<engine::Node>>& hidden) {
    if (words.empty()) {
        return;
    }
    for (engine::Node* child : hero.getChildren()) {
        if (!child->isVisible() || !isText(*child) || std::ranges::none_of(words, [&](const engine::Rect& word) {
                return decorations::textsMeet(decorations::inkOnScreen(*child), word);
            })) {
            continue;
        }
        if (!fadeTo(*child, share, faded)) {
            child->setVisible(false);
            hidden.emplace_back(child);
        }
    }
}

/// How firmly the texts over a unit or portal keep their place where they would lie on another's.
enum Standing : int {
    /// Another player, a helper, a pet, what can be gathered.
    kAnyFigure,
    kMonster,
    /// Those whom the player talks to, and the unit that the hero aims at.
    kNeeded,
    /// Where a portal leads: its names move clear of the hero rather than hide.
    kPortal,
};

struct Gathering {
    const GameMap* map;
    const User& hero;
    std::vector<WorldTexts>& groups;
    std::vector<engine::Rect>& inks;
    /// Every unit that is drawn, the hero too, each at its place in the order of drawing.
    std::vector<decorations::FigureCovers::Drawn>& units;
    size_t order = 0;
    size_t heroOrder = 0;
};

}  // namespace

bool GameWorld::isNeededMore(const Unit& unit, const User& hero) {
    return dynamic_cast<const Npc*>(&unit) || (hero.getAimId() != 0 && unit.getUnitId() == hero.getAimId());
}

namespace {

int standingOf(const engine::Node& holder, const engine::Node& text, const Gathering& gathering) {
    if (gathering.map && gathering.map->isPortalName(text)) {
        return kPortal;
    }
    const auto* unit = dynamic_cast<const Unit*>(&holder);
    if (!unit) {
        return kAnyFigure;
    }
    if (GameWorld::isNeededMore(*unit, gathering.hero)) {
        return kNeeded;
    }
    return dynamic_cast<const Monster*>(unit) ? kMonster : kAnyFigure;
}

/// The visible texts over each unit and portal but the hero, and every unit, in the order in which they are drawn.
void gatherGroups(engine::Node& node, Gathering& gathering) {
    if (!node.isVisible()) {
        return;
    }
    ++gathering.order;
    if (const auto* unit = dynamic_cast<const Unit*>(&node)) {
        gathering.units.push_back({unit, gathering.order});
    }
    if (dynamic_cast<const NumEffectShow*>(&node)) {
        return;
    }
    if (&node == &gathering.hero) {
        gathering.heroOrder = gathering.order;
        return;
    }
    // In the order in which they are drawn, which a move may have changed since the last frame was drawn.
    node.sortAllChildren();
    const size_t first = gathering.inks.size();
    const engine::Node* firstText = nullptr;
    for (const engine::Node* child : node.getChildren()) {
        if (child->isVisible() && isText(*child)) {
            firstText = firstText ? firstText : child;
            gathering.inks.push_back(decorations::inkOnScreen(*child));
        }
    }
    if (firstText) {
        const size_t count = gathering.inks.size() - first;
        for (const engine::Node* child : node.getChildren()) {
            if (child->isVisible() && standsWithTheNames(*child)) {
                forPicturesOf(*child, [&](const engine::Node& picture) {
                    gathering.inks.push_back(decorations::pictureOnScreen(picture));
                });
            }
        }
        gathering.groups.push_back({&node, standingOf(node, *firstText, gathering), gathering.order, first, count,
                                    gathering.inks.size() - first - count});
    }
    for (engine::Node* child : node.getChildren()) {
        gatherGroups(*child, gathering);
    }
}

/// What a lesser name that would read as one with the hero's lines weighs as it moves up to a line of its own.
struct LiftRoom {
    /// How many of the names weighed come first and keep it from moving: an NPC's, a monster's, the aimed unit's.
    size_t firm = 0;
    /// How many come next: the hero's lines that show.
    size_t heroLines = 0;
    /// What else it may not lie on where it moves: the HUD, the windows, the banner, the hero and his lines.
    std::span<const engine::Rect> besides;
    engine::Rect screen;
    /// Where its lines and pictures would lie moved, kept from frame to frame for the room.
    std::vector<engine::Rect>& moved;
    std::vector<GameWorld::LiftedText>& lifted;
    /// The figures drawn in this frame, which weigh over its lines where they move as where they stood.
    decorations::FigureCovers& covers;
    float seconds = 0;
};

/// How far above what its lines ran into a name that moves up stands, past the gap that keeps two names one over the
/// other apart: clear of its outline, on a line of its own, not read as the title over the hero's name.
constexpr float kLiftGap = 3;
/// How many times a name that moves up may find another line in its way before it gives way instead.
constexpr int kLiftTries = 3;

/// A name of another player, a helper, a pet or a mercenary that would read as one with the hero's lines, or lies on
/// them, moves up until its lines stand clear above them, with all that stands over its unit, rather than hide for as
/// long as he stands beside the hero: where that place is clear of every name that shows, of the HUD, the windows and
/// the banner, and whole on the screen, and where no figure drawn in front of its unit covers it there as one would
/// where it stood, it moves there, its lines are added to `names` and its pictures to `pictures`, and this says so. One
/// that runs into a name that keeps its place before the hero's, as the smith's, or into no line of the hero's, gives
/// way as before.
bool liftClear(engine::Node& holder, size_t order, std::span<const engine::Rect> lines,
               std::span<const engine::Rect> pictured, std::vector<engine::Rect>& names,
               std::vector<engine::Rect>& pictures, size_t firmPictures, LiftRoom& lift) {
    const auto runsInto = [&](const engine::Rect& line, size_t from, size_t to, float up) {
        const engine::Rect moved{line.origin + engine::Point(0, up), line.size};
        for (size_t other = from; other < to; ++other) {
            if (decorations::namesRunTogether(moved, names[other])) {
                return true;
            }
        }
        return false;
    };
    const auto onAPicture = [&](const engine::Rect& box, size_t to, float up) {
        const engine::Rect moved{box.origin + engine::Point(0, up), box.size};
        return std::ranges::any_of(std::span(pictures).first(to),
                                   [&](const engine::Rect& picture) { return decorations::textsMeet(moved, picture); });
    };
    // Only what would read as one with the hero's lines moves: strollers who cross give way to each other as before.
    bool besideTheHero = false;
    for (const engine::Rect& line : lines) {
        if (runsInto(line, 0, lift.firm, 0) || onAPicture(line, firmPictures, 0)) {
            return false;
        }
        besideTheHero = besideTheHero || runsInto(line, lift.firm, lift.firm + lift.heroLines, 0);
    }
    if (!besideTheHero) {
        return false;
    }
    float up = 0;
    for (int tries = 0;; ++tries) {
        float top = 0;
        float bottom = 0;
        float apart = 0;
        bool inTheWay = false;
        for (const engine::Rect& line : lines) {
            for (size_t other = 0; other < names.size(); ++other) {
                if (runsInto(line, other, other + 1, up)) {
                    top = inTheWay ? std::max(top, names[other].getMaxY()) : names[other].getMaxY();
                    apart = std::max(apart, decorations::linesApart(line, names[other]));
                    inTheWay = true;
                }
            }
            bottom = &line == lines.data() ? line.getMinY() + up : std::min(bottom, line.getMinY() + up);
        }
        if (!inTheWay) {
            break;
        }
        if (tries == kLiftTries) {
            return false;
        }
        up += top - bottom + apart + kLiftGap;
    }
    lift.moved.clear();
    for (const std::span<const engine::Rect> boxes : {lines, pictured}) {
        for (const engine::Rect& box : boxes) {
            lift.moved.push_back({box.origin + engine::Point(0, up), box.size});
        }
    }
    const auto meetsAny = [](const engine::Rect& box, std::span<const engine::Rect> others) {
        return std::ranges::any_of(others,
                                   [&](const engine::Rect& other) { return decorations::textsMeet(box, other); });
    };
    // Its lines are clear of the names now; its pictures must be too.
    const bool clear = std::ranges::none_of(lift.moved, [&](const engine::Rect& box) {
        const bool aPicture = &box >= lift.moved.data() + lines.size();
        return GameWorld::isCutByTheScreen(box, lift.screen) || onAPicture(box, pictures.size(), 0) ||
               meetsAny(box, lift.besides) || (aPicture && meetsAny(box, names));
    });
    // A figure in front of the unit covers the lines where they would move as it would where they stand: the rule that
    // they give way to it holds there too, held as long.
    const auto* unit = dynamic_cast<const Unit*>(&holder);
    const bool covered =
        unit && lift.covers.updateMoved(*unit, order, std::span(lift.moved).first(lines.size()), lift.seconds);
    if (!clear || covered) {
        return false;
    }
    const engine::Point there = holder.convertToNodeSpace(engine::Point(0, up)) - holder.convertToNodeSpace({});
    for (engine::Node* child : holder.getChildren()) {
        if (child->isVisible() && givesWayWithTheTexts(*child)) {
            lift.lifted.push_back({child, child->getPosition(), child->getPosition() + there});
            child->setPosition(child->getPosition() + there);
        }
    }
    names.insert(names.end(), lift.moved.begin(), lift.moved.begin() + static_cast<std::ptrdiff_t>(lines.size()));
    pictures.insert(pictures.end(), lift.moved.begin() + static_cast<std::ptrdiff_t>(lines.size()), lift.moved.end());
    return true;
}

/// Where the hero's lines are weighed, as they move clear of a name that keeps its place before them.
struct HeroLinesRoom {
    /// What they may not lie on where they move: the others' pictures and what the HUD, the windows and the banner
    /// draw, `others`, and the HUD's pictures, `hud`, which hid his lines where they stood.
    std::span<const engine::Rect> others;
    std::span<const engine::Rect> hud;
    /// The names that keep their place before his, with which they may not read as one.
    std::span<const engine::Rect> names;
    engine::Rect screen;
    /// The figures drawn in this frame, which weigh over his lines where they move as where they stand.
    decorations::FigureCovers& covers;
    size_t order = 0;
    float seconds = 0;
    std::vector<GameWorld::LiftedText>& lifted;
};

/// The hero's lines that would read as one with a name that keeps its place before them, or lie on it, as the smith's
/// just over his own or the aimed duellist's beside it, move, all together, to a line of their own clear of it, half a
/// line apart, rather than hide: the player reads his own name as he reads the other's, which stays where it is. Just
/// under it, they move down to the line below it, as over his head as they can stand; beside it or lying on it, they
/// move up over it first, lest they lie across his head, and down below it where that is not clear. They move no more
/// than a line and that gap, which keeps them by his head, and only where they then lie on nothing of `others` nor of
/// `hud`, read as one with none of `names`, are whole on the screen and are covered by no figure in front of him, as
/// his lines give way to one where they stand; otherwise, or while his tip stands in his name's place, they stay and
/// give way as before.
void moveHeroLinesClear(User& hero, std::span<const engine::Rect> lines, HeroLinesRoom& room) {
    // At most one line of each tag, held without allocating: this runs in every frame.
    constexpr std::array kTags{int{Unit::kNameTag}, int{Unit::kTitleTag}, int{Unit::kLegionTag}};
    std::array<engine::Node*, kTags.size()> held{};
    size_t count = 0;
    for (const int tag : kTags) {
        if (engine::Node* line = hero.getChildByTag(tag); line && Player::isHeadLineWanted(tag)) {
            held[count++] = line;
        }
    }
    const std::span<engine::Node* const> nodes(held.data(), count);
    if (lines.empty() || nodes.size() != lines.size()) {
        return;
    }
    // Where the lines that hold letters lie: a title that the hero has not has none.
    engine::Rect inked;
    for (const engine::Rect& line : lines) {
        decorations::widen(inked, line);
    }
    if (!hasArea(inked)) {
        return;
    }
    const float top = inked.getMaxY();
    const float bottom = inked.getMinY();
    float height = 0;
    for (const engine::Rect& line : lines) {
        height = std::max(height, line.size.height);
    }
    bool runsInto = false;
    bool beside = false;
    float down = 0;
    float up = 0;
    float apartMost = 0;
    float tallest = height;
    for (const engine::Rect& line : lines) {
        for (const engine::Rect& name : room.names) {
            if (decorations::namesRunTogether(line, name)) {
                const float apart = decorations::linesApart(line, name);
                runsInto = true;
                beside = beside || line.getMaxY() > name.getMinY();
                apartMost = std::max(apartMost, apart);
                tallest = std::max(tallest, name.size.height);
                down = std::max(down, top - name.getMinY() + apart + kLiftGap);
                up = std::max(up, name.getMaxY() - bottom + apart + kLiftGap);
            }
        }
    }
    if (!runsInto) {
        return;
    }
    // Across a line as tall as the tallest of them, and that gap, and a point for the rounding of where letters lie.
    const float most = tallest + apartMost + kLiftGap + 1;
    std::array<engine::Rect, kTags.size()> moved{};
    const auto clearAt = [&](float by) {
        if (by == 0 || std::abs(by) > most) {
            return false;
        }
        for (size_t each = 0; each < lines.size(); ++each) {
            moved[each] = {lines[each].origin + engine::Point(0, by), lines[each].size};
            const auto meets = [&](const engine::Rect& other) { return decorations::textsMeet(moved[each], other); };
            if (GameWorld::isCutByTheScreen(moved[each], room.screen) || std::ranges::any_of(room.others, meets) ||
                std::ranges::any_of(room.hud, meets) || std::ranges::any_of(room.names, [&](const engine::Rect& name) {
                    return decorations::namesRunTogether(moved[each], name);
                })) {
                return false;
            }
        }
        return true;
    };
    // Beside the name or lying on it, over it first; just under it, below it alone, as over his head as they can stand.
    float by = 0;
    if (beside && clearAt(up)) {
        by = up;
    } else if (clearAt(-down)) {
        by = -down;
    }
    if (by == 0 || room.covers.updateMoved(hero, room.order, std::span(moved).first(lines.size()), room.seconds)) {
        return;
    }
    const engine::Point shift = hero.convertToNodeSpace(engine::Point(0, by)) - hero.convertToNodeSpace({});
    for (engine::Node* node : nodes) {
        room.lifted.push_back({node, node->getPosition(), node->getPosition() + shift});
        node->setPosition(node->getPosition() + shift);
    }
}

/// Where the texts over two units or portals would lie on each other, or stand so near side by side that they read as
/// one, those that the player needs less give way, or, of two alike, those drawn first, behind the other: a stroller's
/// name on the smith's, a helper's on a monster's. A portal's names give way to none. The pictures that stand with the
/// names, as the smith's badge, are weighed with them: a lesser name gives way to them as to his name, and where they
/// alone lie on a firmer name, they alone give way. The lines that stay are added to `names`, what stands with them to
/// `pictures`.
void giveWay(std::span<WorldTexts> groups, std::span<const engine::Rect> inks, std::vector<engine::Rect>& names,
             std::vector<engine::Rect>& pictures, std::vector<engine::Weak<engine::Node>>& hidden,
             LiftRoom* lift = nullptr) {
    std::ranges::sort(groups, [](const WorldTexts& a, const WorldTexts& b) {
        return a.standing != b.standing ? a.standing > b.standing : a.order > b.order;
    });
    const size_t firmPictures = pictures.size();
    const auto meetsAPicture = [&](const engine::Rect& box) {
        return std::ranges::any_of(pictures,
                                   [&](const engine::Rect& other) { return decorations::textsMeet(box, other); });
    };
    const auto linesYield = [&](std::span<const engine::Rect> lines) {
        return std::ranges::any_of(lines, [&](const engine::Rect& line) {
            return meetsAPicture(line) || std::ranges::any_of(names, [&](const engine::Rect& other) {
                       return decorations::namesRunTogether(line, other);
                   });
        });
    };
    const auto picturesYield = [&](std::span<const engine::Rect> besides) {
        return std::ranges::any_of(besides, [&](const engine::Rect& box) {
            return meetsAPicture(box) || std::ranges::any_of(names, [&](const engine::Rect& other) {
                       return decorations::textsMeet(box, other);
                   });
        });
    };
    for (const WorldTexts& group : groups) {
        const std::span<const engine::Rect> lines = inks.subspan(group.first, group.count);
        const std::span<const engine::Rect> besides = inks.subspan(group.first + group.count, group.besides);
        const bool yields = group.standing < kPortal;
        if (yields && linesYield(lines)) {
            if (lift && liftClear(*group.holder, group.order, lines, besides, names, pictures, firmPictures, *lift)) {
                continue;
            }
            hideTexts(*group.holder, hidden);
            continue;
        }
        // Weighed against the others only: a bar may well lie on its own boss's name.
        const bool besidesYield = yields && picturesYield(besides);
        names.insert(names.end(), lines.begin(), lines.end());
        if (besidesYield) {
            hideTexts(*group.holder, hidden, false);
        } else {
            pictures.insert(pictures.end(), besides.begin(), besides.end());
        }
    }
}

/// Gathers where the texts shown under `node` lie on the screen, the hero's among them, and the figures of hits there.
void gatherNamesAndFigures(engine::Node& node, GameWorld::FiguresRoom& room) {
    if (!isShown(node)) {
        return;
    }
    if (auto* figure = dynamic_cast<NumEffectShow*>(&node)) {
        room.figures.push_back(figure);
        return;
    }
    if (isText(node)) {
        room.names.push_back(decorations::inkOnScreen(node));
    }
    for (engine::Node* child : node.getChildren()) {
        gatherNamesAndFigures(*child, room);
    }
}

}  // namespace

bool GameWorld::namesGiveWayTo(const engine::Node& picture, const engine::Rect& screen) {
    if (const auto* component = dynamic_cast<const vl::UICompoment*>(&picture); component && !paints(*component)) {
        return false;
    }
    // A shade over the whole screen, as the overlay's while it waits, has no edge there to cut a name with: the names
    // lie under it as the rest of the world does.
    const engine::Rect box = decorations::boxOnScreen(picture);
    return !(box.getMinX() <= screen.getMinX() && box.getMinY() <= screen.getMinY() &&
             box.getMaxX() >= screen.getMaxX() && box.getMaxY() >= screen.getMaxY());
}

namespace {

/// How far past the screen's edge a text may reach and still be whole: the rounding of the transforms that place it,
/// as where a portal's names have slid in to end right at the edge. Far less than the width of a pixel.
constexpr float kEdgeRounding = 0.01f;

}  // namespace

bool GameWorld::isCutByTheScreen(const engine::Rect& ink, const engine::Rect& screen) {
    // Shown in part: some of it on the screen, and some past one of its edges, however little, since a sliver cut off
    // leaves letters cut. One wholly off the screen is cut by none. Two points past an edge are still two points of
    // letters lost, so this allows no touch as two texts on each other do.
    const bool onIt =
        ink.getMaxX() > screen.getMinX() + kEdgeRounding && ink.getMinX() < screen.getMaxX() - kEdgeRounding &&
        ink.getMaxY() > screen.getMinY() + kEdgeRounding && ink.getMinY() < screen.getMaxY() - kEdgeRounding;
    const bool past =
        ink.getMinX() < screen.getMinX() - kEdgeRounding || ink.getMaxX() > screen.getMaxX() + kEdgeRounding ||
        ink.getMinY() < screen.getMinY() - kEdgeRounding || ink.getMaxY() > screen.getMaxY() + kEdgeRounding;
    return hasArea(ink) && onIt && past;
}

void GameWorld::showHiddenTextsAgain(std::vector<engine::Weak<engine::Node>>& hidden) {
    for (const engine::Weak<engine::Node>& each : hidden) {
        if (engine::Node* text = each.get()) {
            const auto* player = dynamic_cast<const Player*>(text->getParent());
            const int tag = text->getTag();
            const bool headLine = tag == Unit::kNameTag || tag == Unit::kTitleTag || tag == Unit::kLegionTag;
            // A player's head lines are shown as the settings say, and a boss's bar while he lives; any other text
            // is shown whenever it exists.
            const auto* boss = dynamic_cast<const Monster*>(text->getParent());
            const bool bar = boss && tag == Unit::kTitleTag;
            text->setVisible(bar ? boss->livesForHisBar() : !player || !headLine || Player::isHeadLineWanted(tag));
        }
    }
    hidden.clear();
}

void GameWorld::hideTextsCutByTheScreen(engine::Node& world, const User* hero, const engine::Rect& screen,
                                        std::vector<engine::Weak<engine::Node>>& hidden,
                                        std::vector<engine::Rect>& heroCut) {
    // A name keeps its place over its unit rather than slide along the edge, where it would stand over another's; only
    // a portal's has slid in, as far as keeps it over the portal, and gives way where that was not far enough.
    const auto cut = [&](const engine::Rect& box) { return isCutByTheScreen(box, screen); };
    forTextsWhere(world, hero, cut, [&](engine::Node& holder, bool wholly) { hideTexts(holder, hidden, wholly); });
    heroCut.clear();
    if (hero) {
        hero->headTextsOnScreen(heroCut);
        std::erase_if(heroCut, [&](const engine::Rect& line) { return !cut(line); });
    }
}

void GameWorld::drawFiguresFaintAcrossNames(engine::Node& world, FiguresRoom& room) {
    room.names.clear();
    room.figures.clear();
    gatherNamesAndFigures(world, room);
    for (NumEffectShow* figure : room.figures) {
        engine::Rect area;
        for (const engine::Node* part : figure->getChildren()) {
            if (part->isVisible()) {
                decorations::widen(area, decorations::pictureOnScreen(*part));
            }
        }
        figure->drawFaint(hasArea(area) && std::ranges::any_of(room.names, [&](const engine::Rect& name) {
                              return decorations::textsMeet(area, name);
                          }));
    }
}

void GameWorld::drawNamesOverTheShadeOf(const engine::Node& banner, const engine::Rect& shade) {
    const GameMap* map = getGameMap();
    CCellWorldLayer* layer = map && map->getMap() ? map->getMap()->getCurrentLayer() : nullptr;
    // A banner opened among the windows is not drawn right after the world.
    if (!user || !layer || !hasArea(shade) || !getParent() || banner.getParent() != getParent()) {
        return;
    }
    // What the scene draws between the world and the banner, as the HUD, lies over the names there, the hero's among
    // them, which stay under it.
    TextsClearRoom& room = textsClearRoom_;
    room.underTheBanner.clear();
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    bool afterTheWorld = false;
    for (const engine::Node* child : getParent()->getChildren()) {
        if (child == &banner) {
            break;
        }
        if (afterTheWorld) {
            PartsWalk walk{screen, room.underTheBanner, room.underTheBanner, false, {}, {}};
            gatherParts(*child, walk);
        }
        afterTheWorld = afterTheWorld || child == this;
    }
    const auto meetsAny = [](const engine::Rect& box, std::span<const engine::Rect> parts) {
        return std::ranges::any_of(parts, [&](const engine::Rect& part) { return decorations::textsMeet(box, part); });
    };
    // A world that sways in the heat is drawn through its effect, and so are its words drawn again, or they would lie
    // beside their swayed letters, where they were before the sway, and leave those under the shade.
    engine::NodeEffect* sway = getEffect();
    if (sway) {
        sway->beginDraw();
    }
    // The names under the banner's words, or under a result over the screen, fade in as the words go, and drawn again
    // would lie on them firmer than that.
    layer->drawWordsAgain([&](const engine::Node& word) {
        engine::Rect box;
        if (isText(word)) {
            box = decorations::inkOnScreen(word);
        } else {
            forPicturesOf(word, [&](const engine::Node& picture) {
                decorations::widen(box, decorations::pictureOnScreen(picture));
            });
        }
        return hasArea(box) && box.intersectsRect(shade) && !meetsAny(box, room.underTheBanner) &&
               !meetsAny(box, room.banner);
    });
    if (sway) {
        sway->endDraw();
    }
}

void GameWorld::visit() {
    drawFiguresFaintAcrossNames(*this, figuresRoom_);
    Layer::visit();
}

void GameWorld::keepTextsClear(float seconds) {
    if (!user) {
        // The figures of hits are weighed against what names show all the same.
        drawFiguresFaintAcrossNames(*this, figuresRoom_);
        return;
    }
    // This runs in every frame: the lists are those of the frame before, emptied, so that a frame whose texts are
    // where they were allocates nothing.
    TextsClearRoom& room = textsClearRoom_;
    // What was hidden here is shown again first, and hidden again below only if it still lies where it did.
    room.wasHidden.swap(hiddenUnderTheHud_);
    hiddenUnderTheHud_.clear();
    showHiddenTextsAgain(room.wasHidden);
    // So is what moved up clear of the hero's lines put back, where nothing has laid it out anew since.
    for (const LiftedText& text : liftedBesideTheHero_) {
        if (engine::Node* node = text.node.get(); node && node->getPosition() == text.to) {
            node->setPosition(text.from);
        }
    }
    liftedBesideTheHero_.clear();
    for (const auto& [part, drawn] : fadedUnderTheBanner_) {
        if (auto* colour = dynamic_cast<engine::Colorable*>(part.get())) {
            colour->setOpacity(static_cast<uint8_t>(drawn));
        } else if (auto* widget = dynamic_cast<vl::UICompoment*>(part.get())) {
            widget->setAlpha(drawn);
        }
    }
    fadedUnderTheBanner_.clear();
    GameMap* map = getGameMap();
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    room.hudTexts.clear();
    room.hudParts.clear();
    if (const MainUI* hud = MainUI::current()) {
        PartsWalk walk{screen, room.hudParts, room.hudTexts, false, {}, {}};
        gatherParts(*hud, walk);
    }
    room.hudParts.insert(room.hudParts.end(), room.hudTexts.begin(), room.hudTexts.end());
    if (map) {
        map->keepPortalNamesOn(screen, user->headAreaOnScreen(), room.hudParts);
    }
    // The open windows and dialogs lie in front of the world as the HUD does, and so do the top layer's dialogs and
    // the overlay's lines of warning, whose words may stand on no frame: a name that the edge of one cuts gives way
    // whole rather than leave its top half standing over it. Their layers that only catch touches paint nothing and
    // are not gathered.
    // The hero's own lines give way to them too, each alone: his name cut by a window's edge would read as another.
    room.windowParts.clear();
    if (const GameScene* scene = GameScene::getInstance()) {
        scene->windowsOnScreen(room.windows);
        for (const engine::Node* window : room.windows) {
            PartsWalk walk{screen, room.windowParts, room.windowParts, true, {}, {}};
            gatherParts(*window, walk);
        }
    }
    // The banner that greets the player on a map passes over the world for a few seconds: the names that its words
    // would lie on wait for it to fade, and those under its faint shade alone stay. As its words fade, those names come
    // back as much as the words go, so that the two are never drawn firm together and no name waits for a banner that
    // is hardly there.
    room.banner.clear();
    float bannerShown = 0;
    if (const engine::Node* layer = getParent()) {
        for (const engine::Node* child : layer->getChildren()) {
            if (dynamic_cast<const PassMapPrompt*>(child)) {
                bannerShown = std::max(bannerShown, gatherWords(*child, room.banner));
            }
        }
    }
    if (bannerShown <= 0) {
        room.banner.clear();
    }
    // The HUD and the windows lie in front of the world.
    hideTextsUnder(*this, user.get(), room.hudParts, hiddenUnderTheHud_);
    hideTextsUnder(*this, user.get(), room.windowParts, hiddenUnderTheHud_);
    // The screen's edges cut the names as the world scrolls under them: a name that would show only in part gives way
    // whole, as at a window's edge, until the world has brought it in whole, and a badge that alone reaches past gives
    // way alone.
    hideTextsCutByTheScreen(*this, user.get(), screen, hiddenUnderTheHud_, room.heroCut);
    if (bannerShown >= 1) {
        hideTextsUnder(*this, user.get(), room.banner, hiddenUnderTheHud_);
    } else {
        fadeTextsUnder(*this, user.get(), room.banner, 1 - bannerShown, fadedUnderTheBanner_, hiddenUnderTheHud_);
    }
    // So do the names under a result that plays over the screen, as "Quest complete", whose words are a picture, until
    // it has passed; the banner waits for it, and the hero's own texts give way to it as to the banner.
    const size_t bannerWords = room.banner.size();
    if (const GameScene* scene = GameScene::getInstance()) {
        const std::vector<engine::Rect> results = scene->resultsOnScreen();
        hideTextsUnder(*this, user.get(), results, hiddenUnderTheHud_);
        room.banner.insert(room.banner.end(), results.begin(), results.end());
    }

    room.groups.clear();
    room.inks.clear();
    room.units.clear();
    Gathering gathering{map, *user, room.groups, room.inks, room.units};
    gatherGroups(*this, gathering);
    // A figure drawn after a unit covers its texts only where it draws in this frame, and they give way to it only once
    // it has stood there for a moment longer than it has been gone, and show again once it has been gone for a moment
    // longer than it has stood there, so that a pet beside a unit hides nothing and wings that beat across a name do
    // not make it blink: the same for every unit, the hero too. The hero's figure counts wherever he is drawn, since
    // a name in front of him lies across him, but for the names that the player needs more than the hero's legs, an
    // NPC's and the aimed unit's: the captain whom he stops by keeps his name in front of him. A portal's names are no
    // unit's, and move clear of the hero instead. The rule still holds though the words are now drawn above the whole
    // scene, lest a tree or a unit's own weapon cut them: a unit's words stand at its depth, and in the order in which
    // the world layer draws what stands on it, a figure in front of the unit lies over them. Drawn above it, they would
    // lie across that nearer figure instead, the hero's among them; giving way keeps the figure whole, as that order
    // shows it, and nothing in front cuts the name now, so that it shows whole or not at all. A unit that has fallen
    // takes its names with it, as its figure goes: a fallen duellist's name over the empty ring would say that he still
    // stands there, and keep the hero's from its place.
    figureCovers_.beginFrame(room.units, user.get());
    std::erase_if(room.groups, [&](const WorldTexts& group) {
        const auto* unit = dynamic_cast<const Unit*>(group.holder);
        if (!unit || group.standing == kPortal) {
            return false;
        }
        const auto* body = dynamic_cast<const UnitSprite*>(unit);
        if (!(body && body->getDead()) &&
            !figureCovers_.update(*unit, group.order, std::span(room.inks).subspan(group.first, group.count), seconds,
                                  group.standing == kNeeded)) {
            return false;
        }
        hideTexts(*group.holder, hiddenUnderTheHud_);
        return true;
    });
    user->headTextsOnScreen(room.heroTexts);
    const bool heroCovered =
        gathering.heroOrder != 0 && figureCovers_.update(*user, gathering.heroOrder, room.heroTexts, seconds);
    room.others.clear();
    room.pictures.clear();
    // The hero's own lines stand after the names that the player needs more, an NPC's, the aimed unit's and a
    // monster's, and before those of another player, a helper, a pet or a mercenary, who give way to them: a helper or
    // a pet follows him and stands beside him for a whole fight, and would keep his name from him all that while,
    // though the party's frame names her too.
    const auto lesser =
        std::ranges::stable_partition(room.groups, [](const WorldTexts& group) { return group.standing > kAnyFigure; });
    const std::span<WorldTexts> groups(room.groups);
    giveWay(groups.first(groups.size() - lesser.size()), room.inks, room.others, room.pictures, hiddenUnderTheHud_);
    const size_t namesShown = room.others.size();
    room.others.insert(room.others.end(), room.pictures.begin(), room.pictures.end());
    // The hero gives way to them all, the names beside his that would read as one with them too, each of his lines to
    // the screen's edge that cuts it, and to what a window or dialog draws over it, as the others' names do: the
    // portrait names him.
    room.others.insert(room.others.end(), room.hudTexts.begin(), room.hudTexts.end());
    room.others.insert(room.others.end(), room.windowParts.begin(), room.windowParts.end());
    room.others.insert(room.others.end(), room.heroCut.begin(), room.heroCut.end());
    // The banner's words as they fade are weighed as a fade, below, not as a cover.
    const std::span<const engine::Rect> fadingWords = std::span(room.banner).first(bannerShown >= 1 ? 0 : bannerWords);
    room.others.insert(room.others.end(), room.banner.begin() + static_cast<std::ptrdiff_t>(fadingWords.size()),
                       room.banner.end());
    if (heroCovered || user->getDead()) {
        room.others.push_back(user->headAreaOnScreen());
    }
    if (!heroCovered && !user->getDead() && room.heroCut.empty()) {
        user->headTextsOnScreen(room.heroTexts);
        HeroLinesRoom lines{room.others, room.hudParts,       std::span(room.others).first(namesShown),
                            screen,      figureCovers_,       gathering.heroOrder,
                            seconds,     liftedBesideTheHero_};
        moveHeroLinesClear(*user, room.heroTexts, lines);
    }
    user->keepHeadTextsClearOf(room.others, std::span(room.others).first(namesShown));
    // His lines that the banner's words lie on come back as the words go, as the others' names do.
    fadeHeroTextsUnder(*user, fadingWords, 1 - bannerShown, fadedUnderTheBanner_, hiddenUnderTheHud_);
    // The lesser names then give way to his lines that show, as to one another's; one that would read as one with his
    // moves up clear of them where it can, so that whoever stands beside him keeps his name too.
    room.others.resize(namesShown);
    user->shownHeadTextsOnScreen(room.heroTexts);
    room.others.insert(room.others.end(), room.heroTexts.begin(), room.heroTexts.end());
    room.liftBesides.clear();
    room.liftBesides.insert(room.liftBesides.end(), room.hudParts.begin(), room.hudParts.end());
    room.liftBesides.insert(room.liftBesides.end(), room.windowParts.begin(), room.windowParts.end());
    room.liftBesides.insert(room.liftBesides.end(), room.banner.begin(), room.banner.end());
    room.liftBesides.push_back(decorations::figureOnScreen(*user));
    LiftRoom lift{namesShown,     room.heroTexts.size(), room.liftBesides, screen,
                  room.liftMoved, liftedBesideTheHero_,  figureCovers_,    seconds};
    giveWay(groups.last(lesser.size()), room.inks, room.others, room.pictures, hiddenUnderTheHud_, &lift);
    figureCovers_.endFrame();

    // The figures of hits rise from the heads of those who fight, across the names that now show.
    drawFiguresFaintAcrossNames(*this, figuresRoom_);
}

}  // namespace velora
