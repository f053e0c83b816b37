#include <algorithm>
#include <iterator>

#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldTextsParts.h"
#include "Classes/world/map/CCellWorld.h"
#include "desktop/replay/layout/Frame.h"

namespace desktop::layout {

namespace {

/// Whether the world's text is drawn above the whole scene, with the words over what stands there, rather than with
/// what it stands over among the scene's objects.
bool isDrawnAboveTheScene(const Node& text) {
    const Node* holder = text.getParent();
    const Node* container = holder ? holder->getParent() : nullptr;
    return container && dynamic_cast<const velora::CCellWorldLayer*>(container->getParent()) &&
           velora::CCellWorldLayer::isDrawnAboveTheScene(text);
}

/// What a unit wears over its head with his names, where one of its pictures lies on the screen while it shows, as
/// the game's own door names what stands with the names.
struct Worn {
    Rect area;
    const velora::Unit* unit;
    /// Which it is, as the check names it.
    const char* what;
};

const char* nameOfWorn(const Node& decoration) {
    switch (decoration.getTag()) {
        case velora::Npc::kIconTag:
            return "the badge";
        case velora::Unit::kTitleTag:
            return "the health bar";
        case velora::Player::kEnemyArrowTag:
            return "the enemy's arrow";
        default:
            return "the count of kills";
    }
}

void addWornBy(const velora::Unit& unit, std::vector<Worn>& worn) {
    for (const Node* child : unit.getChildren()) {
        if (child->isVisible() && velora::decorations::standsWithTheNames(*child)) {
            velora::decorations::forPicturesOf(*child, [&](const Node& picture) {
                worn.push_back({velora::decorations::pictureOnScreen(picture), &unit, nameOfWorn(*child)});
            });
        }
    }
}

/// Two things of the world lie on each other where the game's names would give way: the game allows them a touch.
bool meet(const Rect& a, const Rect& b) {
    return velora::decorations::textsMeet(a, b);
}

/// What the HUD's controls draw, each where it lies and what it is, as the game's names weigh it: the pictures and
/// words of the HUD that the HUD's own walk (`velora::controlsOfTheHud`) tells as a control's
/// (`velora::controlDrawing`), held by a control or drawn over the middle of one where a touch works it, as the hero's
/// portrait with its level badge, a top icon with its caption or the joystick's ring, but not a control's bare box, as
/// the pad's catcher of the touches between its buttons, which draws nothing. A control that the HUD holds back, or a
/// frame that holds controls, as the skill pad's backdrop, is none, as the names count it.
std::vector<std::pair<Rect, const Node*>> partsOfTheHudsControls(const std::vector<Cover>& covers,
                                                                 const std::vector<Cover>& pictures,
                                                                 const std::vector<Shown>& shown) {
    std::vector<std::pair<Rect, const Node*>> parts;
    const std::vector<velora::HudControl> controls = velora::controlsOfTheHud();
    if (controls.empty()) {
        return parts;
    }
    for (const std::vector<Cover>* each : {&covers, &pictures}) {
        for (const Cover& cover : *each) {
            if (cover.place == Place::Hud && velora::controlDrawing(*cover.node, cover.area, controls)) {
                parts.emplace_back(cover.area, cover.node);
            }
        }
    }
    for (const Shown& text : shown) {
        if (text.place == Place::Hud && velora::controlDrawing(*text.node, text.ink, controls)) {
            parts.emplace_back(text.ink, text.node);
        }
    }
    return parts;
}

}  // namespace

/// A name of the world, over a unit or a portal, gives way whole to what lies over a part of it, rather than show the
/// rest of its letters as another name: the edge of a window's or a dialog's picture, or of the overlay's line of
/// warning and the band under its words, and their words, or of the frame of a story's small world over it, the hero's
/// own as any other's, each of his lines alone. Nor does an object of the scene, a tree or a house, lie across a name:
/// the names are drawn above the scene. Nor does a name stand over a unit that has fallen. What stands with the names,
/// as an NPC's badge, gives way alone to the same edges, and is weighed with the names of the others: where it shows on
/// another's name, one of the two has not given way. Nor does a name stand firm in the dark band of the shade of the
/// banner that greets the player on a map, where it reads as one more line of the banner, as "Ann" between "Chapter 1"
/// and "Ruined Court": it comes back there only as much as the banner fades. Under the band's faint fringe it stays.
void Check::compareTheWorldsNames() {
    const velora::User* hero = velora::User::getInstance();
    std::vector<Worn> worn;
    for (const Figure& figure : figures_) {
        if (figure.unit != hero) {
            addWornBy(*figure.unit, worn);
        }
    }
    // The bands that lines of the windows and the overlay paint under their words.
    std::vector<const Shown*> bands;
    for (const Shown& words : shown_) {
        if ((words.place == Place::Window || words.place == Place::Top) &&
            !isEmpty(velora::decorations::backingOnScreen(*words.node))) {
            bands.push_back(&words);
        }
    }
    // The banners that greet the player on a map, each named by its first words, where the dark band of its shade
    // lies and how much of it is drawn, as the banner itself tells it: a name there reads as one more line of it.
    struct BannerBand {
        velora::PassMapPrompt::Band band;
        const Shown* words;
    };
    std::vector<BannerBand> bannerBands;
    for (const Shown& words : shown_) {
        const velora::PassMapPrompt* banner = nullptr;
        for (const Node* node = words.node; node && !banner; node = node->getParent()) {
            banner = dynamic_cast<const velora::PassMapPrompt*>(node);
        }
        if (!banner || std::ranges::any_of(
                           bannerBands, [&](const BannerBand& seen) { return isWithin(seen.words->node, banner); })) {
            continue;
        }
        if (const velora::PassMapPrompt::Band band = banner->bandOnScreen(); !isEmpty(band.area) && band.shown > 0) {
            bannerBands.push_back({band, &words});
        }
    }
    // What a drawing of a share of an opacity rounds away.
    constexpr float kRounding = 2.0f / 255;
    // Where the dark band of a banner drawn after `area`, drawn at `order` as much as `drawn`, lies on it, the two
    // drawn firm together: the world lets a name come back there only as much as the banner goes. Calls `inBand` with
    // the banner's words.
    const auto forBandsOn = [&](const Rect& area, size_t order, float drawn, const auto& inBand) {
        for (const BannerBand& each : bannerBands) {
            if (each.words->order > order && meet(area, each.band.area) && each.band.shown + drawn > 1 + kRounding) {
                inBand("\"" + each.words->text + "\"");
            }
        }
    };
    const auto namesOf = [&](const velora::Unit* unit) {
        for (const Shown& text : shown_) {
            if (text.place == Place::World && unitOf(text.node) == unit &&
                text.node->getTag() == velora::Unit::kNameTag) {
                return "\"" + text.text + "\"";
            }
        }
        return std::string("a unit");
    };
    // Where what lies in front of the world cuts `area`, drawn at `order`: calls `cut` with what cuts it.
    const auto forWhatCuts = [&](const Rect& area, size_t order, const auto& cut) {
        for (const Cover& cover : covers_) {
            if ((cover.place == Place::Window || cover.place == Place::Top) && cover.order > order &&
                overlaps(area, cover.area) && !within(area, cover.area) &&
                velora::GameWorld::namesGiveWayTo(*cover.node, screen_)) {
                cut(cover.overlay ? "the overlay's line" : "the picture " + nameOfCover(*cover.node));
            }
        }
        for (const Cover& small : smallWorlds_) {
            if (small.order > order && overlaps(area, small.area) && !within(area, small.area)) {
                cut("the frame of a story's small world");
            }
        }
        for (const Shown* band : bands) {
            const Rect backing = velora::decorations::backingOnScreen(*band->node);
            if (band->order > order && overlaps(area, backing) && !within(area, backing)) {
                cut(band->overlay ? "the overlay's line" : "the band of \"" + band->text + "\"");
            }
        }
    };
    for (const Worn& each : worn) {
        // It gives way alone where the screen's edge cuts it, as the world weighs a cut.
        if (velora::GameWorld::isCutByTheScreen(each.area, screen_)) {
            fault("the screen's edge cuts " + std::string(each.what) + " of " + namesOf(each.unit));
        }
        const auto name =
            std::ranges::find_if(shown_, [&](const Shown& text) { return unitOf(text.node) == each.unit; });
        forWhatCuts(each.area, name == shown_.end() ? 0 : name->order,
                    [&](const std::string& what) { fault(what + " cuts " + each.what + " of " + namesOf(each.unit)); });
        if (name != shown_.end()) {
            forBandsOn(each.area, name->order, velora::decorations::drawnShare(*name->node),
                       [&](const std::string& banner) {
                           fault(std::string(each.what) + " of " + namesOf(each.unit) +
                                 " stands in the band of the banner " + banner);
                       });
        }
    }
    for (const Shown& text : shown_) {
        const velora::Unit* unit = text.place == Place::World ? unitOf(text.node) : nullptr;
        if (text.place != Place::World || (!unit && !isPortalName(*text.node))) {
            continue;
        }
        forWhatCuts(text.ink, text.order,
                    [&](const std::string& what) { fault(what + " cuts \"" + text.text + "\""); });
        forBandsOn(text.ink, text.order, velora::decorations::drawnShare(*text.node), [&](const std::string& banner) {
            fault("\"" + text.text + "\" stands in the band of the banner " + banner + ", as one more line of it");
        });
        // A unit that has fallen has taken his names with his figure.
        if (const auto* body = dynamic_cast<const velora::UnitSprite*>(unit); body && body->getDead()) {
            fault("\"" + text.text + "\" stands over a fallen unit");
        }
        for (const Shown& words : shown_) {
            if ((words.place == Place::Window || words.place == Place::Top) && words.order > text.order &&
                overlaps(text.ink, words.ink) && !isHidden(words)) {
                fault("\"" + words.text + "\" lies on \"" + text.text + "\"");
            }
        }
        // What the others wear over their heads, and the scenery, are weighed here against the others' names only.
        if (hero && unit == hero) {
            continue;
        }
        for (const Worn& each : worn) {
            if (each.unit != unit && meet(text.ink, each.area)) {
                fault(std::string(each.what) + " of " + namesOf(each.unit) + " lies on \"" + text.text + "\"");
            }
        }
        if (isDrawnAboveTheScene(*text.node)) {
            continue;
        }
        for (const Cover& object : scenery_) {
            if (object.order > text.order && overlaps(text.ink, object.area)) {
                fault("the scenery is drawn over \"" + text.text + "\"");
            }
        }
    }
    // A name of the world keeps the game's gap from the HUD's controls and all that they draw, as the portrait's level
    // badge, but for the hero's own, which the portrait names: one that stands right by a control reads as its
    // caption, as "Elder Maren" under the level badge, and a tap meant for the unit works the control. A plain picture
    // of the HUD asks for no gap, and one that lies on the name is named as covering it already.
    const auto parts = partsOfTheHudsControls(covers_, hudPictures_, shown_);
    for (const Shown& text : shown_) {
        const velora::Unit* unit = text.place == Place::World ? unitOf(text.node) : nullptr;
        if (text.place != Place::World || (!unit && !isPortalName(*text.node)) || (hero && unit == hero) ||
            isHidden(text, text.ink.center(), true, false)) {
            continue;
        }
        for (const auto& [area, node] : parts) {
            if (!overlaps(text.ink, area) && meet(text.ink, velora::worldtexts::aroundAControl(area))) {
                fault("\"" + text.text + "\" stands right by the HUD's " + nameOfCover(*node) +
                      ", with no gap from the control");
                break;
            }
        }
    }
    // Two names of the world over two units or portals, the hero's among them, that stand side by side so near that
    // they read as one, as the world weighs them ("Ann" beside the hero's name read "Ann Arden"): one of them has not
    // given way. Those that lie on each other are named as texts on texts already. A name that a figure covers counts
    // for as long as the world still draws it: the world hides it only once the figure has stood there for a moment,
    // and what the check reads is what the world left shown, not a guess at what it will hide.
    std::vector<const Shown*> names;
    for (const Shown& text : shown_) {
        if (text.place == Place::World && text.node->getParent() && (unitOf(text.node) || isPortalName(*text.node))) {
            names.push_back(&text);
        }
    }
    for (auto first = names.begin(); first != names.end(); ++first) {
        for (auto second = std::next(first); second != names.end(); ++second) {
            const Shown& a = **first;
            const Shown& b = **second;
            if (a.node->getParent() != b.node->getParent() && !overlaps(a.ink, b.ink) &&
                velora::decorations::namesRunTogether(a.ink, b.ink)) {
                const bool aFirst = a.ink.getMinX() <= b.ink.getMinX();
                fault("\"" + (aFirst ? a : b).text + "\" runs into \"" + (aFirst ? b : a).text + "\"");
            }
        }
    }
}

}  // namespace desktop::layout
