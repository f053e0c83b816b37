/*
 * Keeps what units on the map share: their aims, touch box, shadow, selection ring and a plain
 * picture. An aim is held at both ends, as a pointer in the aimer and an entry in the target's
 * list, so the two must change together. Entering the scene starts the calls of `update`; leaving
 * it cuts the aims in both directions and stops them. `createCellSprite` must run before
 * `loadActor` or `playCellAction`, which use the picture without a null check.
 */
#include "Classes/units/Unit.h"

#include "Classes/app/config/ConfigParameter.h"
#include "Classes/battle/effects/BlinkSkill.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr const char* kShadowPath = "txtimg/yinying_{0%d}.png";
constexpr uint8_t kShadowOpacity = 127;
constexpr const char* kFriendRing = "select_friend_{0%d}";
constexpr const char* kMonsterRing = "select_monster_{0%d}";
constexpr int kRingZOrder = -1;
constexpr float kActorMemoryLevel = 85;

}  // namespace

Unit::Unit() : baseAnimSpeed_(ConfigParameter::getInstance()->getAnimFrameTime()) {}

Unit::~Unit() {
    // A unit that never entered the scene has not been parted from its aims.
    Unit::removeAim();
    // Clears the pointer directly, since `removeAim` would erase the aimer from this list while
    // the loop walks it.
    for (Unit* aimer : aimYouList_) {
        aimer->aim_ = nullptr;
    }
}

void Unit::onEnter() {
    // Set anew on every entry, so a unit of another size must set its own box after this call.
    setTouchRect(-25, 0, 50, 100);
    setAnimSpeed(baseAnimSpeed_);
    VLNode::onEnter();
}

void Unit::onExit() {
    removeAim();
    touchListener_.reset();
    removeAllAimYou();
    unscheduleAll();
    VLNode::onExit();
}

void Unit::setAnimSpeed(float interval) {
    schedule(&Node::update, interval);
}

void Unit::setAim(Unit* aim) {
    // Aiming twice at one unit must not enter this one twice in its list.
    if (aim == aim_) {
        return;
    }
    removeAim();
    aim_ = aim;
    if (aim) {
        aim->addAimYou(this);
    }
}

void Unit::removeAim() {
    if (aim_) {
        std::exchange(aim_, nullptr)->removeAnAimYou(this);
    }
}

void Unit::removeAllAimYou() {
    // Each `removeAim` erases its caller from this list, so the loop takes the front again instead
    // of iterating. An override that did not reach `Unit::removeAim` would keep it from ending.
    while (!aimYouList_.empty()) {
        aimYouList_.front()->removeAim();
    }
}

void Unit::aimAtSprite(uint64_t unitId) {
    // An id of 0, an unknown one or a fallen fighter leaves the present aim as it is.
    Unit* target = addSpriteListener_ && unitId != 0 ? addSpriteListener_->getSpFromId(unitId) : nullptr;
    if (target && target->isSprite() && !hasFallen(target)) {
        setAim(target);
    }
}

bool Unit::hasFallen(const Unit* unit) {
    const auto* fighter = dynamic_cast<const UnitSprite*>(unit);
    return fighter && fighter->getDead();
}

void Unit::leaveWorld() {
    if (addSpriteListener_) {
        addSpriteListener_->removeSp(this);
    } else {
        removeFromParent();
    }
}

void Unit::setUnitTouch(bool canTouch, int priority) {
    canTouch_ = canTouch;
    unitTouchPriority_ = priority;
}

bool Unit::inRect(const engine::Point& point) const {
    // With the box set in `onEnter`, a unit at (200, 300) has its corner at (175, 200) and takes
    // touches for x from 175 to 225 and y from 200 to 300.
    const engine::Point corner = getPosition() + unitTouch_.origin - engine::Point(0, unitTouch_.size.height);
    return engine::Rect(corner, unitTouch_.size).containsPoint(point);
}

void Unit::setTouchListner(SpriteTouchListener* listener) {
    touchListener_ = listener;
}

void Unit::setAddSpriteListner(AddSpriteListener* listener) {
    addSpriteListener_ = listener;
}

void Unit::setSelect(bool on, unsigned kind) {
    if (selectEffect_) {
        selectEffect_->setVisible(on);
    } else if (on) {
        // The picture follows the shadow's id at this moment; a later `setShadowId` leaves an
        // existing ring alone.
        const std::string name = vl::stringFormat(kind == 0 ? kFriendRing : kMonsterRing, shadowId_);
        auto* ring = BlinkSkill::initBlinkSKill(0);
        ring->setIsBuff(true);
        ring->setShow(name, name);
        addChild(ring, kRingZOrder);
        selectEffect_ = ring;
    }
}

void Unit::removeSelectEffect() {
    if (selectEffect_) {
        selectEffect_->removeFromParent();
        selectEffect_.reset();
    }
}

void Unit::setShowShadow() {
    removeChildByTag(kShadowTag);
    shadowSprite_ = ui::UIResourcesManage::create(vl::stringFormat(kShadowPath, shadowId_));
    if (shadowSprite_) {
        shadowSprite_->setAnchorPoint({0.5f, 0.5f});
        shadowSprite_->setOpacity(kShadowOpacity);
        addChild(shadowSprite_, kShadowZOrder, kShadowTag);
    }
}

void Unit::setShadowId(uint16_t id) {
    // An unchanged id builds nothing, so a new unit given its initial 1 still needs
    // `setShowShadow`.
    if (std::exchange(shadowId_, id) != id) {
        setShowShadow();
    }
}

void Unit::scaleWithShadow(engine::Node* figure, uint16_t tenths) {
    for (engine::Node* node : {figure, static_cast<engine::Node*>(shadowSprite_.get())}) {
        if (node) {
            node->setScale(tenths / 10.0f);
        }
    }
}

void Unit::createCellSprite() {
    cellSprite_ = SpriteExt1::spriteWithNULL();
    addChild(cellSprite_);
}

void Unit::loadActor(uint16_t showId, bool async) {
    // An id of 42 becomes "000042", in the folder "actor_000042".
    const std::string name = engine::format("%06d", showId);
    const std::string path = engine::format("vista2d/actor/actor_%s/output/actor.xml.bin", name.c_str());
    cellSprite_->loadAnimation(path, name, async, false, kActorMemoryLevel);
}

bool Unit::playCellAction(int action) {
    if (!cellSprite_->isLoadFinish()) {
        return false;
    }
    // Setting the action only when it differs lets callers repeat the call without restarting the
    // animation.
    if (cellSprite_->getCurrentAction() != action) {
        cellSprite_->setAction(action, true);
    }
    return true;
}

int16_t Unit::getMoveDirection(float x0, float y0, float x1, float y1) {
    // A move straight up or down counts as left, and a level one as down: (10, 10) to (10, 5)
    // gives 2.
    if (x1 > x0) {
        return y1 >= y0 ? 0 : 3;
    }
    return y1 >= y0 ? 1 : 2;
}

}  // namespace velora
