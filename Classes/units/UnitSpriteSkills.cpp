// How a unit shows a cast, and how its AI picks a skill.

#include <algorithm>

#include "Classes/battle/effects/SkillElement.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/local/SkillServer.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/motion/Tiles.h"

namespace velora {
namespace {

/// The finish action of a skill whose caster takes the battle stance before it charges.
constexpr uint8_t kChargeInStance = 0;
/// Its avatar reports no hit frame.
constexpr uint8_t kRangedProfession = 21;

}  // namespace

// Records the cast and starts its timers. Either the avatar begins to charge and skillCharging()
// fires the skill later, or toSkillFire() is called at once. The display is copied into the unit,
// since later steps read it long after this call.
void UnitSprite::doSkill(const SkillDisplay* display, uint32_t skillId, Unit* target) {
    SkillDisplay shown;
    shown.copySkillDisplay(display);
    skillDisplay_ = shown;
    skillNow_ = skillId;
    skillCastType_ = shown.getFinishAction();

    Unit* effect = resetEffect(shown.getChargeEffectRes(), shown.getChargeEffectSound());
    // The channel effect is shown only if the charge has neither picture nor sound.
    if (!effect) {
        effect = resetEffect(shown.getChannelEffectRes(), shown.getChannelEffectSound());
    }
    if (effect) {
        removeChildByTag(kCastEffectTag);
        addChild(effect, kEffectZOrder, kCastEffectTag);
    }

    // Display times are in tenths of a second and the timers in seconds: 15 becomes 1.5.
    charge_.start(shown.getChargeTime() / kTenthsPerSecond);
    channel_.start(shown.getChannelTime() / kTenthsPerSecond);
    if (charge_.left > 0) {
        finishCharge_ = false;
    }
    // Without a target the present aim stays.
    if (target) {
        setAim(target);
    }
    // Has to be set before the skill can fire: releaseSkill() clears it, and setting it afterwards
    // would leave an instant skill marked as still running.
    skilling_ = true;

    if (skillCastType_ == kChargeInStance) {
        setBattle(true);
        toWait();
    }
    if (skillCastType_ < kFireAtOnce && (charge_.left > 0 || channel_.left > 0)) {
        avatar_->toCharger();
    } else {
        toSkillFire(skillCastType_);
    }
}

void UnitSprite::skillCharging(float dt) {
    if (charge_.left > 0 || charge_.total > 0) {
        charge_.left -= dt;
        setDirectionToTarget();
        if (charge_.left <= 0) {
            toSkillFire(skillCastType_);
            finishCharge_ = true;
            // Clears the total too, or the test above would let the skill fire again on the next
            // tick.
            charge_ = {};
            skillChargeAndChannelOver(0);
        }
    }
    // Time is subtracted only while the channel runs, so this holds just once, in the tick that
    // crosses zero: 0.1 left and a tick of 0.25 give -0.15 and end it.
    if (channel_.left > 0 && (channel_.left -= dt) <= 0) {
        finishChannel_ = true;
        cancelSkill();
        skillChargeAndChannelOver(1);
    }
}

void UnitSprite::toSkillFire(uint8_t finishAction) {
    setBattle(true);
    // The avatar answers with a sound for its action, which releaseSkill() plays only if the skill
    // has no fire sound of its own.
    const uint32_t sound = avatar_->setSkillFireAction(finishAction);
    showFireEffect();
    releaseSkill(sound);
}

void UnitSprite::showFireEffect() {
    // The charge effect goes even if no fire effect takes its place.
    removeChildByTag(kCastEffectTag);
    if (skillDisplay_ && skillDisplay_->getFireEffectRes() != 0) {
        auto* effect = SkillElement::initSkillElement(getDirection(), this, addSpriteListener_, false);
        effect->setShow(soundOn_ ? skillDisplay_->getFireEffectSound() : 0, skillDisplay_->getFireEffectRes());
        addChild(effect, kEffectZOrder);
    }
}

void UnitSprite::releaseSkill(uint32_t defaultSound) {
    if (!skillDisplay_ || skillDisplay_->getFireEffectSound() == 0) {
        playEffectSound(defaultSound);
    }
    // With a listener on the avatar no projectile is launched from here; otherwise startFlySkill()
    // launches it and clears skilling_ itself.
    if (avatar_->getPlayerSpriteListner()) {
        skilling_ = false;
    } else {
        startFlySkill();
    }
    // Comes last because both branches above clear skilling_, while a channelled skill has to
    // count as running until its time is up.
    if (channel_.left > 0) {
        avatar_->toChannel();
        skilling_ = true;
    }
}

// With no display, flying picture, listener or aim nothing is launched, but the cast still ends.
void UnitSprite::startFlySkill() {
    if (skillDisplay_ && skillDisplay_->getFlyEffectRes() != 0 && addSpriteListener_ && getAim()) {
        addSpriteListener_->createFlySkill(this, getAim(), static_cast<int32_t>(skillNow_),
                                           skillDisplay_->getFlyEffectRes(), skillDisplay_->getFireEffectSound(),
                                           skillDisplay_->getFinishEffectRes(), skillDisplay_->getFinishEffectSound(),
                                           0);
    }
    skilling_ = false;
}

void UnitSprite::cancelSkill() {
    charge_ = channel_ = gather_ = {};
    chargeType_ = kPlainCharge;
    removeChildByTag(kCastEffectTag);
    skilling_ = false;
    forceWait();
}

void UnitSprite::cancelChannel() {
    skillBarShowName_.clear();
    // Empties the channel and looks at its old value in one step, so the unit is sent to wait only
    // if a channel was running. After cancelSkill(), as in actProcess(), the channel is already
    // empty and only the name is cleared.
    if (std::exchange(channel_, {}).left > 0) {
        toWait();
    }
}

void UnitSprite::NewpreAttack(uint32_t skillId, uint64_t targetId) {
    const User* hero = User::getInstance();
    if (hero && hero->getPro() == kRangedProfession) {
        preAttack(skillId, targetId);
    } else {
        // There is one slot, so a second call before the first is used replaces it.
        pendingNewAttack_ = {skillId, targetId};
    }
}

uint64_t UnitSprite::chooseSkillTarget(uint8_t targetType) const {
    const uint64_t aim = getAimId();
    switch (targetType) {
        case kAtNothing:
            return 0;
        case kAtSelf:
            return getUnitId();
        case kAtFriend:
            // A friendly skill falls back on the caster if the aim is neither a player nor a
            // monster.
            return EntityId::isType(aim, EntityId::kPlayer) || EntityId::isMonster(aim) ? aim : getUnitId();
        default:
            return aim;
    }
}

void UnitSprite::stopForSkill(uint8_t targetType, const SkillDisplay& display) {
    // Only a skill that needs no target and has no charge time lets the unit walk on.
    if (targetType != kAtNothing || display.getChargeTime() != 0) {
        stopMoving();
    }
}

void UnitSprite::castFromSlot(const SkillFast& skill) {
    doSkill(skill.getSkillDisplay(), skill.getId(), getAim());
    if (getAim()) {
        skillTargetId_ = getAimId();
    }
    preAttack(skill.getId(), chooseSkillTarget(skill.getTargetType()));
    stopForSkill(skill.getTargetType(), *skill.getSkillDisplay());
}

void UnitSprite::noteAISkillRange(const SkillFast& skill) {
    const uint8_t range = skill.getTargetRange();
    // Zero stands for no range yet, so the result is the smallest range other than zero: adding 6,
    // 0 and 3 gives 6, 6 and 3.
    if (aiMinRange_ == 0 || (range != 0 && range < aiMinRange_)) {
        aiMinRange_ = range;
    }
}

// Keeps the list ordered from the longest cooldown to the shortest, so selectSkill() tries the
// slow skills first. Adding 50 to 100, 50, 20 puts it behind the equal 50 and before 20.
void UnitSprite::addAISkill(SkillFast* skill) {
    if (!skill) {
        return;
    }
    noteAISkillRange(*skill);
    const auto quicker = std::ranges::find_if(aiSkills_, [&](const SkillFast* listed) {
        return listed && listed->getSkillDisplay()->getCDMaxTime() < skill->getSkillDisplay()->getCDMaxTime();
    });
    aiSkills_.emplace(quicker, skill);
}

void UnitSprite::addSkillData(SkillFast* skill) {
    if (skill) {
        noteAISkillRange(*skill);
        // Appended without sorting, so here the order of the calls decides which skill is tried
        // first.
        aiSkills_.emplace_back(skill);
    }
}

void UnitSprite::addSkillData(SSkill* skill) {
    if (ServerExecutor* executor = ServerExecutor::getInstance()) {
        addSkillData(executor->getSkillServer()->addSkill(skill));
    }
}

void UnitSprite::removeAISkill() {
    cancelSkill();
    aiSkills_.clear();
}

SkillFast* UnitSprite::getSkillFast(int skillId) const {
    for (SkillFast* skill : aiSkills_) {
        if (skill && skill->getId() == static_cast<uint32_t>(skillId)) {
            return skill;
        }
    }
    return nullptr;
}

void UnitSprite::updateSkillCD(float dt) {
    for (SkillFast* skill : aiSkills_) {
        if (skill && skill->getCdNow() > 0) {
            // Cooldowns count in tenths of a second and `dt` in seconds, so a tick of 0.05 takes
            // off 0.5. aiSkillDelay_ below is in seconds and may end slightly under zero.
            skill->setCdNow(std::max(0.0f, skill->getCdNow() - dt * kTenthsPerSecond));
        }
    }
    if (aiSkillDelay_ > 0) {
        aiSkillDelay_ -= dt;
    }
}

bool UnitSprite::lacksItemFor(const SkillFast& skill) {
    constexpr int16_t kNoItemNeeded = -1;
    // A count of -1 means that no item is needed, 3 means that some are left, and 0 means that
    // they have run out.
    return skill.getNeedUseItemNum() <= 0 && skill.getNeedUseItemNum() != kNoItemNeeded;
}

GameResult UnitSprite::isSkillUsable(const SkillFast* skill) const {
    GameResult result;
    // The null test comes first and shields the rest, so empty entries in the list simply count as
    // unusable.
    result.usable = skill && !skilling_ && skill->getCdNow() <= 0 && skill->isAvailable() &&
                    mp_ >= skill->getNeedMP() && !lacksItemFor(*skill) && hp_ >= skill->getNeedHP();
    return result;
}

// Returns the first usable skill that reaches. Failing that, it returns the last usable one, so
// that aiAttackEnemy() can walk into its range; null if none is usable.
SkillFast* UnitSprite::selectSkill(const Unit* target) const {
    SkillFast* fallback = nullptr;
    for (SkillFast* skill : aiSkills_) {
        if (isSkillUsable(skill).usable) {
            if (reaches(*skill, target)) {
                return skill;
            }
            fallback = skill;
        }
    }
    return fallback;
}

bool UnitSprite::reaches(const SkillFast& skill, const Unit* target) const {
    const auto isNear = [&](const Unit* unit) {
        // A range of 0 means that distance does not matter.
        return skill.getTargetRange() == 0 ||
               isInRange(getPosition(), unit->getPosition(), skill.getTargetRange() * tiles::kSize);
    };
    const engine::Size area = skill.getSkillRange();
    if (area == engine::Size()) {
        // A skill without an area is judged by the unit's own aim, not by `target`, and passes if
        // there is no aim.
        return !getAim() || isNear(getAim());
    }
    if (!target) {
        return false;
    }
    const auto* sprite = dynamic_cast<const UnitSprite*>(target);
    const Unit* centre = this;
    switch (skill.getTargetType()) {
        case kAtEnemy:
        case kAtFriend:
            // The area lies around the target, and so covers it.
            return sprite && isEnemy(sprite) == (skill.getTargetType() == kAtEnemy) && isNear(target);
        case kAtAnyUnit:
            centre = sprite ? target : this;
            break;
        case kAtSelf:
        case kAtNothing:
            break;
        default:
            return false;
    }
    const engine::Point offset = tiles::at(target->getPosition() - centre->getPosition());
    // The area is measured to each side of the centre: a width of 3 accepts offsets from -3 to 3,
    // seven columns in all.
    return std::abs(offset.x) <= area.width && std::abs(offset.y) <= area.height;
}

}  // namespace velora
