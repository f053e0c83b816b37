#include "Classes/gameui/windows/ControlWalk.h"

#include <algorithm>

#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/windows/ClearingShared.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/units/UnitListeners.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEComponent.h"
#include "velorasoft/uiedit/UETextInput.h"

namespace velora {
namespace {

using clearing::hasArea;
using clearing::isShown;

/// Where a walk of the controls tells what it finds: the control, its box on the screen, and whether it takes a touch
/// at its middle by its own hit test, as all do but the joystick.
using ControlFound = std::function<void(const engine::Node& control, const engine::Rect& box, bool hitTested)>;

bool collectControls(const engine::Node& node, const std::function<bool(const engine::Node&)>& passes, bool windows,
                     const ControlFound& found);

/// The controls at and below the node, itself among them, by the rule of `collectControls`.
bool collectControlsOf(const engine::Node& node, const std::function<bool(const engine::Node&)>& passes, bool windows,
                       const ControlFound& found) {
    bool holdsControls = false;
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        holdsControls = collectControls(*child, passes, windows, found) || holdsControls;
    }
    if ((holdsControls && !(windows && dynamic_cast<const vl::UIScrollView*>(&node))) ||
        (windows && dynamic_cast<const vl_uiedit::UERoot*>(&node)) || !takesTouchAtItsMiddle(node)) {
        return holdsControls;
    }
    found(node, screenBoxOf(boxOfControl(node)), true);
    return true;
}

/// The HUD's controls, as `controlsOfTheHud` tells them: the one reading of which of them show and where, wherever the
/// HUD is met.
bool collectControlsOfTheHud(const MainUI& hud, const std::function<bool(const engine::Node&)>& passes,
                             const ControlFound& found) {
    const bool holdsControls = collectControlsOf(hud, passes, false, found);
    // The joystick takes its touches through the world rather than by a hit test of its own: its ring is what shows.
    if (const TouchWheel* wheel = hud.getTouchWheel(); wheel && wheel->isVisible() && !passes(*wheel)) {
        if (const engine::Node* ring = wheel->getPlayerHelpNode(""); ring && isShown(ring) && hasArea(*ring)) {
            found(*wheel, screenBoxOf(*ring), false);
        }
    }
    return holdsControls;
}

/// Gathers the controls at and below the node but for those that `passes` lets by, with all below them: whatever takes
/// a touch at its middle, but a frame that holds such controls, as a window's backdrop. Of the parts of the windows
/// (`windows`), a list that the player drags is a control with all that it shows, as well as what it holds, and the
/// root of a layout, which takes the touches beside its parts, is its backdrop. The HUD, where the walk meets it, is
/// read by its own walk. Tells whether the node is or holds a control.
bool collectControls(const engine::Node& node, const std::function<bool(const engine::Node&)>& passes, bool windows,
                     const ControlFound& found) {
    if (!node.isVisible() || passes(node)) {
        return false;
    }
    if (const auto* hud = dynamic_cast<const MainUI*>(&node); hud && !windows) {
        return collectControlsOfTheHud(*hud, passes, found);
    }
    return collectControlsOf(node, passes, windows, found);
}

}  // namespace

bool collectControls(const engine::Node& node, const std::function<bool(const engine::Node&)>& passes, bool windows,
                     std::vector<engine::Rect>& controls) {
    return collectControls(node, passes, windows, [&](const engine::Node&, const engine::Rect& box, bool hitTested) {
        if (hitTested) {
            controls.push_back(box);
        }
    });
}

void collectControlsBeneath(const engine::Node* except, std::vector<engine::Rect>& controls) {
    // Every layer that a touch reaches, as a battle map's panel between the HUD and the windows, but the world: what
    // stands in it moves under the HUD and is no control that a notice hides.
    if (const engine::Node* scene = engine::Director::instance().getRunningScene()) {
        collectControls(
            *scene, [&](const engine::Node& node) { return &node == except || dynamic_cast<const UnitWorld*>(&node); },
            false, controls);
    }
}

bool takesTouchAtItsMiddle(const engine::Node& node) {
    const auto* widget = dynamic_cast<const vl::UICompoment*>(&node);
    if (!widget || !hasArea(node)) {
        return false;
    }
    const engine::Point view = engine::Director::instance().convertToUI(screenBoxOf(node).center());
    const vl::Point2D local = widget->screenToLocal(view);
    return widget->takesTouch({view, view, local, local});
}

const engine::Node& boxOfControl(const engine::Node& control) {
    // The input, or the field inside it that takes the touch.
    const auto* input = dynamic_cast<const vl_uiedit::UETextInput*>(&control);
    input = input ? input : dynamic_cast<const vl_uiedit::UETextInput*>(control.getParent());
    const engine::Node* frame = input ? input->getParent() : nullptr;
    const auto* picture = dynamic_cast<const vl::UICompoment*>(frame);
    if (picture && picture->getLayerRect() && frame->getChildren().size() == 1) {
        return *frame;
    }
    return control;
}

void controlsOfTheHud(std::vector<HudControl>& controls) {
    controls.clear();
    MainUI* hud = MainUI::current();
    if (!hud || !isShown(hud)) {
        return;
    }
    collectControls(
        *hud, [](const engine::Node&) { return false; }, false,
        [&](const engine::Node& control, const engine::Rect& box, bool hitTested) {
            // Reached from the HUD itself, which the caller may change.
            controls.push_back({const_cast<engine::Node*>(&control), box, hitTested});
        });
}

std::vector<HudControl> controlsOfTheHud() {
    std::vector<HudControl> controls;
    controlsOfTheHud(controls);
    return controls;
}

const HudControl* controlHolding(const engine::Node& part, std::span<const HudControl> controls) {
    for (const engine::Node* node = &part; node; node = node->getParent()) {
        if (const auto control = std::ranges::find(controls, node, &HudControl::node); control != controls.end()) {
            return &*control;
        }
    }
    return nullptr;
}

const HudControl* controlDrawing(const engine::Node& part, const engine::Rect& drawn,
                                 std::span<const HudControl> controls) {
    if (const HudControl* holding = controlHolding(part, controls)) {
        return holding;
    }
    const auto under =
        std::ranges::find_if(controls, [&](const HudControl& each) { return each.box.containsPoint(drawn.center()); });
    return under != controls.end() ? &*under : nullptr;
}

std::vector<engine::Rect> controlsBeneath(const engine::Node* except) {
    std::vector<engine::Rect> controls;
    collectControlsBeneath(except, controls);
    return controls;
}

}  // namespace velora
