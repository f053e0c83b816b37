/*
 * Keeps the tree of nodes and drives its life-cycle events, drawing and touch hand-over. Walks
 * whose callbacks may change the tree go over a snapshot of the children, kept on one shared
 * stack. `enterScene`, `settleInScene` and `exitScene` guard the overridable events with `stage_`,
 * and the base events reach the children through the same guards. Adding and reordering only mark
 * the children unsorted; `sortAllChildren` puts them in order when the node is next drawn.
 */
#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/engine/actions/Action.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/scene/NodeEffect.h"

namespace engine {
namespace {

std::vector<Ref<Node>>& snapshotStack() {
    // Never destroyed, so nodes that die during static destruction can still use it.
    static auto& stack = *new std::vector<Ref<Node>>;
    return stack;
}

uint64_t nextArrival() {
    static uint64_t arrivals = 0;
    return ++arrivals;
}

}  // namespace

Node::ChildSnapshot::ChildSnapshot(const Node& parent)
    : parent_(&parent), first_(snapshotStack().size()), size_(parent.children_.size()) {
    snapshotStack().insert(snapshotStack().end(), parent.children_.begin(), parent.children_.end());
}

Node::ChildSnapshot::~ChildSnapshot() {
    auto& stack = snapshotStack();
    // Snapshots nest, so the entries of this one lie on top. With `first_` 3 and two children,
    // entries 4 and 3 go, while 0 to 2 stay for the outer walk.
    while (stack.size() > first_) {
        // Released off the stack, since a destructor may take snapshots of its own.
        const Ref<Node> child = std::move(stack.back());
        stack.pop_back();
    }
}

Node* Node::ChildSnapshot::stillChild(size_t index) const {
    // Looked up by index each time, because a nested snapshot may reallocate the stack. The
    // reference in the entry keeps a removed child alive, so its parent can still be read.
    Node* child = snapshotStack()[first_ + index];
    return child->parent_ == parent_ ? child : nullptr;
}

Node::Node() = default;

Node::~Node() {
    // Children held elsewhere outlive this node and must not keep a dangling parent pointer.
    for (Node* child : children_) {
        child->parent_ = nullptr;
    }
}

void Node::addChild(Node* child) {
    if (child) {
        addChild(child, child->zOrder_, child->tag_);
    }
}

void Node::addChild(Node* child, int zOrder) {
    if (child) {
        addChild(child, zOrder, child->tag_);
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        return;
    }
    // The old parent's reference may be the last one, and detaching drops it.
    const Ref<Node> held = child;
    if (child->parent_) {
        child->parent_->detachChild(child, false);
    }
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    children_.push_back(held);
    childrenUnsorted_ = true;

    if (running_) {
        // The callbacks below may remove this node, and `stage_` is read after them.
        const Ref<Node> self = this;
        child->enterScene();
        // If this node is itself only entered, its own `onEnterTransitionDidFinish` settles the
        // child later.
        if (stage_ == Stage::Settled) {
            child->settleInScene();
        }
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Children that callbacks add meanwhile are not in the snapshot and stay.
    forEachChild([&](Node* child) { detachChild(child, cleanup); });
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    const Ref<Node> self = this;
    const Ref<Node> held = child;
    // The child leaves the scene while still linked, so its callbacks can reach the parent.
    child->exitScene();
    if (cleanup) {
        child->cleanup();
    }
    // The child's callbacks may have moved it already.
    if (child->parent_ == this) {
        child->parent_ = nullptr;
        // From the back, where a list's rows are taken off.
        const auto found = std::find_if(children_.rbegin(), children_.rend(),
                                        [child](const Ref<Node>& held) { return held.get() == child; });
        // The base of a reverse iterator lies one past its element: for a match at index 2,
        // `found.base()` is at 3, and advancing `found` first gives 2, the one to erase.
        children_.erase(std::next(found).base());
    }
}

void Node::setTag(int tag) {
    if (std::exchange(tag_, tag) != tag && parent_) {
        parent_->childRetagged(*this);
    }
}

Node* Node::getChildByTag(int tag) const {
    const auto found = std::ranges::find(children_, tag, [](const Node* child) { return child->tag_; });
    return found != children_.end() ? found->get() : nullptr;
}

Node* Node::findChildRecursion(const Node* node) const {
    for (Node* child : children_) {
        if (Node* found = child == node ? child : child->findChildRecursion(node)) {
            return found;
        }
    }
    return nullptr;
}

void Node::setChildrenVisible(bool visible) {
    forEachChild([&](Node* child) { child->setVisible(visible); });
}

int Node::getAllNodesCount() const {
    if (!visible_) {
        return 0;
    }
    int count = 1;
    for (const Node* child : children_) {
        count += child->getAllNodesCount();
    }
    return count;
}

void Node::setZOrder(int zOrder) {
    zOrder_ = zOrder;
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (child) {
        child->zOrder_ = zOrder;
        // A fresh arrival number puts the child in front of its equals, even if the order is
        // unchanged.
        child->arrival_ = nextArrival();
        childrenUnsorted_ = true;
    }
}

void Node::sortAllChildren() {
    if (std::exchange(childrenUnsorted_, false)) {
        // Arrival numbers are unique, so the order is fully determined without a stable sort. The
        // pairs (0, 7), (-1, 9), (0, 5) become (-1, 9), (0, 5), (0, 7).
        std::ranges::sort(children_, {}, [](const Node* child) { return std::pair(child->zOrder_, child->arrival_); });
    }
}

void Node::enterScene() {
    if (stage_ == Stage::Outside) {
        // Set before the callback, so a nested call finds the step already done.
        stage_ = Stage::Entered;
        onEnter();
    }
}

void Node::settleInScene() {
    if (stage_ == Stage::Entered) {
        stage_ = Stage::Settled;
        onEnterTransitionDidFinish();
    }
}

void Node::exitScene() {
    if (stage_ != Stage::Outside) {
        stage_ = Stage::Outside;
        onExit();
    }
}

void Node::onEnter() {
    // Set before the children are told, so that one added by a callback enters at once through
    // `addChild`.
    running_ = true;
    resumeTimersAndActions();
    forEachChild([this](Node* child) {
        // A child's callback may have taken this node out of the scene; the remaining children
        // must then stay outside.
        if (running_) {
            child->enterScene();
        }
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChild([](Node* child) { child->settleInScene(); });
}

void Node::onExit() {
    running_ = false;
    pauseTimersAndActions();
    forEachChild([](Node* child) { child->exitScene(); });
}

void Node::cleanup() {
    // Stopping the actions may release the last reference to this node.
    const Ref<Node> self = this;
    stopAllActions();
    unscheduleAll();
    forEachChild([](Node* child) { child->cleanup(); });
}

void Node::visit() {
    if (!visible_) {
        return;
    }
    const ScopedTransform restored;
    transform();
    // The local reference keeps begin and end on the same object, even if drawing replaces the
    // effect.
    if (const Ref<NodeEffect> effect = effect_) {
        effect->beginDraw();
        drawWithChildren();
        effect->endDraw();
    } else {
        drawWithChildren();
    }
}

void Node::setEffect(NodeEffect* effect) {
    effect_ = effect;
}

void Node::drawWithChildren() {
    sortAllChildren();
    // After sorting, the front child has the lowest order, so one look tells whether the first
    // pass is needed. With orders -1, 0 and 2, this pass draws -1, then comes the node, then 0 and
    // 2.
    if (!children_.empty() && children_.front()->zOrder_ < 0) {
        forEachChild([](Node* child) {
            if (child->zOrder_ < 0) {
                child->visit();
            }
        });
    }
    draw();
    if (!children_.empty()) {
        // The first pass or `draw` may have changed the tree, and the test of the front child
        // needs sorted children.
        sortAllChildren();
        const bool noneBehind = children_.front()->zOrder_ >= 0;
        forEachChild([&](Node* child) {
            if (noneBehind || child->zOrder_ >= 0) {
                child->visit();
            }
        });
    }
}

Node* Node::takerOf(const Touch& touch) const {
    const bool isFirstFinger = touch.getID() == 0;
    if (!visible_ || !(isFirstFinger || childrenMultiTouch_)) {
        return nullptr;
    }
    // Walked without a snapshot, which relies on overrides of `takerOf` leaving the tree alone.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        Node* taker = (*child)->takerOf(touch);
        // If the taker refuses further fingers, the search goes on to the children behind it.
        if (taker && (isFirstFinger || taker->multiTouch_)) {
            return taker;
        }
    }
    return nullptr;
}

Node* Node::on_touchBegan(Touch* touch) {
    Node* taker = takerOf(*touch);
    handOnTouchTo(touch, taker);
    return taker;
}

void Node::on_touchPassedBy(Touch* touch) {
    if (visible_ && (touch->getID() == 0 || childrenMultiTouch_)) {
        firstFromFront([&](Node* child) -> Node* {
            child->on_touchPassedBy(touch);
            // Null keeps the walk going, so that it doesn't stop at the first child.
            return nullptr;
        });
    }
}

void Node::handOnTouchTo(Touch* touch, const Node* taker) {
    // A taker that names itself has arrived, which ends the descent from parent to child.
    if (!taker || taker == this) {
        return;
    }
    // The children in front of the one on the way were offered the touch first, as the walk of `takerOf` goes.
    if (const Ref<Node> child = firstFromFront([&](Node* each) -> Node* {
            if (each->takerOf(*touch) == taker) {
                return each;
            }
            each->on_touchPassedBy(touch);
            return nullptr;
        })) {
        child->on_touchBegan(touch);
    }
}

}  // namespace engine
