/*
 * Builds heap records for battles resolved on the device, in two independent groups. The first
 * turns a script's skill into a slot and a record of its effects. It reads a story skill through
 * getters, and a mini-world skill by walking its event list, whose kinds are split between the two
 * builders. The second group rolls the numbers of a single hit or recovery. There the base roll,
 * the scaling and the defence come first and the critical draw comes last, only for a result that
 * counts. Values stay in 64 bits until they are stored. Nothing is kept here between calls, but
 * each draw advances the shared random generator, and a story skill with a rune also adds to the
 * player's local skill server.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Classes/app/MainController.h"
#include "Classes/battle/DamagedData.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/local/SkillServer.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/story/script/SSkill.h"
#include "platform/engine/base/Random.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

// The divisor for both percentages and critical rates, so 10000 is the whole and 2500 a quarter.
// Being 64-bit, it also widens the arithmetic that it takes part in.
constexpr int64_t kWholeRate = 10000;
constexpr double kCriticalFactor = 1.5;
constexpr int32_t kNativeCriticalFactor = 2;

/// From `min` up to but not including `max`; `min` when the two are equal. The draw is never negative, so the
/// remainder keeps the sign of the span.
int64_t baseRoll(int min, int max) {
    // Must come before the draw, since a remainder by zero is undefined. Equal bounds therefore
    // take nothing from the generator. With 10 and 15 the remainder is 0 to 4 and the result 10 to
    // 14.
    if (max == min) {
        return min;
    }
    return min + int64_t{std::abs(engine::Random::next())} % (int64_t{max} - min);
}

// The draw is reduced to 0 to 9999 before it is compared. A negative rate never succeeds, and one
// of 9999 or more always does.
bool rollsCritical(int critRate) {
    return std::abs(engine::Random::next()) % kWholeRate <= critRate;
}

/// The base scaled and raised; in 64 bits, since large bases overflow 32.
int64_t scaled(int64_t base, int percentage, int bonus) {
    // Multiplies before dividing, so small bases keep their share: 15 at 5000 with a bonus of 3
    // gives 75000 / 10000 = 7, then 10. The division drops the fraction, and the bonus is added
    // unscaled. A negative bonus can take the result to zero or below, which the callers test for.
    return base * percentage / kWholeRate + bonus;
}

// Saturates instead of wrapping, so an oversized hit stays the largest positive number and does
// not turn negative.
int32_t clampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

using Skill = MiniLuaSkill;

// This cast and the two below are unchecked. The caller must already have switched on the event's
// type, as reading an event as the wrong class is undefined behaviour.
const Skill::SetVEvent& value(const ScriptApiData::Event& event) {
    return static_cast<const Skill::SetVEvent&>(event);
}

// For the kinds that carry a sound and a resource: charge, channel, fire, fly, finish and
// executor.
const Skill::EffectEvent& effect(const ScriptApiData::Event& event) {
    return static_cast<const Skill::EffectEvent&>(event);
}

// For damage and cure, which share the shape of a minimum, a maximum and a critical rate.
const Skill::SetRateEvent& rate(const ScriptApiData::Event& event) {
    return static_cast<const Skill::SetRateEvent&>(event);
}

/// Seconds as a script gives them, cut to whole tenths of the display's 16 bits. A time below none is none, and one
/// beyond 32 bits (or not a number) is held before the cut, since converting it would be undefined.
uint16_t truncatedTo16Bits(float value) {
    // Only the low 16 bits of the held number remain, so 70000 gives 70000 - 65536 = 4464, while
    // -3 gives 0.
    return static_cast<uint16_t>(vl::clampTo<uint32_t>(value));
}

}  // namespace

SkillFast* UtilExt::createSkillFast(const SSkill* skill) {
    auto* slot = new SkillFast;
    slot->setAvailable(skill->getAvailable());
    slot->setIsActive(skill->getIsActive());
    slot->setNeedUseItemNum(skill->getNeedItemNum());
    slot->setNeedMP(vl::clampTo<int32_t>(skill->getNeedMP()));
    slot->setNeedHP(vl::clampTo<int32_t>(skill->getNeedHP()));
    slot->setCdNow(0);
    // The same cooldown goes into the display further down. Both copies have to change together.
    slot->setTotalCD(skill->getCd());
    slot->setRunnesSkillId(skill->getSkillRunesId());
    slot->setType(skill->getType());
    slot->setSkillType(static_cast<int32_t>(skill->getSkillType2()));
    slot->setId(skill->getId());
    SkillShow* show = slot->getSkillShow();
    show->setLevel(skill->getShowLv());
    show->setName(skill->getShowName());
    show->setIcon(skill->getShowIcon());
    slot->setTargetType(skill->getTargetType());
    slot->setSkillRange(skill->getRange());
    slot->setSkillRangeOffset(skill->getRangeOffset());
    slot->setTargetRange(skill->getTargetRange());
    SkillDisplay* display = slot->getSkillDisplay();
    display->setChargeTime(skill->getChargeTime());
    display->setChargeEffectSound(skill->getChargeSound());
    display->setChargeEffectRes(skill->getChargeRes());
    display->setChannelTime(truncatedTo16Bits(skill->getChannelTime()));
    display->setChannelEffectSound(skill->getChannelSound());
    display->setChannelEffectRes(skill->getChannelRes());
    display->setCDMaxTime(skill->getCd());
    display->setCDNowTime(0);
    display->setFireEffectSound(skill->getFireSound());
    display->setFireEffectRes(skill->getFireRes());
    display->setFireEffectResType(skill->getFireResType());
    display->setFlyEffectSound(skill->getFlySound());
    display->setFlyEffectRes(skill->getFlyRes());
    display->setFinishEffectSound(skill->getFinishSound());
    display->setFinishEffectRes(skill->getFinishRes());
    display->setFinishAction(skill->getFinishAction());
    if (SSkill* rune = skill->getSkillRunesSkill()) {
        // There is no executor without user data, and adding the skill may also yield null. In
        // either case the slot is still built, only without a variant.
        ServerExecutor* executor = MainController::userData ? MainController::userData->getServerExecutor() : nullptr;
        if (SkillFast* variant = executor ? executor->getSkillServer()->addSkill(rune) : nullptr) {
            variant->setSkillType(SkillFast::kRuneVariant);
            slot->setRunnesFast(variant);
        }
        // Comes last because it copies the slot's content: a field set after it would be missing
        // from the copy that the slot switches back to. It runs for any skill with a rune, even if
        // no variant could be registered.
        slot->initOwnSkillFast();
    }
    return slot;
}

SkillExtraConfig* UtilExt::createSkillExtraConfig(const SSkill* skill) {
    auto* extra = new SkillExtraConfig;
    extra->setSkillId(static_cast<int32_t>(skill->getId()));
    // Damage and cure figures are held at the ends of the 32-bit range, so a huge script value
    // cannot change sign on the way in.
    extra->setDamagedMax(vl::clampTo<int32_t>(skill->getDamageMax()));
    extra->setDamagedMin(vl::clampTo<int32_t>(skill->getDamageMin()));
    extra->setDamagedCrit(vl::clampTo<int32_t>(skill->getDamageCrit()));
    extra->setEffectRes(skill->getExecutorRes());
    extra->setEffectSound(skill->getExecutorSound());
    extra->setMaxTime(skill->getEffectMaxTime());
    extra->setTime(skill->getEffectOnceTime());
    extra->setCureMin(vl::clampTo<int32_t>(skill->getCureMin()));
    extra->setCureMax(vl::clampTo<int32_t>(skill->getCureMax()));
    extra->setCureCrit(vl::clampTo<int32_t>(skill->getCureCrit()));
    return extra;
}

SkillFast* UtilExt::createSkillFast(const MiniLuaSkill* skill) {
    auto* slot = new SkillFast;
    slot->setCdNow(0);
    slot->setTotalCD(0);
    slot->setType(Fast::kSkill);
    slot->setId(static_cast<uint32_t>(skill->getSkillId()));
    // These assignments are defaults, so they must stand before the loop, where a script's own
    // event replaces them. This one remains when the script names no item count.
    slot->setNeedUseItemNum(-1);
    SkillDisplay* display = slot->getSkillDisplay();
    SkillShow* show = slot->getSkillShow();
    for (const auto& entry : skill->getEventList()) {
        const ScriptApiData::Event& event = *entry;
        switch (event.type) {
            case Skill::kCD:
                // Reaches only the display. The slot's own total stays at the 0 set above, unlike
                // for a story skill.
                display->setCDMaxTime(value(event).floatValue);
                break;
            case Skill::kAvailable:
                slot->setAvailable(value(event).boolValue);
                break;
            case Skill::kIsActive:
                slot->setIsActive(value(event).boolValue);
                break;
            case Skill::kTargetType:
                // Script integers are narrowed without a range check here and in the cases below:
                // 300 in an 8-bit field is stored as 44.
                slot->setTargetType(static_cast<uint8_t>(value(event).intValue));
                break;
            case Skill::kTargetRange:
                slot->setTargetRange(static_cast<uint8_t>(value(event).intValue));
                break;
            case Skill::kNeedMP:
                slot->setNeedMP(value(event).intValue);
                break;
            case Skill::kNeedHP:
                slot->setNeedHP(value(event).intValue);
                break;
            case Skill::kNeedItemNum:
                slot->setNeedUseItemNum(static_cast<int16_t>(value(event).intValue));
                break;
            case Skill::kShowLv:
                show->setLevel(static_cast<uint8_t>(value(event).intValue));
                break;
            case Skill::kShowName:
                show->setName(static_cast<const Skill::SetShowNameEvent&>(event).name);
                break;
            case Skill::kShowIcon:
                show->setIcon(static_cast<uint16_t>(value(event).intValue));
                break;
            case Skill::kChargeTime:
                display->setChargeTime(static_cast<uint16_t>(value(event).intValue));
                break;
            case Skill::kChannelTime:
                // Taken from the float member, whereas the charge time above comes from the
                // integer one. Each case has to read the member that its event uses.
                display->setChannelTime(truncatedTo16Bits(value(event).floatValue));
                break;
            case Skill::kFinishAction:
                display->setFinishAction(static_cast<uint8_t>(value(event).intValue));
                break;
            case Skill::kChargeEffect:
                display->setChargeEffectSound(effect(event).sound);
                display->setChargeEffectRes(effect(event).res);
                break;
            case Skill::kChannelEffect:
                display->setChannelEffectSound(effect(event).sound);
                display->setChannelEffectRes(effect(event).res);
                break;
            case Skill::kFireEffect:
                display->setFireEffectSound(effect(event).sound);
                display->setFireEffectRes(effect(event).res);
                break;
            case Skill::kFlyEffect:
                display->setFlyEffectSound(effect(event).sound);
                display->setFlyEffectRes(effect(event).res);
                break;
            case Skill::kFinishEffect:
                display->setFinishEffectSound(effect(event).sound);
                display->setFinishEffectRes(effect(event).res);
                break;
            case Skill::kRange: {
                const auto& range = static_cast<const Skill::SetRangeEvent&>(event);
                slot->setSkillRange({static_cast<float>(range.width), static_cast<float>(range.height)});
                slot->setSkillRangeOffset(static_cast<int8_t>(range.offset));
                break;
            }
            default:
                // Damage, cure, effect time and the executor's effect also pass through here, as
                // createSkillExtraConfig picks them from the same list. A new kind of event needs
                // a case in whichever builder stores it.
                break;  // what the local server reads, or nothing at all
        }
    }
    return slot;
}

SkillExtraConfig* UtilExt::createSkillExtraConfig(const MiniLuaSkill* skill) {
    auto* extra = new SkillExtraConfig;
    extra->setSkillId(skill->getSkillId());
    // A later event replaces the whole group of its kind, not single numbers: a second damage
    // event overwrites maximum, minimum and rate together. Kinds that the script never set leave
    // the record as constructed.
    for (const auto& entry : skill->getEventList()) {
        const ScriptApiData::Event& event = *entry;
        switch (event.type) {
            case Skill::kExecutorEffect:
                extra->setEffectRes(effect(event).res);
                extra->setEffectSound(effect(event).sound);
                break;
            case Skill::kDamage:
                extra->setDamagedMax(static_cast<int32_t>(rate(event).max));
                extra->setDamagedMin(static_cast<int32_t>(rate(event).min));
                extra->setDamagedCrit(static_cast<int32_t>(rate(event).crit));
                break;
            case Skill::kEffectTime: {
                const auto& time = static_cast<const Skill::SetEffectTimeEvent&>(event);
                extra->setMaxTime(time.maxTime);
                extra->setTime(time.onceTime);
                break;
            }
            case Skill::kCure:
                extra->setCureMin(static_cast<int32_t>(rate(event).min));
                extra->setCureMax(static_cast<int32_t>(rate(event).max));
                extra->setCureCrit(static_cast<int32_t>(rate(event).crit));
                break;
            default:
                break;
        }
    }
    return extra;
}

DamagedData* UtilExt::createDmg(int min, int max, int critRate, int defence, int percentage, int bonus) {
    auto* damage = new DamagedData;
    damage->value2 = 0;
    int64_t value = scaled(baseRoll(min, max), percentage, bonus);
    // A negative defence adds to the hit, as subtracting it raises the value.
    value = value > defence ? value - defence : 0;
    // A miss still returns a record, of kind kState, and leaves before the critical draw. The
    // number of draws per call therefore depends on the outcome.
    if (value <= 0) {
        damage->kind = DamagedData::kState;
        damage->value1 = 0;
        return damage;
    }
    damage->kind = DamagedData::kHit;
    damage->value1 = clampToInt(value);
    // Worked through: a base of 200 at 5000 with bonus 10 and defence 30 gives 100 + 10 - 30 = 80,
    // and 120 when critical. Defence is thus taken off before the factor. The fraction is dropped,
    // so 81 becomes 121, and value2 = 1 marks the critical hit.
    if (rollsCritical(critRate)) {
        damage->value2 = 1;
        damage->value1 = clampToInt(static_cast<int64_t>(static_cast<double>(value) * kCriticalFactor));
    }
    return damage;
}

DamagedData* UtilExt::createNativeDmg(int min, int max, int critRate) {
    auto* damage = new DamagedData;
    damage->value2 = 0;
    damage->value1 = clampToInt(baseRoll(min, max));
    // The kind does not depend on the value: a roll of zero or less is still recorded as a hit.
    damage->kind = DamagedData::kHit;
    if (rollsCritical(critRate)) {
        damage->value2 = 1;
        // Widened before doubling, since 1500000000 * 2 does not fit in 32 bits. The product is
        // then held at 2147483647.
        damage->value1 = clampToInt(int64_t{damage->value1} * kNativeCriticalFactor);
    }
    return damage;
}

DamagedData* UtilExt::createCure(int min, int max, int critRate, int percentage, int bonus) {
    const int64_t value = scaled(baseRoll(min, max), percentage, bonus);
    // Tested before anything is allocated, so this exit has nothing to free. A base of 80 at 2500
    // with bonus -20 gives 20 - 20 = 0 and so null. Callers must check for it, unlike with
    // createDmg.
    if (value <= 0) {
        return nullptr;
    }
    auto* cure = new DamagedData;
    cure->kind = DamagedData::kRecoveryHp;
    cure->value1 = clampToInt(value);
    cure->value2 = 0;
    // Drawn only for a recovery that exists. The factor applies to the scaled value with its
    // bonus, so 25 becomes 37.
    if (rollsCritical(critRate)) {
        cure->value2 = 1;
        cure->value1 = clampToInt(static_cast<int64_t>(static_cast<double>(value) * kCriticalFactor));
    }
    return cure;
}

}  // namespace velora
