/*
 * Carries out in the world what combat brings: states, attacks, projectiles, damage numbers,
 * changed attributes, death and rebirth. States, attributes, deaths and rebirths reach their unit
 * through findFighter and pass over an id that finds none. Attacks are not played at once but
 * queued on the attacker's action list. Display settings take away only effects and sounds,
 * through stateEffect and isCanHideSkillUnit, so a hidden state or attack is still recorded on its
 * unit.
 */
#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/effects/AwardList.h"
#include "Classes/battle/effects/FlySkill.h"
#include "Classes/battle/effects/LineEffect.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/battle/effects/State.h"
#include "Classes/battle/records/SkillBookMessages.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/world/CombatMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

/// The cheap effect that stands in for the animated ones of a profession's states.
struct LightEffect {
    uint8_t profession;
    uint16_t effect;
};
constexpr LightEffect kLightEffects[] = {{1, 51003}, {11, 51004}, {21, 51006}};

/// The states that change whom the hero may fight.
constexpr uint32_t kProtectionStates[] = {1002, 1121};

constexpr float kTenthsPerSecond = 10;
/// The map's layer for floating numbers.
constexpr int kNumberLayer = 1;

/// The effect with which a state is shown on a unit; nothing if it is to be silent and unseen.
std::optional<uint16_t> stateEffect(const UnitSprite& unit, bool isHero, uint16_t effect) {
    const int limit = PublicConst::getInstance()->resLimitedLevel;
    const int shown = GameSetData::getInstance()->getSkillShowLevel();
    const auto shownIf = [&](bool wanted) { return wanted ? std::optional(effect) : std::nullopt; };
    // The hero's own states heed only the setting, not the limit.
    if (isHero) {
        return shownIf(shown != GameSetData::kShowNobody);
    }
    const bool isLight = std::ranges::count(kLightEffects, effect, &LightEffect::effect) > 0;
    if (limit == 0 || (limit == 1 && isLight)) {
        return shownIf(shown != GameSetData::kShowNobody && shown != GameSetData::kShowOwn);
    }
    const auto* player = dynamic_cast<const Player*>(&unit);
    // Reached at limit 1 for effects that are not light. A player of profession 11 with an
    // animated effect gets 51004 instead, while units that are not players show nothing.
    if (limit == 1 && player && UtilExt::getSkillIsCCbiAnim(effect) == 1) {
        const auto light = std::ranges::find(kLightEffects, player->getPro(), &LightEffect::profession);
        if (light != std::end(kLightEffects)) {
            return light->effect;
        }
    }
    return std::nullopt;
}

/// Whether the hero would rather turn on an attacker than keep this aim.
bool givesWayToAttacker(const Unit* aim) {
    // An enemy gives way only once dead, and a unit that is not an enemy gives way unless it is an
    // NPC. An aim that is no UnitSprite is kept.
    const auto* sprite = dynamic_cast<const UnitSprite*>(aim);
    return !aim || (sprite && (sprite->isEnemy() ? sprite->getDead() : sprite->getUnitType() != EntityId::kNpc));
}

}  // namespace

// An id outside the sprite kinds gives null without a search, so callers can pass in ids straight
// from a message.
UnitSprite* GameWorld::findFighter(uint64_t unitId) const {
    return EntityId::isSprite(unitId) ? findUnit<UnitSprite>(unitId) : nullptr;
}

