#pragma once

#include <cstdint>
#include <memory>

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/ui/ListenerSet.h"
#include "velorasoft/ui/TouchEvent.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/ui/UIListeners.h"

namespace engine {
class TouchDelegate;
}

namespace vl {

class Graphics2D;
class UIStage;

/// A length as the sizes of components take it: cut to a whole number, and wrapped into 16 bits.
uint16_t toExtent(float length);

/// The base of every widget: a rectangle with a frame behind its content, which takes touches once it is enabled.
///
/// UI space is y-down: (0, 0) is a component's top-left corner. The owner of a tree hangs it under a node with a
/// vertical scale of -1, and whoever adds an engine label or sprite flips that back. GL thread only.
class UICompoment : public VLNode {
public:
    UICompoment(uint16_t width, uint16_t height);
    ~UICompoment() override;

    virtual void setSize(uint16_t width, uint16_t height);
    uint16_t getWidth() const;
    uint16_t getHeigh() const;

    /// The parent, if that is a component.
    UICompoment* getUIParent() const;
    /// The nearest stage above, or null.
    UIStage* getUIStage() const;

    // Looks.

    /// Null leaves no frame.
    virtual void setLayerRect(std::unique_ptr<UILayerRect> frame);
    UILayerRect* getLayerRect() const { return frame_.get(); }
    /// Of the frame; 0 without one.
    uint16_t getBorderSize() const;

    /// Multiplies into the alpha of everything below that draws through the global context.
    virtual void setAlpha(float alpha) { alpha_ = alpha; }
    virtual float getAlpha() const { return alpha_; }
    /// Lets the alpha also fade the direct children that are engine labels and sprites.
    virtual void setSupportNativeAlpha(bool support) { supportsNativeAlpha_ = support; }
    virtual bool isSupportNativeAlpha() const { return supportsNativeAlpha_; }

    /// Clips the drawing and the touches of the component and all below it.
    void setClipBounds(bool clip) { clipsBounds_ = clip; }
    bool isClipBounds() const { return clipsBounds_; }

    /// Draws the component itself: by default its frame.
    virtual void render(Graphics2D* g);
    /// Draws the component and its children enlarged about the origin, as they hang under the finger.
    virtual void renderDragAndDrop(Graphics2D* g);

    // Touches.

    /// Only the first argument has an effect.
    void setEnable(bool enable, int /*priority*/ = 0, bool /*swallow*/ = true) { enabled_ = enable; }
    bool isEnable() const { return enabled_; }
    /// While off, nothing below the component takes a touch.
    void setEnableChildren(bool enable) { childrenEnabled_ = enable; }
    bool isEnableChildren() const { return childrenEnabled_; }
    /// The order of the tree decides who is asked first, so this has no effect.
    virtual void setTouchPriority(int /*priority*/) {}
    /// Enabled, and neither hidden, outside the scene nor shut off by an ancestor.
    bool isEnableInSceneGraph() const;

    virtual void addTouchListener(ITouchListener* listener) { touchListeners_.add(listener); }
    virtual void removeTouchListener(ITouchListener* listener) { touchListeners_.remove(listener); }

    Point2D screenToLocal(const engine::Point& screenPoint) const;
    /// Edges included.
    bool includeBounds(float x, float y) const;
    bool isScreenPointInClipBounds(const engine::Point& screenPoint) const;
    /// The hit test: whether a new touch there stops at the component once none of its children took it. It changes
    /// nothing, so that whoever must know where a finger would land asks it too; a shaped component narrows it here.
    virtual bool takesTouch(const TouchEvent& event) const;
    /// What a new touch passes: the hit test, and whatever a component keeps of a touch as it begins.
    virtual bool testCacheTouch(const TouchEvent& event) { return takesTouch(event); }
    /// Whether a lifted finger ends the touch rather than cancels it.
    virtual bool testCacheTouchEnded(const TouchEvent&) { return true; }
    /// Gives the touch up, as force-cancelled, when the finger is outside. No end of that touch follows.
    void releaseTouchIfOutside(const TouchEvent& event);

    virtual void onTouchBegan(const TouchEvent*) {}
    virtual void onTouchMoved(const TouchEvent*) {}
    virtual void onTouchEnded(const TouchEvent*) {}
    virtual void onTouchCancelled(const TouchEvent*) {}

    const TouchEvent& getLastTouchEvent() const { return lastEvent_; }
    const Point2D& getTouchBeginPoint() const { return touchBeginPoint_; }
    float getTouchX() const { return lastEvent_.localPos.x; }
    float getTouchY() const { return lastEvent_.localPos.y; }

    /// 0 switches long taps off.
    void setLongTapSeconds(float seconds) { longTapSeconds_ = seconds; }
    float getLongTapSeconds() const { return longTapSeconds_; }
    bool isLongTap() const { return longTap_; }

