#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "velorasoft/script/MultiDelegate.h"
#include "velorasoft/ui/UICompoment.h"

namespace vl {

class PanelContainer;
class UIScrollView;

/// Follows the movements of a scroll view.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;

    /// Asked when a paged view is let go, with the way to the page that it would snap to. False keeps it in place.
    virtual bool scrollViewCanMoveStart(UIScrollView*, float /*dx*/, float /*dy*/) { return true; }
    virtual void scrollViewMoveStart(UIScrollView*) {}
    /// Whenever the content is placed, which is in every frame until the view is at rest.
    virtual void scrollViewMoving(UIScrollView*) {}
    virtual void scrollViewMoveComplete(UIScrollView*) {}
    /// A paged view was let go and has no way to go.
    virtual void scrollViewMoveNull(UIScrollView*) {}
};

/// A clipped window onto a panel of components, which follows the finger, coasts, springs back and snaps to pages.
/// It keeps every touch that begins inside, and passes it on to the touched child until the finger has moved too far.
///
/// The view rectangle is that window in the panel's space. Motion advances once for each drawn frame, so speeds are in
/// pixels per frame, not per second.
class UIScrollView : public UICompoment {
public:
    static constexpr int kAxisX = 1;
    static constexpr int kAxisY = 2;
    /// How wide a bar is, drawn inside the view along its right or bottom edge.
    static constexpr float kSliderThickness = 8;
    /// The strip along that edge that what the view shows leaves to the bar, with a gap before it, so that the end of
    /// a line there never runs under the bar while it shows, and reads apart from it: a clear gap of six points and
    /// the breadth of a letter's outline.
    static constexpr float kSliderRoom = kSliderThickness + 8;

    UIScrollView(uint16_t width, uint16_t height);
    ~UIScrollView() override;

    // The content. `addChild` ignores everything but the view's own panel.

    virtual void addComponent(engine::Node* node);
    virtual void removeComponent(engine::Node* node, bool cleanup = true);
    virtual void removeComponentByTag(int tag, bool cleanup = true);
    /// Removes those tagged from `first` up to `end`, the last first, and measures the rest once.
    void removeComponentsByTag(int first, int end, bool cleanup = true);
    /// Unlike the others, this leaves the bounds as they were.
    virtual void removeAllComponent(bool cleanup = true);
    virtual int getComponentCount() const;
    virtual const std::vector<engine::Ref<engine::Node>>& getComponents() const;
    const std::vector<engine::Ref<engine::Node>>& getAllComponent() const { return getComponents(); }
    virtual engine::Node* getComponentByTag(int tag) const;
    template <class T>
    T* getComponentByTag(int tag) const {
        return dynamic_cast<T*>(getComponentByTag(tag));
    }
    /// Made on first use.
    PanelContainer* getPanContainer() const;
    /// How many components were in view in the last frame.
    int getRenderChildsNum() const { return renderedChildren_; }

    /// To be called after components have been moved or resized.
    virtual void resetBounds();
    void setMaxBounds(const Rectangle2D& bounds);
    const Rectangle2D& getLocalBounds() const;
    const Rectangle2D& getUsedLocalBounds() const;

    // The place of the view.

    virtual Rectangle2D getViewPortRect() const { return view_; }
    /// How much content is hidden beyond each edge; negative while the view is pulled past it.
    float getEdgeOfTop() const;
    float getEdgeOfBottom() const;
    float getEdgeOfLeft() const;
    float getEdgeOfRight() const;
    /// Whether a finger is dragging the content.
    bool getMoving() const { return moving_; }

    /// Jumps, within the bounds, so that the point is at the view's top-left corner or at its centre.
    virtual void lookAt(float x, float y, bool centre);
    /// Centres one axis on the node's origin.
    virtual void lookAt(engine::Node* node, int axis);
    /// Ends the movement at its target, gliding or at once. Unless forced, only while a finger is down.
    bool cancelInertiaMoving(bool force, bool animate);

    /// The direction from a point of the view to a point of the content, in degrees clockwise from straight up.
    virtual float getTargetDegree() const { return targetDegree_; }
    virtual void setTarget(float x, float y) { directionTarget_ = {x, y}; }
    virtual void setTargetOrigin(float x, float y) { directionOrigin_ = {x, y}; }

    // Behaviour. With both axes off, touches go to the children as in any component.

