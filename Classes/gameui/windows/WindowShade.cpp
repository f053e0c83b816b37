#include "Classes/gameui/windows/WindowShade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

WindowShade* WindowShade::layUnder(engine::Node& window, uint8_t alpha, int zOrder, int tag) {
    // The window's own shade takes the place of the one laid for its layout: one shade, not two.
    for (const engine::Ref<engine::Node>& child : window.getChildren()) {
        if (auto* laid = dynamic_cast<WindowShade*>(child.get()); laid && laid->followsModality_) {
            laid->removeFromParent();
            break;
        }
    }
    WindowShade* shade = create(alpha);
    // A window stands at the corner of the design area, which the screen may reach beyond on every side.
    shade->setPosition(ui::UEEditDecode::getRealZeroPositon());
    window.addChild(shade, zOrder, tag);
    return shade;
}

namespace {

/// The shades in the scene, in no order: each asks whether another lies in front of it. Never freed, since a shade
/// may leave the scene as the process ends, after the static objects have gone.
std::vector<WindowShade*>& shadesInTheScene() {
    static auto* const shades = [] {
        auto* some = new std::vector<WindowShade*>;
        some->reserve(16);
        return some;
    }();
    return *shades;
}

/// The screen in the window's space; false while the window is shrunk to nothing, as on the frame in which it starts
/// to grow, when nothing that it holds can be drawn, its shade neither.
bool screenWithin(const engine::Node& window, engine::Rect& cover) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Point one = window.convertToNodeSpace(screen.origin);
    const engine::Point other = window.convertToNodeSpace({screen.getMaxX(), screen.getMaxY()});
    if (!std::isfinite(one.x) || !std::isfinite(one.y) || !std::isfinite(other.x) || !std::isfinite(other.y)) {
        return false;
    }
    cover = {std::min(one.x, other.x), std::min(one.y, other.y), std::abs(other.x - one.x), std::abs(other.y - one.y)};
    return true;
}

/// Whether the node and all that holds it are shown.
bool isShown(const engine::Node& node) {
    for (const engine::Node* above = &node; above; above = above->getParent()) {
        if (!above->isVisible()) {
            return false;
        }
    }
    return true;
}

/// Where a child is drawn among its parent's children: by its order, then as it stands among equals.
std::pair<int, std::ptrdiff_t> placeAmong(const engine::Node& parent, const engine::Node* child) {
    const auto& children = parent.getChildren();
    return {child->getZOrder(), std::ranges::find(children, child, &engine::Ref<engine::Node>::get) - children.begin()};
}

int depthOf(const engine::Node* node) {
    int depth = 0;
    for (; node->getParent(); node = node->getParent()) {
        ++depth;
    }
    return depth;
}

/// Whether the scene draws `front` after `back`; false for nodes of different trees.
bool drawnAfter(const engine::Node& front, const engine::Node& back) {
    const engine::Node* one = &front;
    const engine::Node* other = &back;
    const engine::Node* oneChild = nullptr;
    const engine::Node* otherChild = nullptr;
    int oneDepth = depthOf(one);
    int otherDepth = depthOf(other);
    for (; oneDepth > otherDepth; --oneDepth) {
        oneChild = std::exchange(one, one->getParent());
    }
    for (; otherDepth > oneDepth; --otherDepth) {
        otherChild = std::exchange(other, other->getParent());
    }
    while (one != other) {
        if (!one->getParent() || !other->getParent()) {
            return false;
        }
        oneChild = std::exchange(one, one->getParent());
        otherChild = std::exchange(other, other->getParent());
    }
    if (!oneChild && !otherChild) {
        return false;
    }
    // A node's children of negative order are drawn before it, the others after it.
    if (!oneChild) {
        return otherChild->getZOrder() < 0;
    }
    if (!otherChild) {
        return oneChild->getZOrder() >= 0;
    }
    return placeAmong(*one, oneChild) > placeAmong(*one, otherChild);
}

/// Whether a touch at the screen's edges, beside all that a window draws but for one that fills the screen, goes to
/// the window, as the game's touch dispatch answers it: the window, or a page that it holds, takes the touches wherever
/// they land. The middles of the edges, since a corner may hold a control that the game asks first, as the joystick.
/// Whether the node that takes a touch is a cover in front of `window` that lays a shade of its own and is no window,
/// as the spinner's "Please wait": it takes every touch while the game waits, and the window under it stays the
/// outermost window, which it was before.
bool isAShadedCoverInFront(const engine::Node& window, const engine::Node& taker) {
    for (const engine::Node* above = &taker; above; above = above->getParent()) {
        if (dynamic_cast<const MenuController*>(above)) {
            return false;
        }
    }
    return std::ranges::any_of(taker.getChildren(), [&](const engine::Ref<engine::Node>& child) {
        return dynamic_cast<const WindowShade*>(child.get()) && isShown(*child) && drawnAfter(*child, window);
    });
}

enum class Touches { Taken, Left, Covered };

