/*
 * Carries out the combat orders of the mini world: scripts hand out skills, the user's unit fires
 * them, and projectiles, effects, buffs and damage numbers are shown. Handlers resolve the script
 * unit through getSpriteByEvent and do nothing when it, or another object they need, can't be
 * found. A fired skill runs through doSkillFaskt, which either casts at once or hands the skill to
 * the user's FollowTarget, after picking a new aim if an enemy is needed. Target search,
 * projectile display and removal share units_, whose entries can be empty, so loops over it must
 * tolerate null.
 */
#include <algorithm>
#include <cmath>

#include "Classes/app/MainController.h"
#include "Classes/battle/effects/FlySkill.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/battle/effects/SkillElement.h"
#include "Classes/battle/effects/SpecialSkillEffects.h"
#include "Classes/battle/effects/State.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/local/SkillServer.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/player/EntityId.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/miniworld/MiniWorld.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/motion/FollowTarget.h"
#include "Classes/units/single/SingleMonster.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/CameraFocusData.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

using engine::Point;

/// States that change how the player's unit marks its selection.
constexpr uint32_t kProtectionStates[] = {1002, 1121};
// State::remaining is in seconds while spStateAdd receives tenths of a second.
constexpr float kTenthsPerSecond = 10;
constexpr int kUnitLayer = 3;
constexpr int kEffectLayer = 4;
constexpr int kNumberLayer = 1;
constexpr uint32_t kSearchRadius = 640;
constexpr uint8_t kAnyFighter = 2;
// Reaches are in world units, so they are written as a number of cells times kCell and can be
// compared directly with distanceTo.
constexpr float kReach = 3 * MiniWorld::kCell;
constexpr float kPlayerReach = 20 * MiniWorld::kCell;
constexpr float kInteractFollowRange = 96;

// The cast is unchecked: a handler must only be called with the event kind it names here. The
// reference points into the event and lives no longer than it does.
template <class Kind>
const Kind& as(const ScriptApiData::Event* event) {
    return *static_cast<const Kind*>(event);
}

// Gives null both for a null skill and for another implementation of the interface, so callers
// need a single test.
MiniLuaSkill* scriptSkill(ScriptSkillInterface* skill) {
    return dynamic_cast<MiniLuaSkill*>(skill);
}

// Mode 0 takes monsters and bosses, mode 1 players, and mode 2 all of these plus robots. Any other
// mode filters nothing by type.
bool fitsMode(uint8_t type, uint8_t mode) {
    switch (mode) {
        case 0:
            return type == EntityId::kMonster || type == EntityId::kBoss;
        case 1:
            return type == EntityId::kPlayer;
        case 2:
            return type == EntityId::kMonster || type == EntityId::kBoss || type == EntityId::kPlayer ||
                   type == EntityId::kRobot;
        default:
            return true;
    }
}

}  // namespace

// Giving and firing skills.

void MiniWorld::addFastSkill(Event* event) {
    // The lookups come first and are tested together, so nothing is registered with the skill
    // server unless the unit, the skill and the server are all there.
    UnitSprite* unit = getSpriteByEvent(event);
    const auto& given = as<MiniLuaUnit::AddFastSkillEvent>(event);
    MiniLuaSkill* skill = scriptSkill(given.skill);
    ServerExecutor* server = MainController::userData->getServerExecutor();
    if (!unit || !skill || !server) {
        return;
    }
    // The server turns the script skill into the SkillFast that the unit keeps. The user needs a
    // slot as well, cut to eight bits, so script slots have to stay within 0 to 255.
    SkillFast* slot = server->getSkillServer()->addSkill(skill);
    if (unit == user_.get()) {
        user_->addSkill(slot, static_cast<uint8_t>(given.slot));
    } else {
        unit->addSkillData(slot);
    }
}

// Takes the same path as addFastSkill, except that the user's slot is fixed by kAttackSkillSlot
// and not chosen by the script.
void MiniWorld::addAttackSkill(Event* event) {
    UnitSprite* unit = getSpriteByEvent(event);
    MiniLuaSkill* skill = scriptSkill(as<MiniLuaUnit::AddAttackSkillEvent>(event).skill);
    ServerExecutor* server = MainController::userData->getServerExecutor();
    if (!unit || !skill || !server) {
        return;
    }
    SkillFast* slot = server->getSkillServer()->addSkill(skill);
    if (unit == user_.get()) {
        user_->addSkill(slot, MiniLuaUnit::kAttackSkillSlot);
    } else {
        unit->addSkillData(slot);
    }
}

