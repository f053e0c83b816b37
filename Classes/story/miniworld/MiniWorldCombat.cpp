#include <algorithm>

#include "Classes/battle/effects/FlySkill.h"
#include "Classes/battle/effects/State.h"
#include "Classes/player/EntityId.h"
#include "Classes/story/miniworld/MiniWorld.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/single/SingleUser.h"

namespace velora {
namespace {

/// States that change how the player's unit marks its selection.
constexpr uint32_t kProtectionStates[] = {1002, 1121};
constexpr float kTenthsPerSecond = 10;

}  // namespace

void MiniWorld::addSkillDisplay(uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect,
                                uint32_t direction) {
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
    state->remaining = static_cast<float>(durationTenths) / kTenthsPerSecond;
    state->stacks = valueC;
    state->flag = flag == 0;
    state->permanent = durationTenths == 0;
    state->setShow(sound, effect);
    target->addBuff(state);
    if (target == user_.get() && std::ranges::count(kProtectionStates, stateId) > 0) {
        user_->updateSelectEff();
    }
}

}  // namespace velora