// True means that the effects of this unit's skills are to be dropped. The display limit is
// weighed first, and the skill setting counts only when the limit is 0.
bool GameWorld::isCanHideSkillUnit(uint64_t unitId) const {
    const uint8_t type = EntityId::getType(unitId);
    const bool isPlayerLike = type == EntityId::kPlayer || type == EntityId::kRobot;
    // From 2 upwards only the hero's own skills are seen; even his mercenary's and his pet's are
    // hidden.
    if (displayLimit() >= 2) {
        return unitId != user->getUnitId();
    }
    if (displayLimit() == 1) {
        // At 1, players, robots and the hero's mercenary keep their effects, and every other kind
        // of unit loses them.
        return type == EntityId::kMercenary ? unitId != userMercenaryId_ : !isPlayerLike;
    }
    switch (GameSetData::getInstance()->getSkillShowLevel()) {
        case GameSetData::kShowNobody:
            return true;
        case GameSetData::kShowOwn:
            return isPlayerLike || (type == EntityId::kMercenary && unitId != userMercenaryId_) ||
                   (type == EntityId::kPet && unitId != userPetId_);
        default:
            return false;
    }
}

void GameWorld::spStateAdd(uint64_t stateId, uint64_t unitId, uint32_t typeId, uint16_t value, const std::string&,
                           uint16_t icon, uint16_t sound, uint16_t effect, uint32_t duration, uint32_t stacks,
                           int8_t flag) {
    UnitSprite* unit = findFighter(unitId);
    if (!unit) {
        return;
    }
    State* state = State::initState();
    state->setUId(stateId);
    state->typeId = typeId;
    state->iconId = icon;
    // The duration arrives in tenths of a second: 25 becomes 2.5 seconds.
    state->remaining = static_cast<float>(duration) / kTenthsPerSecond;
    state->value = value;
    state->stacks = stacks;
    // The meaning is turned round here: a 0 in the message sets the flag.
    state->flag = flag == 0;
    // A duration of 0 stands for a state without an end, not for one that is already over.
    state->permanent = duration == 0;
    const std::optional<uint16_t> shown = stateEffect(*unit, unit == user, effect);
    // A hidden state is still added, with effect and sound set to 0, because it counts whether or
    // not it is seen.
    state->setShow(shown ? sound : 0, shown.value_or(0));
    unit->addBuff(state);
    // Done after addBuff, so that the selection mark is worked out with the new state in place.
    if (unit == user && std::ranges::count(kProtectionStates, typeId) > 0) {
        user->updateSelectEff();
    }
}

void GameWorld::spStateRemove(uint64_t stateId, uint64_t unitId, uint32_t code, int8_t) {
    if (UnitSprite* unit = findFighter(unitId)) {
        unit->removeBuff(stateId, code);
    }
}

void GameWorld::spSkilledAnimi(uint64_t, uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect,
                               uint32_t direction) {
    addSkillDisplay(targetId, skillId, sound, effect, direction);
}

void GameWorld::addSkillDisplay(uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect,
                                uint32_t direction) {
    for (Unit* unit : allSprite_) {
        auto* projectile = dynamic_cast<FlySkill*>(unit);
        // A projectile of the same skill still flying at the target takes over the effect, so that
        // it shows when the projectile ends and not ahead of it. The first match is enough. Target
        // id 0 matches none.
        if (projectile && targetId != 0 && projectile->getAimId() == targetId && projectile->getSkillId() == skillId) {
            projectile->setTargetEffect(effect, sound, direction);
            return;
        }
    }
    if (UnitSprite* target = findFighter(targetId)) {
        // Mind the order of arguments: direction comes before sound here, but after it in
        // setTargetEffect.
        target->addEffect(effect, direction, sound, 0);
    }
}

void GameWorld::spActAddAttack(int8_t action, Point tile, int16_t direction, uint64_t attackerId, uint32_t skillId,
                               SkillDisplay* display, uint64_t targetId, uint8_t targetType, uint8_t range) {
    Unit* attacker = getSpFromId(attackerId);
    if (!attacker) {
        return;
    }
    // An attack on the hero turns him to the attacker, unless he is gathering or has an aim worth
    // keeping, such as a living enemy or an NPC.
    if (targetId == user->getUnitId() && attacker != user && !isGather() && givesWayToAttacker(user->getAim())) {
        user->setAim(attacker);
    }
    // Normal attacks keep their effects even from units whose skills are hidden. The clearing has
    // to come before the copy below, since the copy is what the queued attack carries.
    if (display && skillId != kNormalAttackSkill && isCanHideSkillUnit(attackerId)) {
        display->clearEffectRes();
        display->clearEffectSound();
    }
    SkillDisplay copy;
    copy.copySkillDisplay(display);
    // The entry holds its own copy of the display, and the tile is turned into the point at its
    // centre.
    attacker->getActList().push_back({.kind = action,
                                      .point = tiles::centreOf(tile),
                                      .direction = direction,
                                      .skillId = skillId,
                                      .skillDisplay = std::move(copy),
                                      .aim = targetId,
                                      .targetType = targetType,
                                      .range = range});
}

