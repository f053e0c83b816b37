#include "desktop/replay/layout/Frame.h"

#include <algorithm>

#include "Classes/gameui/text/TextShow.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Unit.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "desktop/host/TextLines.h"
#include "platform/engine/text/Label.h"
#include "ui/components/CutShort.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/text/TextLayerLine.h"
#include "velorasoft/ui/PanelContainer.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace desktop::layout {

namespace {

float alignedOffset(float spare, int alignment) {
    return alignment == 1 ? spare / 2 : alignment == 2 ? spare : 0;
}

/// The whole map of the world that the node stands in, on screen.
std::optional<Rect> mapOf(const Node& node) {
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

/// Whether the text lies in a row of a list that the view's top or bottom edge cuts, as the view scrolls the row in
/// part: a row is an item of a scroll view's panel that is no higher than the view, which shows it whole in turn.
/// A text placed in what the view shows, as a name on a picture that runs past the view's edges or that the view
/// shows whole, is not in one. A row of no size of its own is taken to be as high as its text. A list may lay its rows
/// in one holder of them all, as the chat does, that runs past the view: a row is then the holder's item.
bool isInARowInPart(const Node& text, const Rect& ink) {
    for (const Node *above = &text, *below = nullptr; above->getParent(); below = above, above = above->getParent()) {
        const Node* panel = above->getParent();
        if (const auto* view = dynamic_cast<const vl::UIScrollView*>(panel->getParent());
            view && dynamic_cast<const vl::PanelContainer*>(panel)) {
            Rect row = isEmpty(boundsOf(*above)) ? ink : boundsOf(*above);
            if (below && below != &text && !isEmpty(boundsOf(*below)) &&
                row.size.height > boundsOf(*view).size.height + kSlack) {
                row = boundsOf(*below);
            }
            const Rect shown = boundsOf(*view);
            return row.size.height <= shown.size.height + kSlack && !within(row, shown);
        }
    }
    return false;
}

/// Why the rest of a text in a row that its view cuts through its height cannot be read: the view never shows that
/// it scrolls (its bar hidden), so that the part shown reads as the whole. Empty when the player sees that it does.
std::string hiddenByItsView(const Node& node) {
    const vl::UIScrollView* view = nullptr;
    for (const Node* above = node.getParent(); above && !view; above = above->getParent()) {
        view = dynamic_cast<const vl::UIScrollView*>(above);
    }
    return view && !view->isShowSlider() ? "which shows no sign that it scrolls" : "";
}

/// Whether the text stands over the hero or over the unit that he aims at.
bool isWatched(const Node* node) {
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

std::string nameOf(const Node& node) {
    const auto* component = dynamic_cast<const vl_uiedit::UEComponent*>(&node);
    return component && !component->getName().empty() ? "its box \"" + component->getName() + "\"" : "its box";
}

}  // namespace

void Check::look(Node& node, const std::string& text, const std::optional<Rect>& clip) {
    if (text.find_first_not_of(" \n") == std::string::npos) {
        return;
    }
    // What the game cuts short to fit its room is never read whole; a text that the game writes with an ellipsis of
    // its own, as a line of chat may end, is read as it stands.
    if (ui::isCutShort(node)) {
        fault("\"" + text + "\" is cut short");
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
            if ((ink.getMinX() < clip->getMinX() - kSlack || ink.getMaxX() > clip->getMaxX() + kSlack ||
                 !isInARowInPart(node, ink)) &&
                !pagesWholeLines(node, *clip)) {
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
    if (place == Place::World) {
        // The camera shows what is off screen when the hero walks there, but never what lies beyond the map.
        if (isEmpty(common(ink, screen_))) {
            return;
        }
        if (const std::optional<Rect> map = !within(ink, screen_) ? mapOf(node) : std::nullopt;
            map && !within(ink, *map)) {
            fault("\"" + text + "\" leaves the map");
        } else if (velora::GameWorld::isCutByTheScreen(ink, screen_)) {
            // The world lets a text that the screen's edge cuts give way whole, over a unit or a portal alike, the
            // portal's once it has slid in as far as it may; the world's word on a cut is the check's, with no slack of
            // its own, since a sliver past the edge is letters cut.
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

Rect Check::lookAtLabel(engine::Label& label, const std::string& text) {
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
    return onScreen(label,
                    {std::max(0.0f, x), std::max(0.0f, own.height - fromTop - shownHeight), shownWidth, shownHeight});
}

void Check::lookAtLines(const TextLines& laid, const std::string& text) {
    for (const TextLines::Line& line : laid.lines) {
        if (line.wrapped && line.startsWithSpace) {
            fault("a wrapped line of \"" + text + "\" begins with a space");
        }
    }
}

Rect Check::lookAtRichText(velora::TextShow& rich, const std::string& text) {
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

}  // namespace desktop::layout
