/*
 * Runs one unit's tick and keeps its health, battle stance and life state in step with the avatar
 * that draws it. Damage passes through a queue: aiDamageChange changes the numbers at once and
 * queues the record, then each update takes out at most one record, hands it to the listener as a
 * floating number and, for a hit, plays the hurt action and sound. Stance changes go on to the
 * avatar, with battleTimer_ and dead_ deciding the waiting pose. setAvatar has to come before
 * calls that pose or fade the unit, since these use the avatar directly.
 */
#include "Classes/units/UnitSprite.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/ConfigParameter.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/ai/SpriteAI.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/sprites/Sprite.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

constexpr float kBattleStanceTime = 10;
constexpr float kBurstStart = 0.1f;
constexpr float kBurstEnd = 2;
constexpr float kSlowestWalkTick = 0.2f;
/// In a story, the blows of monsters sound like this profession's.
constexpr int kMonsterHitProfession = 1;

}  // namespace

UnitSprite::UnitSprite() : baseSpeed_(ConfigParameter::getInstance()->getBaseSpeed()) {}

// Defined here because the header only forward-declares SpriteAI and SingleAttackAttribute, and
// unique_ptr needs the complete types to delete them.
UnitSprite::~UnitSprite() = default;

void UnitSprite::update(float dt) {
    if (damageTimer_ > 0 && (damageTimer_ += dt) >= kBurstEnd) {
        damageTimer_ = 0;
        damageStack_ = 0;
    }
    showDamage();
    countBuffTime(dt);
    countBattle(dt);
    skillCharging(dt);
    actProcess();
    if (avatar_) {
        avatar_->doing(dt);
        caculateAnimSpeed();
    }
}

void UnitSprite::setSingleAttackAttribute(const SingleAttackAttribute& attribute) {
    singleAttackAttribute_ = std::make_unique<SingleAttackAttribute>(attribute);
}

bool UnitSprite::isEnemy(const UnitSprite* other) const {
    // Camps are compared by their tens: 12 and 17 are on one side, 12 and 21 are enemies. Without
    // another unit the base class decides.
    return other ? !campEquals(other->getAICamp()) : Unit::isEnemy();
}

UnitWorld* UnitSprite::getMiniWorld() const {
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (auto* world = dynamic_cast<UnitWorld*>(ancestor); world && world->isMiniWorld()) {
            return world;
        }
    }
    return nullptr;
}

UnitWorld* UnitSprite::getWorld() const {
    // A unit of a scripted world belongs to it, even while the game world runs around it.
    if (UnitWorld* mini = getMiniWorld()) {
        return mini;
    }
    return GameWorld::current();
}

void UnitSprite::setAvatar(SpriteBase* avatar) {
    avatar_ = avatar;
    addChild(avatar, kAvatarZOrder, kAvatarTag);
}

SpriteExt1* UnitSprite::getPicture() const {
    SpriteExt1* body = avatar_->getBody();
    return body && body->isLoadFinish() ? body : nullptr;
}

float UnitSprite::getPictureTop() const {
    return avatar_->getBody()->getVisibleBounds().top * avatar_->getScale();
}

int16_t UnitSprite::getDirection() const {
    return avatar_->getDirection();
}

void UnitSprite::finishLoading() {
    delayLoad_ = false;
    setVisible(true);
}

void UnitSprite::setSpriteScale(uint16_t tenths) {
    scaleWithShadow(avatar_, tenths);
}

void UnitSprite::setAlpha(float alpha) {
    avatar_->setAlpha(alpha);
    if (shadowSprite_) {
        shadowSprite_->setOpacity(static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255));
    }
}

void UnitSprite::resetZorder() {
    if (Node* effect = getChildByTag(kCastEffectTag)) {
        reorderChild(effect, kEffectZOrder);
    }
}

// Changes the rate only when walking starts or stops. Stopping notes baseSpeed_ as the last speed,
// so a following walk at exactly that speed keeps the normal rate and leaves the flag unset.
void UnitSprite::caculateAnimSpeed() {
    if (avatar_->isMoveAction() == lastMoveFlag_) {
        return;
    }
    if (lastMoveFlag_) {
        setAnimSpeed(getBaseAnimSpeed());
        lastMoveFlag_ = false;
        lastAnimSpeedBase_ = static_cast<int32_t>(baseSpeed_);
    } else if (moveData_.speed != lastAnimSpeedBase_) {
        const float speed = std::max<float>(moveData_.speed, 1);
        // A larger value animates more slowly: at half the base speed the value doubles, but it
        // never exceeds 0.2. The floor of 1 above prevents a division by zero.
        setAnimSpeed(std::min(getBaseAnimSpeed() * static_cast<float>(baseSpeed_) / speed, kSlowestWalkTick));
        lastMoveFlag_ = true;
        lastAnimSpeedBase_ = moveData_.speed;
    }
}

