// How a scroll view moves: under the finger, on its own from frame to frame, and when it is told to.
#include <algorithm>
#include <cmath>

#include "platform/engine/input/TouchRouter.h"
#include "velorasoft/ui/PanelContainer.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/ui/UIStage.h"

namespace vl {

namespace {

engine::Point localPointOf(const TouchEvent& event) {
    return {event.localPos.x, event.localPos.y};
}

}  // namespace

// When this view scrolls it answers with itself instead of the row under the finger, so
// on_touchBegan has to ask UICompoment::takerOf() for that row. The const_cast is needed because
// the method is const but hands out a node that can be changed.
engine::Node* UIScrollView::takerOf(const engine::Touch& touch) const {
    if (!scrollsAtAll()) {
        return UICompoment::takerOf(touch);
    }
    // A list that scrolls holds every touch on it, and hands it on to its row itself.
    return takesTouch(TouchEvent::fromTouchEvent(this, &touch)) ? const_cast<UIScrollView*>(this) : nullptr;
}

void UIScrollView::on_touchPassedBy(engine::Touch* touch) {
    if (!scrollsAtAll()) {
        UICompoment::on_touchPassedBy(touch);
    } else {
        testCacheTouch(TouchEvent::fromTouchEvent(this, touch));
    }
}

engine::Node* UIScrollView::on_touchBegan(engine::Touch* touch) {
    if (!scrollsAtAll()) {
        return UICompoment::on_touchBegan(touch);
    }
    if (!takerOf(*touch)) {
        return nullptr;
    }
    const TouchEvent event = TouchEvent::fromTouchEvent(this, touch);
    testCacheTouch(event);
    resetLongTap(0);  // A touch that turned a page has never ended here.
    // This runs before a row is told of the touch, so content that was still moving has stopped
    // and its listeners have heard of it by then.
    processTouchDown(localPointOf(event));
    if (!swallowsTouches_) {
        // The qualified call goes around the override above, which would answer with this view for
        // every touch it takes. The base class may still name this view when no row wants the
        // touch, and then no child is kept.
        engine::Node* taker = UICompoment::takerOf(*touch);
        beginAlong(touch, taker);
        touchedChild_ = taker == this ? nullptr : findChildRecursion(taker);
        touch_ = touch;
    }
    notifyTouchBegan(event);
    moving_ = false;
    return this;
}

void UIScrollView::on_touchMoved(engine::Touch* touch) {
    if (!scrollsAtAll()) {
        UICompoment::on_touchMoved(touch);
        return;
    }
    // Scrolling would take the touch from a child that is being carried, and the stage could never drop it.
    if (state_ == State::FingerDown && !isCarryingTouchedChild()) {
        const TouchEvent event = TouchEvent::fromTouchEvent(this, touch);
        // processComplete() hands this flag to onMoveCompleteWithCause_ and then sets it back to
        // true, so a motion that follows a finger's move reports false and one started by code
        // alone reports true.
        untouched_ = false;
        processDownMove(localPointOf(event));
        notifyTouchMoved(event);
    } else if (isLongTap()) {
        // While a child is being carried this can run on each move: startDragDrop() sets the drag
        // point before it returns early, which is what makes the child follow the finger.
        pickUpTouchedChild();
    }
    // Looked up only now, because processDownMove() may just have cancelled the child. A row that
    // lost the touch to scrolling gets no further moves.
    if (const engine::Ref<engine::Node> child = getTouchedChild()) {
        child->on_touchMoved(touch);
    }
}

void UIScrollView::on_touchEnded(engine::Touch* touch) {
    if (!scrollsAtAll()) {
        UICompoment::on_touchEnded(touch);
        return;
    }
    const TouchEvent event = TouchEvent::fromTouchEvent(this, touch);
    if (state_ == State::FingerDown) {
        processTouchUp(localPointOf(event));
    }
    notifyTouchEnded(event);
    // processTouchUp() has usually cleared moving_ by now. What keeps a scroll from ending as a
    // tap on the row is that processDownMove() has already forgotten the child.
    if (const engine::Ref<engine::Node> child = getTouchedChild(); child && !moving_) {
        engine::TouchRouter::instance().tryTouchEventAfterBeginLocked(child, engine::TouchPhase::Ended, touch);
    }
    forgetTouchedChild();
    touch_.reset();
    resetLongTap(0);
}

// Searches the tree for the kept child on each call, so the answer turns null once the search no
// longer finds it. Callers must test the result each time.
engine::Node* UIScrollView::getTouchedChild() const {
    return touchedChild_ ? findChildRecursion(touchedChild_) : nullptr;
}

void UIScrollView::cancelTouchedChild() {
    // The reference keeps the child alive when its own cancel handler removes it, since the router
    // still needs it afterwards. Later calls for the same touch find no child and do nothing to
    // it.
    if (const engine::Ref<engine::Node> child = getTouchedChild()) {
        child->on_touchForceCancel();
        engine::TouchRouter::instance().on_lastTouchUpNodeDestory(child);
    }
    forgetTouchedChild();
    touch_.reset();
}

bool UIScrollView::isCarryingTouchedChild() const {
    const auto* child = dynamic_cast<UICompoment*>(getTouchedChild());
    const UIStage* stage = child ? child->getUIStage() : nullptr;
    return stage && stage->getDraggedObject() == child;
}

void UIScrollView::pickUpTouchedChild() {
    auto* child = dynamic_cast<UICompoment*>(getTouchedChild());
    if (child && child->isEnableDragDrop() && child->tryStartDragDrop()) {
        if (UIStage* stage = child->getUIStage()) {
            stage->startDragDrop(child, touch_);
        }
    }
}

// Begins a touch, and first ends any motion under way. A spring or a page snap jumps to its
// target, so that the view does not stay between two pages, while coasting content stops where it
// is.
void UIScrollView::processTouchDown(engine::Point point) {
    lastPoint_ = downPoint_ = point;
    speed_ = {};
    viewAtDown_ = viewPosition();
    if (state_ != State::Idle) {
        if (state_ == State::SpringingBack || state_ == State::SnappingToPage) {
            view_ = target_;
        }
        // Has to come before the state is set below, because it sets State::Idle and would undo
        // State::FingerDown.
        processComplete();
        setContainerPositon();
    }
    target_ = getTargetViewRect();
    state_ = State::FingerDown;
    moving_ = false;
}

// Decides whether the content starts to follow the finger, and returns true only when
// processDownMove() should go on and move the view with this point.
bool UIScrollView::tryStartDrag(engine::Point point) {
    const engine::Point way = downPoint_ - point;
    // Only the axes that the view follows count. In a view that scrolls in y alone, with a
    // threshold of 10, a finger 12 across and 3 down has a distance of 3, so no drag starts, yet
    // its whole way is about 12.4, which costs the row its touch.
    const float distance = engine::Point(scrollsX_ ? way.x : 0, scrollsY_ ? way.y : 0).length();
    if (distance < moveThreshold_) {
        // A finger that travels as far across the axes that this view does not follow has swiped, not tapped: the
        // row under it loses the touch, or a swipe up a sideways row of cards would tap the card it began on. A list
        // held in this one judges the swipe itself: it may follow that way, as a list on a page of a sideways view.
        const auto* list = dynamic_cast<const UIScrollView*>(getTouchedChild());
        if (way.length() >= moveThreshold_ && !(list && list->scrollsAtAll())) {
            cancelTouchedChild();
        }
        return false;
    }
    // Must be set before processTouchUp() below, which would otherwise take the touch for a tap
    // and just go idle.
    moving_ = true;
    const bool turnsPages = alignsToPage_ && pageByDrag_;
    // The page turns while the finger is still down. The release leaves State::FingerDown, so
    // on_touchMoved() no longer scrolls with this touch, and false keeps processDownMove() from
    // moving the view as well.
    if (turnsPages && flipsOnDrag_ && distance >= pageSplit_) {
        processTouchUp(point);
        return false;
    }
    // For a view that turns pages by dragging, releaseToPage() reports the start instead, once a
    // page really turns.
    if (delegate_ && !turnsPages) {
        delegate_->scrollViewMoveStart(this);
    }
    downPoint_ = point;  // Or the content would jump by the threshold.
    return true;
}

void UIScrollView::processDownMove(engine::Point point) {
    if (!moving_ && !tryStartDrag(point)) {
        return;
    }
    cancelTouchedChild();
    // The view moves against the finger, so that the content moves with it: a view at 100 whose
    // finger went from 300 to 260 goes to 140. It is computed from the start of the drag, so
    // rounding does not add up over many moves.
    const engine::Point pulled = viewAtDown_ + (downPoint_ - point);
    const float slack = view_.height / 2;
    view_.x = scrollsX_ ? pulled.x : 0;
    view_.y = std::min(std::max(scrollsY_ ? pulled.y : 0, -slack), viewAtDown_.y + slack);
    // The finger's last step alone becomes the speed, already in the view's direction.
    // processInertia() adds it once per step.
    speed_ = lastPoint_ - point;
    lastPoint_ = point;
}

void UIScrollView::processTouchUp(engine::Point point) {
    if (!moving_) {
        state_ = State::Idle;
        return;
    }
    if (alignsToPage_ && !(isSideMove(kAxisX) && isSideMove(kAxisY))) {
        releaseToPage(point);
    } else {
        state_ = State::Coasting;
    }
    moving_ = false;
}

void UIScrollView::releaseToPage(engine::Point point) {
    const engine::Point way = downPoint_ - point;
    engine::Point aim = viewPosition();
    bool turned = false;
    for (const Axis& axis : {kX, kY}) {
        const float speed = speed_.*axis.of;
        const bool forward = speed > pageTurnSpeed_ || (pageByDrag_ && pageSplit_ < way.*axis.of);
        const bool back = -speed > pageTurnSpeed_ || (pageByDrag_ && pageSplit_ > way.*axis.of);
        if (scrolls(axis) && (forward || back)) {
            // Shifts the aim by about half a page before the page is looked up. With pages 320
            // long and the view at 320, the aim is 480 forward and 159 back.
            const float half = page_.*axis.length / 2;
            aim.*axis.of += forward ? half : -(half + 1);
            turned = true;
        }
    }
    cancelTouchedChild();
    engine::TouchRouter::instance().on_freeTouch(this, true);

    target_ = getPageViewPort(flipsOnDrag_, aim.x, aim.y);
    // A delegate that refuses makes the target equal to the view, so the test below finds nothing
    // to move and the refusal ends in State::Idle with scrollViewMoveNull().
    if (delegate_ && !delegate_->scrollViewCanMoveStart(this, target_.x - view_.x, target_.y - view_.y)) {
        target_ = view_;
    }
    if ((!scrollsX_ || target_.x == view_.x) && (!scrollsY_ || target_.y == view_.y)) {
        state_ = State::Idle;
        if (delegate_) {
            delegate_->scrollViewMoveNull(this);
        }
    } else {
        state_ = State::SnappingToPage;
        if (delegate_ && turned && pageByDrag_) {
            delegate_->scrollViewMoveStart(this);
        }
    }
}

// One step of the motion that runs by itself. The state picks the step, the step may pick the next
// state, and the content is placed afterwards in every state.
void UIScrollView::advance() {
    switch (state_) {
        case State::Coasting:
            processInertia();
            fadeCounter_ = 0;
            break;
        case State::SpringingBack:
            processElasticity();
            fadeCounter_ = 0;
            break;
        case State::SnappingToPage:
            processElasticity();
            break;
        // A motion that arrives in one step is reported in the next, so its last position has been
        // placed before the listeners hear that it is complete.
        case State::Complete:
            processComplete();
            break;
        case State::Idle:
        case State::FingerDown:
            break;
    }
    if (!elastic_ && state_ != State::SnappingToPage) {
        processSideBounds();
    }
    placeContent();
}

// Moves by the speed and then shrinks it. At speed 10 and acceleration_ 0.9 the steps are 10, 9,
// 8.1 and so on, and the coasting ends after 22 of them, when the speed falls below 1. Leaving the
// bounds ends it at once.
void UIScrollView::processInertia() {
    for (const Axis& axis : {kX, kY}) {
        if (scrolls(axis) && acceleration_ > 0) {
            view_.*axis.start += speed_.*axis.of;
        }
    }
    speed_ = speed_ * acceleration_;
    const bool outside = (scrollsX_ && testScrollInViewX() != 0) || (scrollsY_ && testScrollInViewY() != 0);
    if (!outside) {
        if (std::abs(speed_.x) >= 1 || std::abs(speed_.y) >= 1) {
            return;
        }
        speed_ = {};
    }
    if (elastic_) {
        target_ = getTargetViewRect();
    }
    // Without elasticity the view may stand outside at this point, but advance() clamps it in the
    // same step, before it is placed.
    state_ = elastic_ ? State::SpringingBack : State::Complete;
}

void UIScrollView::processElasticity() {
    if (view_.x == target_.x && view_.y == target_.y) {
        state_ = State::Complete;
        return;
    }
    fadeCounter_ = 0;
    for (const Axis& axis : {kX, kY}) {
        float& position = view_.*axis.start;
        const float way = target_.*axis.start - position;
        // Covers a fixed share of what is left: with a divisor of 4, a way of 100 shrinks to 75
        // and then 56.25. Under 1 it lands on the target itself, without which the exact
        // comparison above might never hold.
        position = std::abs(way) < 1 ? target_.*axis.start : position + way / elasticityDivisor_;
    }
}

void UIScrollView::processSideBounds() {
    const Rectangle2D& bounds = getLocalBounds();
    for (const Axis& axis : {kX, kY}) {
        const float last = bounds.*axis.start + bounds.*axis.length - view_.*axis.length;
        // Content from 0 to 1000 in a view of 400 keeps the position within 0 and 600. If the
        // content is only 300 long, last is -100 and wins because min is applied last; std::clamp
        // would be undefined with such limits.
        view_.*axis.start = std::min(std::max(view_.*axis.start, bounds.*axis.start), last);
    }
}

void UIScrollView::processComplete() {
    // Set before the callbacks, so that a motion which one of them starts is not overwritten.
    state_ = State::Idle;
    eventPageChanged(getPageIndex(kAxisX));
    forcedPage_ = -1;
    if (delegate_) {
        delegate_->scrollViewMoveComplete(this);
    }
    // Called as copies, since a callback may set another.
    if (const auto callback = onMoveComplete_; callback && moveCompleteTarget_) {
        callback(moveCompleteTarget_, this);
    }
    if (const auto callback = onMoveCompleteWithCause_; callback && moveCompleteTarget_) {
        callback(moveCompleteTarget_, this, untouched_);
    }
    untouched_ = true;
}

// The container is shifted against the view. The delegate is told on every call, and advance()
// calls this at each step, so scrollViewMoving() also arrives while nothing moves.
void UIScrollView::setContainerPositon() {
    getPanContainer()->setPosition(scrollsX_ ? -view_.x : 0, scrollsY_ ? -view_.y : 0);
    if (delegate_) {
        delegate_->scrollViewMoving(this);
    }
}

void UIScrollView::placeContent() {
    setContainerPositon();
    const engine::Point from = viewPosition() + directionOrigin_;
    // The angle is 0 when the target has the same x and a smaller y, and grows towards larger x: a
    // target 10 to the right gives 90, and one 10 to the left gives -90, which becomes 270.
    targetDegree_ = engine::toDegrees(std::atan2(directionTarget_.x - from.x, from.y - directionTarget_.y));
    if (targetDegree_ < 0) {
        targetDegree_ += 360;
    }
}

// Without force this acts only while a finger is down, and the result tells whether it did. It
// changes the state and perhaps view_, but the container follows only when the content is next
// placed.
bool UIScrollView::cancelInertiaMoving(bool force, bool animate) {
    if (!force && state_ != State::FingerDown) {
        return false;
    }
    if (!animate) {
        view_ = target_;
    }
    state_ = animate ? State::SpringingBack : State::Complete;
    return true;
}

void UIScrollView::lookAt(float x, float y, bool centre) {
    view_.x = centre ? x - view_.width / 2 : x;
    view_.y = centre ? y - view_.height / 2 : y;
    view_ = target_ = getTargetViewRect();
    // processDownMove() measures from viewAtDown_, so a touch in progress is begun anew here.
    // Otherwise the next move would pull the content back to where it stood before the jump.
    if (state_ == State::FingerDown) {
        viewAtDown_ = viewPosition();
        processTouchUp(viewAtDown_);
        processTouchDown(downPoint_);
    }
    placeContent();
}

void UIScrollView::lookAt(engine::Node* node, int axisNumber) {
    cancelInertiaMoving(true, false);
    engine::Point corner = viewPosition();
    if (const Axis* axis = findAxis(axisNumber); axis && node) {
        // Puts the node's origin, not its middle, at the centre of the view: an origin of 900 in a
        // view 400 long gives 700. The other axis keeps its position, and a null node or unknown
        // axis leaves both as they are.
        corner.*axis->of = originInPanel(node).*axis->of - view_.*axis->length / 2;
    }
    UIScrollView::lookAt(corner.x, corner.y, false);
}

}  // namespace vl