Touches takesTheTouchesBesideItself(const engine::Node& window) {
    if (!window.isVisible()) {
        return Touches::Left;
    }
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const std::array edges = {
        engine::Point{screen.getMinX() + 1, screen.getMidY()}, engine::Point{screen.getMaxX() - 1, screen.getMidY()},
        engine::Point{screen.getMidX(), screen.getMinY() + 1}, engine::Point{screen.getMidX(), screen.getMaxY() - 1}};
    bool covered = false;
    for (const engine::Point edge : edges) {
        const engine::Node* taker = engine::TouchDispatcher::instance().takerAt(edge);
        if (taker && (taker == &window || window.findChildRecursion(taker))) {
            return Touches::Taken;
        }
        covered = covered || (taker && isAShadedCoverInFront(window, *taker));
    }
    return covered ? Touches::Covered : Touches::Left;
}

/// Whether a window holds `window`, as a frame of tabs holds its page, and shows the shade laid for its layout: the
/// outer one lays it for both. One that hides all that it holds but a window that it shows in its place, the shade
/// among them, leaves the shade to that window.
bool isHeldByAWindow(const engine::Node& window, bool (*showsItsShade)(const engine::Node&)) {
    for (const engine::Node* above = window.getParent(); above; above = above->getParent()) {
        if (const auto* holder = dynamic_cast<const MenuController*>(above);
            holder && holder->getSurface() && showsItsShade(*holder)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool WindowShade::showsTheShadeOfItsLayout(const engine::Node& window) {
    return std::ranges::any_of(window.getChildren(), [](const engine::Ref<engine::Node>& child) {
        const auto* shade = dynamic_cast<const WindowShade*>(child.get());
        return shade && shade->followsModality_ && shade->isVisible();
    });
}

void WindowShade::layUnderWhileModal(engine::Node& window) {
    const bool shaded = std::ranges::any_of(window.getChildren(), [](const engine::Ref<engine::Node>& child) {
        return dynamic_cast<const WindowShade*>(child.get()) != nullptr;
    });
    if (!shaded) {
        layUnder(window)->followsModality_ = true;
    }
}

const WindowShade* WindowShade::lyingUnder(const engine::Node& window) {
    for (const engine::Ref<engine::Node>& child : window.getChildren()) {
        if (const auto* shade = dynamic_cast<const WindowShade*>(child.get());
            shade && shade->isVisible() && shade->holdsItsPlace()) {
            return shade;
        }
    }
    return nullptr;
}

void WindowShade::fadeAsItCloses(engine::Node& window, float seconds) {
    // Only the one that lies now: a window that closes under another's shade leaves that one as it is.
    if (auto* shade = const_cast<WindowShade*>(lyingUnder(window)); shade && !shade->closing_) {
        shade->alpha_ = shade->getOpacity();
        shade->closing_ = true;
        shade->fadeSeconds_ = seconds;
        shade->faded_ = 0;
        shade->scheduleUpdate();
    }
}

bool WindowShade::holdsItsPlace() const {
    const engine::Node* window = getParent();
    engine::Rect cover;
    if (!window || !screenWithin(*window, cover)) {
        return false;
    }
    // A closing window no longer takes the touches, but is still seen until it has gone.
    if (!followsModality_ || closing_) {
        return true;
    }
    if (isHeldByAWindow(*window, showsTheShadeOfItsLayout)) {
        return false;
    }
    // Under a cover that takes every touch for a while, the window keeps the answer it had before it came: its shade
    // lies behind the cover's, and a window that closes on the reply it waited for fades it as it shrinks.
    if (const Touches touches = takesTheTouchesBesideItself(*window); touches != Touches::Covered) {
        tookTheTouches_ = touches == Touches::Taken;
    }
    return tookTheTouches_;
}

bool WindowShade::hiddenByAShadeInFront() const {
    return std::ranges::any_of(shadesInTheScene(), [this](const WindowShade* other) {
        return other != this && other->darkness() >= darkness() && isShown(*other) && other->holdsItsPlace() &&
               drawnAfter(*other, *this);
    });
}

bool WindowShade::aShadeHoldsItsPlaceBehind() const {
    return std::ranges::any_of(shadesInTheScene(), [this](const WindowShade* other) {
        return other != this && isShown(*other) && other->holdsItsPlace() && drawnAfter(*this, *other);
    });
}

bool WindowShade::lies() const {
    return holdsItsPlace() && !hiddenByAShadeInFront();
}

void WindowShade::visit() {
    if (!isVisible() || !lies()) {
        return;
    }
    engine::Rect cover;
    screenWithin(*getParent(), cover);
    setPosition(cover.origin);
    setContentSize(cover.size);
    if (closing_) {
        const bool followed = fadeSeconds_ <= 0 || aShadeHoldsItsPlaceBehind();
        const float left = followed ? 1 : std::max(0.0f, 1 - faded_ / fadeSeconds_);
        setOpacity(static_cast<uint8_t>(std::lround(alpha_ * left)));
    }
    LayerColorScreen::visit();
}

void WindowShade::update(float seconds) {
    faded_ += seconds;
}

void WindowShade::onEnter() {
    LayerColorScreen::onEnter();
    shadesInTheScene().push_back(this);
}

void WindowShade::onExit() {
    std::erase(shadesInTheScene(), this);
    LayerColorScreen::onExit();
}

}  // namespace velora
