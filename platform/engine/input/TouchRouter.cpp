/*
 * Gives each new touch to at most one taker and keeps a weak record of the holder by touch id, so
 * that later phases reach it without a new search. `on_touchMuti` asks the priority nodes, then
 * the running scene, and `take` first tells the nodes that were passed by, then either starts a
 * hold or leaves the claim with the `TouchDispatcher`. Freeing a touch drops its hold before the
 * node's hooks run. Begins and ends gather in pending flags, which `endFrame` publishes for the
 * next frame.
 */
#include "platform/engine/input/TouchRouter.h"

#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace engine {

TouchRouter& TouchRouter::instance() {
    // Never deleted, so no destructor that runs at exit can find the router already gone.
    static auto& router = *new TouchRouter;
    return router;
}

bool TouchRouter::on_touchMuti(std::span<const Ref<Touch>> touches, TouchPhase phase) {
    touchCount_ = static_cast<int>(touches.size());
    // Gathered with `|=`, because a later Moved set in the same frame must not wipe out a Began. A
    // cancelled touch sets neither flag.
    pendingTouchDown_ |= phase == TouchPhase::Began;
    pendingTouchUp_ |= phase == TouchPhase::Ended;
    std::erase_if(holds_, [](const auto& entry) { return !entry.second.touch || !entry.second.node; });
    if (phase == TouchPhase::Began) {
        // A priority node that has left the running scene is forgotten.
        const Scene* scene = Director::instance().getRunningScene();
        // With no running scene this empties the whole list.
        priorityNodes_.removeIf([&](const Node* node) { return !node || !scene || !scene->findChildRecursion(node); });
    }
    if (phase != TouchPhase::Began) {
        for (Touch* touch : touches) {
            if (Node* holder = holderOf(touch)) {
                tryTouchEventAfterBeginLocked(holder, phase, touch);
            }
        }
        // The result speaks of new touches, so it is false even when a holder was served.
        return false;
    }
    // Every touch of the set is offered to the priority nodes before any is offered to the scene.
    for (Touch* touch : touches) {
        if (const Choice choice = chooseAmongThePriorityNodes(*touch); choice.taker) {
            return take(choice, touch);
        }
    }
    bool refused = false;
    for (Touch* touch : touches) {
        const Choice choice = chooseInTheScene(*touch);
        refused |= choice.refused;
        if (choice.taker) {
            return take(choice, touch);
        }
    }
    for (Touch* touch : touches) {
        passBy(touch, nullptr);
    }
    // True here means that a node with its hands full wanted a touch, though nobody took one.
    return refused;
}

// Walks in the order of the choice and stops at `upTo`, which is not told itself. A node whose own
// taker has its hands full is left out, since it did want the touch.
void TouchRouter::passBy(Touch* touch, const Node* upTo) {
    // A hook may replace the running scene, so the reference keeps this one alive during the walk.
    const Ref<Scene> scene = Director::instance().getRunningScene();
    if (!scene) {
        return;
    }
    bool reached = false;
    const auto offered = [&](Node* node) {
        reached = reached || node == upTo;
        if (!reached && !hasItsHandsFull(node->takerOf(*touch))) {
            node->on_touchPassedBy(touch);
        }
        return reached;
    };
    if (priorityEnabled_ && priorityNodes_.untilTrue([&](Node* node) { return node && offered(node); })) {
        return;
    }
    scene->firstFromFront([&](Node* child) { return offered(child) ? child : nullptr; });
}

bool TouchRouter::take(const Choice& choice, Touch* touch) {
    // `Choice` has raw pointers, and the hooks that `passBy` calls may remove either node, so both
    // are kept from here on.
    const Ref<Node> asked = choice.asked;
    const Ref<Node> taker = choice.taker;
    passBy(touch, asked);
    if (choice.byDelegate) {
        // The cast cannot fail: `byDelegate` is set only where the same cast of the same node has
        // succeeded.
        auto* delegate = dynamic_cast<TouchDelegate*>(taker.get());
        delegate->touchBegan(touch);
        TouchDispatcher::instance().addClaim(delegate, touch);
        // No hold is made for a delegate, as the dispatcher sends it the rest of the touch.
        touchingNode_ = nullptr;
        touchingPoint_ = touch->getLocation();
        return true;
    }
    // The tree acts on the touch along the way that the choice found, and the node that it named holds it.
    asked->on_touchBegan(touch);
    // Comes after `on_touchBegan`, so during that hook `IsGetTouchingNode` does not count this
    // touch yet.
    hold(taker, touch);
    return true;
}

