/*
 * Runs a monster's life as a state machine that update ticks. setState does what entering a state
 * requires, and doAI, called once the state's timer has run out, picks the next one: born leads to
 * active, dead to waiting or hidden, waiting to born again. Death enters from outside the timer,
 * through aiDamageChange and toDeath. Attacks that a tick leaves pending go to ServerExecutor at
 * its end. The dragon shares this cycle and changes only its birth, its movement and what its fire
 * shows.
 */
#include "Classes/units/single/SingleMonster.h"

#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/windows/CUINodeCache.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/ai/SpriteAI.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr uint16_t kDefaultDeathTime = 2;
constexpr float kRebornDelay = 2;
constexpr int kBirthZOrder = 11111;
constexpr uint32_t kAttackSound = 14;

constexpr int kBuiltFireTag = 113;
constexpr uint16_t kFireBreath = 3001;
constexpr float kBreathHeight = -200;
constexpr float kBreathToTheLeft = -910;

}  // namespace

SingleMonster::SingleMonster() {
    singleFlag_ = true;
    // The field already starts as kHidden; the call is made for its side effects, a peace flag of
    // 1 and invisibility.
    setState(kHidden);
}

void SingleMonster::initData(int tileX, int tileY, int direction, bool canReborn, int16_t birthEffectA,
                             int16_t birthEffectB) {
    giveBirth(tiles::cornerOf({tileX, tileY}), direction, canReborn, birthEffectA, birthEffectB);
    decorations::addAnimation(this, "uieffect/effect_monsterbirth/output/effect.xml", "monsterbirth", kBirthZOrder);
}

void SingleMonster::giveBirth(engine::Point position, int direction, bool canReborn, int16_t birthEffectA,
                              int16_t birthEffectB) {
    bornPoint_ = position;
    canReborn_ = canReborn;
    birthEffectA_ = birthEffectA;
    birthEffectB_ = birthEffectB;
    // A time set before birth is kept. 0 counts as unset and becomes 2 seconds.
    if (deathTimeMax_ == 0) {
        deathTimeMax_ = kDefaultDeathTime;
    }
    avatar_->changeDir(static_cast<int16_t>(direction));
    reborn();
    // Must be read before setState(kBorn), which writes it back. A rebirth goes through doAI and
    // not through here, so it restores the flag saved at this point.
    savedPeaceFlag_ = getPeaceFlag();
    setState(kBorn);
    setVisible(true);
    setMoveData(direction, false, 0);
}

void SingleMonster::placeOnMap(engine::Point position) {
    setPosition(position);
    if (const UnitWorld* world = getWorld(); world && world->getGameMap()) {
        world->getGameMap()->setSpiritPosition(this, position);
    }
}

void SingleMonster::update(float dt) {
    if (state_ == kHidden) {
        return;
    }
    Monster::update(dt);
    updateSkillCD(dt);
    // A timer of 0 still uses up a tick: with a dt of 0.02 it drops to -0.02, and the next tick
    // calls doAI. Entering kActive leaves the timer negative, which is why the AI then runs
    // without a pause.
    if (stateTimer_ >= 0) {
        stateTimer_ -= dt;
    } else {
        doAI(dt);
    }
    processSendSkill();
}

void SingleMonster::setState(LifeState state) {
    // Stores the new state and compares the old one in a single step. A second death is dropped,
    // because it would restart the timer and report the monster again; other states may be entered
    // twice and repeat their effects.
    if (std::exchange(state_, state) == kDead && state == kDead) {
        return;
    }
    switch (state) {
        case kHidden:
            setPeaceFlag(1);
            setVisible(false);
            break;
        case kBorn:
            setPeaceFlag(savedPeaceFlag_);
            stateTimer_ = 0;
            if (UnitWorld* world = getWorld(); world && (birthEffectA_ != 0 || birthEffectB_ != 0)) {
                world->spSkilledAnimi(getUnitId(), getUnitId(), 0, birthEffectB_, birthEffectA_, getDirection());
            }
            break;
        case kActive:
            break;
        case kDead:
            stateTimer_ = deathTimeMax_;
            // Where the server leaves the fighting to the client, it hears of each monster that falls.
            if (const auto* hero = dynamic_cast<const SingleUser*>(User::getInstance()); hero && hero->isLowSynchro()) {
                SendHandler::lowMonsterDead(static_cast<int32_t>(getModeId()), getUnitId());
            }
            break;
        // The wait is spent invisible at the map's origin. Unlike kHidden it keeps update running,
        // so the timer can end it.
        case kWaiting:
            placeOnMap({});
            stateTimer_ = kRebornDelay;
            break;
    }
}

void SingleMonster::doAI(float dt) {
    switch (state_) {
        case kHidden:
            break;
        case kBorn:
            setState(kActive);
            break;
        case kActive:
            if (SpriteAI* ai = getSpriteAI()) {
                ai->updateAI(dt);
            }
            break;
        case kDead:
            vanish();
            break;
        case kWaiting:
            reborn();
            setState(kBorn);
            setVisible(true);
            break;
    }
}

void SingleMonster::vanish() {
    setVisible(false);
    // The hero may still aim at the body, which is about to be moved to the origin, so the aim is
    // dropped first.
    if (User* hero = User::getInstance(); hero && hero->getAim() == this) {
        hero->removeAim();
    }
    if (canReborn_) {
        setState(kWaiting);
    } else {
        setUnShow();
    }
}

void SingleMonster::setUnShow() {
    placeOnMap({});
    removeActList();
    toWait();
    // A hidden monster leaves update at its first check, so the cycle stands still until a call
    // such as giveBirth changes the state.
    setState(kHidden);
}

