
/*
 * Plays what the server reports of fights: attacks, skill effects, damage, deaths and the state of
 * the hero's skills. `GameWorld::receiveCombatPush` makes a `CombatPushes` for one message, which
 * picks the handler by the message's type. Handlers look units up by id in the world and do
 * without those that are not found, since a message may name a unit that is not there. Lasting
 * values go to the hero, the units or the player's record, and the rest is shown through the
 * world, the HUD and the camera.
 */
#include "Classes/app/MainController.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/effects/ComboNumber.h"
#include "Classes/battle/records/SkillBookMessages.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/mercenaries/records/MercenaryUnitMessages.h"
#include "Classes/net/role/RoleStateMessages.h"
#include "Classes/net/world/CombatMessages.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/net/world/ViewMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/kinds/Pet.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldNotifications.h"
#include "Classes/world/map/CameraFocusData.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

/// The finish action of a skill whose projectile leaves when the server reports the hit.
constexpr uint8_t kLaunchOnEffect = 4;

// A template because players and mercenaries have avatars of different types. An avatar that is
// missing or has no body yet is left alone.
template <class Avatar>
void rewind(Avatar* avatar) {
    if (avatar && avatar->getBody()) {
        avatar->getBody()->setCurrentFrame(0);
        avatar->setFrame();
    }
}

// Only players and mercenaries are rewound; for any other unit, or null, nothing happens.
void restartAction(Unit* unit) {
    if (const auto* player = dynamic_cast<Player*>(unit)) {
        rewind(player->getPlayerSprite());
    } else if (const auto* mercenary = dynamic_cast<MercenaryUnit*>(unit)) {
        rewind(mercenary->getMercenaryrSprite());
    }
}

// Damage that is no hit is still added to the unit, but sets no physical effect; `value3` names
// the effect.
void showDamage(UnitSprite& unit, const DamagedData& damage) {
    unit.addDamageData(damage);
    if (damage.isHit()) {
        unit.setPhysicEffect(static_cast<uint32_t>(damage.value3));
    }
}

}  // namespace

/// The messages about attacks, skills, damage and death.
class GameWorld::CombatPushes {
public:
    // Dereferences the world's hero, so the hero must exist before a combat message is handed in.
    explicit CombatPushes(GameWorld& world) : world_(world), hero_(*world.user) {}

    bool receive(NormalNetMsg& message) {
        using Self = CombatPushes;
        // Offered whatever the result says: a check for success here would lose attribute updates,
        // whose result byte is data, and the refusals that cancel a skill or show a warning.
        if (message.dispatchTo(this, &Self::onAttribute, &Self::onAttackReply, &Self::onMercenaryAttackReply,
                               &Self::onGatherReply)) {
            return true;
        }
        return message.succeeded() &&
               message.dispatchTo(this, &Self::onAttack, &Self::onSkillEffect, &Self::onHeroDamaged,
                                  &Self::onUnitDamaged, &Self::onAllyDamaged<MercenaryDamagedNoticeNetMsg>,
                                  &Self::onAllyDamaged<APCandRobotDamagedNoticeNetMsg>, &Self::onStateNotice,
                                  &Self::onDeath, &Self::onPetAction, &Self::onCooledDown, &Self::onChargeFinished,
                                  &Self::onSkillDisplay, &Self::onNormalAttacks, &Self::onNormalAttackChanged);
    }

private:
    // In these the result byte is data, or a failure has an effect.

    void onAttribute(AttributeUpdateNetMsg& update) {
        world_.battleInfoUpdate(update.getUnitId(), update.getResult(), update.getValue());
    }

    void onAttackReply(UserAttackNetMsg& reply) {
        if (!reply.succeeded()) {
            hero_.cancelSkill();
            return;
        }
        const Unit* target = world_.getSpFromId(reply.getUnitId());
        // Shown and recorded only if the energy has changed and the target is still found.
        // Otherwise the record keeps its old value, and the next reply is compared with that.
        if (target && reply.getSoulEnergy() != record_.getCurSoulEnergy()) {
            if (RightPad* pad = hudPart(&MainUI::getRightPad)) {
                pad->createSoulEnergy(target->getPosition() - Point(0, 80), reply.getSoulEnergy());
            }
            record_.setCurSoulEnergy(reply.getSoulEnergy());
            record_.setMaxSoulEnergy(reply.getSoulEnergyMax());
        }
    }