    void setEnableScrollH(bool enable) { scrollsX_ = enable; }
    bool isEnableScrollH() const { return scrollsX_; }
    void setEnableScrollV(bool enable) { scrollsY_ = enable; }
    bool isEnableScrollV() const { return scrollsY_; }
    /// Whether the view may leave the bounds and spring back.
    void setEnableElasticity(bool enable) { elastic_ = enable; }
    bool isEnableElasticity() const { return elastic_; }
    void setShowSlider(bool show) { showsSlider_ = show; }
    bool isShowSlider() const { return showsSlider_; }
    /// While off, a clipping view draws none of its components.
    void setDrawChildren(bool draw) { drawsChildren_ = draw; }
    bool isDrawChildren() const { return drawsChildren_; }
    /// How far the finger must move before a tap becomes a drag.
    void setMoveThreshold(float distance) { moveThreshold_ = distance; }
    float getMoveThreshold() const { return moveThreshold_; }
    /// While on, components get no touches.
    virtual void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    /// Springing covers one `divisor`th of the remaining way in each frame.
    virtual void setElasticityTime(float divisor);
    virtual void setScrollFadeTime(float frames);
    /// The share of its speed that a coasting view keeps in each frame.
    virtual void setScrollAcc(float factor);
    /// The view comes to rest on multiples of these steps, in pixels; 0 for none.
    void setShowItemNum(uint32_t stepX, uint32_t stepY) { gridStep_ = {stepX, stepY}; }
    /// The frames of the scroll bars; null keeps the present one.
    virtual void setScrollLayout(std::unique_ptr<UILayerRect> verticalBar, std::unique_ptr<UILayerRect> horizontalBar);

    // Pages, which exist only while the view aligns to them.

    void setViewPortAlignPage(bool align) { alignsToPage_ = align; }
    bool isViewPortAlignPage() const { return alignsToPage_; }
    /// With `pageByDrag` a drag beyond `split` turns forward and any other turns back. With `flipOnDrag` as well, that
    /// happens as soon as the drag starts, and the rest of the touch is ignored.
    void setPageViewAttribute(bool pageByDrag, bool flipOnDrag, float split);
    /// A release that is faster, in pixels per touch event, turns the page.
    void setSpeedToChangePage(float speed) { pageTurnSpeed_ = speed; }
    /// Its size is that of a page, and follows the view's for as long as the two are equal.
    const Rectangle2D& getPageViewRect() const { return page_; }

    int getMaxPageNum(int axis) const;
    int getPageIndex(int axis) const;
    int getPageIndexWithNode(int axis, const engine::Node* node) const;
    /// These act only on a view at rest.
    void setPageIndex(int axis, int index, bool animate);
    /// Goes to the page before the one that holds the node's centre and returns it, or -1 when nothing is done.
    int setPageIndex(const engine::Node* node, bool animate);
    void setNextPage(int axis, bool animate);
    void setPrePage(int axis, bool animate);

    // Reports. Delegates and targets are watched, not kept.

    void setDelegate(UIScrollViewDelegate* delegate) { delegate_ = delegate; }
    /// Called at the end of every movement: a `method(view)`, or a `method(view, bool byCode)`, where `byCode` is false
    /// if a finger has moved since the last call. One of each can be set, and they share the latest target.
    template <class Target, class Method>
    void setMoveComplete(Target* target, Method method) {
        moveCompleteTarget_ = target;
        if constexpr (std::invocable<Method, Target*, UIScrollView*>) {
            onMoveComplete_ = [method](engine::Object* object, UIScrollView* view) {
                if (auto* self = dynamic_cast<Target*>(object)) {
                    std::invoke(method, self, view);
                }
            };
        } else {
            onMoveCompleteWithCause_ = [method](engine::Object* object, UIScrollView* view, bool byCode) {
                if (auto* self = dynamic_cast<Target*>(object)) {
                    std::invoke(method, self, view, byCode);
                }
            };
        }
    }
    /// Fired at the end of every movement with the page along x.
    velora::delegates::CMultiDelegate1<int> eventPageChanged;

    // Where things lie against the bounds: -1 before them, 1 beyond, 0 inside.

    /// A coordinate against the used bounds.
    int includeContainerBoundsX(float x) const { return compareToUsedBounds(kX, x); }
    int includeContainerBoundsY(float y) const { return compareToUsedBounds(kY, y); }
    /// The view against the local bounds; always 1 on an axis with a grid step.
    int testScrollInViewX() const { return compareViewToBounds(kX); }
    int testScrollInViewY() const { return compareViewToBounds(kY); }
    /// Whether the view's corner is outside the used bounds on one of the scrolling axes among `axes`.
    bool isSideMove(int axes) const;