// The base's answer only decides whether the HP are looked at; the caller gets true either way.
bool SingleMonster::aiDamageChange(const DamagedData& damage) {
    if (Monster::aiDamageChange(damage) && getHP() == 0) {
        toDeath();
    }
    return true;
}

void SingleMonster::toDeath() {
    Monster::toDeath();
    setState(kDead);
}

void SingleMonster::reborn() {
    setDead(false);
    setHP(getMaxHP());
    // Its death faded the avatar out and took the shadow away.
    avatar_->stopAllActions();
    avatar_->setOpacity(255);
    avatar_->reborn();
    // A shadow that survived is kept as it is. For a new one the avatar's scale is passed in
    // rounded tenths: 1.26 goes in as 13.
    if (!shadowSprite_) {
        setShowShadow();
        scaleWithShadow(avatar_, static_cast<uint16_t>(std::lround(avatar_->getScale() * 10)));
    }
    placeOnMap(tiles::whole(bornPoint_));
}

// Returns a tile, not the stored pixels. Tile (5, 7) is stored as (160, 224) for a plain monster
// and as (176, 240) for the dragon, and both divide back to (5, 7).
engine::Point SingleMonster::getBornPoint() const {
    return tiles::at(bornPoint_);
}

void SingleMonster::playActionByActId(int actionId) {
    if (actionId == MonsterSprite::kAttack || actionId == MonsterSprite::kSecondAttack) {
        avatar_->setAction(actionId);
    }
}

uint8_t SingleMonster::doSkillFast(SkillFast* skill) {
    if (!isSkillUsable(skill).usable) {
        return kSkillRefused;
    }
    cancelChannel();
    // Only a skill with a charge time has to wait for the avatar to be idle; one without may cut
    // into a running action. The channel has already been cancelled when kSkillBusy is returned.
    if (!avatar_->isWaiting() && skill->getSkillDisplay()->getChargeTime() > 0) {
        return kSkillBusy;
    }
    castFromSlot(*skill);
    setDirectionToTarget();
    return kSkillUsed;
}

void SingleMonster::toSkillFire(uint8_t finishAction) {
    setBattle(true);
    // The choice made by toAttackByAction serves one skill: it is reset even when firing at once
    // plays no animation. Without a choice, the value 0 falls back to kAttack.
    const int action = std::exchange(attackActionId_, 0);
    if (finishAction != kFireAtOnce) {
        playActionByActId(action != 0 ? action : int{MonsterSprite::kAttack});
    }
    showFireEffect();
    releaseSkill(kAttackSound);
}

void SingleMonster::cancelSkill() {
    if (hasRunningBar()) {
        ServerExecutor::breakSkill();
    }
    Monster::cancelSkill();
}

void SingleMonster::processSendSkill() {
    if (const PendingAttack attack = pendingAttack_.take()) {
        ServerExecutor::unitAttack(attack.skillId, getUnitId(), attack.targetId);
    }
}

// Stands the dragon in the middle of its tile instead of at the corner. toBorn has to follow
// giveBirth, whose reborn stops the avatar's actions.
void SingleMonsterDragon::initData(int tileX, int tileY, int direction, bool canReborn, int16_t birthEffectA,
                                   int16_t birthEffectB) {
    giveBirth(tiles::centreOf({tileX, tileY}), direction, canReborn, birthEffectA, birthEffectB);
    if (getMonsterSprite()->getAnimeId() == kShowId) {
        avatar_->toBorn();
    }
}

void SingleMonsterDragon::setLockedDir(bool locked) {
    avatar_->setLockedDir(locked);
}

// With a speed of 0 an order to move ends what is queued instead of starting a walk.
void SingleMonsterDragon::doMoveTo(engine::Point target) {
    if (moveData_.speed == 0) {
        removeActList();
    } else {
        SingleMonster::doMoveTo(target);
    }
}

void SingleMonsterDragon::toSkillFire(uint8_t finishAction) {
    setBattle(true);
    const uint32_t sound = avatar_->setSkillFireAction(finishAction);
    const uint16_t effect = skillDisplay_ ? skillDisplay_->getFireEffectRes() : 0;
    // The effect is nonzero only if skillDisplay_ is set, so the second test may dereference it.
    if (effect != 0 && skillDisplay_->getFireEffectResType() == "ccbi") {
        showBuiltFireEffect(effect);
    } else {
        showFireEffect();
    }
    if (GameWorld* world = GameWorld::current(); world && effect != 0) {
        world->cameraEarthQuick(0.1f, 10, 30);
    }
    releaseSkill(sound);
}

void SingleMonsterDragon::showBuiltFireEffect(uint16_t effect) {
    // Both kinds of fire effect are cleared first, so a new breath replaces the last one instead
    // of piling up on it.
    removeChildByTag(kCastEffectTag);
    removeChildByTag(kBuiltFireTag);
    Node* scene =
        CUINodeCache::getInstance()->uiNodeFromFile(vl::stringFormat("effect_{0%06d}.ccbi", effect), this, false);
    if (!scene) {
        return;
    }
    // Facing right, the breath keeps the place and the scale of its file.
    if (effect == kFireBreath) {
        scene->setPositionY(kBreathHeight);
        if (SpriteBase::facesLeft(getDirection())) {
            scene->setScaleX(-1);
            scene->setPositionX(kBreathToTheLeft);
        }
    }
    addChild(scene, kEffectZOrder, kBuiltFireTag);
}

}  // namespace velora
