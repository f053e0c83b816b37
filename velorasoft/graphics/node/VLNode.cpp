/*
 * Puts off removals to the scheduler, and draws a node with its children inside one pushed matrix.
 * A removal request is only stored and scheduled; the tick that follows carries it out, so a node
 * can ask for it while its tree is being walked.
 */
#include "velorasoft/graphics/node/VLNode.h"

#include "platform/engine/render/MatrixStack.h"

namespace vl {

void VLBaseNode::safeRemoveFromParent(bool cleanup) {
    requestRemoval(Removal::Self, cleanup);
}

void VLBaseNode::safeRemoveAllChildren(bool cleanup) {
    requestRemoval(Removal::Children, cleanup);
}

void VLBaseNode::requestRemoval(Removal removal, bool cleanup) {
    removal_ = removal;
    cleanupOnRemoval_ = cleanup;
    schedule(&VLBaseNode::safeRemove);
}

void VLBaseNode::safeRemove(float) {
    // Unscheduling first makes the request run once.
    unschedule(&VLBaseNode::safeRemove);
    if (removal_ == Removal::Children) {
        removal_ = Removal::None;
        removeAllChildren(cleanupOnRemoval_);
    } else if (removal_ == Removal::Self) {
        // Nothing may touch a member after this call, as the parent may have held the last
        // reference to the node.
        removeFromParent(cleanupOnRemoval_);
    }
}

void VLNode::getPosition(float* x, float* y) const {
    const engine::Point position = getPosition();
    *x = position.x;
    *y = position.y;
}

void VLNode::copyTo(engine::Node* target) {
    auto* node = dynamic_cast<VLNode*>(target);
    if (!node) {
        return;
    }
    // Passes on the stored rectangle, not the result of `getRect`, which a subclass may override.
    // Children are not copied.
    node->setRect(rect_);
    node->setZOrder(getZOrder());
    node->setVertexZ(getVertexZ());
    node->setRotationX(getRotationX());
    node->setRotationY(getRotationY());
    node->setScaleX(getScaleX());
    node->setScaleY(getScaleY());
    node->setPosition(getPosition());
    node->setSkewX(getSkewX());
    node->setSkewY(getSkewY());
    node->setVisible(isVisible());
    node->setAnchorPoint(getAnchorPoint());
    node->setContentSize(getContentSize());
    node->setTag(getTag());
    node->setUserData(getUserData());
}

void VLNode::visit() {
    // Returns before the push, so the matrix stack stays balanced; a hidden node hides its
    // children too.
    if (!isVisible()) {
        return;
    }
    pushAndTransform();
    draw();
    // Children must be sorted before the walk for their z order to take effect.
    sortAllChildren();
    forEachChild([](Node* child) { child->visit(); });
    drawAfter();
    popTransform();
}

void VLNode::visitSelf() {
    drawWithChildren();
}

void VLNode::pushAndTransform() {
    engine::modelView().push();
    transform();
}

void VLNode::popTransform() {
    engine::modelView().pop();
}

void VLNodeLeaf::visit() {
    if (isVisible()) {
        // The guard needs a name: a temporary would end with its own statement, before the
        // drawing.
        const engine::ScopedTransform transform;
        engine::modelView().translate(getPositionX(), getPositionY());
        draw();
    }
}

}  // namespace vl
