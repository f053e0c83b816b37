#pragma once

#include <vector>

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/graphics/values/Shapes.h"
#include "velorasoft/ui/ListenerSet.h"
#include "velorasoft/ui/UIListeners.h"

namespace engine {
struct KeyboardInfo;
}

namespace vl {

/// The root of a tree of components. It keeps their focus, carries the one that is being dragged, and nests their
/// clipping. It starts as large as the window.
class UIStage : public VLNode {
public:
    UIStage();

    UICompoment* getFocuse() const { return focus_; }
    bool checkFocuse(const UICompoment* component) const { return focus_.get() == component; }
    /// Giving the focused component again leaves no focus.
    void setFocuse(UICompoment* component);
    /// Forgets a component as focused and as dragged, without telling anyone.
    void clearFocuse(const UICompoment* component);

    /// Text inputs report the on-screen keyboard here, for a stage that wants to move out of its way.
    virtual void startIMEInput(engine::Node*, const engine::KeyboardInfo&) {}
    virtual void stopIMEInput(engine::Node*) {}

    /// Despite the name a distance: how far the finger must move to pick a component up.
    void setDragDropDuration(float distance) { dragStartDistance_ = distance; }
    float getDragDropDuration() const { return dragStartDistance_; }
    void addDragDropListener(IDragDropListener* listener) { dragDropListeners_.add(listener); }
    void removeDragDropListener(IDragDropListener* listener) { dragDropListeners_.remove(listener); }

    UICompoment* getDraggedObject() const { return dragged_; }
    /// During a drag this only moves it. Without a touch it hangs at the router's last touch location.
    void startDragDrop(UICompoment* component, const engine::Touch* touch);
    void stopDragDrop(const engine::Touch* touch, UICompoment* component);
    /// Drops onto the topmost, deepest component at or below `node` that is under the touch and accepts.
    bool tryAcceptDragDrop(const engine::Touch* touch, engine::Node* node, UICompoment* dragged,
                           engine::Ref<UICompoment>& target);

    // Clip rectangles are in world coordinates, y up. The area of a node is given in its own y-down space.

    const Rectangle2D& getCurrentClip() const { return clip_; }
    /// Outside of drawing, this is the box that the whole stage is drawn in.
    void setCurrentClip(const Rectangle2D& clip) { clip_ = clip; }
    virtual void pushClip();
    virtual void popClip();
    /// Narrows the clip to an area.
    virtual void clipRect(engine::Node* node, float x, float y, float w, float h);
    /// Replaces the clip by an area.
    virtual void setClip(engine::Node* node, float x, float y, float w, float h);
    virtual void scissorWorld(const Rectangle2D& rect);

    void visit() override;

private:
    void applyClip(const Rectangle2D& clip);
    void drawDragged();

    engine::Weak<UICompoment> focus_;
    engine::Weak<UICompoment> dragged_;
    engine::Point dragPoint_;
    float dragStartDistance_ = 16;
    ListenerSet<IDragDropListener> dragDropListeners_;
    std::vector<Rectangle2D> clipStack_;
    Rectangle2D clip_;
};

}  // namespace vl
