/*
 * Resolves skill uses on the device. addSkill registers a skill's slot and extra values under an
 * id; useSkillLogic then queues a use for its caster, and update moves the queued uses through
 * delay, charge and channel, with skillExtraLogic deciding when one triggers and when it is over.
 * A trigger goes to caculateSkill, which picks the targets, and on to doCountValue, which works
 * out damage or healing. Mana, finish effect and cooldown are settled together in useSkillSuccess.
 * Many steps differ between a bound game world and a bound mini world.
 */
#include "Classes/battle/local/SkillServer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/DamagedData.h"
#include "Classes/battle/effects/SpecialSkillEffects.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/player/EntityId.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/miniworld/MiniWorld.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/story/script/SSkill.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr float kTile = 32;
constexpr float kTenths = 10;
constexpr uint32_t kCasterStateNumber = 5000;
constexpr uint32_t kTripNumberA = 5001;
constexpr uint32_t kTripNumberB = 5002;
constexpr uint32_t kFireRainNumber = 5201;
constexpr uint8_t kTripType = 4;
constexpr uint8_t kFireRainType = 20;
constexpr int kEffectContainer = 3;
// Indexed by facing: 0 and 3 put the pair at a larger x, 1 and 2 at a smaller one, the same sides
// that addFireRain uses.
constexpr engine::Point kTripOffsets[] = {{80, -48}, {-80, -48}, {-80, 48}, {80, 48}};
constexpr float kFireRainReach = 240;
constexpr uint32_t kDefenceFactor = 10000;
/// Every hit takes at least this.
constexpr int32_t kLeastHit = 1;
/// What a negative value shows as.
constexpr int32_t kMissState = 3;
constexpr int32_t kDodgeState = 1;

