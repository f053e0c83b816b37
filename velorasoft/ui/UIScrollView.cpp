// A scroll view's content, geometry, pages and drawing. How it moves is in UIScrollViewMotion.cpp.
#include "velorasoft/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input/TouchRouter.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/node/NodeSpaces.h"
#include "velorasoft/graphics/values/Truncate.h"
#include "velorasoft/ui/PanelContainer.h"

namespace vl {

// Holds pointers to members, so that one body of code serves both axes: `view_.*axis.length` reads
// `view_.width` through kX and `view_.height` through kY.
const UIScrollView::Axis UIScrollView::kX{&Rectangle2D::x, &Rectangle2D::width, &engine::Point::x,
                                          &UIScrollView::scrollsX_};
const UIScrollView::Axis UIScrollView::kY{&Rectangle2D::y, &Rectangle2D::height, &engine::Point::y,
                                          &UIScrollView::scrollsY_};

// Takes one axis at a time. The two flags combined, which isSideMove accepts, give null here.
const UIScrollView::Axis* UIScrollView::findAxis(int axis) {
    return axis == kAxisX ? &kX : axis == kAxisY ? &kY : nullptr;
}

// The horizontal bar is a copy of the vertical one, so `verticalBar_` must stay declared before
// `horizontalBar_` in the class: members are initialised in the order of their declaration.
UIScrollView::UIScrollView(uint16_t width, uint16_t height)
    : UICompoment(width, height),
      view_(0, 0, width, height),
      target_(view_),
      page_(view_),
      verticalBar_(UILayerRect::createWithColor(COLOR_WHITE, COLOR_GRAY)),
      horizontalBar_(verticalBar_->copy()),
      directionTarget_(width / 2, height / 2),
      directionOrigin_(directionTarget_) {
    UICompoment::setLayerRect(nullptr);
    setClipBounds(true);
    resetLongTap(0);
}

UIScrollView::~UIScrollView() = default;

void UIScrollView::onEnter() {
    UICompoment::onEnter();
    setEnable(true);
    getPanContainer()->resetBounds();
    placeContent();
}

void UIScrollView::onExit() {
    setEnable(false);
    UICompoment::onExit();
}

// The page is compared with the old view size, so this must come before `view_` changes. With view
// and page both 300 by 200, a resize to 400 by 200 widens the page to 400 too; a page of 150 by
// 200 would stay as it is.
void UIScrollView::setContentSize(const engine::Size& size) {
    UICompoment::setContentSize(size);
    if (page_.width == view_.width && page_.height == view_.height) {
        page_.width = size.width;
        page_.height = size.height;
    }
    view_.width = size.width;
    view_.height = size.height;
    target_ = getTargetViewRect();
    getPanContainer()->resetBounds();
}

void UIScrollView::setElasticityTime(float divisor) {
    // A divisor of 1 covers the whole remaining way in one frame; a smaller one would overshoot
    // the target.
    elasticityDivisor_ = std::max(divisor, 1.0f);
}

void UIScrollView::setScrollFadeTime(float frames) {
    // drawSlider divides by this, so it must not reach zero.
    fadeFrames_ = std::max(frames, 1.0f);
}

void UIScrollView::setScrollAcc(float factor) {
    // A factor above 1 would make a coasting view gain speed in each frame.
    acceleration_ = std::min(factor, 1.0f);
}

void UIScrollView::setScrollLayout(std::unique_ptr<UILayerRect> verticalBar,
                                   std::unique_ptr<UILayerRect> horizontalBar) {
    if (verticalBar) {
        verticalBar_ = std::move(verticalBar);
    }
    if (horizontalBar) {
        horizontalBar_ = std::move(horizontalBar);
    }
}

PanelContainer* UIScrollView::createPanelContainer() const {
    return engine::make<PanelContainer>();
}

PanelContainer* UIScrollView::getPanContainer() const {
    // Not in the constructor, where a subclass could not choose the panel's class.
    if (!panel_) {
        auto* self = const_cast<UIScrollView*>(this);
        panel_ = createPanelContainer();
        // The owner has to be set before the panel is added, because addChild silently drops a
        // panel that does not name this view as its owner.
        panel_->setOwner(self);
        self->addChild(panel_);
    }
    return panel_;
}

void UIScrollView::addChild(engine::Node* child, int zOrder, int tag) {
    // The cast gives null for a null child as well, which is then ignored like any other node. A
    // panel that belongs to another view is refused too.
    if (const auto* panel = dynamic_cast<PanelContainer*>(child); panel && panel->getOwner() == this) {
        UICompoment::addChild(child, zOrder, tag);
    }
}

void UIScrollView::addComponent(engine::Node* node) {
    getPanContainer()->addChild(node);
    if (node) {
        getPanContainer()->includeInBounds(*node);
    }
}

void UIScrollView::removeComponent(engine::Node* node, bool cleanup) {
    // The touch in progress must not go on to a node that has left the content, so the child is
    // forgotten before it is removed.
    if (touchedChild_.get() == node) {
        forgetTouchedChild();
    }
    getPanContainer()->removeChild(node, cleanup);
    getPanContainer()->resetBounds();
}

void UIScrollView::removeComponentByTag(int tag, bool cleanup) {
    // The qualified call stays with this class's own removal, even when a subclass overrides
    // removeComponent.
    UIScrollView::removeComponent(getPanContainer()->childByTag(tag), cleanup);
}

void UIScrollView::removeComponentsByTag(int first, int end, bool cleanup) {
    // With `first` 10 and `end` 13 this removes tags 12, 11 and 10. An empty range removes nothing
    // but still measures the bounds.
    for (int tag = end - 1; tag >= first; --tag) {
        engine::Node* node = getPanContainer()->childByTag(tag);
        if (node && touchedChild_.get() == node) {
            forgetTouchedChild();
        }
        getPanContainer()->removeChild(node, cleanup);
    }
    getPanContainer()->resetBounds();
}

void UIScrollView::removeAllComponent(bool cleanup) {
    forgetTouchedChild();
    getPanContainer()->removeAllChildren(cleanup);
}

int UIScrollView::getComponentCount() const {
    return getPanContainer()->getChildrenCount();
}

const std::vector<engine::Ref<engine::Node>>& UIScrollView::getComponents() const {
    return getPanContainer()->getChildren();
}

engine::Node* UIScrollView::getComponentByTag(int tag) const {
    return getPanContainer()->childByTag(tag);
}

void UIScrollView::setChildrenVisible(bool visible) {
    getPanContainer()->setChildrenVisible(visible);
}

void UIScrollView::setSupportNativeAlpha(bool support) {
    getPanContainer()->setSupportNativeAlpha(support);
}

void UIScrollView::resetBounds() {
    getPanContainer()->resetBounds();
}

void UIScrollView::setMaxBounds(const Rectangle2D& bounds) {
    getPanContainer()->setMaxBounds(bounds);
}

const Rectangle2D& UIScrollView::getLocalBounds() const {
    return getPanContainer()->getLocalBounds();
}

const Rectangle2D& UIScrollView::getUsedLocalBounds() const {
    return getPanContainer()->getUsedLocalBounds();
}

// With bounds from 0 to 1000 and a view 300 long at 250, 250 is hidden before the view and 450
// after it. Pulled to -20, the view has an edge of -20 here.
float UIScrollView::edgeBefore(const Axis& axis) const {
    return view_.*axis.start - getLocalBounds().*axis.start;
}

float UIScrollView::edgeAfter(const Axis& axis) const {
    const Rectangle2D& bounds = getLocalBounds();
    return (bounds.*axis.start + bounds.*axis.length) - (view_.*axis.start + view_.*axis.length);
}

float UIScrollView::getEdgeOfTop() const {
    return edgeBefore(kY);
}

float UIScrollView::getEdgeOfBottom() const {
    return edgeAfter(kY);
}

float UIScrollView::getEdgeOfLeft() const {
    return edgeBefore(kX);
}

float UIScrollView::getEdgeOfRight() const {
    return edgeAfter(kX);
}

engine::Point UIScrollView::originInPanel(const engine::Node* node) const {
    // Through the nodes between, not the screen, which gives no place while a window that holds the view is flat.
    return pointBetween(*node, {}, *getPanContainer()).value_or(engine::Point{});
}

// The last whole unit still counts as inside: with used bounds that start at 0 and are 100 long,
// 99 gives 0, while 99.5 and 100 give 1.
int UIScrollView::compareToUsedBounds(const Axis& axis, float position) const {
    const Rectangle2D& used = getUsedLocalBounds();
    if (position < used.*axis.start) {
        return -1;
    }
    return position > used.*axis.start + used.*axis.length - 1 ? 1 : 0;
}

int UIScrollView::compareViewToBounds(const Axis& axis) const {
    if (gridStep_.*axis.of != 0) {
        return 1;  // So that a view on a grid coasts for one frame and then snaps.
    }
    if (edgeBefore(axis) < 0) {
        return -1;
    }
    return edgeAfter(axis) < 0 ? 1 : 0;
}

bool UIScrollView::isSideMove(int axes) const {
    return ((axes & kAxisX) && scrollsX_ && includeContainerBoundsX(view_.x) != 0) ||
           ((axes & kAxisY) && scrollsY_ && includeContainerBoundsY(view_.y) != 0);
}

Rectangle2D UIScrollView::getFixTargetView() const {
    Rectangle2D rect = view_;
    for (const Axis& axis : {kX, kY}) {
        if (const float step = gridStep_.*axis.of; scrolls(axis) && step != 0) {
            // Rounds towards zero, not to the nearest step: with a step of 50, a start of 130
            // becomes 100, and -30 becomes 0.
            rect.*axis.start = step * std::trunc(rect.*axis.start / step);
        }
    }
    return rect;
}

// The bounds win over the grid, since an edge that the view has passed replaces the snapped start.
// With bounds from 0 to 1000, a view 300 long at 800 has an edge of -100 after it and is sent to
// 700. The edges are measured from the view as it stands, not from the snapped rectangle.
Rectangle2D UIScrollView::getTargetViewRect() const {
    Rectangle2D rect = getFixTargetView();
    const Rectangle2D& bounds = getLocalBounds();
    for (const Axis& axis : {kX, kY}) {
        if (scrolls(axis) && edgeBefore(axis) < 0) {
            rect.*axis.start = bounds.*axis.start;
        } else if (scrolls(axis) && edgeAfter(axis) < 0) {
            rect.*axis.start = bounds.*axis.start + bounds.*axis.length - view_.*axis.length;
        }
    }
    return rect;
}

void UIScrollView::setPageViewAttribute(bool pageByDrag, bool flipOnDrag, float split) {
    pageByDrag_ = pageByDrag;
    flipsOnDrag_ = flipOnDrag;
    pageSplit_ = split;
}

// Drops the fraction, so position 650 is on page 2 when pages are 300 long. A page without length
// has only page 0, which also avoids a division by zero.
int UIScrollView::pageAt(const Axis& axis, float position) const {
    const float length = page_.*axis.length;
    return length > 0 ? truncateToInt(position / length) : 0;
}

// Adding half a page before the fraction is dropped rounds to the nearest page: with pages 300
// long, 440 gives page 1 and 460 gives page 2. Pages that start outside the used bounds are then
// stepped back from, so with used bounds from 0 to 500 page 2, at 600, yields to page 1, at 300.
// Page 0 is accepted without a test.
float UIScrollView::nearestPageStart(const Axis& axis, float position) const {
    const float length = page_.*axis.length;
    int page = pageAt(axis, std::max(position, 0.0f) + length / 2);
    while (page > 0 && compareToUsedBounds(axis, static_cast<float>(page) * length) != 0) {
        --page;
    }
    return static_cast<float>(page) * length;
}

Rectangle2D UIScrollView::getPageViewPort(bool flip, float x, float y) const {
    const engine::Point wanted(x, y);
    Rectangle2D rect = view_;
    for (const Axis& axis : {kX, kY}) {
        // An axis that has moved less than one pixel since the touch began keeps its place, so
        // that a drag along one axis does not snap the other.
        if (flip || std::abs(view_.*axis.start - viewAtDown_.*axis.of) >= 1) {
            rect.*axis.start = nearestPageStart(axis, wanted.*axis.of);
        }
    }
    return rect;
}

int UIScrollView::getMaxPageNum(int axisNumber) const {
    const Axis* axis = findAxis(axisNumber);
    if (!alignsToPage_ || !axis || view_.*axis->length <= 0) {
        return 0;
    }
    // A last page that is only partly filled counts as a whole one: bounds 1000 long in a view of
    // 300 make 4 pages.
    return truncateToInt(std::ceil(getLocalBounds().*axis->length / view_.*axis->length));
}

int UIScrollView::getPageIndex(int axisNumber) const {
    if (!alignsToPage_) {
        return 0;
    }
    // A page asked for through setPageIndex is reported at once, while the view may still be
    // gliding towards it. Values below 1 fall through to the page under the view's start.
    if (forcedPage_ >= 1) {
        return forcedPage_;
    }
    const Axis* axis = findAxis(axisNumber);
    return axis ? pageAt(*axis, view_.*axis->start) : 0;
}

int UIScrollView::getPageIndexWithNode(int axisNumber, const engine::Node* node) const {
    const Axis* axis = findAxis(axisNumber);
    return axis && node ? pageAt(*axis, originInPanel(node).*axis->of) : -1;
}

void UIScrollView::setPageIndex(int axisNumber, int index, bool animate) {
    // A request during a touch or a movement is dropped, not queued.
    if (!alignsToPage_ || state_ != State::Idle) {
        return;
    }
    engine::Point start;
    if (const Axis* axis = findAxis(axisNumber)) {
        start.*axis->of = static_cast<float>(index) * page_.*axis->length;
    }
    target_ = getPageViewPort(true, start.x, start.y);
    if (animate) {
        state_ = State::SnappingToPage;
        if (delegate_ && pageByDrag_ && index != getPageIndex(axisNumber)) {
            delegate_->scrollViewMoveStart(this);
        }
    } else {
        view_ = target_;
        // Not Idle, so that the next visit still calls advance. Until the state is Idle again,
        // further page requests are refused.
        state_ = State::Complete;
    }
    // Must follow the comparison above: once a page of 1 or more is stored here, getPageIndex
    // returns that same page, and the delegate would not hear of the start.
    forcedPage_ = index;
}

int UIScrollView::setPageIndex(const engine::Node* node, bool animate) {
    if (!node || !alignsToPage_ || state_ != State::Idle || !scrollsAtAll()) {
        return -1;
    }
    // The x axis is preferred when both scroll.
    const Axis& axis = scrollsX_ ? kX : kY;
    const engine::Point centre = node->getPosition() + node->getContentSize().center();
    // With pages 300 long, a centre at 750 lies on page 2 and gives 450 / 300, page 1. A centre at
    // 100 gives -200 / 300, which truncates to 0, so a node on the first page leads to page 0 and
    // not to a negative one.
    const int page = pageAt(axis, centre.*axis.of - page_.*axis.length);
    setPageIndex(scrollsX_ ? kAxisX : kAxisY, page, animate);
    return page;
}

void UIScrollView::setNextPage(int axis, bool animate) {
    // On the last of 4 pages the next would be 4, which is not below the count, so nothing
    // happens. A view that does not align to pages has a count of 0 and is stopped here as well.
    if (const int page = getPageIndex(axis) + 1; page < getMaxPageNum(axis)) {
        setPageIndex(axis, page, animate);
    }
}

void UIScrollView::setPrePage(int axis, bool animate) {
    if (const int page = getPageIndex(axis) - 1; page >= 0) {
        setPageIndex(axis, page, animate);
    }
}

void UIScrollView::visit() {
    // Motion advances before the content is drawn, so each frame shows the position just reached.
    // A view at rest skips this.
    if (state_ != State::Idle) {
        advance();
    }
    UICompoment::visit();
}

void UIScrollView::draw() {
    if (getLayerRect()) {
        Graphics2D g;
        renderFrame(&g, getLayerRect());
    }
    // The router knows only this view as the holder, so the child's long tap is timed here.
    if (getLongTapSeconds() > 0 && getTouchedChild() && engine::TouchRouter::instance().IsGetTouchingNode(this) &&
        countHeldTime()) {
        pickUpTouchedChild();
    }
}

void UIScrollView::drawAfter() {
    // The fade counter moves on only inside drawSlider, so once the bars have faded they stay
    // hidden until the counter is set back or a drag is under way.
    if (showsSlider_ && isSliderShowing()) {
        Graphics2D g;
        drawSlider(&g);
    }
}

void UIScrollView::drawSlider(Graphics2D* g) {
    // The bars fade out, and their frames set colours and blends of their own: the context's colour, alpha and blend
    // are set back afterwards. They are kept here rather than on the context's stacks, which would cost an allocation
    // in every frame that the bars show.
    const Color colour = g->getColor();
    const Blend blend = g->getBlend();
    // With 30 fade frames, a counter of 15 gives half alpha. A counter of 30 or more comes from
    // drawAfter only during a drag, when the bars are drawn in full. The previous alpha is kept
    // for restoring below.
    const float alpha = g->setAlpha(fadeCounter_ < fadeFrames_ ? 1 - fadeCounter_ / fadeFrames_ : 1);
    const Rectangle2D& bounds = getLocalBounds();
    for (const auto& [axis, frame] : {std::pair(kX, horizontalBar_.get()), std::pair(kY, verticalBar_.get())}) {
        if (!scrolls(axis)) {
            continue;
        }
        const float low = bounds.*axis.start;
        const float high = low + bounds.*axis.length;
        // The view's two ends, as shares of the bounds, become the bar's ends within the view.
        // With bounds from 0 to 1000, a view 300 long at 500 runs from 0.5 to 0.8, so its bar
        // starts at 150 and is 90 long.
        const float from = Math::getPercent(view_.*axis.start, low, high);
        const float to = Math::getPercent(view_.*axis.start + view_.*axis.length, low, high);
        // Starts as a square in the bottom right corner. Only the scrolling axis is replaced
        // below, which leaves the vertical bar on the right edge and the horizontal one on the
        // bottom edge.
        Rectangle2D bar(view_.width - kSliderThickness, view_.height - kSliderThickness, kSliderThickness,
                        kSliderThickness);
        bar.*axis.start = from * view_.*axis.length;
        bar.*axis.length = (to - from) * view_.*axis.length;
        // A colour frame fills with its colour as given, whose alpha the blend of premultiplied pictures that the
        // frame finds would not weigh: a pale white would be drawn solid over what the bar lies on.
        if (frame->getStyle() == UILAYER_STYLE_COLOR) {
            g->setBlend(BLEND_ALPHA);
        }
        frame->render(g, bar.x, bar.y, bar.width, bar.height);
    }
    g->setColor(colour);
    g->setAlpha(alpha);
    g->setBlend(blend);
    // One step for each frame drawn with bars, which is why the fade time is given in frames.
    ++fadeCounter_;
}

}  // namespace vl
