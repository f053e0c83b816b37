/*
 * Runs a window's opening and closing as engine actions on its node and reports each end to a
 * listener. The base class keeps the order of events and the touch blocker, while the subclasses
 * supply the motion and adjust the node for it. An opening run goes from runAppearAnimation
 * through startAppear and the kind's motion to endAppear. A closing run ends in endRemove and puts
 * up no blocker. The node has to be set before a run, since the actions run on it.
 */
#include "ui/forms/UIAppear.h"

#include "platform/engine/actions/Actions.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/forms/BlockTouchNode.h"

namespace velora {
namespace {

namespace act = engine::act;
using engine::Action;
using engine::Node;
using engine::Point;
using engine::Size;

constexpr const char* kSafetyTimer = "closeTouchBlock";
// The timer fires this long after the opening time, but no later than kLongestBlock: an opening of
// 0.3 s gives 1 s, and one of 1.5 s gives 2 s instead of 2.2 s.
constexpr float kSafetyMargin = 0.7f;
constexpr float kLongestBlock = 2;
constexpr float kRightLeftPause = 0.05f;

}  // namespace

UIAppear* UIAppear::createUpDownAnimation(float appearTime, float removeTime) {
    return new UpDownAppear(appearTime, removeTime);
}

UIAppear* UIAppear::createUpDownAnimation(Node* node, UIAppearListener* listener, float appearTime, float removeTime) {
    return createUpDownAnimation(appearTime, removeTime)->attach(node, listener);
}

UIAppear* UIAppear::createLeftRighAnimation(float appearTime, float removeTime) {
    return new LeftRightAppear(appearTime, removeTime);
}

UIAppear* UIAppear::createLeftRighAnimation(Node* node, UIAppearListener* listener, float appearTime,
                                            float removeTime) {
    return createLeftRighAnimation(appearTime, removeTime)->attach(node, listener);
}

UIAppear* UIAppear::createRightLeftAnimation(float appearTime, float removeTime) {
    return new RightLeftAppear(appearTime, removeTime);
}

UIAppear* UIAppear::createRightLeftAnimation(Node* node, UIAppearListener* listener, float appearTime,
                                             float removeTime) {
    return createRightLeftAnimation(appearTime, removeTime)->attach(node, listener);
}

UIAppear* UIAppear::createMoveToAnimation(Point target, float appearTime, float removeTime) {
    return new MoveToAppear(target, appearTime, removeTime);
}

UIAppear* UIAppear::createMoveToAnimation(Node* node, UIAppearListener* listener, Point target, float appearTime,
                                          float removeTime) {
    return createMoveToAnimation(target, appearTime, removeTime)->attach(node, listener);
}

UIAppear* UIAppear::createScaleAnimation(Size size, Point anchor, float appearTime, float removeTime) {
    return new ScaleAppear(size, anchor, appearTime, removeTime);
}

UIAppear* UIAppear::createScaleAnimation(Node* node, Size size, Point anchor, UIAppearListener* listener,
                                         float appearTime, float removeTime) {
    return createScaleAnimation(size, anchor, appearTime, removeTime)->attach(node, listener);
}

UIAppear* UIAppear::createScaleAnimationByPosition(Size size, Point screenPoint, float appearTime, float removeTime) {
    const Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    // Screen points count y from the top and anchors from the bottom, hence the flip. On a 480 by
    // 800 screen the point (120, 200) becomes the anchor (0.25, 0.75).
    const Point anchor(screenPoint.x / screen.width, 1 - screenPoint.y / screen.height);
    return createScaleAnimation(size, anchor, appearTime, removeTime);
}

UIAppear* UIAppear::createScaleAnimationByPosition(Node* node, Size size, Point screenPoint, UIAppearListener* listener,
                                                   float appearTime, float removeTime) {
    return createScaleAnimationByPosition(size, screenPoint, appearTime, removeTime)->attach(node, listener);
}

UIAppear* UIAppear::attach(Node* node, UIAppearListener* newListener) {
    setShowNode(node);
    setUIAppListener(newListener);
    return this;
}

void UIAppear::runAppearAnimation() {
    state_ = kOpening;
    startAppear();
    // startAppear has called the listener, so the watched node is looked at again here. The call
    // to opening puts the node in its starting state at once, before the action takes its first
    // step.
    if (showNode) {
        showNode->runAction(act::sequence(opening(*showNode, appearTime_), act::call(this, &UIAppear::endAppear)));
    }
}

void UIAppear::runRemoveAnimation() {
    state_ = kClosing;
    if (showNode) {
        showNode->runAction(act::sequence(closing(*showNode, removeTime_), act::call(this, &UIAppear::endRemove)));
    }
}

void UIAppear::startAppear() {
    showAppear = true;
    if (showNode && autoBlock_) {
        BlockTouchNode::open();
        // The timer keeps this animation: it matters most when the window has been destroyed halfway.
        engine::Scheduler::instance().schedule(
            this, kSafetyTimer, [self = engine::Ref(this)](float seconds) { self->closeTouchBlock(seconds); },
            engine::Timing::once(std::min(appearTime_ + kSafetyMargin, kLongestBlock)));
    }
    if (listener) {
        listener->startAppear(this);
    }
}

// Serves both the timer and endAppear. Unscheduling keeps the timer from later taking down a
// blocker that another window has put up.
void UIAppear::closeTouchBlock(float /*seconds*/) {
    if (autoRemoveBlock_) {
        BlockTouchNode::close();
    }
    engine::Scheduler::instance().unschedule(this, kSafetyTimer);
}

void UIAppear::endAppear(Node* /*node*/) {
    // The clean-up and the new state come before the listener, so appearDone finds a scaled node
    // back at its own size and the state kShown. isShowAppear still gives true there and turns
    // false before appearDelegate fires.
    endAppearLogic();
    state_ = kShown;
    if (showNode && autoRemoveBlock_) {
        closeTouchBlock();
    }
    if (listener) {
        listener->appearDone(this);
    }
    showAppear = false;
    appearDelegate(0);
}

void UIAppear::endRemove(Node* /*node*/) {
    state_ = kClosed;
    endRemoveLogic();
    // Comes last, because uiRemoved can lead the window to drop this animation.
    if (listener) {
        listener->uiRemoved(this);
    }
}

Point SlideAppear::offScreenPosition(const Node& node) const {
    const Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    // Counted from the node's present place: on a 480 by 800 screen, a node at (10, 20) with the
    // direction (1, 0) gets (490, 20).
    return node.getPosition() + Point(direction_.x * screen.width, direction_.y * screen.height);
}

Action* SlideAppear::opening(Node& node, float seconds) {
    // Read before the node is moved away, since the motion has to end here.
    const Point place = node.getPosition();
    node.setPosition(offScreenPosition(node));
    return act::moveTo(seconds, place);
}

Action* SlideAppear::closing(Node& node, float seconds) {
    return act::moveTo(seconds, offScreenPosition(node));
}

Action* UpDownAppear::opening(Node& node, float seconds) {
    return act::easeBounceOut(SlideAppear::opening(node, seconds));
}

Action* RightLeftAppear::opening(Node& node, float seconds) {
    // The pause belongs to the motion, so endAppear runs 0.05 s after the node has arrived.
    return act::sequence(SlideAppear::opening(node, seconds), act::delay(kRightLeftPause));
}

void ScaleAppear::setShowNode(Node* node) {
    UIAppear::setShowNode(node);
    if (node) {
        // A new anchor alone would shift the picture, so the position moves by the anchor
        // difference times the size used while scaling. From (0, 0) to (0.25, 0.75) at 480 by 800
        // that is (120, 600).
        const Point shift = anchor_ - node->getAnchorPoint();
        node->setPosition(node->getPosition() + Point(shift.x * scaleSize_.width, shift.y * scaleSize_.height));
        node->setAnchorPoint(anchor_);
    }
}

Action* ScaleAppear::opening(Node& node, float seconds) {
    replaceSize(node);
    node.setScale(0);
    return act::scaleTo(seconds, 1);
}

Action* ScaleAppear::closing(Node& node, float seconds) {
    replaceSize(node);
    return act::scaleTo(seconds, 0);
}

void ScaleAppear::replaceSize(Node& node) {
    // An empty saved size tells restoreSize that nothing was replaced. Without this reset, a size
    // left from an earlier run could be put back.
    savedSize_ = {};
    if (node.getContentSize() != scaleSize_) {
        savedSize_ = node.getContentSize();
        node.setContentSize(scaleSize_);
    }
}

void ScaleAppear::restoreSize() {
    if (showNode && savedSize_ != Size()) {
        showNode->setContentSize(savedSize_);
    }
}

void MoveToAppear::setShowNode(Node* node) {
    UIAppear::setShowNode(node);
    // Taken when the node is given, not when a run starts, so moving the node afterwards doesn't
    // change where closing leads.
    startPos_ = node ? node->getPosition() : Point();
}

Action* MoveToAppear::opening(Node&, float seconds) {
    return act::moveTo(seconds, targetPos_);
}

Action* MoveToAppear::closing(Node&, float seconds) {
    return act::moveTo(seconds, startPos_);
}

}  // namespace velora
