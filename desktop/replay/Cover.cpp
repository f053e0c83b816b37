#include "desktop/replay/Cover.h"

#include "Classes/app/GameScene.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/ui/UICompoment.h"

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

/// The layer of the game's scene that holds the node, as the world's, the HUD's or the guide's.
const engine::Node* sceneLayerOf(const engine::Node* node) {
    const velora::GameScene* scene = velora::GameScene::getInstance();
    const engine::Node* game = scene ? scene->getGameLayer() : nullptr;
    for (; game && node && node->getParent(); node = node->getParent()) {
        if (node->getParent() == game) {
            return node;
        }
    }
    return nullptr;
}

/// Whether nothing above the node shuts its window's touches off.
bool isTouchableInItsWindow(const engine::Node* node) {
    for (const engine::Node* above = node->getParent(); above; above = above->getParent()) {
        if (const auto* surface = dynamic_cast<const ui::UESurfaceNode*>(above);
            surface && surface->isForceDisableAllTouch()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool takesTouchAt(const engine::Node* node, engine::Point point) {
    // A modal window's layout takes the touches that none of its components takes, wherever they land.
    if (const auto* surface = dynamic_cast<const ui::UESurfaceNode*>(node)) {
        return !surface->isForceDisableAllTouch() && surface->takesTouchesBesideItsComponents() &&
               isTouchableInItsWindow(surface);
    }
    // Every widget answers for itself, as it does for the player's touch: a pixel-tested one only on its picture.
    const auto* component = dynamic_cast<const vl::UICompoment*>(node);
    if (!component || !isTouchableInItsWindow(node)) {
        return false;
    }
    const engine::Point view = engine::Director::instance().convertToUI(point);
    const vl::Point2D local = component->screenToLocal(view);
    return component->takesTouch({view, view, local, local});
}

engine::Node* coverAt(const engine::Node* node, engine::Point point) {
    // The game's own dispatch answers, as it answers a finger: a priority node, a layer that swallows, a modal window
    // or a window that gives the tap to the HUD there are all as the touch finds them.
    bool byADelegate = false;
    engine::Node* taker = engine::TouchDispatcher::instance().takerAt(point, &byADelegate);
    // The dispatcher's delegates are asked after every node of the scene, so what one takes lies over none, as the
    // ground's map under the joystick, which takes no touch itself and is worked through the map.
    return taker && !byADelegate && tookInstead(taker, node) ? taker : nullptr;
}

bool tookInstead(const engine::Node* node, const engine::Node* target) {
    if (node == target || node->findChildRecursion(target) || target->findChildRecursion(node)) {
        return false;
    }
    const ui::UESurfaceNode* window = surfaceOf(node);
    if (window != surfaceOf(target)) {
        return true;
    }
    // Two nodes of no window, such as the world's, are not told apart within one layer of the scene; in two, as the
    // forced guide's layer that takes every touch over the HUD's buttons that have no layout, they are.
    return !window && sceneLayerOf(node) != sceneLayerOf(target);
}

}  // namespace desktop