Node* TouchRouter::takerOf(const Touch& touch, bool* refused) const {
    const Choice choice = choose(touch);
    if (refused) {
        *refused = choice.refused;
    }
    return choice.taker;
}

// For one touch this gives the order of `on_touchMuti`, which calls the two halves itself because
// it has a whole set to offer to the priority nodes first.
TouchRouter::Choice TouchRouter::choose(const Touch& touch) const {
    const Choice choice = chooseAmongThePriorityNodes(touch);
    return choice.taker ? choice : chooseInTheScene(touch);
}

TouchRouter::Choice TouchRouter::chooseAmongThePriorityNodes(const Touch& touch) const {
    const Scene* scene = Director::instance().getRunningScene();
    Choice choice;
    if (scene && priorityEnabled_) {
        priorityNodes_.untilTrue([&](Node* node) {
            // Checked again here because the list is pruned only when a touch begins, while
            // `takerOf` can ask at any time.
            if (!node || !scene->findChildRecursion(node)) {
                return false;
            }
            // The node's tree goes before its own delegate. Unlike in the scene, a taker that
            // already holds a touch is still chosen.
            if (Node* taker = node->takerOf(touch)) {
                choice = {node, taker, false, false};
                return true;
            }
            const auto* delegate = dynamic_cast<const TouchDelegate*>(node);
            if (delegate && delegate->claims(touch)) {
                choice = {node, node, true, false};
                return true;
            }
            return false;
        });
    }
    return choice;
}

TouchRouter::Choice TouchRouter::chooseInTheScene(const Touch& touch) const {
    const Scene* scene = Director::instance().getRunningScene();
    Choice choice;
    if (!scene) {
        return choice;
    }
    const auto& children = scene->getChildren();
    // Later children lie in front, hence the reverse order.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        Node* candidate = (*child)->takerOf(touch);
        if (candidate && hasItsHandsFull(candidate)) {
            // The search goes on behind the busy node, so a second finger on a held button can
            // still reach a child further back. `refused` then stays set beside the taker.
            choice.refused = true;
        } else if (candidate) {
            choice.asked = child->get();
            choice.taker = candidate;
            return choice;
        }
    }
    return choice;
}

// Null counts as free, which `passBy` relies on for nodes that did not want the touch.
bool TouchRouter::hasItsHandsFull(const Node* taker) const {
    return taker && IsGetTouchingNode(taker) && !taker->holdsSeveralTouches();
}

void TouchRouter::hold(Node* node, Touch* touch) {
    holds_[touch->getID()] = {touch, node};
    touchingNode_ = node;
    touchingPoint_ = touch->getLocation();
}

Node* TouchRouter::holderOf(const Touch* touch) const {
    const auto found = holds_.find(touch->getID());
    // Ids are used again, so the touch itself must match too; otherwise a new touch with id 0
    // would go to the holder of an older one.
    return found != holds_.end() && found->second.touch == touch ? found->second.node.get() : nullptr;
}

void TouchRouter::tryTouchEventAfterBeginLocked(Node* holder, TouchPhase phase, Touch* touch) {
    // The hooks below may remove the node, so it is kept alive until they return.
    const Ref<Node> held = holder;
    touchingPoint_ = touch->getLocation();
    switch (phase) {
        case TouchPhase::Began:
            break;
        case TouchPhase::Moved:
            holder->on_touchMoved(touch);
            break;
        case TouchPhase::Ended:
            // Noted before the hook, so that the hook already sees itself as the latest touch-up
            // node and may change that.
            noteTouchUp(holder);
            holder->on_touchEnded(touch);
            holds_.erase(touch->getID());
            touchingNode_ = nullptr;
            break;
        case TouchPhase::Cancelled:
            // The node sees a cancelled touch as an ended one, but it is not noted as a touch up.
            holder->on_touchEnded(touch);
            holds_.erase(touch->getID());
            break;
    }
}

bool TouchRouter::on_freeTouch(Node* node, bool forceCancel) {
    // The map is ordered by touch id, so of several touches the one with the least id goes and the
    // others stay.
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
    // The map is emptied before any hook runs, so a hook that frees or takes touches cannot
    // disturb this loop. A node that holds two touches is released twice.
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
        // Taking it out first avoids a second entry, and a node that is added again moves to the
        // front.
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

// Holds need no care here, as they are weak and lapse with the node.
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

// A touch that begins in frame 5 makes `isCurTouchDown` true throughout frame 6, and the
// `endFrame` of frame 6 clears it unless another began.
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
    // Must come before `endFrame`, which would otherwise publish a begin or end from before the
    // reset.
    pendingTouchDown_ = pendingTouchUp_ = false;
    endFrame();
}

}  // namespace engine
