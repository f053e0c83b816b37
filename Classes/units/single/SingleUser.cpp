/*
 * Adapts the hero to two modes that lowSynchro_ tells apart: setSingleData clears it for a story,
 * setLowSynchroData sets it. The flag decides whether positions are sent and what happens at 0 HP.
 * In both modes processSendSkill passes pending attacks to the local ServerExecutor.
 * battleWaitFocus_ is independent of the mode and overrides the base's battle countdown and
 * waiting pose.
 */
#include "Classes/units/single/SingleUser.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/local/SkillServer.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "platform/engine/base/Random.h"

namespace velora {
namespace {

constexpr SingleAttackAttribute kUnarmed{{0, 0, 0, 0, 0, 0, 0, 0, 100, 0}};
constexpr SingleAttackAttribute kStoryHero{{0, 0, 0, 0, 5000, 5000, 0, 0, 100, 0}};
constexpr int kDemoSpeed = 280;
constexpr uint16_t kDemoLevel = 150;

}  // namespace

SingleUser::SingleUser() {
    singleFlag_ = true;
    setSingleAttackAttribute(kUnarmed);
}

void SingleUser::setSingleData() {
    lowSynchro_ = false;
    if (PublicConst::getInstance()->isSingleMode()) {
        // With below(3) giving 0 to 2, this yields 1, 11 or 21. The results are copied to userData
        // below, so that both records agree.
        setPro(static_cast<uint8_t>(engine::Random::below(3) * 10 + 1));
        setGender(static_cast<uint8_t>(engine::Random::below(2)));
        MainController::userData->setPro(getPro());
        MainController::userData->setGen(getGender());
        setMoveSpeed(kDemoSpeed);
        setLevel(kDemoLevel);
    }
    setSingleAttackAttribute(kStoryHero);
    setPVPFlag(0);
}

void SingleUser::setLowSynchroData(const SingleAttribute* record) {
    setSingleAttackAttribute(record->attack);
    lowSynchro_ = true;
}

int SingleUser::getSkillFastIndex(int skillId) const {
    for (size_t index = 0; index < kFastSlotCount; ++index) {
        const Fast* fast = getFast(index);
        if (fast && fast->isSkillAndPetSpriteFast() && fast->getId() == static_cast<uint32_t>(skillId)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Null also when the slot found holds something other than a SkillFast.
SkillFast* SingleUser::getSkillFast(int skillId) const {
    const int index = getSkillFastIndex(skillId);
    return index < 0 ? nullptr : dynamic_cast<SkillFast*>(getFast(index));
}

// If the executor is absent or its skill server returns null, the slot keeps what it had.
void SingleUser::addSkill(SSkill* skill, uint8_t slot) {
    if (ServerExecutor* executor = ServerExecutor::getInstance()) {
        if (SkillFast* fast = executor->getSkillServer()->addSkill(skill)) {
            setFast(fast, slot);
        }
    }
}

GameResult SingleUser::isUsable(const SkillFast* skill) const {
    GameResult result;
    result.usable = skill->getCdNow() <= 0 && skill->isAvailable() && !getSkilling();
    // The cooldown mark is set for any refusal of a skill shortcut, also when the skill is
    // unavailable or another one is being cast.
    result.setCDResult(!result.usable && skill->isSkillFast());
    return result;
}

void SingleUser::cancelSkill() {
    removeAbsorbSoulEffect();
    if (hasRunningBar()) {
        ServerExecutor::breakSkill();
    }
    UnitSprite::cancelSkill();
}

bool SingleUser::aiDamageChange(const DamagedData& damage) {
    if (User::aiDamageChange(damage) && getHP() == 0) {
        if (lowSynchro_) {
            SendHandler::lowUserDead();
            toDeath();
        } else {
            // A story's hero is put back to 1 HP before toDeath could run, so the death sequence
            // never starts from here.
            setHP(1);
        }
    }
    return true;
}

void SingleUser::processSendPos() {
    if (lowSynchro_) {
        User::processSendPos();
    }
}

void SingleUser::processSendSkill() {
    // Normal attacks are resolved on the device too.
    for (PendingAttack* pending : {&pendingAttack_, &pendingNormalAttack_}) {
        if (const PendingAttack attack = pending->take()) {
            ServerExecutor::userAttack(attack.skillId, attack.targetId);
        }
    }
}

// Switching it off leaves the current pose alone; the base's logic takes over from there.
void SingleUser::focusChangToBattleWait(bool on) {
    battleWaitFocus_ = on;
    if (on) {
        avatar_->setAttackWait();
    }
}

void SingleUser::countBattle(float dt) {
    if (battleWaitFocus_) {
        // Counts down without the base's other work and stops at 0: 0.05 left with a dt of 0.1
        // gives 0.
        battleTimer_ = std::max(0.0f, battleTimer_ - dt);
    } else {
        User::countBattle(dt);
    }
}

bool SingleUser::forceWait() {
    if (!battleWaitFocus_ || getDead()) {
        return User::forceWait();
    }
    // An action that cannot be stopped yet keeps its animation, and false tells the caller that
    // the pose was not taken.
    if (!avatar_->canStopAction()) {
        return false;
    }
    avatar_->setAttackWait();
    return true;
}

}  // namespace velora