/// The number of whole trigger intervals in the time left. An interval of 0 counts as endless, so the skill triggers
/// once.
int32_t wholeIntervals(float timeLeft, float interval) {
    // A time of 2.5 and an interval of 1 give 2. Dividing by 0 gives infinity, which fails the
    // comparison below and returns the largest int32_t; as a negated less-than, the test catches a
    // NaN too. Casting such values straight to int32_t would be undefined.
    const double count = static_cast<double>(timeLeft) / interval;
    if (!(count < std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    // A script's negative interval gives a negative count, which must still fit.
    return static_cast<int32_t>(std::max<double>(count, std::numeric_limits<int32_t>::min()));
}

uint64_t tempId(uint32_t number, uint8_t type) {
    uint64_t id = EntityId::createFromTempId(number);
    EntityId::setType(id, type);
    return id;
}

int16_t facingOf(const UnitSprite* unit) {
    return unit->getRoleShow() ? unit->getRoleShow()->getDirection() : unit->getDirection();
}

}  // namespace

SkillConfig::SkillConfig(engine::Ref<SkillFast> skillFast, engine::Ref<SkillExtraConfig> extra)
    : skillFast_(std::move(skillFast)), skillExtraConfig_(std::move(extra)) {
    // The test reads the member, since the parameter has been moved from. Clearing the mark is
    // what later lets clearSkillConfigMap tell these slots from the player's own.
    if (skillFast_) {
        skillFast_->setPlayerOwned(false);
    }
}

SkillConfig::~SkillConfig() = default;

// Copies the timers out of the shared config, so that each use counts down on its own and several
// uses of one skill can run side by side. Slot and extra values are read unchecked, because
// addSkillConfig stores no config that lacks either.
std::unique_ptr<SkillExtraEffect> SkillExtraEffect::createSkillExtraEffect(const SkillConfig* config,
                                                                           uint64_t targetId) {
    auto effect = std::make_unique<SkillExtraEffect>();
    const SkillFast* slot = config->getSkillFast();
    const SkillDisplay* display = slot->getSkillDisplay();
    const SkillExtraConfig* extra = config->getSkillExtraConfig();
    effect->targetUnitId_ = targetId;
    effect->skillId_ = static_cast<int32_t>(slot->getId());
    // Charge and channel are tenths; the local server counts them in whole seconds.
    effect->chargeTime_ = static_cast<float>(display->getChargeTime() / 10);
    effect->channelTime_ = static_cast<float>(display->getChannelTime() / 10);
    effect->triggerCurrentTime_ = extra->getMaxTime();
    effect->triggerOnceTime_ = extra->getTime();
    effect->res_ = extra->getEffectRes();
    effect->sound_ = extra->getEffectSound();
    return effect;
}

SkillServer::~SkillServer() {
    clearSkillConfigMap();
    clearSkillExtraMap();
}

SkillFast* SkillServer::addSkill(SSkill* skill) {
    if (!skill) {
        return nullptr;
    }
    // A repeated id gets the slot of the first registration, and nothing new is built.
    if (SkillConfig* known = getSkillConfig(skill->getId())) {
        return known->getSkillFast();
    }
    return addSkillConfig(skill->getId(), engine::Ref<SkillFast>::adopt(UtilExt::createSkillFast(skill)),
                          engine::Ref<SkillExtraConfig>::adopt(UtilExt::createSkillExtraConfig(skill)));
}

SkillFast* SkillServer::addSkill(MiniLuaSkill* skill) {
    if (!skill) {
        return nullptr;
    }
    auto skillId = static_cast<uint32_t>(skill->getSkillId());
    // Skills other than the normal attack are renumbered by the size of the map: with two configs
    // stored, the next becomes kFirstMiniWorldSkill + 2. The new id is written back so that the
    // script object names the skill under the id that useSkillLogic looks up. Configs are dropped
    // all together and not singly, which keeps these numbers from repeating until the map is
    // cleared.
    if (skillId != kNormalAttackSkill) {
        skillId = kFirstMiniWorldSkill + static_cast<uint32_t>(skillConfigs_.size());
        skill->setSkillId(static_cast<int>(skillId));
    }
    // The normal attack keeps its id, so registering it again ends here with the first slot.
    if (getSkillConfig(skillId)) {
        return getSkillConfig(skillId)->getSkillFast();
    }
    return addSkillConfig(skillId, engine::Ref<SkillFast>::adopt(UtilExt::createSkillFast(skill)),
                          engine::Ref<SkillExtraConfig>::adopt(UtilExt::createSkillExtraConfig(skill)));
}

SkillFast* SkillServer::addSkillConfig(uint32_t skillId, engine::Ref<SkillFast> skillFast,
                                       engine::Ref<SkillExtraConfig> extra) {
    auto found = skillConfigs_.find(skillId);
    if (found == skillConfigs_.end()) {
        // Both parts must be there before anything is stored; code that looks up a config relies
        // on it.
        if (!skillFast || !extra) {
            return nullptr;
        }
        found =
            skillConfigs_.emplace(skillId, std::make_unique<SkillConfig>(std::move(skillFast), std::move(extra))).first;
    }
    return found->second->getSkillFast();
}

SkillConfig* SkillServer::getSkillConfig(uint32_t skillId) const {
    const auto found = skillConfigs_.find(skillId);
    return found != skillConfigs_.end() ? found->second.get() : nullptr;
}

UnitSprite* SkillServer::findSprite(uint64_t unitId) const {
    // With a game world bound, a miss there does not fall through to the mini world. An object
    // that is not a UnitSprite comes back as null, just like a missing one.
    if (gameWorld_) {
        return dynamic_cast<UnitSprite*>(gameWorld_->getSpFromId(unitId));
    }
    if (miniWorld_) {
        return dynamic_cast<UnitSprite*>(miniWorld_->findSpriteByUnitId(unitId));
    }
    return nullptr;
}

bool SkillServer::isStoryHero(const UnitSprite* caster) const {
    return gameWorld_ && dynamic_cast<const SingleUser*>(caster) != nullptr;
}

// Only queues the use; its stages start with a later update(). An unknown skill, or a caster that
// is not found in the bound world, is dropped silently. Neither mana nor cooldown is tested at
// this point.
void SkillServer::useSkillLogic(uint32_t skillId, uint64_t casterId, uint64_t targetId) {
    SkillConfig* config = getSkillConfig(skillId);
    if (!config) {
        return;
    }
    UnitSprite* caster = findSprite(casterId);
    if (!caster) {
        return;
    }
    addSkillExtra(casterId, SkillExtraEffect::createSkillExtraEffect(config, targetId));
    if (config->getSkillFast()->getSkillType() != SkillFast::kNormalAttack && isStoryHero(caster)) {
        // Runs from 0 to 4 and then back to 0, since 4 is the first value above 3. It counts uses
        // as they are queued, whether or not they go on to hit.
        skillSuccessCount_ = skillSuccessCount_ > 3 ? 0 : skillSuccessCount_ + 1;
        if (User* hero = gameWorld_->user) {
            hero->setShowRunes(skillSuccessCount_, 1);
        }
    }
}

void SkillServer::addSkillExtra(uint64_t casterId, std::unique_ptr<SkillExtraEffect> effect) {
    engine::log("addSkillExtra--");
    runningEffects_[casterId].push_back(std::move(effect));
}

size_t SkillServer::getRunningCount(uint64_t casterId) const {
    const auto found = runningEffects_.find(casterId);
    return found != runningEffects_.end() ? found->second.size() : 0;
}

void SkillServer::update(float dt) {
    if (runningEffects_.empty()) {
        return;
    }
    // A hit can end a caster's casts, or start new ones, while its uses are worked on: the pass works on copies and
    // skips what has gone meanwhile.
    std::vector<uint64_t> casters;
    for (const auto& [casterId, effects] : runningEffects_) {
        casters.push_back(casterId);
    }
    for (const uint64_t casterId : casters) {
        // Tested again for each caster, so the pass stops once work on an earlier one has left no
        // world bound.
        if (!gameWorld_ && !miniWorld_) {
            return;
        }
        const auto entry = runningEffects_.find(casterId);
        if (entry == runningEffects_.end()) {
            continue;
        }
        UnitSprite* caster = findSprite(casterId);
        if (!caster) {
            // A caster that is no longer found in the world loses its queued uses.
            runningEffects_.erase(entry);
            continue;
        }
        // Keeps the caster alive until its uses are done, even if a hit takes it out of the world.
        const engine::Ref<UnitSprite> keep(caster);
        const EffectList effects = entry->second;
        for (const auto& effect : effects) {
            // Looked up anew for each use, because an earlier one may have removed the caster's
            // entry and left the old iterator dangling. A use queued during this pass is not in
            // the copy and waits for the next update.
            const auto live = runningEffects_.find(casterId);
            if (live == runningEffects_.end() || std::ranges::find(live->second, effect) == live->second.end()) {
                continue;
            }
            if (skillExtraLogic(dt, caster, effect.get())) {
                if (const auto after = runningEffects_.find(casterId); after != runningEffects_.end()) {
                    std::erase(after->second, effect);
                }
            }
        }
        // An emptied list goes together with its key, so that an empty map means that no use is
        // running.
        if (const auto after = runningEffects_.find(casterId);
            after != runningEffects_.end() && after->second.empty()) {
            runningEffects_.erase(after);
        }
    }
}

// Returns true when the use is finished and can be dropped. Delay and charge each take whole
// calls, and what is left of dt at the end of a stage is not carried into the next. With no delay,
// a charge of 1 and a dt of 0.4, three calls only charge and the fourth is the first that can
// trigger.
bool SkillServer::skillExtraLogic(float dt, UnitSprite* caster, SkillExtraEffect* effect) {
    SkillConfig* config = getSkillConfig(static_cast<uint32_t>(effect->getSkillId()));
    // With its config gone the use ends, without a hit or a cost.
    if (!config) {
        return true;
    }
    if (effect->getDelayTime() > 0) {
        effect->setDelayTime(effect->getDelayTime() - dt);
        return false;
    }
    engine::log("skillExtraLogic getChargeTime--%f,,,,,getChannelTime--%f", effect->getChargeTime(),
                effect->getChannelTime());
    if (effect->getChargeTime() > 0) {
        effect->setChargeTime(effect->getChargeTime() - dt);
        return false;
    }
    // Stays true unless channel or trigger time remains after this step, so a skill with neither
    // triggers and ends in one call.
    bool over = true;
    bool trigger = false;
    bool hit = false;
    if (effect->getChannelTime() > 0) {
        effect->setChannelTime(effect->getChannelTime() - dt);
        if (effect->getChannelTime() > 0) {
            over = false;
        }
    }
    SkillFast* slot = config->getSkillFast();
    const SkillDisplay* display = slot->getSkillDisplay();
    SkillExtraConfig* extra = config->getSkillExtraConfig();
    const uint64_t targetId = effect->getTargetUnitId();

    if (effect->getTriggerCurrentTime() > 0) {
        // The count is taken before the time is reduced, and a change in it is what triggers. With
        // an interval of 1 it goes from 2 to 1 once less than 2 is left, which triggers, and to 0
        // once less than 1 is left, which does not.
        const int32_t count = wholeIntervals(effect->getTriggerCurrentTime(), effect->getTriggerOnceTime());
        if (gameWorld_) {
            const int32_t res = extra->getEffectRes();
            if (effect->getTriggerNum() == 2 && res == kSecondTriggerOnCaster) {
                doEffect(caster, caster->getUnitId(), extra->getSkillId(), res, extra->getEffectSound());
            }
            // The placed sprites are held by the server and not by the use: while they stand,
            // later passes and other uses place no second set.
            if (res == kTripPair && !tripEffectA_) {
                addTripEffect(caster, extra->getEffectSound());
            } else if (res == kFireRain && !fireRainEffect_) {
                addFireRain(caster, res, extra->getEffectSound());
            }
        }
        effect->setTriggerCurrentTime(effect->getTriggerCurrentTime() - dt);
        if (effect->getTriggerCurrentTime() > 0) {
            over = false;
        }
        engine::log("aaa=%d   %f----%f", count, effect->getTriggerCurrentTime(), effect->getTriggerOnceTime());
        if (effect->getTriggerNum() != count) {
            effect->setTriggerNum(count);
            trigger = count != 0;
            if (gameWorld_ && display->getFlyEffectRes() == kProjectile) {
                if (auto* target = dynamic_cast<UnitSprite*>(gameWorld_->getSpFromId(targetId))) {
                    gameWorld_->createFlySkill(caster, target, extra->getSkillId(), display->getFlyEffectRes(),
                                               display->getFlyEffectSound(), display->getFinishEffectRes(),
                                               display->getFinishEffectSound(), 0);
                }
            }
        }
    } else {
        // A skill without trigger time needs no interval count and can hit as soon as its charge
        // has run out.
        trigger = true;
    }

    if (trigger) {
        hit = caculateSkill(config, caster, targetId);
    }
    // Entered once per use, on the first pass after the charge. The flag is set after a miss as
    // well: it marks that the outcome has been dealt with. A first pass without a hit ends the use
    // at once, whatever time is left, while a later miss does not.
    if (!effect->getSuccess()) {
        if (hit) {
            // In a game world a skill with kPayOnFinish is settled in the closing block below, so
            // this test keeps it from paying twice. A mini world settles at the first hit whatever
            // the finish effect is.
            if (gameWorld_ && display->getFinishEffectRes() != kPayOnFinish) {
                useSkillSuccess(config, caster, targetId);
            }
            if (miniWorld_) {
                useSkillSuccess(config, caster, targetId);
                // Puts a state on the caster for the trigger time that is left, given in tenths:
                // 2.5 becomes 25. Without time left there would be no duration to give, so no
                // state is added.
                if (display->getFireEffectRes() != 0 && effect->getTriggerCurrentTime() > 0) {
                    miniWorld_->spStateAdd(EntityId::createFromTempId(kCasterStateNumber), caster->getUnitId(),
                                           slot->getId(), 0, "", 0, display->getFireEffectSound(),
                                           display->getFireEffectRes(),
                                           vl::clampTo<uint32_t>(effect->getTriggerCurrentTime() * kTenths), 0, 0);
                }
            }
        } else {
            over = true;
        }
        effect->setSuccess(true);
    }
    if (!over) {
        return false;
    }
    engine::log("-----------over");
    if (gameWorld_) {
        if (display->getFinishEffectRes() == kPayOnFinish) {
            useSkillSuccess(config, caster, targetId);
        }
        if (slot->getSkillShow()->getIcon() == kDashOntoTarget) {
            if (auto* target = dynamic_cast<UnitSprite*>(gameWorld_->getSpFromId(targetId))) {
                caster->setDirectionToTarget();
                // The call takes the caster's old position and the target's, so it has to come
                // before the move, after which both would be the same.
                caster->createIncidentalImage(caster->getPosition(), target->getPosition());
                caster->setPosition(target->getPosition());
            }
        }
        if (extra->getEffectRes() == kTripPair) {
            removePlaced(tripEffectA_);
            removePlaced(tripEffectB_);
        } else if (extra->getEffectRes() == kFireRain) {
            removePlaced(fireRainEffect_);
        }
    }
    return true;
}

// Returns whether the trigger counts as a hit. A range of 0 by 0 means a single target, which must
// pass checkSkill; an area skill counts as a hit even when no unit stood in its area.
bool SkillServer::caculateSkill(SkillConfig* config, UnitSprite* caster, uint64_t targetId) {
    SkillFast* slot = config->getSkillFast();
    SkillExtraConfig* extra = config->getSkillExtraConfig();
    UnitSprite* target = targetId != 0 ? findSprite(targetId) : nullptr;
    // An enemy skill fails without a hostile target, while the other listed kinds fall back to the
    // caster or use it outright. After the switch the target is therefore not null, which the
    // centre of the area relies on.
    switch (slot->getTargetType()) {
        case UnitSprite::kAtEnemy:
            if (!target || !caster->isEnemy(target)) {
                return false;
            }
            break;
        case UnitSprite::kAtFriend:
            if (!target || caster->isEnemy(target)) {
                target = caster;
            }
            break;
        case UnitSprite::kAtSelf:
        case UnitSprite::kAtNothing:
            target = caster;
            break;
        case UnitSprite::kAtAnyUnit:
            if (!target) {
                target = caster;
            }
            break;
        default:
            return false;
    }
    const engine::Size range = slot->getSkillRange();
    if (range.width == 0 && range.height == 0) {
        if (!checkSkill(config, caster, target)) {
            return false;
        }
        doCountValue(caster, target, extra);
        return true;
    }
    const engine::Point centre{target->getPosition().x / kTile, target->getPosition().y / kTile};
    // Units hit can die or make numbers; the pass keeps its own list.
    std::vector<engine::Ref<Unit>> units;
    if (gameWorld_) {
        units = gameWorld_->getAllSprite();
    } else if (miniWorld_) {
        units = miniWorld_->getAllSprite();
    }
    for (const auto& entry : units) {
        auto* unit = dynamic_cast<UnitSprite*>(entry.get());
        if (!unit || !unit->isLive()) {
            continue;
        }
        // The cast cuts off the fraction, so a whole width reaches almost one tile further on each
        // side. A unit 60 away on x is 1.875 tiles off, counts as 1 and is inside a width of 1; at
        // 64 it counts as 2 and is outside.
        const int dx = std::abs(static_cast<int>(unit->getPosition().x / kTile - centre.x));
        const int dy = std::abs(static_cast<int>(unit->getPosition().y / kTile - centre.y));
        if (dx <= range.width && dy <= range.height) {
            doCountValue(caster, unit, extra);
        }
    }
    if (gameWorld_) {
        // showsHitOnUnits holds these two back from the units struck, so they appear once, on the
        // caster.
        if (extra->getEffectRes() == kAreaOnCasterToo || extra->getEffectRes() == kAreaOnCaster) {
            doEffect(caster, caster->getUnitId(), extra->getSkillId(), extra->getEffectRes(), extra->getEffectSound());
        }
        // In a game world an area heal goes to the caster alone, as one amount however many units
        // stood in the area. doCountValue applies healing only in a mini world.
        if (extra->getCureMax() != 0) {
            const std::unique_ptr<DamagedData> cure(
                UtilExt::createCure(extra->getCureMin(), extra->getCureMax(), extra->getCureCrit(), 10000, 0));
            if (cure) {
                caster->aiDamageChange(*cure);
            }
        }
    }
    return true;
}

bool SkillServer::checkSkill(SkillConfig* config, UnitSprite* caster, UnitSprite* target) const {
    if (caster->getDead()) {
        return false;
    }
    if (!target) {
        return true;
    }
    if (target->getDead()) {
        return false;
    }
    // The target range is in tiles and is scaled by the same 32 as kTile: a range of 3 is passed
    // on as 96.
    return UnitSprite::isInRange(caster->getPosition(), target->getPosition(),
                                 static_cast<uint32_t>(config->getSkillFast()->getTargetRange()) * 32);
}

// Tells whether a hit in a game world shows its effect on the unit struck. The named values appear
// elsewhere: the trip pair and the fire rain as placed sprites, the area ones on the caster
// through caculateSkill, kSecondTriggerOnCaster through skillExtraLogic. An effect that gets a
// place of its own must be listed here, or it would show on the units as well.
bool SkillServer::showsHitOnUnits(int32_t effectRes) {
    switch (effectRes) {
        case 0:
        case kTripPair:
        case kSecondTriggerOnCaster:
        case kAreaOnCasterToo:
        case kAreaOnCaster:
        case kFireRain:
            return false;
        default:
            return true;
    }
}

// Applies one trigger to one unit. Hostility sorts the result, not the skill's target type: only a
// hostile unit takes damage and only another one is healed, so an area skill with both values can
// do either to the units it meets. A maximum of 0 turns that half off.
void SkillServer::doCountValue(UnitSprite* caster, UnitSprite* unit, SkillExtraConfig* extra) {
    // The unit is still needed for its effect after aiDamageChange, so it must outlive a removal
    // from the world.
    const engine::Ref<UnitSprite> keep(unit);
    const bool hostile = unit->isEnemy(caster);
    if (extra->getDamagedMax() != 0 && hostile) {
        std::unique_ptr<DamagedData> damage;
        // A negative maximum selects the native damage, which is given no defence. Otherwise the
        // unit's own defence goes in, or 0 if it has no attributes.
        if (extra->getDamagedMax() < 0) {
            damage.reset(
                UtilExt::createNativeDmg(extra->getDamagedMin(), extra->getDamagedMax(), extra->getDamagedCrit()));
        } else {
            const SingleAttackAttribute* attribute = unit->getSingleAttackAttribute();
            damage.reset(UtilExt::createDmg(extra->getDamagedMin(), extra->getDamagedMax(), extra->getDamagedCrit(),
                                            attribute ? attribute->getDefense() : 0, kDefenceFactor, 0));
        }
        damage->attackerId = caster->getUnitId();
        if (gameWorld_ && (unit == gameWorld_->user.get() || unit->getAICamp() <= 9)) {
            damage->hurtsSelf = true;
        }
        // Only a state of 0 is raised to a hit of 1; other results keep their kind here.
        if (damage->kind == DamagedData::kState && damage->value1 == 0) {
            damage->kind = DamagedData::kHit;
            damage->value1 = kLeastHit;
        }
        if (miniWorld_ && unit == miniWorld_->getUser() && damage->value1 < 0) {
            damage->kind = DamagedData::kState;
            damage->value1 = kMissState;
        }
        // Negative values become states in a game world: -1 ends as 1, the dodge, and -2 or lower
        // as 3, the miss. In a mini world the step above does this for the user alone and makes no
        // such distinction.
        if (gameWorld_ && damage->value1 < 0) {
            damage->kind = DamagedData::kState;
            damage->value1 = damage->value1 == -1 ? kDodgeState : kMissState;
        }
        unit->aiDamageChange(*damage);
        if (gameWorld_ ? showsHitOnUnits(extra->getEffectRes()) : miniWorld_ != nullptr) {
            doEffect(caster, unit->getUnitId(), extra->getSkillId(), extra->getEffectRes(), extra->getEffectSound());
        }
    }
    if (extra->getCureMax() != 0 && !hostile) {
        if (gameWorld_ && showsHitOnUnits(extra->getEffectRes())) {
            doEffect(caster, unit->getUnitId(), extra->getSkillId(), extra->getEffectRes(), extra->getEffectSound());
        }
        if (miniWorld_) {
            const std::unique_ptr<DamagedData> cure(
                UtilExt::createCure(extra->getCureMin(), extra->getCureMax(), extra->getCureCrit(), 10000, 0));
            if (cure) {
                unit->aiDamageChange(*cure);
            }
            doEffect(caster, unit->getUnitId(), extra->getSkillId(), extra->getEffectRes(), extra->getEffectSound());
        }
    }
}

// Settles mana, finish effect and cooldown in one go, so a second call for the same use would
// charge the mana again. A target id of 0 is fine, since doEffect then shows the effect on the
// caster.
void SkillServer::useSkillSuccess(SkillConfig* config, UnitSprite* caster, uint64_t targetId) {
    SkillFast* slot = config->getSkillFast();
    const SkillDisplay* display = slot->getSkillDisplay();
    doChangeMp(caster, slot->getNeedMP());
    const int finish = display->getFinishEffectRes();
    const uint64_t shownOn = gameWorld_ && finish == kPayOnFinish ? caster->getUnitId() : targetId;
    doEffect(caster, shownOn, static_cast<int>(slot->getId()), finish, display->getFinishEffectSound());
    doSetSkillCD(slot);
}

void SkillServer::doEffect(UnitSprite* caster, uint64_t unitId, int skillId, int res, int sound) {
    if (unitId == 0) {
        unitId = caster->getUnitId();
        if (unitId == 0) {
            return;
        }
    }
    // With a res the sound goes to the world along with it. Without one the sound is played
    // directly, so a skill that has only a sound is still heard.
    if (res != 0) {
        const auto direction = static_cast<uint32_t>(facingOf(caster));
        if (gameWorld_) {
            gameWorld_->addSkillDisplay(unitId, static_cast<uint32_t>(skillId), static_cast<uint16_t>(sound),
                                        static_cast<uint16_t>(res), direction);
        } else if (miniWorld_) {
            miniWorld_->addSkillDisplay(unitId, static_cast<uint32_t>(skillId), static_cast<uint16_t>(sound),
                                        static_cast<uint16_t>(res), direction);
        }
    } else if (sound != 0) {
        SoundController::getInstance(true)->playEffect(static_cast<unsigned>(sound), false);
    }
}

void SkillServer::doChangeMp(UnitSprite* unit, int amount) {
    // Worked out in 64 bits so that the subtraction cannot overflow. The inner max keeps the upper
    // bound from falling below 0, which std::clamp requires. A cost of 30 with 20 left gives 0 and
    // is not refused; a negative amount restores mana up to the maximum.
    const int64_t mp = std::clamp<int64_t>(int64_t{unit->getMP()} - amount, 0, std::max(0, unit->getMaxMP()));
    unit->setMP(static_cast<int32_t>(mp));
}

void SkillServer::doSetSkillCD(SkillFast* slot) {
    // The slot belongs to the config, so casters that use the same skill id share this cooldown.
    slot->updateCD(slot->getSkillDisplay()->getCDMaxTime());
    slot->setCanCoolDown(true);
}

// Takes the sprite out of the game world if one is bound and drops the reference in either case.
// The null left behind is what lets skillExtraLogic place the effect again.
void SkillServer::removePlaced(engine::Ref<TripSkillEffect>& effect) {
    if (effect && gameWorld_) {
        gameWorld_->removeSp(effect);
    }
    effect.reset();
}

void SkillServer::addTripEffect(UnitSprite* caster, int sound) {
    const int16_t facing = facingOf(caster);
    // Facing 0 at 100, 200 puts the pair at 180, 152. A facing outside 0 to 3 leaves it on the
    // caster.
    const engine::Point offset = facing >= 0 && facing < 4 ? kTripOffsets[facing] : engine::Point{};
    const engine::Point point{std::trunc(caster->getPosition().x + offset.x),
                              std::trunc(caster->getPosition().y + offset.y)};
    // The ids are fixed, so an earlier pair has to go first, or two sprites with one id would be
    // in the world. The lambda below needs a bound game world, which skillExtraLogic tests before
    // the call.
    removePlaced(tripEffectA_);
    removePlaced(tripEffectB_);
    const auto place = [&](uint32_t number, int shownSound, int resource) {
        TripSkillEffect* effect = TripSkillEffect::initSkillElement(0, nullptr, nullptr, false);
        effect->setUId(tempId(number, kTripType));
        effect->setIsBuff(true);
        effect->setShow(static_cast<uint16_t>(shownSound), static_cast<uint16_t>(resource));
        effect->setPosition(point);
        gameWorld_->addSp(effect, true, true, kEffectContainer);
        return effect;
    };
    // Both halves stand at the same point, and only the second is given the sound, so that it is
    // not passed on twice.
    tripEffectA_ = place(kTripNumberA, 0, kTripPair);
    tripEffectB_ = place(kTripNumberB, sound, kTripPairSecond);
}

void SkillServer::addFireRain(UnitSprite* caster, int res, int sound) {
    removePlaced(fireRainEffect_);
    const int16_t facing = facingOf(caster);
    // Only x is shifted: by 240 for facing 0 and 3, by -240 for 1 and 2, and not at all for other
    // values.
    const float dx = facing == 0 || facing == 3 ? kFireRainReach : facing == 1 || facing == 2 ? -kFireRainReach : 0;
    const engine::Point point{std::trunc(caster->getPosition().x + dx), std::trunc(caster->getPosition().y)};
    TripSkillEffect* effect = TripSkillEffect::initSkillElement(0, nullptr, nullptr, false);
    effect->setUId(tempId(kFireRainNumber, kFireRainType));
    effect->setIsBuff(true);
    effect->setShow(static_cast<uint16_t>(sound), static_cast<uint16_t>(res));
    effect->setPosition(point);
    gameWorld_->addSp(effect, true, true, kEffectContainer);
    fireRainEffect_ = effect;
}

void SkillServer::cancelSkill(UnitSprite* caster) {
    engine::log("cancelSkill--");
    if (!caster || runningEffects_.empty()) {
        return;
    }
    const auto entry = runningEffects_.find(caster->getUnitId());
    if (entry == runningEffects_.end()) {
        return;
    }
    const bool dead = caster->getDead();
    // A dead caster loses all its uses, a living one only those whose canCancel() agrees. Mana
    // already taken is not given back. This may happen in the middle of a pass, which is why
    // update looks up each use again before working on it.
    std::erase_if(entry->second, [dead](const auto& effect) { return dead || effect->canCancel(); });
    if (entry->second.empty()) {
        runningEffects_.erase(entry);
    }
}

// Empties the slots that hold the server's skills before the configs go, so that no slot keeps a
// skill that can no longer be looked up. The destructor runs this too and it reads the bound
// world, so a world that is still bound must be alive at that time.
void SkillServer::clearSkillConfigMap() {
    UserData* record = MainController::userData;
    const auto sweep = [record](User* unit) {
        if (!record) {
            return;
        }
        FastSlots& slots = record->getAllFast();
        for (uint32_t position = 0; position < slots.size(); ++position) {
            // Slots that went through a SkillConfig are marked as not player-owned; the player's
            // own skills stay. Each cleared position gets a NULLFast of its own in place of a null
            // pointer.
            if (slots[position] && !slots[position]->isPlayerOwned()) {
                unit->setFast(engine::make<NULLFast>(), position);
            }
        }
    };
    if (gameWorld_) {
        // Only a SingleUser is swept slot by slot in a game world; for another hero, or with no
        // world bound, the record is left to remove the skills itself.
        if (auto* hero = dynamic_cast<SingleUser*>(gameWorld_->user.get())) {
            sweep(hero);
        } else if (record) {
            record->removeAllFastInSkillServer();
        }
    } else if (miniWorld_) {
        if (User* user = miniWorld_->getUser()) {
            sweep(user);
        }
    } else if (record) {
        record->removeAllFastInSkillServer();
    }
    skillConfigs_.clear();
}

void SkillServer::clearSkillExtraMap() {
    runningEffects_.clear();
}

}  // namespace velora