    using UICompoment::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void setContentSize(const engine::Size& size) override;
    void setChildrenVisible(bool visible) override;
    void setSupportNativeAlpha(bool support) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;
    void draw() override;
    void drawAfter() override;
    engine::Node* takerOf(const engine::Touch& touch) const override;
    engine::Node* on_touchBegan(engine::Touch* touch) override;
    void on_touchPassedBy(engine::Touch* touch) override;
    void on_touchMoved(engine::Touch* touch) override;
    void on_touchEnded(engine::Touch* touch) override;

protected:
    /// Gives an autoreleased panel.
    virtual PanelContainer* createPanelContainer() const;
    virtual void drawSlider(Graphics2D* g);
    /// Where the view belongs when at rest: on the grid and within the bounds.
    virtual Rectangle2D getTargetViewRect() const;
    /// The page nearest to (x, y). Without `flip`, an axis that the finger has not moved stays where it is.
    virtual Rectangle2D getPageViewPort(bool flip, float x, float y) const;

    void setPageViewRect(const Rectangle2D& rect) { page_ = rect; }
    /// The node that took the current touch, for as long as it is part of the content.
    engine::Node* getTouchedChild() const;
    void forgetTouchedChild() { touchedChild_.reset(); }

private:
    friend class PanelContainer;

    enum class State { Idle, FingerDown, Coasting, SpringingBack, SnappingToPage, Complete };

    /// Picks one dimension out of rectangles and points, so that both axes share their code.
    struct Axis {
        float Rectangle2D::* start;
        float Rectangle2D::* length;
        float engine::Point::* of;
        bool UIScrollView::* scrolls;
    };
    static const Axis kX;
    static const Axis kY;
    /// Null unless it is `kAxisX` or `kAxisY`.
    static const Axis* findAxis(int axis);

    bool scrolls(const Axis& axis) const { return this->*axis.scrolls; }
    bool scrollsAtAll() const { return scrollsX_ || scrollsY_; }
    engine::Point viewPosition() const { return {view_.x, view_.y}; }
    engine::Point originInPanel(const engine::Node* node) const;
    float edgeBefore(const Axis& axis) const;
    float edgeAfter(const Axis& axis) const;
    int compareToUsedBounds(const Axis& axis, float position) const;
    int compareViewToBounds(const Axis& axis) const;
    Rectangle2D getFixTargetView() const;
    int pageAt(const Axis& axis, float position) const;
    float nearestPageStart(const Axis& axis, float position) const;

    void processTouchDown(engine::Point point);
    void processDownMove(engine::Point point);
    /// False while the finger is too near, and when the drag has been spent on turning a page.
    bool tryStartDrag(engine::Point point);
    void processTouchUp(engine::Point point);
    void releaseToPage(engine::Point point);
    void cancelTouchedChild();
    bool isCarryingTouchedChild() const;
    void pickUpTouchedChild();

    void advance();
    void processInertia();
    void processElasticity();
    void processSideBounds();
    void processComplete();
    void setContainerPositon();
    void placeContent();
    bool isSliderShowing() const { return fadeCounter_ < fadeFrames_ || moving_; }

    mutable engine::Ref<PanelContainer> panel_;
    int renderedChildren_ = 0;

    State state_ = State::Idle;
    Rectangle2D view_;
    Rectangle2D target_;
    Rectangle2D page_;
    engine::Point speed_;
    int forcedPage_ = -1;

    engine::Weak<engine::Node> touchedChild_;
    engine::Weak<engine::Touch> touch_;
    engine::Point viewAtDown_;
    engine::Point downPoint_;
    engine::Point lastPoint_;
    bool moving_ = false;
    bool untouched_ = true;

    bool scrollsX_ = true;
    bool scrollsY_ = true;
    bool elastic_ = true;
    bool drawsChildren_ = true;
    bool swallowsTouches_ = false;
    float moveThreshold_ = 15;
    float acceleration_ = 0.9f;
    float elasticityDivisor_ = 4;
    engine::Point gridStep_;

    bool alignsToPage_ = false;
    bool pageByDrag_ = false;
    bool flipsOnDrag_ = false;
    float pageSplit_ = 0;
    float pageTurnSpeed_ = 50;

    bool showsSlider_ = true;
    float fadeFrames_ = 30;
    float fadeCounter_ = 0;
    std::unique_ptr<UILayerRect> verticalBar_;
    std::unique_ptr<UILayerRect> horizontalBar_;

    engine::Point directionTarget_;
    engine::Point directionOrigin_;
    float targetDegree_ = -1;

    engine::Weak<UIScrollViewDelegate> delegate_;
    engine::Weak<engine::Object> moveCompleteTarget_;
    std::function<void(engine::Object*, UIScrollView*)> onMoveComplete_;
    std::function<void(engine::Object*, UIScrollView*, bool)> onMoveCompleteWithCause_;
};

}  // namespace vl
