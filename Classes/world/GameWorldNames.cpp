// The names over the world's units and portals: where they give way to one another, the lesser ones moving up clear
// of the hero's lines and his lines moving clear of a name that stays, where they give way to a figure drawn in front
// of them, and their drawing again over the shade of the map's banner. `GameWorld::keepTextsClear`, in
// GameWorldTexts.cpp, first lays the world's texts clear of the HUD, the windows, the banner and the screen's edges,
// then asks `placeNames` here.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldTextsParts.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/NodeEffect.h"

namespace velora {

using decorations::forPicturesOf;
using decorations::standsWithTheNames;
using worldtexts::fadeTo;
using worldtexts::gatherParts;
using worldtexts::givesWayWithTheTexts;
using worldtexts::hasArea;
using worldtexts::hideTexts;
using worldtexts::isText;
using worldtexts::PartsWalk;

namespace {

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

/// The lines that the hero's may move to, each of which a figure in front of him is held to cover on its own.
constexpr size_t kLineOver = 1;
constexpr size_t kLineUnder = 2;

/// How many lines further than the first over or under a name that keeps its place before them the hero's lines may
/// move to stand clear of it.
constexpr int kFartherLines = 3;

/// Where the hero's lines are weighed, as they move clear of a name that keeps its place before them.
struct HeroLinesRoom {
    /// What they may not lie on where they move: the others' pictures and what the HUD, the windows and the banner
    /// draw, `others`, and the HUD's pictures, `hud`, which hid his lines where they stood.
    std::span<const engine::Rect> others;
    std::span<const engine::Rect> hud;
    /// The banner's words while they fade, which his lines that stay where they are fade under, but which a line that
    /// moves does not go to lie on: it would be drawn no brighter than they have gone.
    std::span<const engine::Rect> fadingWords;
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
/// move up over it first, lest they lie across his head, and down below it where that is not clear. At first they move
/// no more than a line and that gap, which keeps them by his head, and only where they then lie on nothing of `others`,
/// of `hud` nor of the banner's fading words, read as one with none of `names`, are whole on the screen and are covered
/// by no figure in front of him, as his lines give way to one where they stand: where a figure covers the line over the
/// name, they try the line below it. Where neither line will do, as beside Captain Hale, whose badge stands over his
/// name and whose figure in front covers the line below, they try a line further over, then further under, up to
/// `kFartherLines` lines away, which still reads as his: the player's own name is what he needs most. Only where none
/// of those will do either do they stay where they are, and this says so (false), so that the names that they run into
/// give way to them instead. It is true where they need not move, where they moved, and while his tip stands in his
/// name's place.
bool moveHeroLinesClear(User& hero, std::span<const engine::Rect> lines, HeroLinesRoom& room) {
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
        return true;
    }
    // Where the lines that hold letters lie: a title that the hero has not has none.
    engine::Rect inked;
    for (const engine::Rect& line : lines) {
        decorations::widen(inked, line);
    }
    if (!hasArea(inked)) {
        return true;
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
        return true;
    }
    // Across a line as tall as the tallest of them, and that gap, and a point for the rounding of where letters lie.
    const float most = tallest + apartMost + kLiftGap + 1;
    std::array<engine::Rect, kTags.size()> moved{};
    float farthest = most;
    const auto clearAt = [&](float by) {
        if (by == 0 || std::abs(by) > farthest) {
            return false;
        }
        for (size_t each = 0; each < lines.size(); ++each) {
            moved[each] = {lines[each].origin + engine::Point(0, by), lines[each].size};
            const auto meets = [&](const engine::Rect& other) { return decorations::textsMeet(moved[each], other); };
            if (GameWorld::isCutByTheScreen(moved[each], room.screen) || std::ranges::any_of(room.others, meets) ||
                std::ranges::any_of(room.hud, meets) || std::ranges::any_of(room.fadingWords, meets) ||
                std::ranges::any_of(room.names, [&](const engine::Rect& name) {
                    return decorations::namesRunTogether(moved[each], name);
                })) {
                return false;
            }
        }
        return true;
    };
    // A figure in front of him covers them on a line as it would where they stand, each line held on its own, and they
    // then try the next line rather than hide.
    const auto standsAt = [&](float by, size_t line) {
        return clearAt(by) && !room.covers.updateMoved(hero, room.order, std::span(moved).first(lines.size()),
                                                       room.seconds, false, line);
    };
    // A line over that stands over the other's name, with what stands over his head, the middle of either over the
    // other, reads as the title over that name, and the figure under both as the hero's: the lines under, and then the
    // other's name giving way, keep his name by his own figure. One that lies on the end of the other's stays his.
    const auto overAName = [&](float by) {
        return std::ranges::any_of(lines, [&](const engine::Rect& line) {
            return std::ranges::any_of(room.names, [&](const engine::Rect& name) {
                const bool column = (line.getMidX() > name.getMinX() && line.getMidX() < name.getMaxX()) ||
                                    (name.getMidX() > line.getMinX() && name.getMidX() < line.getMaxX());
                return column && line.getMinY() < name.getMaxY() && line.getMinY() + by >= name.getMaxY();
            });
        });
    };
    // Beside the name or lying on it, over it first; just under it, below it alone, as over his head as they can stand.
    float by = 0;
    if (beside && standsAt(up, kLineOver)) {
        by = up;
    } else if (standsAt(-down, kLineUnder)) {
        by = -down;
    }
    // Then a line further away each time, over first, as over his head as they can stand.
    farthest = std::max(up, down) + most * kFartherLines;
    for (int farther = 1; by == 0 && farther <= kFartherLines; ++farther) {
        const float over = std::max(up, 0.F) + most * static_cast<float>(farther);
        const float under = down + most * static_cast<float>(farther - (down > most ? 1 : 0));
        if (!overAName(over) && standsAt(over, kLineOver)) {
            by = over;
        } else if (standsAt(-under, kLineUnder)) {
            by = -under;
        }
    }
    if (by == 0) {
        return false;
    }
    const engine::Point shift = hero.convertToNodeSpace(engine::Point(0, by)) - hero.convertToNodeSpace({});
    for (engine::Node* node : nodes) {
        room.lifted.push_back({node, node->getPosition(), node->getPosition() + shift});
        node->setPosition(node->getPosition() + shift);
    }
    return true;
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

/// Where the hero's lines found no place clear of the names that keep their place before his, those names give way to
/// his lines instead, with what stands with them: the player must always be able to tell which figure is his, and the
/// frame of the unit that he aims at names that one too. Their lines and pictures leave `others`, where the first
/// `namesShown` are the names that show.
void namesGiveWayToTheHero(std::span<const WorldTexts> groups, std::span<const engine::Rect> inks,
                           std::span<const engine::Rect> heroLines, std::vector<engine::Rect>& others,
                           size_t& namesShown, std::vector<engine::Weak<engine::Node>>& hidden) {
    for (const WorldTexts& group : groups) {
        const std::span<const engine::Rect> lines = inks.subspan(group.first, group.count);
        // Only those that show: one that gave way already is no longer in the way.
        const auto shows = [&](const engine::Rect& line) {
            const std::span<const engine::Rect> names = std::span(others).first(namesShown);
            return std::ranges::find(names, line) != names.end();
        };
        const bool inTheWay = std::ranges::any_of(lines, [&](const engine::Rect& line) {
            return shows(line) && std::ranges::any_of(heroLines, [&](const engine::Rect& hero) {
                       return decorations::namesRunTogether(line, hero) || decorations::textsMeet(line, hero);
                   });
        });
        if (!inTheWay) {
            continue;
        }
        hideTexts(*group.holder, hidden);
        const std::span<const engine::Rect> theirs = inks.subspan(group.first, group.count + group.besides);
        for (size_t each = others.size(); each-- > 0;) {
            if (std::ranges::find(theirs, others[each]) != theirs.end()) {
                others.erase(others.begin() + static_cast<std::ptrdiff_t>(each));
                namesShown -= each < namesShown ? 1 : 0;
            }
        }
    }
}

}  // namespace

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

void GameWorld::placeNames(const engine::Rect& screen, float bannerShown, size_t bannerWords, float seconds) {
    TextsClearRoom& room = textsClearRoom_;
    GameMap* map = getGameMap();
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
    size_t namesShown = room.others.size();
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
        HeroLinesRoom lines{room.others,
                            room.hudParts,
                            fadingWords,
                            std::span(room.others).first(namesShown),
                            screen,
                            figureCovers_,
                            gathering.heroOrder,
                            seconds,
                            liftedBesideTheHero_};
        if (!moveHeroLinesClear(*user, room.heroTexts, lines)) {
            namesGiveWayToTheHero(groups.first(groups.size() - lesser.size()), room.inks, room.heroTexts, room.others,
                                  namesShown, hiddenUnderTheHud_);
        }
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
}

}  // namespace velora