void GameWorld::createFlySkill(Unit* from, Unit* to, int32_t skillId, uint32_t flyEffect, uint32_t fireSound,
                               uint32_t finishEffect, uint32_t finishSound, uint32_t direction) {
    FlySkill* projectile = FlySkill::initFlySkill(from, to, skillId, flyEffect, fireSound);
    if (!projectile) {
        return;
    }
    projectile->setShowRect(0, 0, static_cast<uint32_t>(gameMap->getMapWidth()),
                            static_cast<uint32_t>(gameMap->getMapHeight()));
    projectile->setAddSpriteListner(this);
    // This is the effect for the end of the flight; addSkillDisplay may replace it while the
    // projectile is under way.
    projectile->setTargetEffect(finishEffect, finishSound, direction);
    addSp(projectile, false, true, kUnitContainer);
}

void GameWorld::addDamageNum(const DamagedData& damage, Point position) {
    if (engine::Node* number = NumEffectShowManager::getInstance()->getNode(damage, position)) {
        number->setPosition(position);
        number->setScaleY(-1);
        // It may come after the names were weighed for the frame: `visit` weighs it against them before it is drawn,
        // once for all the blows of the frame, where weighing here would walk the world again for each blow.
        gameMap->addSprite(number, static_cast<int>(position.y), kNumberLayer);
    }
}

void GameWorld::setPosition(Unit* unit, Point position) {
    gameMap->setSpiritPosition(unit, position);
}

void GameWorld::battleInfoUpdate(uint64_t unitId, uint8_t kind, uint32_t value) {
    UnitSprite* unit = findFighter(unitId);
    if (!unit) {
        return;
    }
    // The message carries an unsigned value, and one above 2147483647 is held at that number
    // instead of turning negative.
    const auto amount = vl::clampTo<int32_t>(value);
    switch (kind) {
        case AttributeUpdateNetMsg::kHp:
            unit->setHP(amount);
            break;
        case AttributeUpdateNetMsg::kMp:
            unit->setMP(amount);
            break;
        case AttributeUpdateNetMsg::kMaxHp:
            unit->setMaxHP(amount);
            // Hit points may not stay above a lowered maximum: with 500 left and a new maximum of
            // 300, they drop to 300.
            if (static_cast<uint32_t>(unit->getHP()) > value) {
                unit->setHP(amount);
            }
            break;
        case AttributeUpdateNetMsg::kMaxMp:
            unit->setMaxMP(amount);
            break;
        case AttributeUpdateNetMsg::kLevel:
            unit->setLevel(vl::clampTo<uint16_t>(value));
            unit->setLvUpEffect();
            break;
        case AttributeUpdateNetMsg::kMoveSpeed:
            // Speed is taken over just for the hero, monsters, other players and robots; for any
            // other unit the message is ignored.
            if (unit == user || EntityId::isMonster(unitId) || unit->getUnitType() == EntityId::kPlayer ||
                unit->getUnitType() == EntityId::kRobot) {
                unit->setMoveSpeed(vl::clampTo<int16_t>(value));
            }
            break;
        default:
            break;
    }
}

