#include "desktop/replay/Layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <limits>
#include <optional>
#include <ranges>

#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/items/ItemObtain.h"
#include "Classes/player/hero/User.h"
#include "Classes/social/RollingNotice.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/Unit.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "desktop/host/TextLines.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Cover.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/text/TextHolder.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/text/TextLayerLine.h"
#include "velorasoft/ui/PanelContainer.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEButton.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace desktop {
namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

/// How far a text may pass an edge, for rounding and outlines.
constexpr float kSlack = 2;
/// Two texts whose letters are at least this share of each other's height are of one size.
constexpr float kSameSize = 0.8f;

/// Where a rectangle of the node's own space lies on the screen, in GL points.
Rect onScreen(const Node& node, const Rect& local) {
    const Point corners[] = {node.convertToWorldSpace(local.origin),
                             node.convertToWorldSpace({local.getMaxX(), local.getMinY()}),
                             node.convertToWorldSpace({local.getMinX(), local.getMaxY()}),
                             node.convertToWorldSpace({local.getMaxX(), local.getMaxY()})};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

Rect boundsOf(const Node& node) {
    return onScreen(node, {{0, 0}, node.getContentSize()});
}

/// Whether the node's own box, as the engine turns it onto the screen, lies on more than the edge of the rectangle. A
/// turned picture's box is at a slant, and the upright box about it reaches past its sides; this tests the slanted one,
/// by the axes of both shapes, on none of which their shadows part.
bool liesOn(const Node& node, const Rect& rect) {
    const Size size = node.getContentSize();
    const std::array<Point, 4> corners = {node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, 0}),
                                          node.convertToWorldSpace({size.width, size.height}),
                                          node.convertToWorldSpace({0, size.height})};
    const Rect inner(rect.getMinX() + kSlack, rect.getMinY() + kSlack, rect.size.width - 2 * kSlack,
                     rect.size.height - 2 * kSlack);
    if (inner.size.width <= 0 || inner.size.height <= 0) {
        return false;
    }
    const std::array<Point, 4> box = {inner.origin, Point(inner.getMaxX(), inner.getMinY()),
                                      Point(inner.getMaxX(), inner.getMaxY()), Point(inner.getMinX(), inner.getMaxY())};
    const std::array<Point, 4> axes = {Point(1, 0), Point(0, 1), corners[1] - corners[0], corners[3] - corners[0]};
    return std::ranges::all_of(axes, [&](Point axis) {
        const auto shadow = [&](const std::array<Point, 4>& points) {
            const auto [low, high] = std::ranges::minmax(
                points | std::views::transform([&](Point point) { return point.x * axis.x + point.y * axis.y; }));
            return std::pair(low, high);
        };
        const auto [a, b] = shadow(corners);
        const auto [c, d] = shadow(box);
        return a < d && c < b;
    });
}

