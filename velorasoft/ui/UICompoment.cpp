/*
 * Gives a node a size, a frame, alpha, clipping and touch handling. `visit` sets alpha and clip
 * around the drawing, and `draw` also advances the long-tap clock. A new touch is matched to a
 * taker by `takerOf`, children before their parent, and handed down by `beginAlong`;
 * `on_touchMoved` and `on_touchEnded` then turn it into notifications or drag-and-drop.
 * `grabPoint_` and the long-tap state carry over between these calls, so a touch has to begin
 * before it is moved.
 */
#include "velorasoft/ui/UICompoment.h"

#include <algorithm>

#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/scene/Director.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/values/Truncate.h"
#include "velorasoft/ui/UILayerRectManager.h"
#include "velorasoft/ui/UIStage.h"

namespace vl {

namespace {

constexpr float kDragDropScale = 1.5f;

}  // namespace

uint16_t toExtent(float length) {
    return static_cast<uint16_t>(truncateToInt(length));
}

UICompoment::UICompoment(uint16_t width, uint16_t height) {
    VLNode::setContentSize({width, height});
    if (const UILayerRect* frame = UILayerRectManager::getInstance()->getDefaultRect(this)) {
        frame_ = frame->copy();
    }
}

UICompoment::~UICompoment() = default;

void UICompoment::setSize(uint16_t width, uint16_t height) {
    setContentSize({width, height});
}

uint16_t UICompoment::getWidth() const {
    return toExtent(getContentSize().width);
}

uint16_t UICompoment::getHeigh() const {
    return toExtent(getContentSize().height);
}

UICompoment* UICompoment::getUIParent() const {
    return dynamic_cast<UICompoment*>(getParent());
}

UIStage* UICompoment::getUIStage() const {
    for (engine::Node* node = getParent(); node; node = node->getParent()) {
        if (auto* stage = dynamic_cast<UIStage*>(node)) {
            return stage;
        }
    }
    return nullptr;
}

void UICompoment::onEnter() {
    VLNode::onEnter();
    stage_ = getUIStage();
}

void UICompoment::onExit() {
    VLNode::onExit();
    if (stage_) {
        stage_->clearFocuse(this);
    }
    stage_.reset();
}

void UICompoment::copyTo(engine::Node* target) {
    if (auto* copy = dynamic_cast<UICompoment*>(target)) {
        copy->setContentSize(getContentSize());
        copy->clipsBounds_ = clipsBounds_;
        copy->enabled_ = enabled_;
        copy->childrenEnabled_ = childrenEnabled_;
        copy->dragDropEnabled_ = dragDropEnabled_;
        copy->dragDropTag_ = dragDropTag_;
        copy->acceptsDragDrop_ = acceptsDragDrop_;
        // Frames are not shared; a missing one also removes the default frame that the copy's
        // constructor may have set.
        copy->setLayerRect(frame_ ? frame_->copy() : nullptr);
        copy->setPosition(getPosition());
    }
    VLNode::copyTo(target);
}

void UICompoment::setLayerRect(std::unique_ptr<UILayerRect> frame) {
    frame_ = std::move(frame);
}

uint16_t UICompoment::getBorderSize() const {
    return frame_ ? frame_->getBorderSize() : 0;
}

void UICompoment::visit() {
    if (!isVisible()) {
        return;
    }
    Graphics2D* g = Graphics2D::getGobal();
    // Alpha multiplies down the tree: 0.5 inside a parent of 0.5 draws at 0.25. The outer value is
    // put back at the end for the siblings.
    const float outerAlpha = g->mulAlpha(alpha_);
    if (!clipsBounds_) {
        // The stage keeps its clips as a stack, so clipping components can nest. Without a stage,
        // the scissor test is switched on and off directly.
        VLNode::visit();
    } else if (const engine::Ref<UIStage> stage = stage_.get()) {
        stage->pushClip();
        stage->clipRect(this, 0, 0, getWidth(), getHeigh());
        VLNode::visit();
        stage->popClip();
    } else {
        g->cglEnable(GL_SCISSOR_TEST);
        clipLocalBounds();
        VLNode::visit();
        g->cglDisable(GL_SCISSOR_TEST);
    }
    g->setAlpha(outerAlpha);
}

void UICompoment::clipLocalBounds() {
    const engine::Point corner = convertToWorldSpace({});
    // The local origin is the top-left corner, while the scissor is given the lower one with y up:
    // a corner at 300 and a height of 100 give 200.
    engine::Director::instance().setScissorInView(corner.x, corner.y - getHeigh(), getWidth(), getHeigh());
}

void UICompoment::draw() {
    Graphics2D* g = Graphics2D::getGobal();
    render(g);
    // Runs once for each drawing, so a component that is not drawn does not count its hold.
    timeLongTap();
    // Once more after a fade, or the children would keep its last step for good.
    if (supportsNativeAlpha_ && (g->getAlpha() != 1 || nativeChildrenFaded_)) {
        setNativeChildrenAlpha(g->getAlpha());
    }
}

void UICompoment::drawAfter() {
    VLNode::drawAfter();
    if (supportsNativeAlpha_ && Graphics2D::getGobal()->getAlpha() != 1) {
        // The children drop the ancestors' share of the fade and keep this component's own alpha.
        setNativeChildrenAlpha(alpha_);
    }
}

void UICompoment::setNativeChildrenAlpha(float alpha) {
    nativeChildrenFaded_ = alpha != 1;
    // Truncated, so 0.5 gives 127; the clamp keeps an alpha outside 0 to 1 from wrapping in eight
    // bits.
    const auto opacity = static_cast<uint8_t>(std::clamp(truncateToInt(alpha * 255), 0, 255));
    forEachChild([opacity](engine::Node* child) {
        auto* colorable = dynamic_cast<engine::Colorable*>(child);
        // Child components are left out, as they apply the alpha of `Graphics2D` in their own
        // `visit`.
        if (colorable && !dynamic_cast<UICompoment*>(child)) {
            colorable->setOpacity(opacity);
        }
    });
}

void UICompoment::render(Graphics2D* g) {
    renderFrame(g, frame_.get());
}

void UICompoment::renderFrame(Graphics2D* g, UILayerRect* frame) const {
    if (frame) {
        frame->render(g, 0, 0, getWidth(), getHeigh());
    }
}

void UICompoment::renderDragAndDrop(Graphics2D* g) {
    g->translate(static_cast<float>(-getWidth() / 2), static_cast<float>(-getHeigh() / 2));
    g->scale(kDragDropScale, kDragDropScale);
    visitSelf();
}

void UICompoment::setEnableDragDrop(bool enable, int tag) {
    dragDropEnabled_ = enable;
    dragDropTag_ = static_cast<uint32_t>(tag);
}

void UICompoment::setEnableDragDrop(bool enable, int tag, bool longTapDrag) {
    setEnableDragDrop(enable, tag);
    longTapDrag_ = longTapDrag;
}

void UICompoment::setEnableAcceptDragDrop(bool accept, int tag) {
    acceptsDragDrop_ = accept;
    acceptDragDropTag_ = static_cast<uint32_t>(tag);
}

Point2D UICompoment::screenToLocal(const engine::Point& screenPoint) const {
    const engine::Point local = convertToNodeSpace(engine::Director::instance().convertToGL(screenPoint));
    return {local.x, local.y};
}

bool UICompoment::includeBounds(float x, float y) const {
    const engine::Size size = getContentSize();
    return Math::includeRectPoint(0, 0, size.width, size.height, x, y);
}

bool UICompoment::isEnableInSceneGraph() const {
    if (!enabled_) {
        return false;
    }
    for (const engine::Node* node = this; node; node = node->getParent()) {
        // This component's own `childrenEnabled_` is not looked at, since it blocks the children
        // and not the component itself. Visibility and running are checked for it and for all its
        // ancestors.
        const auto* ancestor = node == this ? nullptr : dynamic_cast<const UICompoment*>(node);
        if (!node->isVisible() || !node->isRunning() || (ancestor && !ancestor->childrenEnabled_)) {
            return false;
        }
    }
    return true;
}

bool UICompoment::isScreenPointInClipBounds(const engine::Point& screenPoint) const {
    // The point must lie within every clipping component on the way up, this one included, or the
    // touch would hit something cut off from view.
    for (const engine::Node* node = this; node; node = node->getParent()) {
        const auto* component = dynamic_cast<const UICompoment*>(node);
        if (component && component->clipsBounds_) {
            const Point2D local = component->screenToLocal(screenPoint);
            if (!component->includeBounds(local.x, local.y)) {
                return false;
            }
        }
    }
    return true;
}

bool UICompoment::takesTouch(const TouchEvent& event) const {
    return isEnableInSceneGraph() && isScreenPointInClipBounds(event.screenPos) &&
           includeBounds(event.localPos.x, event.localPos.y);
}

engine::Node* UICompoment::takerOf(const engine::Touch& touch) const {
    // As for any node, a hidden one is not asked: an override of the hit test that does not look would act on a touch
    // meant for what is shown there, as a menu hidden behind its window would close itself.
    if (!isVisible()) {
        return nullptr;
    }
    // Disabled children are passed over as a group, yet the component can still take the touch
    // itself.
    if (engine::Node* child = childrenEnabled_ ? VLNode::takerOf(touch) : nullptr) {
        return child;
    }
    return takesTouch(TouchEvent::fromTouchEvent(this, &touch)) ? const_cast<UICompoment*>(this) : nullptr;
}

engine::Node* UICompoment::on_touchBegan(engine::Touch* touch) {
    engine::Node* taker = takerOf(*touch);
    beginAlong(touch, taker);
    return taker;
}

void UICompoment::on_touchPassedBy(engine::Touch* touch) {
    if (!isVisible()) {
        return;
    }
    if (childrenEnabled_) {
        VLNode::on_touchPassedBy(touch);
    }
    // The touch is recorded as if it began here, but neither the long-tap clock nor `beginTouch`
    // is started.
    const TouchEvent event = recordEvent(touch);
    touchBeginPoint_ = event.localPos;
    testCacheTouch(event);
}

void UICompoment::beginAlong(engine::Touch* touch, const engine::Node* taker) {
    if (taker != this) {
        handOnTouchTo(touch, taker);
        return;
    }
    const TouchEvent event = recordEvent(touch);
    touchBeginPoint_ = event.localPos;
    testCacheTouch(event);  // what a component does on a touch that it takes, which `takesTouch` has allowed
    // The clock starts at zero before `beginTouch`, so its callbacks find no long tap left from an
    // earlier touch.
    resetLongTap(0);
    beginTouch(event);
}

void UICompoment::on_touchMoved(engine::Touch* touch) {
    // With `longTapDrag_` set, a move starts a drag only after the hold is complete, and
    // `tryStartDragDrop` is asked in `timeLongTap` instead.
    moveTouch(touch, longTapDrag_ ? longTap_ : dragDropEnabled_ && tryStartDragDrop(), touch);
}

void UICompoment::on_touchEnded(engine::Touch* touch) {
    if (dropIfDragged(touch)) {
        return;
    }
    const TouchEvent event = recordEvent(touch);
    if (testCacheTouchEnded(event)) {
        resetLongTap(kNotHeld);
        notifyTouchEnded(event);
    } else {
        // A refused end counts as a cancel: the listeners get no `onTouchEnded` here, and the
        // router is told to let go of the touch.
        onTouchCancelled(&event);
        engine::TouchRouter::instance().on_freeTouch(this, false);
    }
}

TouchEvent UICompoment::recordEvent(const engine::Touch* touch) {
    return lastEvent_ = TouchEvent::fromTouchEvent(this, touch);
}

void UICompoment::beginTouch(const TouchEvent& event) {
    if (draggable_ || dragDropEnabled_) {
        // Where the component was gripped: the drag distance is measured from it, and a component
        // that follows the touch keeps it under the finger.
        grabPoint_ = {event.localPos.x, event.localPos.y};
    }
    notifyTouchBegan(event);
    if (UIStage* stage = getUIStage()) {
        stage->setFocuse(this);
    }
}

void UICompoment::moveTouch(const engine::Touch* touch, bool mayDragDrop, const engine::Touch* dragTouch) {
    const TouchEvent event = recordEvent(touch);
    if (mayDragDrop) {
        UIStage* stage = getUIStage();
        const float distance = Math::getDistance4F(grabPoint_.x, grabPoint_.y, event.localPos.x, event.localPos.y);
        // The threshold is compared with a distance, whatever its name says, and reaching it
        // exactly is enough. The started drag replaces the move notification.
        if (stage && distance >= stage->getDragDropDuration()) {
            stage->startDragDrop(this, dragTouch);
            return;
        }
    } else if (draggable_ && getParent()) {
        // A touch at (120, 80) in the parent with a grip at (20, 30) puts the component at (100,
        // 50).
        setPosition(getParent()->convertToNodeSpace(touch->getLocation()) - grabPoint_);
    }
    notifyTouchMoved(event);
}

bool UICompoment::dropIfDragged(const engine::Touch* touch) {
    UIStage* stage = dragDropEnabled_ ? getUIStage() : nullptr;
    if (!stage || stage->getDraggedObject() != this) {
        return false;
    }
    stage->stopDragDrop(touch, this);
    return true;
}

void UICompoment::releaseTouchIfOutside(const TouchEvent& event) {
    if (!includeBounds(event.localPos.x, event.localPos.y) &&
        !engine::TouchRouter::instance().on_freeTouch(this, true)) {
        on_touchForceCancel();
    }
}

void UICompoment::notifyTouchBegan(const TouchEvent& event) {
    // The component's own handler runs before the listeners. The event is passed by pointer for
    // the length of the call, so a listener must copy what it wants to keep.
    onTouchBegan(&event);
    touchListeners_.notify(&ITouchListener::onTouchBegan, this, &event);
}

void UICompoment::notifyTouchMoved(const TouchEvent& event) {
    onTouchMoved(&event);
    touchListeners_.notify(&ITouchListener::onTouchMoved, this, &event);
}

void UICompoment::notifyTouchEnded(const TouchEvent& event) {
    onTouchEnded(&event);
    touchListeners_.notify(&ITouchListener::onTouchEnded, this, &event);
}

void UICompoment::timeLongTap() {
    if (longTapSeconds_ <= 0) {
        return;
    }
    if (!engine::TouchRouter::instance().IsGetTouchingNode(this)) {
        resetLongTap(kNotHeld);
    } else if (countHeldTime()) {
        // `longTap_` stays set when the clock is reset, so later moves still know of the hold. No
        // touch is at hand while drawing, hence the null passed to the stage.
        heldSeconds_ = kNotHeld;
        if (UIStage* stage = longTapDrag_ && tryStartDragDrop() ? getUIStage() : nullptr) {
            stage->startDragDrop(this, nullptr);
        }
    }
}

bool UICompoment::countHeldTime() {
    heldSeconds_ += engine::Director::instance().getDeltaTime();
    // With 0.5 seconds required, 0.48 held and a frame of 0.03 reach 0.51 and set the long tap.
    if (heldSeconds_ < longTapSeconds_) {
        return false;
    }
    longTap_ = true;
    return true;
}

void UICompoment::resetLongTap(float heldSeconds) {
    heldSeconds_ = heldSeconds;
    longTap_ = false;
}

}  // namespace vl
