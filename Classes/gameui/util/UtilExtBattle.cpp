#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Classes/battle/DamagedData.h"
#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/base/Random.h"

namespace velora {
namespace {

constexpr int64_t kWholeRate = 10000;
constexpr double kCriticalFactor = 1.5;
constexpr int32_t kNativeCriticalFactor = 2;

/// From `min` up to but not including `max`; `min` when the two are equal. The draw is never negative, so the
/// remainder keeps the sign of the span.
int64_t baseRoll(int min, int max) {
    if (max == min) {
        return min;
    }
    return min + int64_t{std::abs(engine::Random::next())} % (int64_t{max} - min);
}

bool rollsCritical(int critRate) {
    return std::abs(engine::Random::next()) % kWholeRate <= critRate;
}

/// The base scaled and raised; in 64 bits, since large bases overflow 32.
int64_t scaled(int64_t base, int percentage, int bonus) {
    return base * percentage / kWholeRate + bonus;
}

int32_t clampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

DamagedData* UtilExt::createDmg(int min, int max, int critRate, int defence, int percentage, int bonus) {
    auto* damage = new DamagedData;
    damage->value2 = 0;
    int64_t value = scaled(baseRoll(min, max), percentage, bonus);
    value = value > defence ? value - defence : 0;
    if (value <= 0) {
        damage->kind = DamagedData::kState;
        damage->value1 = 0;
        return damage;
    }
    damage->kind = DamagedData::kHit;
    damage->value1 = clampToInt(value);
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
    damage->kind = DamagedData::kHit;
    if (rollsCritical(critRate)) {
        damage->value2 = 1;
        damage->value1 = clampToInt(int64_t{damage->value1} * kNativeCriticalFactor);
    }
    return damage;
}

DamagedData* UtilExt::createCure(int min, int max, int critRate, int percentage, int bonus) {
    const int64_t value = scaled(baseRoll(min, max), percentage, bonus);
    if (value <= 0) {
        return nullptr;
    }
    auto* cure = new DamagedData;
    cure->kind = DamagedData::kRecoveryHp;
    cure->value1 = clampToInt(value);
    cure->value2 = 0;
    if (rollsCritical(critRate)) {
        cure->value2 = 1;
        cure->value1 = clampToInt(static_cast<int64_t>(static_cast<double>(value) * kCriticalFactor));
    }
    return cure;
}

}  // namespace velora