void GameWorld::deadProcess(uint64_t unitId) {
    // The reference keeps the unit alive through both calls, even if its death takes it out of the
    // world.
    if (const engine::Ref<UnitSprite> unit = findFighter(unitId)) {
        unit->toDeath();
        unit->removeAllAimYou();
        if (unit.get() == user) {
            showHeroSkills(false);
        }
    }
    // Stands outside the lookup, so the hero also stops pursuing a target whose unit can no longer
    // be found.
    if (unitId != 0 && user->getSkillTargetId() == unitId) {
        user->cancelFollowAndSkill(true);
    }
}

void GameWorld::spReborn(uint64_t unitId) {
    if (UnitSprite* unit = findFighter(unitId)) {
        unit->reborn();
        if (unit == user) {
            showHeroSkills(true);
        }
    }
}

void GameWorld::showHeroSkills(bool shown) {
    // A fallen hero has nothing on the pad to use, wherever he falls, as in a duel before its result comes: the pad
    // goes while he lies dead, whatever would show it meanwhile, and comes back as he rises as it was last asked to.
    if (RightPad* pad = hudPart(&MainUI::getRightPad)) {
        pad->holdBackWhileDead(!shown);
    }
}

void GameWorld::npcQuestTipUpdate(uint64_t unitId, uint32_t flag) {
    if (auto* npc = findUnit<Npc>(unitId)) {
        npc->setFunctionFlag(flag);
    }
}

// Null means that the configuration is not known yet: it has just been requested from the server,
// and the caller must do without it for now.
SkillDisplay* GameWorld::getSkillDisplayConfig(int skillId) {
    SkillDisplay* display = MainController::userData->getSkillDisplayConfig(skillId);
    if (!display) {
        NewSendHandler::sendNetMsg(new SkillDisplayConfigNetMsg(skillId), this);
    }
    return display;
}

void GameWorld::initNormalSkill() {
    NewSendHandler::sendNetMsg(new NetMsgNormalAttackList, this, true, true);
}

void GameWorld::addAwardEffect(Unit* unit, int gold, int exp) {
    if (auto awards = AwardList::createAwardList(unit->getPosition(), gold, exp)) {
        // Makes room by dropping the oldest award, which stands first since new ones are added at
        // the end.
        if (awardEffects_.size() >= kMostAwardsShown) {
            awardEffects_.erase(awardEffects_.begin());
        }
        awardEffects_.push_back(std::move(awards));
    }
}

void GameWorld::doAwardEffectLogic(float seconds) {
    for (const auto& awards : awardEffects_) {
        awards->update(seconds);
    }
    // Finished awards are erased after the loop, because erasing inside it would upset the
    // iteration.
    std::erase_if(awardEffects_, [](const auto& awards) { return awards->getFinish(); });
}

void GameWorld::addAbsorbSoulEffect(uint64_t unitId) {
    // There is one such line at a time. The old one goes first, even when no new one can be made
    // for the unit.
    removeAbsorbSoulEffect();
    absorbSoulEffect = LineEffect::nodeByUnitId(unitId);
    if (absorbSoulEffect) {
        gameMap->addSprite(absorbSoulEffect, CCellWorldLayer::kAboveUnitsContainer);
    }
}

void GameWorld::removeAbsorbSoulEffect() {
    // The field is emptied before the node is removed, so it does not go on pointing to a node
    // that may be gone, and a second call does nothing.
    if (LineEffect* line = std::exchange(absorbSoulEffect, nullptr)) {
        line->removeFromParent();
    }
}

void GameWorld::finishShow(engine::Node* node) {
    // What is removed is the node's parent, not the node. A null node, or a parent of another
    // type, is left alone.
    auto* holder = node ? dynamic_cast<vl::VLNode*>(node->getParent()) : nullptr;
    if (holder && gameMap->getMap()) {
        gameMap->getMap()->removeWorldChild(holder);
    }
}

void GameWorld::refreshBloodStone(int count) {
    if (MainUIShortcutBar* bar = hudPart(&MainUI::getShortCutBar)) {
        bar->refreshBloodStone(count);
    }
}

}  // namespace velora
