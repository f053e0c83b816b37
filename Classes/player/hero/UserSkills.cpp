// How the use of a skill becomes a cast on the screen and a request to the server.

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/controls/OkButton.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/net/world/CombatMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/navigation/WorldMapEffect.h"

namespace velora {
namespace {

constexpr TextId kStillCasting{TextTable::Warning, 33};
constexpr TextId kNotEnoughMana{TextTable::Warning, 116};
constexpr TextId kNotEnoughHealth{TextTable::Warning, 117};
constexpr TextId kNotReady{TextTable::Warning, 118};
constexpr TextId kItemUsedUp{TextTable::Warning, 119};
constexpr TextId kSkillsForbidden{TextTable::Warning, 120};
constexpr TextId kOutOfControl{TextTable::Warning, 121};
constexpr TextId kNoWeapon{TextTable::Common, 2000};
constexpr TextId kAbsorbingSoul{TextTable::UtilExt, 188};

constexpr Sound kPetSkillSound{67};
constexpr Sound kHyperSound{84};
constexpr uint16_t kHyperEffectWithSound = 51002;
constexpr uint32_t kHyperRange = 352;

/// Tells whether there was an attack to send.
bool sendAttack(UnitSprite::PendingAttack& pending) {
    const UnitSprite::PendingAttack attack = pending.take();
    if (attack) {
        NewSendHandler::sendNetMsg(new UserAttackNetMsg(attack.skillId, attack.targetId), GameWorld::current(),
                                   /*wait*/ false, /*showFailure*/ true);
    }
    return static_cast<bool>(attack);
}

}  // namespace

// Carries no message: doSkillFast refuses on it in silence, before isUsable could name the reason.
GameResult User::checkCanSkill() const {
    GameResult result;
    result.usable = canControl() && !isRestricted(kNoSkills);
    return result;
}

// The first check that fails decides the message, so the order matters: a skill that is still
// cooling down reports that, even if mana is short as well.
GameResult User::isUsable(const SkillFast* skill) const {
    GameResult result;
    if (skill->getCdNow() > 0 || !skill->isAvailable()) {
        result.message = kNotReady.text();
        // Cool-downs count in tenths of a second. Below 1 the wait is nearly over and doSkillFast
        // answers kSkillSoon instead of kSkillRefused: 0.5 left gives the former, 12 the latter.
        result.setCDResult(skill->isSkillFast() && skill->getCdNow() < 1);
    } else if (getSkilling() && !skill->isPetSpriteFast()) {
        result.message = kStillCasting.text();
    } else if (getMP() < skill->getNeedMP()) {
        result.message = kNotEnoughMana.text();
    } else if (lacksItemFor(*skill)) {
        result.message = kItemUsedUp.text();
    } else if (isRestricted(kNoSkills)) {
        result.message = kSkillsForbidden.text();
    } else if (!canControl()) {
        result.message = kOutOfControl.text();
    } else if (isRestricted(kStopMoving)) {
        // The one refusal here that gives the player no message.
        return result;
    } else if (getHP() < skill->getNeedHP()) {
        result.message = kNotEnoughHealth.text();
    } else {
        result.usable = true;
    }
    return result;
}

bool User::checkWeapon() const {
    const bool armed = getEquipArray()[PlayerSprite::kWeaponSlot] != 0;
    if (!armed) {
        warn(kNoWeapon);
    }
    return armed;
}

// Compares ids, not pointers, so another object with the same id counts too. With the normal slot
// empty, nothing is a normal attack.
bool User::isNormalAttack(const Fast& fast) const {
    const Fast* normal = getFast(kNormalAttackSlot);
    return normal && normal->getId() == fast.getId();
}

// Callers act on the returned code; useSkillOnArrival keeps or ends the follow by it. kSkillUsed
// does not prove a cast, since a missing weapon returns it too, after the warning.
uint8_t User::doSkillFast(SkillFast* skill, bool withMapAnimation) {
    if (!skill || !checkCanSkill().usable) {
        return kSkillRefused;
    }
    if (!skill->isPetSpriteFast() && !checkWeapon()) {
        return kSkillUsed;
    }
    if (const GameWorld* world = GameWorld::current(); world && skill->getTargetType() == kAtEnemy) {
        // Asked only for skills aimed at enemies. A code other than zero goes back to the caller
        // unchanged.
        if (const uint8_t refusal = world->checkPVP()) {
            return refusal;
        }
    }
    if (const GameResult check = isUsable(skill); !check.usable) {
        return check.getCDResult() ? kSkillSoon : kSkillRefused;
    }
    if (withMapAnimation && skill->getSkillType() == SkillFast::kRuneVariant) {
        WorldMapEffect::getInstance()->useSkillAnimation(this, skill);
    }
    // A running channel gives way to the new skill; a running charge does not.
    cancelChannel();
    if (charge_.left > 0) {
        return kSkillBusy;
    }
    // The normal attack starts no shared cool-down. For other skills, clearing the flag holds
    // their own cool-down still until it is set again, for instance by cancelSkill. While it is
    // clear, another use does not start the shared one again.
    if (!isNormalAttack(*skill) && skill->getCanCoolDown()) {
        skill->setCanCoolDown(false);
        coolDownAll(skill);
    }
    setSkillCastType(skill->getSkillDisplay()->getFinishAction());
    // While it fights by itself, a full orb turns the normal attack into the hyper attack.
    const RightPad* pad = hudPart(&MainUI::getRightPad);
    // useHyperNormal stands last because it casts when it can. If it returns false, the plain
    // normal attack below follows.
    if (skill->getSkillType() == SkillFast::kNormalAttack && pad && pad->useSkillButton() && getSpriteAI() &&
        useHyperNormal()) {
        return kSkillUsed;
    }
    startSkill(*skill);
    return kSkillUsed;
}

void User::startSkill(SkillFast& skill) {
    // The normal attack is shown when the server says which of its blows it was.
    if (skill.getId() != MainController::userData->getNormalAttackSkillId()) {
        doSkill(skill.getSkillDisplay(), skill.getId(), getAim());
    }
    if (getAim()) {
        skillTargetId_ = getAimId();
        // The absorbing bar and its effect belong to the skill in the soul slot alone, and only
        // while neither finish flag is set.
        if (&skill == getFast(kSoulSkillSlot) && !getFinishCharge() && !getFinishChannel()) {
            setChargeType(kAbsorbSoulCharge);
            setSkillBarShowName(kAbsorbingSoul.text());
            if (GameWorld* world = GameWorld::current()) {
                world->addAbsorbSoulEffect(getAimId());
            }
        }
    }

    const uint64_t target = chooseSkillTarget(skill.getTargetType());
    if (skill.isPetSpriteFast()) {
        NewSpritepreAttack(skill.getId(), target);
    } else if (skill.getSkillType() == SkillFast::kNormalAttack) {
        preNormalAttack(skill.getId(), target);
    } else {
        NewpreAttack(skill.getId(), target);
    }
    stopForSkill(skill.getTargetType(), *skill.getSkillDisplay());
    // Kept so that cancelCurSkill can release the cool-down, which starts here at its full length.
    curSkillFast_ = &skill;
    skill.resetCd(skill.getSkillDisplay()->getCDMaxTime());
}

// Every return of false comes before the cast, so that doSkillFast can fall back to the normal
// attack.
bool User::useHyperNormal() {
    UserData* record = MainController::userData;
    const uint32_t skillId = record->getNormalAttackSkillId();
    const SkillDisplay* display = record->getSkillDisplayConfig(static_cast<int32_t>(skillId));
    if (!checkWeapon() || !display) {
        return false;
    }
    const uint8_t type = display->getTargetType();
    // Skills for a friend, for the hero or for no target work without an aim. The others need one
    // within kHyperRange.
    const bool needsAim = type != kAtFriend && type != kAtSelf && type != kAtNothing;
    if (needsAim && !(getAim() && isInRange(getPosition(), getAim()->getPosition(), kHyperRange))) {
        return false;
    }

    NewHyperpreAttack(skillId, chooseSkillTarget(type));
    doSkill(display, skillId, getAim());
    record->setUseHyperNormal(false);
    if (display->getFireEffectRes() == kHyperEffectWithSound) {
        playSound(kHyperSound);
    }
    stopForSkill(type, *display);
    // The normal attack itself is spared. If its slot is empty, null is passed and no slot is
    // spared for its id.
    coolDownAll(getFast(kNormalAttackSlot));
    return true;
}

// Sends what is pending in a fixed order: skill, hyper attack, pet skill, normal attack. The
// energy is emptied only when there was a hyper attack to send, and a missing HUD does not keep
// that attack back.
void User::processSendSkill() {
    sendAttack(pendingAttack_);
    if (sendAttack(pendingHyperAttack_)) {
        if (RightPad* pad = hudPart(&MainUI::getRightPad); pad && pad->getOkBtn()) {
            pad->getOkBtn()->updateEnergyBall(0, false);
            pad->showSlot(false);
            pad->clearEnergy();
        }
    }
    if (sendAttack(pendingSpriteAttack_)) {
        playSound(kPetSkillSound);
    }
    sendAttack(pendingNormalAttack_);
}

void User::removeAbsorbSoulEffect() {
    if (GameWorld* world = GameWorld::current()) {
        world->removeAbsorbSoulEffect();
    }
}

void User::cancelSkill() {
    removeAbsorbSoulEffect();
    // The server is told only if a bar is running, and this is asked before Player::cancelSkill
    // does its part.
    if (hasRunningBar()) {
        SendHandler::breakSkill();
    }
    Player::cancelSkill();
    // Slots that coolDownAll held back for a charge or a channel can count down again from here.
    cancelAllCanCoolDown(true);
    cancelCurSkill();
}

void User::cancelCurSkill() {
    if (!curSkillFast_) {
        return;
    }
    curSkillFast_->setCanCoolDown(true);
    const SkillDisplay* display = curSkillFast_->getSkillDisplay();
    // A skill with a charge and no channel is forgotten once cancelled; an instant or channelled
    // one stays current.
    if (display->getChannelTime() == 0 && display->getChargeTime() != 0) {
        curSkillFast_.reset();
    }
}

// Does not store the id: it only puts the hero into battle when the normal attack is meant.
void User::setSkillType(int16_t skillId) {
    if (skillId == int16_t{kNormalAttackSkill}) {
        setBattle(true);
    }
}

void User::playEffectSound(uint32_t sound) {
    playSound(static_cast<Sound>(sound));
}

}  // namespace velora
