#pragma once

#include "platform/engine/scene/Node.h"

// Trees of these nodes are y-down: their root is scaled by -1 vertically and sits at the top of the view. An engine
// label or sprite inside such a tree needs a vertical scale of -1 to stand upright.

namespace vl {

/// A node that can put off a removal until the next scheduler tick. A later request replaces an earlier one.
class VLBaseNode : public engine::Node {
public:
    virtual void safeRemoveFromParent(bool cleanup);
    virtual void safeRemoveAllChildren(bool cleanup);

    /// Carries out the request.
    virtual void safeRemove(float dt);

private:
    enum class Removal : uint8_t { None, Children, Self };

    void requestRemoval(Removal removal, bool cleanup);

    Removal removal_ = Removal::None;
    bool cleanupOnRemoval_ = false;
};

/// The framework's usual node. It draws itself before all its children, those of negative z order too.
class VLNode : public VLBaseNode {
public:
    static VLNode* create() { return engine::create<VLNode>(); }

    using VLBaseNode::getPosition;
    void getPosition(float* x, float* y) const;

    /// What the node covers, in its own space; used for culling and picking.
    virtual engine::Rect getRect() const { return rect_; }
    virtual void setRect(const engine::Rect& rect) { rect_ = rect; }

    /// Copies placement, size, visibility, tag and user data, if `target` is a `VLNode`.
    virtual void copyTo(engine::Node* target);

    /// `pushAndTransform`, `draw`, the children, `drawAfter` and `popTransform`, unless the node is hidden.
    void visit() override;
    /// Draws the node and its children in the engine's order, leaving visibility and the matrix to the caller.
    virtual void visitSelf();

    virtual void pushAndTransform();
    virtual void popTransform();
    /// For what lies over the children.
    virtual void drawAfter() {}
    virtual void updateSelf() {}

private:
    engine::Rect rect_;
};

/// A light node for many small things: it is drawn at its position, and its rotation, scale and children are ignored.
class VLNodeLeaf : public VLBaseNode {
public:
    void visit() override;
};

}  // namespace vl
