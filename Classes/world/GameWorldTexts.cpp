#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "Classes/app/GameScene.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldTextsParts.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/controls/UIContainer.h"
#include "velorasoft/ui/PanelContainer.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UILayerRect.h"

namespace velora {

using decorations::forPicturesOf;
using decorations::standsWithTheNames;
using worldtexts::DrawnAt;
using worldtexts::fadeTo;
using worldtexts::gatherParts;
using worldtexts::givesWayWithTheTexts;
using worldtexts::hasArea;
using worldtexts::hideTexts;
using worldtexts::isShown;
using worldtexts::isText;
using worldtexts::PartsWalk;

namespace {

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
                PartsWalk& walk, bool framing, bool ofAControl = false) {
    const engine::Rect seen = clip ? clip->intersection(box) : box;
    if (!hasArea(seen) || (walk.ofAWindow && within(seen, walk.frame))) {
        return;
    }
    parts.push_back(ofAControl ? worldtexts::aroundAControl(seen) : seen);
    if (walk.ofAWindow && framing &&
        seen.size.width * seen.size.height > walk.frame.size.width * walk.frame.size.height) {
        walk.frame = seen;
    }
}

/// Whether a part of the HUD is what the player sees of one of the walk's controls, as the HUD's walk tells it
/// (`controlDrawing`).
bool isOfAControl(const engine::Node& part, const engine::Rect& box, const PartsWalk& walk) {
    return !walk.controls.empty() && controlDrawing(part, box, walk.controls);
}

}  // namespace

bool worldtexts::isText(const engine::Node& node) {
    // Numbers that float up out of a fight are gone within a second.
    if (dynamic_cast<const engine::CharMapLabel*>(&node)) {
        return false;
    }
    const engine::Rect ink = decorations::inkOnScreen(node);
    return ink.size.width > 0 && ink.size.height > 0;
}

engine::Rect worldtexts::aroundAControl(const engine::Rect& box) {
    return {box.getMinX() - kGapFromAControl, box.getMinY() - kGapFromAControl, box.size.width + 2 * kGapFromAControl,
            box.size.height + 2 * kGapFromAControl};
}

bool worldtexts::isShown(const engine::Node& node) {
    const auto* colour = dynamic_cast<const engine::Colorable*>(&node);
    return node.isVisible() && (!colour || colour->getDisplayedOpacity() > 0);
}

bool worldtexts::hasArea(const engine::Rect& box) {
    return box.size.width > 0 && box.size.height > 0;
}

void worldtexts::gatherParts(const engine::Node& root, PartsWalk& walk, std::optional<engine::Rect> clip) {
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
        const engine::Rect ink = walk.drawn(decorations::inkOnScreen(root));
        gatherPart(walk.texts, ink, clip, walk, false);
        // A control's caption, as a top icon's, asks the names for the gap too, though the hero's lines give way to the
        // HUD's words alone.
        if (isOfAControl(root, ink, walk)) {
            gatherPart(walk.pictures, ink, clip, walk, false, true);
        }
        // A line that paints a band of its own under its letters, as the overlay's warning, covers the world with it.
        if (const engine::Rect band = decorations::backingOnScreen(root); hasArea(band)) {
            gatherPart(walk.pictures, walk.drawn(band), clip, walk, true, isOfAControl(root, walk.drawn(band), walk));
        }
    }
    const auto* component = dynamic_cast<const vl::UICompoment*>(&root);
    // A text's letters are a picture too, gathered with the texts.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&root);
    if (((component && component->getLayerRect()) || (sprite && sprite->getTexture() && !text)) &&
        (!walk.ofAWindow || GameWorld::namesGiveWayTo(root, walk.screen))) {
        const engine::Rect box = walk.drawn(decorations::boxOnScreen(root));
        gatherPart(walk.pictures, box, clip, walk, true, isOfAControl(root, box, walk));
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

bool worldtexts::givesWayWithTheTexts(const engine::Node& node) {
    return isText(node) || standsWithTheNames(node);
}

void worldtexts::hideTexts(engine::Node& holder, std::vector<engine::Weak<engine::Node>>& hidden, bool wholly) {
    for (engine::Node* child : holder.getChildren()) {
        if (child->isVisible() && (wholly ? givesWayWithTheTexts(*child) : standsWithTheNames(*child))) {
            child->setVisible(false);
            hidden.emplace_back(child);
        }
    }
}

bool worldtexts::fadeTo(engine::Node& part, float share,
                        std::vector<std::pair<engine::Weak<engine::Node>, float>>& faded) {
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

namespace {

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
    // What the HUD's controls draw, as the portrait with its level badge or the joystick's ring, a name keeps a gap
    // from; not their bare boxes, as the pad's catcher of the touches between its buttons, which draws nothing.
    controlsOfTheHud(room.hudControls);
    if (const MainUI* hud = MainUI::current()) {
        PartsWalk walk{screen, room.hudParts, room.hudTexts, false, {}, {}, room.hudControls};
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
    // would lie on wait for it to fade, and so do those in the dark band of its shade, where a name reads as one more
    // line of the banner ("Ann" between "Chapter 1" and "Ruined Court"); those under its faint fringe alone stay. As
    // the banner fades, those names come back as much as it goes, so that the two are never drawn firm together and no
    // name waits for a banner that is hardly there.
    room.banner.clear();
    float bannerShown = 0;
    if (const engine::Node* layer = getParent()) {
        for (const engine::Node* child : layer->getChildren()) {
            if (const auto* banner = dynamic_cast<const PassMapPrompt*>(child)) {
                const float words = gatherWords(*child, room.banner);
                const PassMapPrompt::Band band = banner->bandOnScreen();
                if (band.shown > 0 && hasArea(band.area)) {
                    room.banner.push_back(band.area);
                    bannerShown = std::max(bannerShown, band.shown);
                }
                bannerShown = std::max(bannerShown, words);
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

    placeNames(screen, bannerShown, bannerWords, seconds);

    // The figures of hits rise from the heads of those who fight, across the names that now show.
    drawFiguresFaintAcrossNames(*this, figuresRoom_);
}

}  // namespace velora