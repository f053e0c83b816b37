/*
 * Turns touches into a knob's position and the hero's movement. Each touch goes through
 * onWheelActive to activeWheelDontMove, which updates the knob and stores the direction and
 * degrees, and then moveDirection hands these to the hero. active_ tells whether a finger holds
 * the wheel: it is set at the start of a touch and cleared by resetMe. The stopping calls,
 * setMoveStop and reset, go through the same kEnded phase as a lifted finger.
 */
#include "Classes/battle/controls/TouchWheel.h"

#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/player/hero/User.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

namespace act = engine::act;
using engine::Point;

constexpr float kMargin = 25;
// The knob glides back at a steady speed: from 100 pixels away it takes half a second.
constexpr float kGlideSecondsPerPixel = 0.005f;

Point pointOf(const vl::TouchEvent* event) {
    return {event->localPos.x, event->localPos.y};
}

}  // namespace

TouchWheel* TouchWheel::getInstance() {
    static auto* const wheel =
        engine::Object::forTheProcess([] { return new TouchWheel(engine::Director::instance().getWinSize()); });
    return wheel;
}

TouchWheel::TouchWheel(engine::Size size)
    : UIComponent(vl::toExtent(size.width), vl::toExtent(size.height)),
      base_(hud::artOrBlank("zjm_20.png")),
      knob_(hud::artOrBlank("zjm_21.png")) {
    radius_ = std::trunc(base_->getContentSize().center().x);
    addChild(base_);
    knob_->setScaleY(-1);
    addChild(knob_);
    placeOnScreen();
    setEnable(true);
    observeNotifications(this, &TouchWheel::onNotificated);
}

void TouchWheel::placeOnScreen() {
    if (active_) {
        setMoveStop(false);  // the finger that held it no longer lies on it
    }
    origin_ = base_->getContentSize().center() + Point(kMargin, kMargin) + ui::UEEditDecode::getRealZeroPositon();
    base_->setPosition(origin_);
    // setMoveStop above may have started a glide to the old origin, which would carry the knob
    // away from its new place.
    knob_->stopAllActions();
    knob_->setPosition(origin_);
}

bool TouchWheel::isInsideWheelCircle(Point point) const {
    return origin_.distanceTo(point) <= radius_;
}

int TouchWheel::getTouchAngle(Point offset) {
    angle_ = vl::Math::getDegree(offset.x, offset.y);
    // The cast cuts towards zero, so the 5 must have the angle's sign: 47 becomes 52, then 5, then
    // 50, and -47 becomes -50. Adding 5 to both would turn -47 into -40.
    return static_cast<int>((vl::Math::toDegree(angle_) + (angle_ > 0 ? 5.0f : -5.0f)) / 10) * 10;
}

// The vertical axis belongs to the left side: straight up is 1 and straight down is 2. A zero
// offset gives 1.
int TouchWheel::getDirection_4(Point offset) {
    if (offset.x > 0) {
        return offset.y >= 0 ? 0 : 3;
    }
    return offset.y >= 0 ? 1 : 2;
}

bool TouchWheel::onWheelActive(int8_t phase, const Point& point, bool /*flag*/) {
    if (!activeWheelDontMove(phase, point)) {
        return false;
    }
    // On kEnded the call above has already set kNoDirection and zero degrees, so the hero gets
    // these along with the order to stop.
    moveDirection(direction_, phase != kEnded, degrees_, true);
    return true;
}

bool TouchWheel::activeWheelDontMove(int8_t phase, const Point& point) {
    // Only the start of a touch must lie in the circle; once held, the wheel follows the finger
    // anywhere.
    if (phase == kBegan) {
        if (!isInsideWheelCircle(point)) {
            return false;
        }
        activeAfterLongTap(0);
    } else if (phase == kEnded) {
        resetMe();
    }
    updateWheelBtn(phase, point);
    return true;
}

void TouchWheel::activeWheelBtnMoveTo(Point point, float seconds) {
    knob_->runAction(act::moveTo(seconds, point));
}