// The skill is looked up by id among those the unit already holds, so it must have been given
// earlier. An id the unit doesn't hold is ignored.
void MiniWorld::doFastSkill(Event* event) {
    UnitSprite* unit = getSpriteByEvent(event);
    MiniLuaSkill* skill = scriptSkill(as<MiniLuaUnit::DoFastSkilEvent>(event).skill);
    if (!unit || !skill) {
        return;
    }
    if (SkillFast* slot = unit->getSkillFast(skill->getSkillId())) {
        doSkillFaskt(slot, false);
    }
}

// Attaches the skill to the user's follow. A running follow is reused, and `range` then has no
// effect; it matters only when a new follow is made on the current aim. The caller must have
// checked user_.
void MiniWorld::followWithSkill(SkillFast* skill, float range, bool setsRange) {
    FollowTarget* follow = user_->getFollow();
    if (!follow) {
        user_->setFollow(std::make_unique<FollowTarget>(user_->getAim(), range));
        follow = user_->getFollow();
    }
    if (setsRange) {
        follow->setSkillFast(skill);
    } else {
        // The range is read before setSkillFast and written back after it, so the follow keeps its
        // distance whatever that call does to it.
        const float kept = follow->getRange();
        follow->setSkillFast(skill);
        follow->setRange(kept);
    }
}

// Works on user_ in all cases. Current actions are cancelled first, then the skill must pass the
// weapon, active and availability tests, and last the target type decides between casting at once,
// following the aim, or looking for an enemy.
void MiniWorld::doSkillFaskt(SkillFast* skill, bool) {
    if (!user_ || !skill) {
        return;
    }
    if (const GameResult result = user_->isUsable(skill); !result.usable) {
        if (result.getCDResult() && user_->getFollow()) {
            user_->getFollow()->setSkillFast(skill);
        }
    }
    // These cancels run before the tests below, so a request that is then refused, for instance
    // for lack of a weapon, has still ended what the user was doing.
    user_->cancelSkill();
    user_->cancelChannel();
    user_->cancelCurSkill();
    if (!user_->getPlayerSprite()->getEquipWeapon() || !skill->getIsActive() || !skill->isAvailable()) {
        return;
    }
    // The skill counts its range in cells and FollowTarget in world units: a range of 4 becomes 4
    // * kCell.
    const float range = static_cast<float>(skill->getTargetRange()) * kCell;
    switch (skill->getTargetType()) {
        case UnitSprite::kAtNothing:
        case UnitSprite::kAtSelf:
            user_->doSkillFast(skill);
            return;
        case UnitSprite::kAtAnyUnit:
            user_->cancelAutoRun();
            // With an aim the skill goes through the follow, and a follow already running keeps
            // its own range. Without one the skill is cast on the spot.
            if (user_->getAim()) {
                followWithSkill(skill, range, false);
            } else {
                user_->doSkillFast(skill);
            }
            return;
        case UnitSprite::kAtEnemy: {
            user_->cancelAutoRun();
            auto* aim = dynamic_cast<UnitSprite*>(user_->getAim());
            // The cast is null for no aim and for an aim that isn't a UnitSprite. Both count like
            // a friendly aim: drop the follow and search, and give up if no enemy is within range.
            if (!aim || !aim->isEnemy()) {
                user_->cancelFollowAndSkill(false);
                if (!changeTargetToNearEnemy(user_, kSearchRadius, kAnyFighter)) {
                    return;
                }
            } else if (aim->getDead()) {
                user_->cancelFollowAndSkill(false);
                changeTargetToNearEnemy(user_, kSearchRadius, kAnyFighter);
            }
            // Read again because the search may have replaced the aim. If a dead enemy had no
            // replacement, it is still the aim here, and the test below stops the skill from
            // following it.
            auto* target = dynamic_cast<UnitSprite*>(user_->getAim());
            if (target && !target->getDead()) {
                followWithSkill(skill, range, true);
            }
            return;
        }
        default:
            user_->cancelAutoRun();
            return;
    }
}

// Targets.

