#include "Classes/units/MapTouchUnit.h"

#include "Classes/app/MainController.h"
#include "Classes/battle/effects/BlinkSkill.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/input/TouchDispatcher.h"

namespace velora {
namespace {

constexpr int kDispatchPriority = 200;
/// Marks the tap markers among its children.
constexpr int kTapMarkerTag = 0x7A9;

}  // namespace

MapTouchUnit* MapTouchUnit::getInstance() {
    static auto* const instance = engine::Object::forTheProcess([] { return new MapTouchUnit; });
    return instance;
}

MapTouchUnit::MapTouchUnit() {
    Unit::setUId(EntityId::createFromType(EntityId::kMapTouch));
}

// It passes from map to map and has no animation, so it skips the entry and exit of other units.
void MapTouchUnit::onEnter() {
    engine::TouchDispatcher::instance().addTargetedDelegate(this, kDispatchPriority, true);
    VLNode::onEnter();
}

// The markers of the taps on the map it leaves are not shown on the next, nor after a logout to the next player.
void MapTouchUnit::onExit() {
    engine::TouchDispatcher::instance().removeDelegate(this);
    while (getChildByTag(kTapMarkerTag)) {
        removeChildByTag(kTapMarkerTag);
    }
    VLNode::onExit();
}

void MapTouchUnit::setWheelListener(TouchWheelListener* wheel) {
    wheelListener_ = wheel;
}

bool MapTouchUnit::isWheelActive() const {
    return wheelListener_ && wheelListener_->isActive();
}

void MapTouchUnit::releaseWheel() {
    if (wheelListener_) {
        wheelListener_->setMoveStop(false);
    }
}

void MapTouchUnit::setTouchEffect(engine::Point point) {
    auto* effect = BlinkSkill::initBlinkSKill(0);
    effect->setShow("effect_pointeffect", "pointeffect");
    effect->setPosition(point);
    addChild(effect, kEffectZOrder, kTapMarkerTag);
}

Unit* MapTouchUnit::findTouchedUnit() const {
    return findTouchedUnit(touchPoint_);
}

Unit* MapTouchUnit::findTouchedUnit(engine::Point at) const {
    const GameWorld* world = GameWorld::current();
    return world ? world->checkTouchUnit(GameWorld::kPickByTap, at) : nullptr;
}

bool MapTouchUnit::claims(const engine::Touch& touch) const {
    if (isWheelActive()) {
        return false;
    }
    if (MainController::userData->isPlayerHelpMode(UserData::kForcedHelp)) {
        // A guide leads the player to what it shows; a hidden unit under the finger must not take the touch from it.
        const Unit* touched = findTouchedUnit(convertToNodeSpace(touch.getLocation()));
        return touched && touched->isVisible();
    }
    return true;
}

void MapTouchUnit::touchBegan(engine::Touch* touch) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    if (MainController::userData->isPlayerHelpMode(UserData::kForcedHelp)) {
        return;
    }
    if (wheelListener_) {
        wheelListener_->onWheelActive(TouchWheelListener::kBegan, touch->getLocation(), true);
    }
}

void MapTouchUnit::touchMoved(engine::Touch* touch) {
    if (isWheelActive()) {
        wheelListener_->onWheelActive(TouchWheelListener::kMoved, touch->getLocation(), true);
    }
}

void MapTouchUnit::touchEnded(engine::Touch* touch) {
    if (isWheelActive()) {
        wheelListener_->onWheelActive(TouchWheelListener::kEnded, touch->getLocation(), true);
        return;
    }
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    Unit* touched = findTouchedUnit();
    if (!touched) {
        touched = this;
    }
    if (SpriteTouchListener* listener = touched->getTouchListner()) {
        listener->spriteTouched(touched);
    }
}

void MapTouchUnit::touchCancelled(engine::Touch* touch) {
    if (wheelListener_) {
        wheelListener_->onWheelActive(TouchWheelListener::kEnded, touch->getLocation(), true);
    }
}

}  // namespace velora
