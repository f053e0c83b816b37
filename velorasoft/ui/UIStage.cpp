/*
 * Tracks one focused and one dragged component through weak references, and takes strong ones for
 * as long as their callbacks run. A drag goes from startDragDrop() to stopDragDrop(), which offers
 * the component to the tree through tryAcceptDragDrop() before it tells the listeners. pushClip()
 * saves the current clip, clipRect() and setClip() change it, and popClip() brings it back, with
 * the scissor kept in step by applyClip(). visit() draws the tree within that clip and the dragged
 * component last, on top.
 */
#include "velorasoft/ui/UIStage.h"

#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/scene/Director.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/ui/UICompoment.h"

namespace vl {

namespace {

Rectangle2D worldBoxOf(const engine::Node& node, float x, float y, float w, float h) {
    const engine::Point topLeft = node.convertToWorldSpace({x, y});
    const engine::Point opposite = node.convertToWorldSpace({x + w, y + h});
    const Rectangle2D extent = Rectangle2D::createWith2Point(topLeft.x, topLeft.y, opposite.x, opposite.y);
    // The node's y points down and the world's up, so the node's top edge has the larger world y
    // and the height is subtracted to reach the lower corner. A top left of (10, 200) with 50 by
    // 30 gives {10, 170, 50, 30}.
    return {topLeft.x, topLeft.y - extent.height, extent.width, extent.height};
}

}  // namespace

UIStage::UIStage() {
    const engine::Director& director = engine::Director::instance();
    const engine::Size window = director.getWinSize() * director.getContentScaleFactor();
    VLNode::setContentSize(window);
    clip_ = {0, 0, window.width, window.height};
}

void UIStage::setFocuse(UICompoment* component) {
    // A callback may close the screen that this stage and both components belong to.
    const engine::Ref<UIStage> self = this;
    const engine::Ref<UICompoment> next = component;
    const engine::Ref<UICompoment> previous = focus_.get();
    // Changed before any callback, so onLostFocus() already sees the new component as the focused
    // one.
    focus_ = component;
    if (previous && previous->shouldLostFocus()) {
        previous->onLostFocus();
    }
    if (previous.get() == component) {
        focus_.reset();
    } else if (next && next->shouldFocused()) {
        next->onFocused();
    }
}

void UIStage::clearFocuse(const UICompoment* component) {
    if (focus_.get() == component) {
        focus_.reset();
    }
    if (dragged_.get() == component) {
        dragged_.reset();
    }
}

void UIStage::startDragDrop(UICompoment* component, const engine::Touch* touch) {
    // Set before the early return, since repeated calls during a drag are what moves the
    // component.
    dragPoint_ = touch ? touch->getLocation() : engine::TouchRouter::instance().getTouchingPoint();
    if (dragged_ || !component) {
        return;
    }
    const engine::Ref<UIStage> self = this;
    const engine::Ref<UICompoment> dragged = component;
    dragged_ = component;
    component->onStartDragDrop();
    dragDropListeners_.notify(&IDragDropListener::onStartDragDrop, component);
}

void UIStage::stopDragDrop(const engine::Touch* touch, UICompoment* component) {
    const engine::Ref<UIStage> self = this;
    if (const engine::Ref<UICompoment> dragged = dragged_.get()) {
        // Stays null when nobody accepts, and the dragged component and the listeners are then
        // told of a null target.
        engine::Ref<UICompoment> target;
        tryAcceptDragDrop(touch, this, component, target);
        dragged->onStopDragDrop(target);
        dragDropListeners_.notify(&IDragDropListener::onStopDragDrop, target.get(), dragged.get());
    }
    dragPoint_ = {};
    // Cleared last, so that callbacks can still ask getDraggedObject() during the drop.
    dragged_.reset();
}

// Children are asked before their parent and the last child first, so the deepest and topmost
// taker wins. A plain node is only passed through, and a component with its children disabled is
// asked by itself.
bool UIStage::tryAcceptDragDrop(const engine::Touch* touch, engine::Node* node, UICompoment* dragged,
                                engine::Ref<UICompoment>& target) {
    auto* component = dynamic_cast<UICompoment*>(node);
    if (!component || component->isEnableChildren()) {
        // A copy that holds references, because a component may change the tree while it accepts.
        const std::vector<engine::Ref<engine::Node>> children = node->getChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (tryAcceptDragDrop(touch, *child, dragged, target)) {
                return true;
            }
        }
    }
    if (!component || !component->isEnableAcceptDragDrop() || !component->tryAcceptDragDrop(dragged) ||
        !component->testCacheTouch(TouchEvent::fromTouchEvent(component, touch))) {
        return false;
    }
    target = component;
    component->onAcceptDragDrop(dragged);
    return true;
}

void UIStage::pushClip() {
    clipStack_.push_back(clip_);
}

void UIStage::popClip() {
    // A pop without a matching push leaves the clip as it is.
    if (!clipStack_.empty()) {
        applyClip(clipStack_.back());
        clipStack_.pop_back();
    }
}

void UIStage::clipRect(engine::Node* node, float x, float y, float w, float h) {
    applyClip(Rectangle2D::intersect(worldBoxOf(*node, x, y, w, h), clip_));
}

void UIStage::setClip(engine::Node* node, float x, float y, float w, float h) {
    applyClip(worldBoxOf(*node, x, y, w, h));
}

void UIStage::applyClip(const Rectangle2D& clip) {
    clip_ = clip;
    scissorWorld(clip_);
}

void UIStage::scissorWorld(const Rectangle2D& rect) {
    engine::Director::instance().setScissorInView(rect.x, rect.y, rect.width, rect.height);
}

void UIStage::visit() {
    if (!isVisible()) {
        return;
    }
    static UIStage* innermost = nullptr;
    UIStage* outer = std::exchange(innermost, this);
    engine::gl::setBlendFunc(engine::kBlendPremultiplied);
    // Quads still waiting in the batch belong to what was drawn before this stage, and must go out
    // before its scissor applies.
    engine::batch::flush();
    glEnable(GL_SCISSOR_TEST);
    scissorWorld(clip_);
    VLNode::visit();
    drawDragged();
    innermost = outer;
    // A stage drawn inside another gives the scissor back to the outer one; only the outermost
    // turns the test off.
    if (outer) {
        outer->scissorWorld(outer->clip_);
    } else {
        engine::batch::flush();
        glDisable(GL_SCISSOR_TEST);
    }
}

void UIStage::drawDragged() {
    const engine::Ref<UICompoment> dragged = dragged_.get();
    if (!dragged) {
        return;
    }
    const engine::ScopedTransform scope;
    // VLNode::visit() is over by now, so the stage's transform is applied again for a point given
    // in the stage's own space.
    transform();
    const engine::Point point = convertToNodeSpace(dragPoint_);
    Graphics2D g;
    g.translate(point.x, point.y);
    dragged->renderDragAndDrop(&g);
}

}  // namespace vl
