#include "Classes/gameui/windows/WindowShade.h"

#include <algorithm>
#include <array>
#include <cmath>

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

/// Whether a touch at the screen's edges, beside all that a window draws but for one that fills the screen, goes to
/// the window, as the game's touch dispatch answers it: the window, or a page that it holds, takes the touches wherever
/// they land. The middles of the edges, since a corner may hold a control that the game asks first, as the joystick.
bool takesTheTouchesBesideItself(const engine::Node& window) {
    if (!window.isVisible()) {
        return false;
    }
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const std::array edges = {
        engine::Point{screen.getMinX() + 1, screen.getMidY()}, engine::Point{screen.getMaxX() - 1, screen.getMidY()},
        engine::Point{screen.getMidX(), screen.getMinY() + 1}, engine::Point{screen.getMidX(), screen.getMaxY() - 1}};
    return std::ranges::any_of(edges, [&](engine::Point edge) {
        const engine::Node* taker = engine::TouchDispatcher::instance().takerAt(edge);
        return taker && (taker == &window || window.findChildRecursion(taker));
    });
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
            shade && shade->isVisible() && shade->lies()) {
            return shade;
        }
    }
    return nullptr;
}

bool WindowShade::lies() const {
    if (!followsModality_) {
        return true;
    }
    const engine::Node* window = getParent();
    return window && !isHeldByAWindow(*window, showsTheShadeOfItsLayout) && takesTheTouchesBesideItself(*window);
}

void WindowShade::visit() {
    if (!lies()) {
        return;
    }
    if (const engine::Node* window = getParent()) {
        const engine::Rect screen = engine::Director::instance().getScreenRect();
        const engine::Point one = window->convertToNodeSpace(screen.origin);
        const engine::Point other = window->convertToNodeSpace({screen.getMaxX(), screen.getMaxY()});
        setPosition({std::min(one.x, other.x), std::min(one.y, other.y)});
        setContentSize({std::abs(other.x - one.x), std::abs(other.y - one.y)});
    }
    LayerColorScreen::visit();
}

}  // namespace velora