int32_t MiniWorld::getDistance(const Unit* a, const Unit* b) {
    // The fraction is dropped, so 99.9 counts as 99.
    return std::abs(static_cast<int32_t>(a->getPosition().distanceTo(b->getPosition())));
}

float MiniWorld::getDistance(Point point, const Unit* unit) {
    return static_cast<float>(std::abs(static_cast<int32_t>(point.distanceTo(unit->getPosition()))));
}

// Scans the whole list for the closest living, attackable enemy whose type fits `mode`. Returns
// null when there is none. The early size test counts emptied entries too, so passing it doesn't
// promise a second unit.
UnitSprite* MiniWorld::getTargetToNearEnemy(const UnitSprite* unit, uint32_t range, uint8_t mode) const {
    if (!unit || units_.size() < 2) {
        return nullptr;
    }
    UnitSprite* nearest = nullptr;
    int32_t best = 0;
    for (const auto& entry : units_) {
        auto* candidate = dynamic_cast<UnitSprite*>(entry.get());
        if (!candidate || candidate == unit || !candidate->isEnemy() || candidate->getDead() || !candidate->isLive() ||
            !fitsMode(candidate->getUnitType(), mode) || !candidate->canPK()) {
            continue;
        }
        const int32_t distance = getDistance(candidate, unit);
        // `!nearest` lets the first match in, since `best` starts at 0 and no distance could beat
        // it. The range is inclusive, and ties keep the earlier unit: distances 300, 120, 120 with
        // range 640 select the second.
        if (static_cast<uint32_t>(distance) <= range && (!nearest || distance < best)) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

// The old aim stays in place when false is returned.
bool MiniWorld::changeTargetToNearEnemy(const UnitSprite* unit, uint32_t range, uint8_t mode) {
    UnitSprite* found = getTargetToNearEnemy(unit, range, mode);
    if (!found || !user_) {
        return false;
    }
    user_->setAim(found);
    return true;
}

void MiniWorld::setAim(Event* event) {
    UnitSprite* unit = getSpriteByEvent(event);
    const auto* target = dynamic_cast<const MiniLuaUnit*>(as<MiniLuaUnit::SetAimEvent>(event).target);
    if (!unit || !target) {
        return;
    }
    // The script's target is matched by id to a unit in the list. If it isn't there, or isn't a
    // UnitSprite, the previous aim is kept.
    if (auto* aimed = dynamic_cast<UnitSprite*>(findSpriteByUnitId(target->getUnitId()))) {
        unit->setAim(aimed);
    }
}

// What skills show.

void MiniWorld::addSkillDisplay(uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect,
                                uint32_t direction) {
    // A projectile with the same skill and aim takes the effect over, and the search ends at the
    // first one. Only if there is none does the target show the effect directly. The test for 0
    // keeps a projectile without an aim from matching a targetId of 0.
    for (const auto& unit : units_) {
        if (!unit || unit->getUnitType() != EntityId::kProjectile) {
            continue;
        }
        auto* projectile = dynamic_cast<FlySkill*>(unit.get());
        if (projectile && projectile->getAimId() != 0 && projectile->getAimId() == targetId &&
            projectile->getSkillId() == skillId) {
            projectile->setTargetEffect(effect, sound, static_cast<uint16_t>(direction));
            return;
        }
    }
    if (auto* target = dynamic_cast<UnitSprite*>(findSpriteByUnitId(targetId))) {
        target->addEffect(effect, direction, sound, 0);
    }
}

// The first id plays no part: the display depends on the target and the skill alone.
void MiniWorld::spSkilledAnimi(uint64_t, uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect,
                               uint32_t direction) {
    addSkillDisplay(targetId, skillId, sound, effect, direction);
}

void MiniWorld::createFlySkill(Unit* from, Unit* to, int32_t skillId, uint32_t flyEffect, uint32_t fireSound,
                               uint32_t finishEffect, uint32_t finishSound, uint32_t direction) {
    FlySkill* projectile = FlySkill::initFlySkill(from, to, static_cast<uint32_t>(skillId), flyEffect, fireSound);
    if (!projectile) {
        return;
    }
    if (map_) {
        // The show rectangle spans the full map, from the origin to its width and height.
        projectile->setShowRect(0, 0, static_cast<uint32_t>(map_->getMapWidth()),
                                static_cast<uint32_t>(map_->getMapHeight()));
    }
    projectile->setAddSpriteListner(this);
    // Set before the projectile joins units_, where addSkillDisplay may later replace this effect
    // and playerMove advances it.
    projectile->setTargetEffect(finishEffect, finishSound, static_cast<uint16_t>(direction));
    addSp(projectile, false, true, kUnitLayer);
}

void MiniWorld::createTripEffect(Event* event) {
    const auto& trip = as<MiniLuaUnit::CreatetSkillTripEvent>(event);
    TripSkillEffect* effect = TripSkillEffect::initSkillElement(0, nullptr, this, false);
    if (const auto* unit = dynamic_cast<const MiniLuaUnit*>(event->owner)) {
        // A local copy of the script unit's id gets the trap type, so the effect's id is tied to
        // its owner without being the same kind of id.
        uint64_t id = unit->getUnitId();
        EntityId::setType(id, EntityId::kTrap);
        effect->setUId(id);
    }
    effect->setIsBuff(true);
    // The script gives the look first and the sound second.
    effect->setShow(static_cast<uint16_t>(trip.lookB), static_cast<uint16_t>(trip.lookA));
    // Places the trap at the middle of its cell: cell 2 becomes 2.5 * kCell. This has to precede
    // addSp, which passes the unit's current position to the map.
    effect->setPosition({trip.x * kCell + kCell / 2, trip.y * kCell + kCell / 2});
    addSp(effect, true, true, kUnitLayer);
}

// Unlike createTripEffect it has no script owner, so the id is freshly created, and the two look
// values are passed on in the order given.
void MiniWorld::addTrip(int first, int second, int x, int y) {
    TripSkillEffect* effect = TripSkillEffect::initSkillElement(0, nullptr, this, false);
    effect->setUId(EntityId::createFromType(EntityId::kTrap));
    effect->setIsBuff(true);
    effect->setShow(static_cast<uint16_t>(first), static_cast<uint16_t>(second));
    effect->setPosition({x * kCell + kCell / 2, y * kCell + kCell / 2});
    addSp(effect, true, true, kUnitLayer);
}

void MiniWorld::addUnitEffect(Event* event) {
    // If the event's unit isn't found, the effect is still made, with a default point and
    // direction 0.
    const auto& shown = as<MiniLuaUnit::AddEffectEvent>(event);
    Point point;
    unsigned direction = 0;
    if (UnitSprite* unit = getSpriteByEvent(event)) {
        point = unit->getPosition();
        direction = static_cast<unsigned>(unit->getDirection());
        if (shown.attack) {
            unit->toAttack();
        }
    }
    SkillElement* effect = SkillElement::initSkillElement(direction, nullptr, nullptr, false);
    effect->setIsBuff(false);
    effect->setShow(static_cast<uint16_t>(shown.second), static_cast<uint16_t>(shown.first));
    effect->setPosition(point);
    // The effect goes straight to the map and not into units_, so playerMove and the id look-ups
    // don't see it. Its position was copied once and doesn't follow the unit.
    if (map_) {
        map_->addSprite(effect, kEffectLayer);
    }
}

// Buffs.

void MiniWorld::spStateAdd(uint64_t stateUnitId, uint64_t targetId, uint32_t stateId, uint16_t valueA,
                           const std::string&, uint16_t valueB, uint16_t sound, uint16_t effect,
                           uint32_t durationTenths, uint32_t valueC, int8_t flag) {
    auto* target = dynamic_cast<UnitSprite*>(findSpriteByUnitId(targetId));
    if (!target) {
        return;
    }
    State* state = State::initState();
    state->setUId(stateUnitId);
    state->typeId = stateId;
    state->value = valueA;
    state->iconId = valueB;
    // 25 tenths become 2.5 seconds. A duration of 0 gives 0 remaining and is marked permanent
    // below, so `remaining` has to be read together with `permanent`.
    state->remaining = static_cast<float>(durationTenths) / kTenthsPerSecond;
    state->stacks = valueC;
    // The incoming flag is inverted: 0 is stored as true, any other value as false.
    state->flag = flag == 0;
    state->permanent = durationTenths == 0;
    state->setShow(sound, effect);
    target->addBuff(state);
    // The buff is already on the unit at this point, so the selection is refreshed with the new
    // state in place. Other units and other state ids skip the refresh.
    if (target == user_.get() && std::ranges::count(kProtectionStates, stateId) > 0) {
        user_->updateSelectEff();
    }
}

// The answer is written back into the event, which is why the cast here isn't const. When the unit
// isn't found, `result` keeps the value it came with.
void MiniWorld::isBuffEnded(Event* event) {
    auto* asked = static_cast<MiniLuaUnit::IsBuffEndedEvent*>(event);
    UnitSprite* unit = getSpriteByEvent(event);
    if (!unit) {
        return;
    }
    asked->result = true;
    if (const MiniLuaSkill* skill = scriptSkill(asked->skill)) {
        for (const State* state : unit->getStates()) {
            // A buff counts as the skill's own when its typeId equals the skill id. One match is
            // enough for "not ended"; no match, or no script skill, leaves the answer true.
            if (state->typeId == static_cast<uint32_t>(skill->getSkillId())) {
                asked->result = false;
            }
        }
    }
}

// Numbers, interaction, death and removal.

void MiniWorld::addDamageNum(const DamagedData& damage, Point position) {
    if (!map_) {
        return;
    }
    // The manager may give no node, and then nothing is shown.
    if (engine::Node* number = NumEffectShowManager::getInstance()->getNode(damage, position)) {
        number->setPosition(position);
        number->setScaleY(-1);
        // Weighed against the names by `visit`, before it is drawn.
        map_->addSprite(number, static_cast<int>(position.y), kNumberLayer);
    }
}

// Starts a walk only when the target is out of reach: 20 cells for a player, 3 for anything else.
// Within reach nothing happens here.
void MiniWorld::doInteract(Unit* unit, Unit* target) {
    if (!target || target->getUnitId() == 0 || !user_) {
        return;
    }
    const float reach = target->getUnitType() == EntityId::kPlayer ? kPlayerReach : kReach;
    // The reach is measured from the unit that asks.
    const Unit* from = unit ? unit : user_.get();
    if (from->getPosition().distanceTo(target->getPosition()) <= reach) {
        return;
    }
    // While a gathering time is set, a distant material doesn't pull the user away.
    if (target->getUnitType() == EntityId::kMaterial && user_->getGatherTimeMax() > 0) {
        return;
    }
    // The follow is built on the user's current aim, so the aim has to be set before this is
    // called.
    user_->setFollow(std::make_unique<FollowTarget>(user_->getAim(), kInteractFollowRange));
}

// Turns the unit first and then starts its death. A unit without a role show still dies, just
// without turning. It stays in units_ until it is removed.
void MiniWorld::doDeadAct(Event* event) {
    if (UnitSprite* unit = getSpriteByEvent(event)) {
        if (unit->getRoleShow()) {
            unit->getRoleShow()->changeDir(as<MiniLuaUnit::DeadEvent>(event).direction);
        }
        unit->toDeath();
    }
}

void MiniWorld::doUnitRemove(Event* event) {
    // An unknown unit ends here quietly, so the log message in removeSp is left for callers that
    // pass null themselves.
    const auto* unit = dynamic_cast<const MiniLuaUnit*>(event->owner);
    if (Unit* found = unit ? findSpriteByUnitId(unit->getUnitId()) : nullptr) {
        removeSp(found);
    }
}

void MiniWorld::removeSp(Unit* unit) {
    if (!unit) {
        engine::log("can't find this unit");
        return;
    }
    // The map and units_ both let go of their references below. This one keeps the unit alive
    // until the camera check at the end has used it.
    const engine::Ref<Unit> keep = unit;
    unit->removeAllAimYou();
    if (map_ && map_->getMap()) {
        map_->getMap()->removeWorldChild(unit);
    } else {
        unit->removeFromParent();
    }
    // Empties the unit's entry, so later look-ups by id no longer find it.
    removeToAllSpirte(unit);
    if (cameraFocus_ && cameraFocus_->getFocusUnit() == unit) {
        cameraFocus_->setNoFocus();
    }
}

void MiniWorld::removeAllMonster(Event*) {
    // Monsters are gathered first and removed afterwards, so removeSp doesn't change units_ during
    // the scan. Emptied entries fail the cast and are skipped.
    std::vector<engine::Ref<Unit>> monsters;
    for (const auto& unit : units_) {
        if (dynamic_cast<SingleMonster*>(unit.get())) {
            monsters.push_back(unit);
        }
    }
    for (const auto& monster : monsters) {
        removeSp(monster);
    }
}

}  // namespace velora
