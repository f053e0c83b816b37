// The hero's automatic fight, and its mercenaries in battle.

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/config/ConfigParameter.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/units/ai/SpriteAI.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/world/GameWorld.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

// Runs the hero's automatic fight and keeps his mercenaries' fighting modes and battle list.
// Starting the fight gives the hero an AI and fills its skill list from the shortcut slots; from
// then on the per-frame update pauses or resumes that AI, depending on whether something else
// steers him. Mercenaries are looked up by id in the current world at each use, so no pointer to
// one is kept here.
constexpr uint8_t kAutoFightAI = 11;
constexpr uint8_t kHeroCamp = 1;

MercenaryUnit* findMercenary(uint64_t unitId) {
    const GameWorld* world = GameWorld::current();
    return world ? world->findUnit<MercenaryUnit>(unitId) : nullptr;
}

}  // namespace

void User::startAI() {
    // A second start keeps the AI that is there and only refreshes the tip.
    if (!getSpriteAI()) {
        setAICamp(kHeroCamp);
        setSpriteAIById(kAutoFightAI);
        updateAISkillList();
    }
    refreshShowTip();
}

void User::stopAI() {
    // Must come before `refreshShowTip`, which reads the AI to choose between the tip and the
    // name.
    setSpriteAI(nullptr);
    aiSkills_.clear();
    standSprite();
    refreshShowTip();
}

void User::updateAISkillList() {
    aiSkills_.clear();
    for (size_t index = 0; index < kFastSlotCount; ++index) {
        // The list follows slot order and leaves out the soul skill's slot.
        if (Fast* fast = getFast(index); fast && fast->isSkillFast() && index != kSoulSkillSlot) {
            addAISkill(dynamic_cast<SkillFast*>(fast));
        }
    }
}

void User::updateAI(float dt) {
    if (!getSpriteAI()) {
        return;
    }
    // A new role record replaces all slots without telling the hero.
    if (std::ranges::any_of(aiSkills_, &engine::Weak<SkillFast>::expired)) {
        updateAISkillList();
    }
    // A follow that carries a skill is an approach to use it, so it does not count as steering and
    // the AI runs on.
    const bool steered =
        autoRun_ || (follow_ && !follow_->getSkillFast()) || MapTouchUnit::getInstance()->isWheelActive();
    if (!steered && !getDead() && !MainController::userData->isStoryMode()) {
        resumeAI();
    } else if (isAIRunning()) {
        pauseAI();
    }
    getSpriteAI()->updateAI(dt);
    if (aiSkillDelay_ > 0) {
        aiSkillDelay_ -= dt;
    }
}

void User::setSelectAim(uint64_t unitId) {
    selectAim_ = unitId;
    // `setAim` also comes here with 0, so each change of target makes a running mercenary drop its
    // enemy.
    if (MercenaryUnit* mercenary = getCurMercenaryUnit(); mercenary && mercenary->isAIRunning()) {
        mercenary->setAIEnemyId(0);
    }
}

MercenaryUnit* User::getCurMercenaryUnit() const {
    return findMercenary(mercenaryUnitId_);
}

uint8_t User::getMercenaryAttackMode() const {
    return static_cast<uint8_t>(ConfigParameter::getInstance()->getMercenaryAI());
}

void User::setMercenaryAttackMode(uint64_t unitId, uint8_t mode) {
    if (MercenaryUnit* mercenary = findMercenary(unitId)) {
        mercenary->setSpriteAIById(mode);
    }
    // Saved even if no such unit was found.
    ConfigParameter::getInstance()->setMercenaryAI(mode);
}

void User::setMercenaryAttackMode(const std::string& mercenaryId, uint8_t mode) {
    const GameWorld* world = GameWorld::current();
    // Unlike the overload by unit id, this one leaves the saved setting alone.
    const uint64_t id = vl::stringToU64(mercenaryId);
    if (MercenaryUnit* mercenary = world && id != 0 ? world->getMercenaryUnitByMercenaryId(id) : nullptr) {
        mercenary->setSpriteAIById(mode);
    }
}

void User::setMercenaryBattle(uint64_t unitId, uint32_t value) {
    if (value == 0) {
        battleMercenaries_.erase(unitId);
    } else {
        battleMercenaries_[unitId] = value;
    }
}

int User::getMercenaryBattleIndex(uint64_t unitId) const {
    // With ids 5 and 9 in battle, 9 gives 1, and an absent 7 gives 2.
    return static_cast<int>(std::distance(battleMercenaries_.begin(), battleMercenaries_.find(unitId)));
}

}  // namespace velora