bool isEmpty(const Rect& rect) {
    return rect.size.width <= 0 || rect.size.height <= 0;
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

/// The part that both cover, empty when they only touch.
Rect common(const Rect& a, const Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float top = std::min(a.getMaxY(), b.getMaxY());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

bool overlaps(const Rect& a, const Rect& b) {
    const Rect both = common(a, b);
    return both.size.width > kSlack && both.size.height > kSlack;
}

bool isWithin(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

/// Whether the node, or one that holds it, is one of `Kinds`.
template <class... Kinds>
bool isIn(const Node* node) {
    for (; node; node = node->getParent()) {
        if ((dynamic_cast<const Kinds*>(node) || ...)) {
            return true;
        }
    }
    return false;
}

bool isOverlay(const Node* node) {
    return isIn<velora::TopMessage>(node);
}

/// A text that tells the player something over whatever is on screen: the overlay's lines and banners, the notice
/// banner at the top, the banner that greets the player on a map or the notice of a gain, such as loot. Two of them
/// must never lie on each other, since each is read once as it passes.
bool isNotice(const Node* node) {
    return isIn<velora::TopMessage, velora::RollingNotice, velora::PassMapPrompt, velora::ItemObtain>(node);
}

/// The notice of a gain, such as loot. Such notices are stacked by their own rule, their frames overlapping a little.
bool isGain(const Node* node) {
    return isIn<velora::ItemObtain>(node);
}

/// Where the node stands in the game's scene: the world, the HUD, a window or the top layer.
enum class Place { World, Hud, Window, Top, Other };

struct Shown {
    Node* node;
    std::string text;
    /// Where its letters are, not the whole box it may have.
    Rect ink;
    /// The window or dialog that it belongs to.
    const Node* window = nullptr;
    Place place = Place::Other;
    size_t order = 0;
    /// The overlay's warning, which is laid over whatever is there on purpose, on a backing of its own.
    bool overlay = false;
    /// A text over the hero or the unit he aims at, which the player is looking at: the HUD must not hide it.
    bool watched = false;
    /// The caption of a button or a tab, which the player must see to tap.
    bool caption = false;
};

struct Cover {
    Rect area;
    const Node* node;
    const Node* window;
    Place place;
    size_t order;
    /// The backing of the overlay's warning: what it covers counts as covered by the warning's text.
    bool overlay;
};

/// The figure of a unit in the world: the box of its body's picture, in all the frames of its animations and in the
/// frame that it draws now.
struct Figure {
    Rect area;
    Rect now;
    const velora::Unit* unit;
    size_t order;
};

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

float alignedOffset(float spare, int alignment) {
    return alignment == 1 ? spare / 2 : alignment == 2 ? spare : 0;
}

class Check {
public:
    Check() : screen_(engine::Director::instance().getScreenRect()) {}

    /// Where, in this frame, a figure drawn after a unit lies on one of its texts, as a figure covers a text: the world
    /// alone is looked at, and of its texts only those over its units.
    std::vector<std::pair<const Node*, const velora::Unit*>> coversOfNames(Node& world) {
        namesOnly_ = true;
        walk(&world, {});
        // Only a text whose box a figure drawn after it reaches is read, which few are in a frame.
        for (const Unread& text : unread_) {
            if (std::ranges::any_of(figures_, [&](const Figure& figure) {
                    return figure.order > text.order && overlaps(boundsOf(*text.node), figure.now);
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

    std::vector<std::string> run() {
        clipsNoted_ = true;
        walk(engine::Director::instance().getRunningScene(), {});
        // A screen with nothing to read has not been laid out yet, or has lost its texts: it is no screen that passes.
        if (shown_.empty() && faults_.empty()) {
            fault("no text is shown");
        }
        compare();
        return std::move(faults_);
    }

private:
    void walk(Node* node, std::optional<Rect> clip) {
        if (!node || !node->isVisible()) {
            return;
        }
        if (const auto* colour = dynamic_cast<const engine::Colorable*>(node);
            colour && colour->getDisplayedOpacity() == 0) {
            return;
        }
        // A widget draws itself and all below it in its alpha, as a notice that waits to fade in draws nothing.
        if (const auto* widget = dynamic_cast<const vl::UICompoment*>(node); widget && widget->getAlpha() == 0) {
            return;
        }
        ++order_;
        // What cuts a node is the scissor box that the last frame drew it under; one that it did not draw, such as a
        // row that its view leaves out, lies under its parent's. A box that holds the whole screen cuts nothing.
        if (const std::optional<Rect>* noted =
                clipsNoted_ ? engine::Director::instance().clipWhenDrawn(*node) : nullptr) {
            clip = *noted && !within(screen_, **noted) ? *noted : std::nullopt;
        }
        // A unit's figure is drawn before the texts over it, which are its children.
        if (const auto* unit = dynamic_cast<const velora::Unit*>(node)) {
            // The watch asks only where a figure draws in each frame.
            const Rect now = velora::decorations::figureNowOnScreen(*unit);
            if (namesOnly_) {
                figures_.push_back({{}, now, unit, order_});
            } else if (const Rect figure = velora::decorations::figureOnScreen(*unit); !isEmpty(figure)) {
                figures_.push_back({figure, now, unit, order_});
            }
        }
        // The watch looks at the figures and the texts over them alone, in every frame: what a window's or the HUD's
        // parts hold is the check's, once a step asks for it.
        const auto* component = namesOnly_ ? nullptr : dynamic_cast<const vl::UICompoment*>(node);
        if (component) {
            if (component->getLayerRect() && !isEmpty(boundsOf(*node))) {
                covers_.push_back({boundsOf(*node), node, windowOf(node), placeOf(node), order_, isOverlay(node)});
            }
            // A button that a view has scrolled away, whole or in part, is not there to tap.
            if (const Rect shown = clip ? common(boundsOf(*node), *clip) : boundsOf(*node);
                dynamic_cast<const vl_uiedit::UEButton*>(node) && component->isEnable() && !isEmpty(shown)) {
                buttons_.push_back({shown, node, windowOf(node), placeOf(node), order_, false});
            }
        }
        // Whatever the game's own hit test says a touch at its middle stops at is a control, but for a modal layout's
        // root, which takes what its parts do not, and what stands in the world, which moves under the HUD.
        if (const Rect shown = clip ? common(boundsOf(*node), *clip) : boundsOf(*node);
            component && !isEmpty(shown) && !dynamic_cast<const ui::UESurfaceNode*>(node) &&
            placeOf(node) != Place::World && takesTouchAt(node, shown.center())) {
            controls_.push_back({shown, node, windowOf(node), placeOf(node), order_, false});
        }
        // Numbers that float up out of a fight are gone within a second, over whatever stands there.
        const bool floating = dynamic_cast<const engine::CharMapLabel*>(node) && placeOf(node) == Place::World;
        if (const auto* holder = dynamic_cast<const engine::TextHolder*>(node); holder && !floating) {
            if (!namesOnly_) {
                look(*node, holder->getShownText(), clip);
            } else if (unitOf(node)) {
                unread_.push_back({node, holder->getShownText(), clip, order_});
            }
        }
        std::vector<Node*> children(node->getChildren().begin(), node->getChildren().end());
        std::ranges::stable_sort(children, {}, &Node::getZOrder);
        for (Node* child : children) {
            walk(child, clip);
        }
    }

    /// The innermost window, form or dialog that holds the node: one drawn over another hides what lies beneath.
    static const Node* windowOf(const Node* node) {
        for (const Node* above = node; above && above->getParent(); above = above->getParent()) {
            const Node* parent = above->getParent();
            if ((dynamic_cast<const ui::VLFormBase*>(above) && !dynamic_cast<const velora::GameMenu*>(above)) ||
                dynamic_cast<const velora::GameMenu*>(parent) || dynamic_cast<const velora::TopLayer*>(parent)) {
                return above;
            }
        }
        return nullptr;
    }

    /// The whole map of the world that the node stands in, on screen.
    static std::optional<Rect> mapOf(const Node& node) {
        for (const Node* above = &node; above; above = above->getParent()) {
            const auto* world = dynamic_cast<const velora::UnitWorld*>(above);
            const velora::GameMap* map = world ? world->getGameMap() : nullptr;
            // The map's own node is the view; its ground, in map pixels, is the layer that the camera moves.
            if (const Node* ground = map && map->getMap() ? map->getMap()->getCurrentLayer() : nullptr) {
                return onScreen(*ground, {0, 0, map->getMapWidth(), map->getMapHeight()});
            }
        }
        return std::nullopt;
    }

    static bool isPortalName(const Node& node) {
        for (const Node* above = &node; above; above = above->getParent()) {
            if (const auto* world = dynamic_cast<const velora::UnitWorld*>(above)) {
                return world->getGameMap() && world->getGameMap()->isPortalName(node);
            }
        }
        return false;
    }

    static Place placeOf(const Node* node) {
        for (const Node* above = node; above; above = above->getParent()) {
            if (dynamic_cast<const velora::GameMenu*>(above)) {
                return Place::Window;
            }
            if (dynamic_cast<const velora::TopLayer*>(above)) {
                return Place::Top;
            }
            if (dynamic_cast<const velora::MainUI*>(above)) {
                return Place::Hud;
            }
            if (dynamic_cast<const velora::UnitWorld*>(above)) {
                return Place::World;
            }
        }
        return Place::Other;
    }

    void look(Node& node, const std::string& text, const std::optional<Rect>& clip) {
        if (text.find_first_not_of(" \n") == std::string::npos) {
            return;
        }
        Rect ink = boundsOf(node);
        if (auto* label = dynamic_cast<engine::Label*>(&node)) {
            ink = lookAtLabel(*label, text);
        } else if (auto* rich = dynamic_cast<velora::TextShow*>(&node)) {
            ink = lookAtRichText(*rich, text);
        }
        if (isEmpty(ink)) {
            return;
        }
        if (clip) {
            // A text that a view has scrolled away is not shown. One that it cuts short reads as other words, but for a
            // row of a list that its top or bottom edge cuts through its height, which the view shows in turn if it
            // scrolls there and shows that it does.
            if (isEmpty(common(ink, *clip))) {
                return;
            }
            if (!within(ink, *clip)) {
                if (ink.getMinX() < clip->getMinX() - kSlack || ink.getMaxX() > clip->getMaxX() + kSlack ||
                    !isInARowInPart(node, ink)) {
                    fault("\"" + text + "\" is cut by the edge of its view");
                } else if (const std::string hidden = hiddenByItsView(node); !hidden.empty()) {
                    fault("\"" + text + "\" is cut by its view, " + hidden);
                }
                shown_.push_back({&node, text, common(ink, *clip), windowOf(&node), placeOf(&node), order_,
                                  isOverlay(&node), isWatched(&node), isCaption(&node)});
                return;
            }
        }
        const Place place = placeOf(&node);
        if (place == Place::World && !within(ink, screen_)) {
            // The camera shows what is off screen when the hero walks there, but never what lies beyond the map.
            if (isEmpty(common(ink, screen_))) {
                return;
            }
            if (const std::optional<Rect> map = mapOf(node); map && !within(ink, *map)) {
                fault("\"" + text + "\" leaves the map");
            } else if (isPortalName(node) && screen_.containsPoint(node.getParent()->convertToWorldSpace({0, 0}))) {
                // A portal that stands on the screen says where it leads whole.
                fault("\"" + text + "\" leaves the screen");
            }
        } else if (!within(ink, screen_)) {
            fault("\"" + text + "\" leaves the screen");
        } else if (const Node* box = boxOf(node); box && !within(ink, boundsOf(*box))) {
            fault("\"" + text + "\" leaves " + nameOf(*box));
        }
        shown_.push_back({&node, text, ink, windowOf(&node), placeOf(&node), order_, isOverlay(&node), isWatched(&node),
                          isCaption(&node)});
    }

    static bool isCaption(const Node* node) { return isIn<vl_uiedit::UEButton>(node); }

    /// Whether the text lies in a row of a list that the view's top or bottom edge cuts, as the view scrolls the row in
    /// part: a row is an item of a scroll view's panel that is no higher than the view, which shows it whole in turn.
    /// A text placed in what the view shows, as a name on a picture that runs past the view's edges or that the view
    /// shows whole, is not in one. A row of no size of its own is taken to be as high as its text.
    static bool isInARowInPart(const Node& text, const Rect& ink) {
        for (const Node* above = &text; above->getParent(); above = above->getParent()) {
            const Node* panel = above->getParent();
            if (const auto* view = dynamic_cast<const vl::UIScrollView*>(panel->getParent());
                view && dynamic_cast<const vl::PanelContainer*>(panel)) {
                const Rect row = isEmpty(boundsOf(*above)) ? ink : boundsOf(*above);
                const Rect shown = boundsOf(*view);
                return row.size.height <= shown.size.height + kSlack && !within(row, shown);
            }
        }
        return false;
    }

    /// Why the rest of a text in a row that its view cuts through its height cannot be read: the view never shows that
    /// it scrolls (its bar hidden), so that the part shown reads as the whole. Empty when the player sees that it does.
    static std::string hiddenByItsView(const Node& node) {
        const vl::UIScrollView* view = nullptr;
        for (const Node* above = node.getParent(); above && !view; above = above->getParent()) {
            view = dynamic_cast<const vl::UIScrollView*>(above);
        }
        return view && !view->isShowSlider() ? "which shows no sign that it scrolls" : "";
    }

    /// Whether the text stands over the hero or over the unit that he aims at.
    static bool isWatched(const Node* node) {
        const velora::User* hero = velora::User::getInstance();
        if (!hero) {
            return false;
        }
        for (; node; node = node->getParent()) {
            if (const auto* unit = dynamic_cast<const velora::Unit*>(node)) {
                return unit == hero || (hero->getAimId() != 0 && unit->getUnitId() == hero->getAimId());
            }
        }
        return false;
    }

    /// The nearest component above the text that has a size: the label, button or box that holds it.
    static const Node* boxOf(const Node& node) {
        for (const Node* above = node.getParent(); above; above = above->getParent()) {
            if (dynamic_cast<const vl_uiedit::UEComponent*>(above) && above->getContentSize().width > 0 &&
                above->getContentSize().height > 0) {
                return above;
            }
        }
        return nullptr;
    }

    static std::string nameOf(const Node& node) {
        const auto* component = dynamic_cast<const vl_uiedit::UEComponent*>(&node);
        return component && !component->getName().empty() ? "its box \"" + component->getName() + "\"" : "its box";
    }

    Rect lookAtLabel(engine::Label& label, const std::string& text) {
        const engine::TextStyle& style = label.getStyle();
        const Size box = style.box;
        const TextLines laid =
            layOutLines(text, style.fontName, static_cast<int>(style.fontSize), static_cast<int>(box.width));
        lookAtLines(laid, text);
        if (box.width <= 0 && box.height <= 0) {
            return boundsOf(label);
        }
        int widest = 0;
        for (const TextLines::Line& line : laid.lines) {
            widest = std::max(widest, line.width);
        }
        const float width = static_cast<float>(widest);
        const float height = static_cast<float>(laid.lines.size()) * static_cast<float>(laid.lineHeight);
        if (box.width > 0 && width > box.width + kSlack) {
            fault("\"" + text + "\" is wider than its label");
        }
        if (box.height > 0 && height > box.height + kSlack) {
            fault("\"" + text + "\" is cut at the foot of its label");
        }
        const Size own = label.getContentSize();
        const float x = alignedOffset(own.width - width, static_cast<int>(style.alignment));
        // The label's own space is upward: its top edge is at its height.
        const float fromTop = alignedOffset(own.height - height, static_cast<int>(style.verticalAlignment));
        const float shownWidth = std::min(width, own.width);
        const float shownHeight = std::min(height, own.height);
        return onScreen(
            label, {std::max(0.0f, x), std::max(0.0f, own.height - fromTop - shownHeight), shownWidth, shownHeight});
    }

    void lookAtLines(const TextLines& laid, const std::string& text) {
        for (const TextLines::Line& line : laid.lines) {
            if (line.wrapped && line.startsWithSpace) {
                fault("a wrapped line of \"" + text + "\" begins with a space");
            }
        }
    }

    Rect lookAtRichText(velora::TextShow& rich, const std::string& text) {
        const vl::TextLayer* layer = rich.getLayer();
        if (!layer || layer->getLineCount() == 0) {
            return boundsOf(rich);
        }
        const std::u32string& letters = layer->getText().toWString();
        const float width = rich.getContentSize().width;
        float left = width;
        float right = 0;
        for (uint16_t index = 0; const vl::TextLayerLine* line = layer->getLine(index); ++index) {
            const float x = line->getAnchoredX(width, layer->getAnchor());
            left = std::min(left, x);
            right = std::max(right, x + line->getW());
            const int start = line->getStart();
            const bool wrapped = index > 0 && start > 0 && letters[static_cast<size_t>(start) - 1] != U'\n';
            if (wrapped && static_cast<size_t>(start) < letters.size() && letters[static_cast<size_t>(start)] == U' ') {
                fault("a wrapped line of \"" + text + "\" begins with a space");
            }
        }
        if (right <= left) {
            return boundsOf(rich);
        }
        return onScreen(rich, {left, 0, right - left, rich.getContentSize().height});
    }

    /// A point of a text is hidden by a window that is drawn after it and is not its own; one in the world is hidden by
    /// the HUD too, which is drawn over the world as the camera moves, but for what stands over the hero or his aim.
    /// Without `byNotices`, a passing notice hides nothing: that is the notice lying on the text.
    bool isHidden(const Shown& text, Point point, bool byNotices = true) const {
        return std::ranges::any_of(covers_, [&](const Cover& cover) {
            if (cover.overlay || cover.order <= text.order || !cover.area.containsPoint(point) ||
                (!byNotices && isNotice(cover.node))) {
                return false;
            }
            if (text.place == Place::World && cover.place == Place::Hud) {
                return !text.watched;
            }
            return cover.window && cover.window != text.window &&
                   (cover.place == Place::Window || cover.place == Place::Top);
        });
    }
    /// Hidden too is a text that a picture drawn after it covers whole, as a button laid over another one.
    bool isHidden(const Shown& text, bool byNotices = true) const {
        return isHidden(text, text.ink.center(), byNotices) || std::ranges::any_of(covers_, [&](const Cover& cover) {
                   return cover.order > text.order && !isWithin(text.node, cover.node) &&
                          within(text.ink, cover.area) && !(text.watched && cover.place == Place::Hud) &&
                          (byNotices || !isNotice(cover.node));
               });
    }

    /// A picture of the text's own component that is drawn after the text and covers a part of it, as an arrow beside a
    /// title that runs on under it. A backdrop is drawn before its texts, and a picture that covers a text whole is
    /// laid over it on purpose, as a button over another one: neither counts.
    void compareWithTheirOwnPictures() {
        for (const Shown& text : shown_) {
            const Node* box = boxOf(*text.node);
            const Node* component = box ? box->getParent() : nullptr;
            if (text.overlay || text.place == Place::World || !component || isHidden(text)) {
                continue;
            }
            for (const Cover& cover : covers_) {
                if (cover.overlay || cover.order <= text.order || !isWithin(cover.node, component) ||
                    isWithin(text.node, cover.node) || !overlaps(text.ink, cover.area) ||
                    !liesOn(*cover.node, text.ink) || within(text.ink, cover.area) ||
                    isHidden(text, common(text.ink, cover.area).center())) {
                    continue;
                }
                fault("\"" + text.text + "\" runs under " + nameOfPicture(*cover.node));
            }
        }
    }

    /// The window, or else the layout, that a part of the screen belongs to.
    static const Node* ownerOf(const Node* node) {
        if (const Node* window = windowOf(node)) {
            return window;
        }
        for (const Node* above = node; above; above = above->getParent()) {
            if (dynamic_cast<const ui::UESurfaceNode*>(above)) {
                return above->getParent() ? above->getParent() : above;
            }
        }
        return nullptr;
    }

    /// A control under a picture of its own window is laid out so, as a button on its window's frame, or a tabbed
    /// frame's parts under the page that it holds.
    static bool ofOneWindow(const Node* first, const Node* second) {
        const Node* one = ownerOf(first);
        const Node* other = ownerOf(second);
        return one == other || (one && other && (isWithin(one, other) || isWithin(other, one)));
    }

    /// A control under a picture of another panel, window or notice, such as a battle map's panel over the hero's
    /// portrait or a notice over a skill's button, is hidden from the player's eye, and must then be from his finger
    /// too: where the game still hands a touch there to the control, a tap on what the player sees works what he cannot
    /// see. What a touch there does not reach, as under a modal dialog or a part of a window that takes it, is not
    /// named, nor a frame that holds controls, as a window's backdrop: the player needs what it holds. The overlay's
    /// warning passes over whatever is there on purpose and gives way to the windows by its own rule.
    void compareWithTheControls() {
        for (const Cover& control : controls_) {
            const Point middle = control.area.center();
            const Node* owner = ownerOf(control.node);
            const bool holdsControls = std::ranges::any_of(controls_, [&](const Cover& other) {
                return other.node != control.node && isWithin(other.node, control.node);
            });
            if (holdsControls || coverAt(control.node, middle)) {
                continue;
            }
            const auto over = std::ranges::find_if(covers_, [&](const Cover& cover) {
                return !cover.overlay && cover.order > control.order && cover.area.containsPoint(middle) &&
                       !isWithin(cover.node, control.node) && !isWithin(control.node, cover.node) &&
                       !ofOneWindow(cover.node, control.node);
            });
            if (over == covers_.end()) {
                continue;
            }
            const Node* panel = ownerOf(over->node) ? ownerOf(over->node) : over->node;
            const std::string name = "\"" + probe::nameOrClassOf(const_cast<Node*>(control.node)) + "\"";
            const std::string which = control.place == Place::Hud ? "the HUD's " + name
                                      : owner ? name + " of \"" + probe::nameOrClassOf(const_cast<Node*>(owner)) + "\""
                                              : name;
            fault("\"" + probe::nameOrClassOf(const_cast<Node*>(panel)) + "\" is drawn over " + which +
                  ", which a touch there still reaches");
        }
    }

    /// The world lies under the HUD: a text of the world drawn over one of its pictures is drawn in the wrong order,
    /// and one over the hero or his aim must not be hidden by it, since the player looks there.
    void compareWithTheHud() {
        for (const Shown& text : shown_) {
            if (text.place != Place::World) {
                continue;
            }
            for (const Cover& cover : covers_) {
                if (cover.place != Place::Hud || !overlaps(text.ink, cover.area) || isHidden(text, text.ink.center())) {
                    continue;
                }
                if (cover.order < text.order) {
                    fault("\"" + text.text + "\" is drawn over the HUD's " + nameOfCover(*cover.node));
                } else if (text.watched) {
                    fault("the HUD's " + nameOfCover(*cover.node) + " covers \"" + text.text + "\"");
                }
            }
        }
    }

    static std::string nameOfCover(const Node& node) {
        const auto* component = dynamic_cast<const vl_uiedit::UEComponent*>(&node);
        return component && !component->getName().empty() ? "\"" + component->getName() + "\"" : "picture";
    }

    static std::string nameOfPicture(const Node& node) {
        const auto* component = dynamic_cast<const vl_uiedit::UEComponent*>(&node);
        return component && !component->getName().empty() ? "the picture \"" + component->getName() + "\""
                                                          : "a picture";
    }

    /// Which pairs of texts are compared: what stands in the world moves with the camera under the HUD, where it must
    /// not meet the HUD's texts, and under the windows, which hide it; the overlay's warning is compared by its
    /// backing.
    static bool compared(const Shown& first, const Shown& second) {
        if (first.overlay || second.overlay) {
            return false;
        }
        if ((first.place == Place::World) != (second.place == Place::World)) {
            return first.place == Place::Hud || second.place == Place::Hud;
        }
        return true;
    }

    /// Where a notice lies on the screen: its backing, where it has one, which hides what lies beneath.
    std::pair<Rect, const Node*> areaOf(const Shown& text) const {
        std::pair<Rect, const Node*> area{text.ink, text.node};
        for (const Cover& cover : covers_) {
            if (isWithin(text.node, cover.node) && isNotice(cover.node) && within(text.ink, cover.area)) {
                area = {cover.area, cover.node};
            }
        }
        return area;
    }

    /// The overlay's warning and the notice of a gain pass over a window on a frame of their own, but must not hide the
    /// window's buttons and tabs, which the player is about to tap, such as the Hand in of a task in the middle of a
    /// fight, nor what the window says, such as the task's reward or the names in a row of goods: the player who reads
    /// the notice reads the window after it. The banners at the top and of a map stand apart from the windows' buttons
    /// on a wide, clear backing.
    void compareTheNoticesWithTheButtons() {
        for (const Shown& notice : shown_) {
            if (!isOverlay(notice.node) && !isGain(notice.node)) {
                continue;
            }
            const auto [area, backing] = areaOf(notice);
            for (const Shown& text : shown_) {
                if (!isNotice(text.node) && text.order < notice.order &&
                    (text.place == Place::Window || text.place == Place::Top) && overlaps(text.ink, area) &&
                    !isHidden(text, false)) {
                    fault("\"" + notice.text + "\" lies on \"" + text.text + "\"");
                }
            }
            // A button whose face is a picture, such as a task's Hand in, is named by its component.
            for (const Cover& button : buttons_) {
                if (!isCaptioned(button) && !isNotice(button.node) && button.order < notice.order &&
                    (button.place == Place::Window || button.place == Place::Top) && overlaps(button.area, area) &&
                    !isCoveredByAWindow(button)) {
                    fault("\"" + notice.text + "\" lies on the button " + nameOfCover(*button.node));
                }
            }
        }
    }

    /// A text of another layout, as a window or a panel laid over one, drawn over a button whose face is a picture with
    /// no text of its own, reads as one with it where nothing is drawn between: a level's "Level 17!" over a slot's
    /// "Add" reads "Level 17!dd".
    void compareWithTheButtonsBeneath() {
        for (const Cover& button : buttons_) {
            if (button.place != Place::Window || isNotice(button.node) || isCaptioned(button)) {
                continue;
            }
            for (const Shown& text : shown_) {
                if (text.order <= button.order || layoutOf(text.node) == layoutOf(button.node) || isNotice(text.node) ||
                    (text.place != Place::Window && text.place != Place::Top) || !overlaps(text.ink, button.area) ||
                    isHidden(text) || isCoveredAt(button, common(text.ink, button.area).center())) {
                    continue;
                }
                fault("\"" + text.text + "\" lies on the button " + nameOfCover(*button.node));
            }
        }
    }

    /// The innermost layout that holds the node, as decoded from its file.
    static const Node* layoutOf(const Node* node) {
        for (const Node* above = node; above; above = above->getParent()) {
            if (dynamic_cast<const ui::UESurfaceNode*>(above)) {
                return above;
            }
        }
        return nullptr;
    }

    bool isCaptioned(const Cover& button) const {
        return std::ranges::any_of(shown_,
                                   [&](const Shown& text) { return text.caption && isWithin(text.node, button.node); });
    }

    /// Whether a picture drawn after the button, and no part of it, covers that point of it.
    bool isCoveredAt(const Cover& button, Point point) const {
        return std::ranges::any_of(covers_, [&](const Cover& cover) {
            return !cover.overlay && cover.order > button.order && !isWithin(cover.node, button.node) &&
                   cover.area.containsPoint(point);
        });
    }

    /// Whether a window but a passing notice, drawn after the button, lies over its middle.
    bool isCoveredByAWindow(const Cover& button) const {
        return std::ranges::any_of(covers_, [&](const Cover& cover) {
            return !cover.overlay && cover.order > button.order && !isNotice(cover.node) && cover.window &&
                   cover.window != button.window && (cover.place == Place::Window || cover.place == Place::Top) &&
                   cover.area.containsPoint(button.area.center());
        });
    }

    /// Two notices that show at once must both be read: neither lies on the other, nor on its backing.
    void compareTheNotices() {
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
    std::vector<const Shown*> titles() const {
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

    /// A notice that passes over a window must leave its title readable, as it leaves its buttons and tabs: the
    /// player who has just opened it reads there what it is.
    void compareTheNoticesWithTheTitles() {
        const std::vector<const Shown*> shownTitles = titles();
        for (const Shown& notice : shown_) {
            if (!isNotice(notice.node)) {
                continue;
            }
            const Rect area = areaOf(notice).first;
            for (const Shown* title : shownTitles) {
                if (notice.order > title->order && overlaps(area, title->ink)) {
                    fault("\"" + notice.text + "\" lies on the title \"" + title->text + "\"");
                }
            }
        }
    }

    /// The same words shown again right above or below themselves in another size, in one window or screen, say one
    /// thing twice: a name written into two labels of one place, as a title and the line under it. The same value in a
    /// column of values ("none" below "none") is a table's, as is a figure, and names in the world stack by their own
    /// rule.
    static bool isRepeated(const Shown& first, const Shown& second) {
        if (first.text != second.text || first.place == Place::World || first.place != second.place ||
            first.window != second.window || std::ranges::none_of(first.text, [](char c) { return std::isalpha(c); })) {
            return false;
        }
        const float taller = std::max(first.ink.size.height, second.ink.size.height);
        const float shorter = std::min(first.ink.size.height, second.ink.size.height);
        const float across =
            std::min(first.ink.getMaxX(), second.ink.getMaxX()) - std::max(first.ink.getMinX(), second.ink.getMinX());
        const float apart =
            std::max(first.ink.getMinY(), second.ink.getMinY()) - std::min(first.ink.getMaxY(), second.ink.getMaxY());
        return shorter < taller * kSameSize && across > kSlack && apart < taller;
    }

    static bool isBanner(const Node* node) { return isIn<velora::PassMapPrompt>(node); }

    static std::string nameOfFigure(const velora::Unit& unit) {
        const auto* sprite = dynamic_cast<const velora::UnitSprite*>(&unit);
        return sprite && !sprite->getUnitName().empty() ? "the figure of \"" + sprite->getUnitName() + "\""
                                                        : "a figure";
    }

    /// The unit of the world that the text stands over, if any.
    static const velora::Unit* unitOf(const Node* node) {
        for (; node; node = node->getParent()) {
            if (const auto* unit = dynamic_cast<const velora::Unit*>(node)) {
                return unit;
            }
        }
        return nullptr;
    }

    /// The texts over the units that show in the world, the hero's as any other's, each with a figure drawn after it
    /// that covers it in the frame that it draws. What a unit holds or rides is its own figure.
    std::vector<std::pair<const Shown*, const Figure*>> coversOfNames() const {
        std::vector<std::pair<const Shown*, const Figure*>> covers;
        for (const Shown& text : shown_) {
            const velora::Unit* owner = text.place == Place::World ? unitOf(text.node) : nullptr;
            if (!owner) {
                continue;
            }
            for (const Figure& figure : figures_) {
                if (figure.order > text.order && !isWithin(figure.unit, owner) &&
                    velora::decorations::boxCovers(figure.now, text.ink)) {
                    covers.emplace_back(&text, &figure);
                }
            }
        }
        return covers;
    }

    /// The player watches his hero: no portal's name is drawn across him, nor he across it, as where he stands at the
    /// portal. No figure drawn after a unit stands over the texts over its head for longer than a moment while they
    /// show, as a townsman in front of the hero would over his, a pet in front of a helper over hers or the hero over
    /// his mercenary's: the letters that it hides make another name. Wings that beat across them for less do not count.
    void compareWithTheFigures() {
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
                fault(nameOfFigure(*figure->unit) + " is drawn over \"" + text->text + "\"");
            }
        }
    }

    /// The banner that greets the player on a map passes over the world: its words must not lie on the world's names,
    /// which stay readable under its faint shade, nor on what a window or a dialog drawn before it says.
    void compareTheBanner() {
        for (const Shown& notice : shown_) {
            if (!isBanner(notice.node) || isHidden(notice, false)) {
                continue;
            }
            for (const Shown& text : shown_) {
                if ((text.place == Place::World || text.place == Place::Window || text.place == Place::Top) &&
                    text.order < notice.order && overlaps(text.ink, notice.ink) && !isHidden(text, false)) {
                    fault("\"" + notice.text + "\" lies on \"" + text.text + "\"");
                }
            }
        }
    }

    void compare() {
        compareWithTheHud();
        compareWithTheControls();
        compareWithTheFigures();
        compareTheBanner();
        compareWithTheirOwnPictures();
        compareTheNoticesWithTheButtons();
        compareWithTheButtonsBeneath();
        compareTheNotices();
        compareTheNoticesWithTheTitles();
        std::vector<const Shown*> visible;
        for (const Shown& text : shown_) {
            if (!isHidden(text)) {
                visible.push_back(&text);
            }
        }
        for (size_t i = 0; i < visible.size(); ++i) {
            for (size_t j = i + 1; j < visible.size(); ++j) {
                const Shown& first = *visible[i];
                const Shown& second = *visible[j];
                if (!compared(first, second)) {
                    continue;
                }
                // Where a window drawn later covers the place where they meet, the earlier text is not seen there.
                if (isWithin(second.node, first.node) || isWithin(first.node, second.node)) {
                    continue;
                }
                if (overlaps(first.ink, second.ink) && !isHidden(first, common(first.ink, second.ink).center())) {
                    fault("\"" + second.text + "\" lies on \"" + first.text + "\"");
                } else if (isRepeated(first, second)) {
                    fault("\"" + first.text + "\" is shown twice, one under the other");
                }
            }
        }
    }

    void fault(std::string text) {
        if (std::ranges::find(faults_, text) == faults_.end()) {
            faults_.push_back(std::move(text));
        }
    }

    Rect screen_;
    /// Whether the check looks at what clipped each node as the last frame drew it, which the watch does not.
    bool clipsNoted_ = false;
    size_t order_ = 0;
    std::vector<Shown> shown_;
    std::vector<Cover> covers_;
    std::vector<Figure> figures_;
    /// The buttons that take a touch, whose face may be a picture with no text of its own.
    std::vector<Cover> buttons_;
    /// The parts of the screen that a touch at their middle stops at, as buttons, the hero's portrait or a list's rows.
    std::vector<Cover> controls_;
    std::vector<std::string> faults_;
    /// Only the figures and the texts over them are looked at, as the watch between the checks does in every frame.
    bool namesOnly_ = false;
    /// The texts over the units that the watch has passed, each with where it was drawn, to be read once the figures
    /// drawn after it are known.
    struct Unread {
        Node* node;
        std::string text;
        std::optional<Rect> clip;
        size_t order;
    };
    std::vector<Unread> unread_;
};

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

void watchLayout() {
    CoverWatch::instance().start();
    engine::Director::instance().noteClips();
}

std::vector<std::string> layoutFaults() {
    watchLayout();
    return Check().run();
}

}  // namespace desktop