void TouchWheel::activeAfterLongTap(float) {
    active_ = true;
    fadeIn();
}

void TouchWheel::updateWheelBtn(int8_t phase, Point point) {
    updateWheelBtnPosition(phase, point);
    updateWheelBtnDirection(phase, point);
}

void TouchWheel::updateWheelBtnPosition(int8_t phase, Point point) {
    if (phase == kBegan || phase == kMoved) {
        const Point onRim = origin_ + Point(std::cos(angle_), std::sin(angle_)) * radius_;
        knob_->setPosition(isInsideWheelCircle(point) ? point : onRim);
    } else if (phase == kEnded) {
        knob_->stopAllActions();
        activeWheelBtnMoveTo(origin_, knob_->getPosition().distanceTo(origin_) * kGlideSecondsPerPixel);
    }
}

void TouchWheel::updateWheelBtnDirection(int8_t phase, Point point) {
    if (phase == kBegan || phase == kMoved) {
        degrees_ = getTouchAngle(point - origin_);
        direction_ = getDirection_4(point - origin_);
    } else if (phase == kEnded) {
        degrees_ = 0;
        direction_ = kNoDirection;
    }
}

void TouchWheel::moveDirection(int direction, bool moving, int degrees, bool cancelAutoRun) {
    User* hero = hud::hero();
    // A hero who may not be steered gets no order at all, not even the one to stop.
    if (!hero || !hero->canControl() || !hero->canMove()) {
        return;
    }
    hero->cancelFollowAndSkill(false);
    if (cancelAutoRun) {
        hero->cancelAutoRun();
    }
    // Drops the destination on both axes before the new movement is set.
    hero->setMoveToX(User::kNoMoveTo);
    hero->setMoveToY(User::kNoMoveTo);
    hero->setMoveData(direction, moving, static_cast<float>(degrees));
}

void TouchWheel::setMoveStop(bool cancelAutoRun) {
    // This must come first, as it resets the direction and degrees that the next line sends.
    activeWheelDontMove(kEnded, origin_);
    moveDirection(direction_, false, degrees_, cancelAutoRun);
}

void TouchWheel::resetMe() {
    active_ = false;
    fadeOut();
}

void TouchWheel::reset() {
    // An idle wheel is left as it is. The empty point does no harm, since on kEnded the knob goes
    // to origin_ whatever the point.
    if (active_) {
        activeWheelDontMove(kEnded, {});
    }
}

void TouchWheel::fadeIn() {
    engine::Sprite* glow = hud::artOrBlank("zjm0_20.png");
    hud::addCentred(base_, glow);
    glow->runAction(act::fadeTo(1, 100));

    engine::Sprite* knobGlow = hud::artOrBlank("zjm0_21.png");
    knobGlow->setAnchorPoint({0, 0});
    knob_->addChild(knobGlow);
    knobGlow->runAction(act::fadeIn(0.2f));
    // A glide left from the last release would pull the knob from under the finger.
    knob_->stopAllActions();
    knob_->setScale(1.5f);
}

void TouchWheel::fadeOut() {
    // Removes all children, not just the glows of fadeIn, so nothing lasting may be added to the
    // base or the knob.
    base_->removeAllChildren();
    knob_->removeAllChildren();
    knob_->setScale(1);
}

void TouchWheel::onTouchBegan(const vl::TouchEvent* event) {
    active_ = true;
    onWheelActive(kBegan, pointOf(event), true);
}

void TouchWheel::onTouchMoved(const vl::TouchEvent* event) {
    if (active_) {
        onWheelActive(kMoved, pointOf(event), true);
    }
}

void TouchWheel::onTouchEnded(const vl::TouchEvent* event) {
    // resetMe clears active_, so a second end of the same touch, or one after setMoveStop, does
    // nothing.
    if (active_) {
        onWheelActive(kEnded, pointOf(event), true);
    }
}

void TouchWheel::onNotificated(NotificationShowMainMenuUI& menu) {
    hud::setShown(this, !menu.getVisible());
}

}  // namespace velora
