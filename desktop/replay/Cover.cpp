#include "desktop/replay/Cover.h"

#include "Classes/gameui/hud/GivesWayToTheHud.h"
#include "Classes/gameui/hud/MainUI.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/scene/Director.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace desktop {
namespace {

/// The window whose layout holds the node.
const ui::UESurfaceNode* surfaceOf(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (const auto* surface = dynamic_cast<const ui::UESurfaceNode*>(node)) {
            return surface;
        }
    }
    return nullptr;
}

/// Whether a new touch at the GL point would stop at a layout component, as its hit test reads it: nothing above it
/// shuts it off, and the point lies in its box and in the boxes of the ancestors that clip it.
bool takesTouchAt(const engine::Node* node, engine::Point point) {
    const auto* component = dynamic_cast<const vl_uiedit::UEComponent*>(node);
    if (!component) {
        return false;
    }
    for (const engine::Node* above = node->getParent(); above; above = above->getParent()) {
        if (const auto* surface = dynamic_cast<const ui::UESurfaceNode*>(above);
            surface && surface->isForceDisableAllTouch()) {
            return false;
        }
    }
    const engine::Point view = engine::Director::instance().convertToUI(point);
    const vl::Point2D local = component->screenToLocal(view);
    return component->isEnableInSceneGraph() && component->isScreenPointInClipBounds(view) &&
           component->includeBounds(local.x, local.y);
}

/// Whether the node is part of a window that gives a touch at the GL point to the HUD's control there.
bool givesWayToTheHudAt(const engine::Node* node, engine::Point point) {
    for (; node; node = node->getParent()) {
        if (const auto* window = dynamic_cast<const velora::GivesWayToTheHud*>(node)) {
            return window->givesWayAt(point);
        }
    }
    return false;
}

}  // namespace

engine::Node* coverAt(const engine::Node* node, engine::Point point) {
    const velora::MainUI* hud = velora::MainUI::current();
    const bool onTheHud = hud && hud->findChildRecursion(node);
    return probe::coverOf(node, [&](const engine::Node* each) {
        return takesTouchAt(each, point) && tookInstead(each, node) && !(onTheHud && givesWayToTheHudAt(each, point));
    });
}

bool tookInstead(const engine::Node* node, const engine::Node* target) {
    // Two nodes of no window, such as the world's, are not told apart: neither is another window.
    return node != target && !node->findChildRecursion(target) && !target->findChildRecursion(node) &&
           surfaceOf(node) != surfaceOf(target);
}

}  // namespace desktop
