#include "platform/engine/input/TouchRouter.h"

#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace engine {

TouchRouter& TouchRouter::instance() {
    static auto& router = *new TouchRouter;
    return router;
}

bool TouchRouter::on_touchMuti(std::span<const Ref<Touch>> touches, TouchPhase phase) {
    touchCount_ = static_cast<int>(touches.size());
    pendingTouchDown_ |= phase == TouchPhase::Began;
    pendingTouchUp_ |= phase == TouchPhase::Ended;
    std::erase_if(holds_, [](const auto& entry) { return !entry.second.touch || !entry.second.node; });

    if (phase == TouchPhase::Began && priorityEnabled_) {
        for (Touch* touch : touches) {
            if (priorityNodes_.untilTrue([&](Node* node) { return offerToPriorityNode(node, touch); })) {
                return true;
            }
        }
    }

    const Scene* scene = Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return false;
    }
    bool refused = false;
    for (Touch* touch : touches) {
        if (phase == TouchPhase::Began) {
            if (offerToScene(*scene, touch, refused)) {
                return true;
            }
        } else if (Node* holder = holderOf(touch)) {
            tryTouchEventAfterBeginLocked(holder, phase, touch);
        }
    }
    return refused;
}

bool TouchRouter::offerToPriorityNode(Node* node, Touch* touch) {
    const Scene* scene = Director::instance().getRunningScene();
    if (!scene || !scene->findChildRecursion(node)) {
        removePriorityTouchNode(node);
        return false;
    }
    const Ref<Node> held = node;
    if (Node* taker = node->on_touchBegan(touch)) {
        hold(taker, touch);
        return true;
    }
    auto* delegate = dynamic_cast<TouchDelegate*>(node);
    if (!delegate || !delegate->touchBegan(touch)) {
        return false;
    }
    TouchDispatcher::instance().addClaim(delegate, touch);
    touchingNode_ = nullptr;
    touchingPoint_ = touch->getLocation();
    return true;
}

bool TouchRouter::offerToScene(const Node& scene, Touch* touch, bool& refused) {
    Node* taker = scene.firstFromFront([&](Node* child) -> Node* {
        Node* candidate = child->on_touchBegan(touch);
        if (candidate && IsGetTouchingNode(candidate) && !candidate->holdsSeveralTouches()) {
            refused = true;
            return nullptr;
        }
        return candidate;
    });
    if (taker) {
        hold(taker, touch);
    }
    return taker != nullptr;
}

void TouchRouter::hold(Node* node, Touch* touch) {
    holds_[touch->getID()] = {touch, node};
    touchingNode_ = node;
    touchingPoint_ = touch->getLocation();
}

Node* TouchRouter::holderOf(const Touch* touch) const {
    const auto found = holds_.find(touch->getID());
    return found != holds_.end() && found->second.touch == touch ? found->second.node.get() : nullptr;
}

void TouchRouter::tryTouchEventAfterBeginLocked(Node* holder, TouchPhase phase, Touch* touch) {
    const Ref<Node> held = holder;
    touchingPoint_ = touch->getLocation();
    switch (phase) {
        case TouchPhase::Began:
            break;
        case TouchPhase::Moved:
            holder->on_touchMoved(touch);
            break;
        case TouchPhase::Ended:
            noteTouchUp(holder);
            holder->on_touchEnded(touch);
            holds_.erase(touch->getID());
            touchingNode_ = nullptr;
            break;
        case TouchPhase::Cancelled:
            holder->on_touchEnded(touch);
            holds_.erase(touch->getID());
            break;
    }
}

bool TouchRouter::on_freeTouch(Node* node, bool forceCancel) {
    const auto found = std::ranges::find_if(holds_, [&](const auto& entry) { return entry.second.isBy(node); });
    if (found == holds_.end()) {
        return false;
    }
    // Erased first, so that a hook which frees touches does not come back here.
    holds_.erase(found);
    release(node, forceCancel);
    return true;
}

void TouchRouter::on_freeAllTouch(bool forceCancel) {
    for (const auto& [id, hold] : std::exchange(holds_, {})) {
        if (hold.touch && hold.node) {
            release(hold.node, forceCancel);
        }
    }
    touchingNode_ = nullptr;
}

void TouchRouter::release(Node* holder, bool forceCancel) {
    const Ref<Node> held = holder;
    if (forceCancel) {
        holder->on_touchForceCancel();
    }
    on_lastTouchUpNodeDestory(holder);
}

bool TouchRouter::IsGetTouchingNode(const Node* node) const {
    return std::ranges::any_of(holds_, [&](const auto& entry) { return entry.second.isBy(node); });
}

void TouchRouter::setLatestTouchUpNode(Node* node) {
    latestTouchUpNode_ = node;
}

void TouchRouter::noteTouchUp(Node* node) {
    latestTouchUpNode_ = node;
    nodeTouchUp_ = true;
}

void TouchRouter::addPriorityTouchNode(Node* node) {
    if (node) {
        removePriorityTouchNode(node);
        priorityNodes_.addBefore(node, [](const Node*) { return true; });
    }
}

void TouchRouter::removePriorityTouchNode(const Node* node) {
    priorityNodes_.removeIf([&](const Node* listed) { return !listed || listed == node; });
}

bool TouchRouter::isAskedBeforeTheScene(const Node* node) const {
    const Scene* scene = Director::instance().getRunningScene();
    return priorityEnabled_ && scene && scene->findChildRecursion(node) &&
           priorityNodes_.findIf([&](const Weak<Node>& listed) {
               return listed && (listed.get() == node || listed->findChildRecursion(node));
           });
}

void TouchRouter::on_nodeDestory(const Node* node) {
    if (touchingNode_ == node) {
        touchingNode_ = nullptr;
    }
    removePriorityTouchNode(node);
}

void TouchRouter::on_lastTouchUpNodeDestory(const Node* node) {
    if (latestTouchUpNode_ == node) {
        latestTouchUpNode_ = nullptr;
    }
}

void TouchRouter::endFrame() {
    touchDown_ = std::exchange(pendingTouchDown_, false);
    touchUp_ = std::exchange(pendingTouchUp_, false);
    touchCount_ = 0;
    nodeTouchUp_ = false;
}

void TouchRouter::reset() {
    on_freeAllTouch(false);
    removeAllPriorityTouchNode();
    priorityEnabled_ = true;
    latestTouchUpNode_ = nullptr;
    touchingPoint_ = {};
    pendingTouchDown_ = pendingTouchUp_ = false;
    endFrame();
}

}  // namespace engine