    void onMercenaryAttackReply(MercenaryAttackNetMsg& reply) {
        if (reply.succeeded()) {
            return;
        }
        engine::log("--------------------------shill error:%d", reply.getResult());
        // A refusal has no body, so the attacker is known only from the request.
        if (auto* mercenary = world_.findUnit<MercenaryUnit>(reply.getAtkUnitid())) {
            mercenary->cancelSkill();
        }
    }

    // Only a refusal that brings its own text is shown; other results pass in silence.
    void onGatherReply(GatherNetMsg& reply) {
        if (reply.getResult() == GatherNetMsg::kRefusedWithText) {
            warn(reply.getWarningText());
        }
    }

    // Attacks. Other units are heard in full only in a dungeon.

    bool isDungeon() const { return record_.getMapType() == kMapTypeUndercity; }

    void onAttack(AttackEffectNetMsg& attack) {
        if (attack.getMakerId() == hero_.getUnitId()) {
            return;
        }
        // A copy of the skill's display, so that silencing it below does not silence the shared
        // config for later attacks.
        SkillDisplay display;
        const bool plain = attack.getSkillId() == AttackEffectNetMsg::kPlainAttack;
        if (!plain) {
            display.copySkillDisplay(world_.getSkillDisplayConfig(static_cast<int>(attack.getSkillId())));
        }
        if (!isDungeon()) {
            display.setChargeEffectSound(0);
            display.setChannelEffectSound(0);
            display.setFireEffectSound(0);
            display.setFlyEffectSound(0);
        }
        // A plain attack has no display and passes null, so its target type and range are those of
        // a freshly made `SkillDisplay`.
        world_.spActAddAttack(ActPack::kAttack, {attack.getX(), attack.getY()},
                              static_cast<int16_t>(attack.getDirection()), attack.getMakerId(), attack.getSkillId(),
                              plain ? nullptr : &display, attack.getStruckerId(), display.getTargetType(),
                              display.getRange());
    }

    void onSkillEffect(SkillEffectNetMsg& effect) {
        const uint64_t attackerId = effect.getMakerId();
        const uint64_t targetId = effect.getStruckerId();
        const auto skillId = static_cast<int32_t>(effect.getSkillId());
        // A null display stands for both cases that show nothing: an attacker whose skills are
        // hidden, and a skill without a config.
        SkillDisplay* display = world_.isCanHideSkillUnit(attackerId) ? nullptr : world_.getSkillDisplayConfig(skillId);
        if (!display) {
            return;
        }
        // The projectile needs both ends. If either unit is missing the whole effect is dropped,
        // including the part below; otherwise the attacker's action starts over from frame 0 as
        // the projectile leaves.
        if (display->getFlyEffectRes() != 0 && display->getFinishAction() == kLaunchOnEffect) {
            Unit* attacker = world_.getSpFromId(attackerId);
            Unit* target = world_.getSpFromId(targetId);
            if (!attacker || !target) {
                return;
            }
            restartAction(attacker);
            world_.createFlySkill(attacker, target, skillId, display->getFlyEffectRes(), display->getFireEffectSound(),
                                  display->getFinishEffectRes(), display->getFinishEffectSound(), 0);
        }
        // A skill with an action frame is queued as an attack of its maker, with an empty position
        // and the direction kept. One without goes straight to its finishing effect, with sound
        // only in a dungeon or for the hero's own skill.
        if (display->getActFrame() != 0) {
            world_.spActAddAttack(ActPack::kAttack, {}, ActPack::kKeepDirection, attackerId, effect.getSkillId(),
                                  display, targetId, display->getTargetType(), display->getRange());
        } else {
            const bool audible = isDungeon() || attackerId == hero_.getUnitId();
            world_.spSkilledAnimi(attackerId, targetId, effect.getSkillId(),
                                  audible ? display->getFinishEffectSound() : 0, display->getFinishEffectRes(),
                                  effect.getDirection());
        }
    }