    /// The `UITargetedTouchDelegate` that has been made for this component, or null.
    engine::TouchDelegate* getTouchDelegate() const { return touchDelegate_; }
    /// For a script that must keep the component while such a delegate is registered.
    virtual void touchDelegateRetain() { retain(); }
    virtual void touchDelegateRelease() { release(); }

    // The stage's focus. Refusing does not stop the change, only the call that tells of it.

    virtual bool shouldFocused() { return true; }
    virtual bool shouldLostFocus() { return true; }
    virtual void onFocused() {}
    virtual void onLostFocus() {}

    // Dragging moves the component itself. Drag and drop leaves it in place and carries its picture to a target.

    void setEnableDragging(bool enable) { draggable_ = enable; }
    bool isEnableDragging() const { return draggable_; }

    void setEnableDragDrop(bool enable) { dragDropEnabled_ = enable; }
    void setEnableDragDrop(bool enable, int tag);
    /// With `longTapDrag` it is picked up by a long tap instead of by a move.
    void setEnableDragDrop(bool enable, int tag, bool longTapDrag);
    bool isEnableDragDrop() const { return dragDropEnabled_; }
    uint32_t getDragDropTag() const { return dragDropTag_; }

    void setEnableAcceptDragDrop(bool accept) { acceptsDragDrop_ = accept; }
    void setEnableAcceptDragDrop(bool accept, int tag);
    bool isEnableAcceptDragDrop() const { return acceptsDragDrop_; }
    uint32_t getAcceptDragDropTag() const { return acceptDragDropTag_; }

    virtual bool tryStartDragDrop() { return true; }
    virtual void onStartDragDrop() {}
    /// `target` is null when nothing accepted the drop.
    virtual void onStopDragDrop(UICompoment* /*target*/) {}
    virtual bool tryAcceptDragDrop(UICompoment* /*dragged*/) { return true; }
    virtual void onAcceptDragDrop(UICompoment* /*dragged*/) {}

    void onEnter() override;
    void onExit() override;
    void visit() override;
    void draw() override;
    void drawAfter() override;
    void copyTo(engine::Node* target) override;
    engine::Node* takerOf(const engine::Touch& touch) const override;
    engine::Node* on_touchBegan(engine::Touch* touch) override;
    /// Its `testCacheTouch` is told of the touch, as a menu that closes on any touch that reaches it.
    void on_touchPassedBy(engine::Touch* touch) override;
    void on_touchMoved(engine::Touch* touch) override;
    void on_touchEnded(engine::Touch* touch) override;

protected:
    /// Sets the scissor box for a component that has no stage.
    virtual void clipLocalBounds();
    /// Draws any frame, or none, over the whole component.
    void renderFrame(Graphics2D* g, UILayerRect* frame) const;

    // Each calls the hook and then the listeners.
    void notifyTouchBegan(const TouchEvent& event);
    void notifyTouchMoved(const TouchEvent& event);
    void notifyTouchEnded(const TouchEvent& event);

    /// Adds this frame's length to the time that the touch has been held, and tells whether that makes a long tap.
    bool countHeldTime();
    void resetLongTap(float heldSeconds);
    /// Acts on a new touch that `taker` takes: this component itself, or what lies on the way to it.
    void beginAlong(engine::Touch* touch, const engine::Node* taker);

private:
    friend class UITargetedTouchDelegate;

    static constexpr float kNotHeld = -1;

    TouchEvent recordEvent(const engine::Touch* touch);
    void beginTouch(const TouchEvent& event);
    /// A drag and drop that starts hangs at `dragTouch`, or without one at the router's last location.
    void moveTouch(const engine::Touch* touch, bool mayDragDrop, const engine::Touch* dragTouch);
    bool dropIfDragged(const engine::Touch* touch);
    void timeLongTap();
    void setNativeChildrenAlpha(float alpha);

    std::unique_ptr<UILayerRect> frame_;
    engine::Weak<UIStage> stage_;
    engine::Weak<engine::TouchDelegate> touchDelegate_;
    ListenerSet<ITouchListener> touchListeners_;
    TouchEvent lastEvent_;
    Point2D touchBeginPoint_;
    engine::Point grabPoint_;
    float longTapSeconds_ = 1.5f;
    float heldSeconds_ = kNotHeld;
    float alpha_ = 1;
    uint32_t dragDropTag_ = 0;
    uint32_t acceptDragDropTag_ = 0;
    bool clipsBounds_ = false;
    bool enabled_ = false;
    bool childrenEnabled_ = true;
    bool draggable_ = false;
    bool dragDropEnabled_ = false;
    bool longTapDrag_ = false;
    bool acceptsDragDrop_ = false;
    bool longTap_ = false;
    bool supportsNativeAlpha_ = false;
    bool nativeChildrenFaded_ = false;
};

}  // namespace vl