void UnitSprite::setBattle(bool on) {
    // Each new call with true restarts the full 10 seconds. With false the timer is already 0, so
    // countBattle will not call battleToWait later.
    battleTimer_ = on ? kBattleStanceTime : 0;
    avatar_->setBattle(on);
}

void UnitSprite::countBattle(float dt) {
    if (battleTimer_ > 0 && (battleTimer_ -= dt) <= 0) {
        battleTimer_ = 0;
        avatar_->battleToWait();
    }
}

bool UnitSprite::isFireAction() const {
    return avatar_->isFireAction();
}

void UnitSprite::toWait() {
    if (!isFireAction()) {
        // The qualified call bypasses any override of forceWait in a subclass.
        UnitSprite::forceWait();
    }
}

// A dead unit counts as stopped, but its avatar is left as it is. While the battle timer runs, the
// unit waits in its attack stance instead of the plain one.
bool UnitSprite::forceWait() {
    if (dead_) {
        return true;
    }
    if (!avatar_->canStopAction()) {
        return false;
    }
    if (battleTimer_ > 0) {
        avatar_->setAttackWait();
    } else {
        avatar_->toWait();
    }
    return true;
}

void UnitSprite::toMove() {
    avatar_->setWalk();
}

void UnitSprite::toAttack() {
    cancelChannel();
    setBattle(true);
    avatar_->setAttackAction();
}

void UnitSprite::toBorn() {
    cancelChannel();
    avatar_->toBorn();
}

void UnitSprite::toDeath() {
    // Must precede dead_ = true, since UnitSprite::forceWait returns early for a dead unit.
    forceWait();
    removeActList();
    cancelChannel();
    cancelSkill();
    stopMoving();
    dead_ = true;
    avatar_->toDead();
    if (Node* buffs = getChildByTag(kBuffsTag)) {
        buffs->removeAllChildren();
    }
}

std::optional<DamagedData> UnitSprite::getFrontDamageData() {
    if (damageQueue_.empty()) {
        return std::nullopt;
    }
    // Copied before the pop, which destroys the queue's element.
    const DamagedData oldest = damageQueue_.front();
    damageQueue_.pop_front();
    return oldest;
}

void UnitSprite::showDamage() {
    std::optional<DamagedData> damage = getFrontDamageData();
    if (!damage) {
        return;
    }
    // The first number picks a side at random and later ones move outwards on it: 1, 2, 3 or -1,
    // -2, -3. Slot 0 is never shown, as it marks the absence of a burst.
    if (damageStack_ == 0) {
        damageTimer_ = kBurstStart;
        damageStack_ = vl::getRandomI(0, 2) == 0 ? 1 : -1;
    } else {
        damageStack_ += damageStack_ > 0 ? 1 : -1;
    }
    const engine::Size box = getRect().size;
    damage->stackIndex = damageStack_;
    damage->spread = box / 2;
    if (addSpriteListener_) {
        addSpriteListener_->addDamageNum(*damage, getPosition() - engine::Point(0, box.height));
    }
    if (damage->isHit()) {
        avatar_->toHurt();
        engine::log("==============HURT===================");
        playDamageSound(*damage);
    }
}

void UnitSprite::playDamageSound(const DamagedData& damage) const {
    const User* hero = User::getInstance();
    if (!hero || damage.attackerId == 0) {
        return;
    }
    const bool critical = damage.value2 == 1;
    uint32_t sound = 0;
    // The hero's own hits sound by his profession. Other attackers stay silent, except monsters in
    // story mode.
    if (damage.attackerId == hero->getUnitId()) {
        sound = hero->getPlayerSprite()->getHitSound(hero->getPro(), critical);
    } else if (MainController::userData->isStoryMode() && EntityId::isType(damage.attackerId, EntityId::kMonster)) {
        sound = hero->getPlayerSprite()->getHitSound(kMonsterHitProfession, critical);
    }
    if (sound != 0) {
        playSound(static_cast<Sound>(sound));
    }
}

bool UnitSprite::aiDamageChange(const DamagedData& damage) {
    if (dead_) {
        return false;
    }
    // Widened to 64 bits so that the sums below cannot overflow before they are clamped. With 30
    // health a hit of 50 leaves 0; at 90 of 100 a recovery of 25 gives 100.
    const int64_t amount = damage.value1;
    if (damage.isHit()) {
        setPhysicEffect(0);
        hp_ = static_cast<int32_t>(std::max<int64_t>(0, hp_ - amount));
    } else if (damage.isRecoveryHp()) {
        hp_ = static_cast<int32_t>(std::min<int64_t>(maxHp_, hp_ + amount));
    } else if (damage.isRecoveryMp()) {
        mp_ = static_cast<int32_t>(std::min<int64_t>(maxMp_, mp_ + amount));
    }
    // Queued whatever its kind, for a later update to show. Health that reaches 0 does not set
    // dead_ here.
    addDamageData(damage);
    return true;
}

}  // namespace velora