    void onPetAction(PetspriteActionNt& action) {
        if (auto* pet = world_.findUnit<Pet>(action.petId)) {
            pet->toAttack();
        }
    }

    // Damage

    void shakeFor(const DamagedData& damage) {
        if (damage.getIsShock() && world_.cameraFocus_) {
            world_.cameraFocus_->setEarthQuick(true, 0);
        }
    }

    void onHeroDamaged(UserDamagedNetMsg& message) {
        shakeFor(*message.getDamagedData());
        showDamage(hero_, *message.getDamagedData());
    }

    void onUnitDamaged(UnitDamagedNetMsg& message) {
        const DamagedData& damage = *message.getDamagedData();
        // Comes before the search for the unit, so the camera shakes even when the unit hit is not
        // found.
        shakeFor(damage);
        UnitSprite* unit = world_.findFighter(damage.targetId);
        if (!unit) {
            return;
        }
        showDamage(*unit, damage);
        if (!damage.isHit()) {
            return;
        }
        if (ComboNumber* combo = hudPart(&MainUI::getComboNumber)) {
            combo->hit();
        }
        // Only the server kills.
        const int64_t left = int64_t{unit->getHP()} - damage.value1;
        // With 100 HP, a hit of 30 sets 70 at once, while a hit of 120 would leave -20, so the HP
        // stay at 100 until `onDeath` hears from the server. The subtraction is done in 64 bits
        // because a negative amount could carry the sum past what 32 bits hold.
        if (left > 0 && !record_.getIsLowSynchro() && unit->getUnitType() != EntityId::kPlayer) {
            unit->setHP(vl::clampTo<int32_t>(left));  // an amount below none heals no further than a unit holds
        }
    }

    template <class Notice>
    void onAllyDamaged(Notice& notice) {
        // Copied so that the mark can be set without changing the message's own data.
        DamagedData damage = *notice.getDamagedData();
        damage.hurtsSelf = true;
        if (UnitSprite* unit = world_.findFighter(damage.targetId)) {
            showDamage(*unit, damage);
        }
    }

    // Adds the data only: unlike `showDamage` it sets no physical effect, even for a hit.
    void onStateNotice(DamageStateNoticeNetMsg& notice) {
        if (UnitSprite* unit = world_.findFighter(notice.getRoleID())) {
            unit->addDamageData(*notice.getDamagedData());
        }
    }

    void onDeath(UnitDeadNetMsg& death) { world_.deadProcess(death.getUnitId()); }

    // The hero's skills

    void onCooledDown(SkillCoolDownNetMsg& notice) { hero_.finishCoolDown(notice.getSkillId()); }

    void onChargeFinished(SkillFinishNetMsg& notice) {
        // Compared by role id, not by the unit id that `onAttack` uses; a notice for another role
        // is ignored.
        if (notice.getRoleId() == hero_.getRoleId()) {
            hero_.setChargeTime(0);
            hero_.setFinishCharge(true);
        }
    }

    void onSkillDisplay(SkillDisplayConfigNetMsg& reply) {
        if (reply.getSkillDisplay()) {
            // `takeSkillDisplay` hands the display over to the record, so the check above has to
            // come first and the reply should not be asked for it afterwards.
            record_.addSkillDisplayConfig(reply.getSkillId(), reply.takeSkillDisplay());
        }
    }

    void onNormalAttacks(NetMsgNormalAttackList& list) {
        for (const NormalAttackSkillData& attack : list.getNormalAttackSkillData()) {
            // The display returned is not used; the call is made for the lookup alone.
            world_.getSkillDisplayConfig(static_cast<int>(attack.skillId));
        }
    }

    // Nothing is read from the message; listeners are told only that there was a change.
    void onNormalAttackChanged(NetMsgNormalAttackSkill&) { NotificationNormalAttackSkillUpdated::create()->post(); }

    GameWorld& world_;
    User& hero_;
    UserData& record_ = *MainController::userData;
};

bool GameWorld::receiveCombatPush(NormalNetMsg& message) {
    return CombatPushes(*this).receive(message);
}

}  // namespace velora
