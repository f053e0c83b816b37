// The hero's shortcut slots and their cool-downs.

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"

namespace velora {
namespace {

constexpr TextId kItemsForbidden{TextTable::Warning, 198};
// In tenths of a second, the unit in which userSkillCD counts.
constexpr float kGlobalCoolDown = 7;
constexpr uint8_t kSetCoolDown = 0;
constexpr uint8_t kEndCoolDown = 1;

}  // namespace

// An empty slot may hold a NULLFast instead of null. Both come back as null, so callers need a
// single test.
Fast* User::getFast(size_t index) const {
    Fast* fast = allFast_ && index < kFastSlotCount ? (*allFast_)[index].get() : nullptr;
    return fast && !fast->isNull() ? fast : nullptr;
}

std::optional<size_t> User::findSlot(uint32_t id) const {
    for (size_t index = 0; index < kFastSlotCount; ++index) {
        if (const Fast* fast = getFast(index); fast && fast->getId() == id) {
            return index;
        }
    }
    return std::nullopt;
}

void User::setFast(Fast* fast, uint32_t index) {
    MainController::userData->setFast(fast, index);
    announceSlot(fast, index);
}

void User::changeFast(Fast* fast, uint8_t index) {
    if (!allFast_ || index >= kFastSlotCount) {
        return;
    }
    engine::Ref<Fast>& slot = (*allFast_)[index];
    // Done before the slot is replaced; otherwise the hero would arrive and use a skill that is no
    // longer in the slot.
    if (follow_ && slot && follow_->getSkillFast() == slot.get()) {
        follow_->setSkillFast(nullptr);
    }
    slot = fast ? fast : engine::make<NULLFast>();
    announceSlot(fast, index);
}

void User::announceSlot(Fast* fast, uint32_t index) {
    if (fastChangeListener_ && index < kFastSlotCount) {
        fastChangeListener_->fastChanged(fast, static_cast<uint8_t>(index));
    }
    if (getSpriteAI()) {
        updateAISkillList();
    }
}

bool User::isAvaible(const Fast* fast) {
    return fast && fast->getCdNow() <= 0 && fast->isUsable() && fast->isAvailable();
}

// Moves the cool-downs on by dt seconds. After half a second, which is 5 tenths, a cool-down of 7
// stands at 2, and it stops at 0. A skill is usable only with enough mana and health, while items
// do not depend on them.
void User::userSkillCD(float dt) {
    const float passed = dt * kTenthsPerSecond;
    forEachFast([&](Fast& fast) {
        const auto* skill = dynamic_cast<const SkillFast*>(&fast);
        fast.setUsable(!skill || (getMP() >= skill->getNeedMP() && getHP() >= skill->getNeedHP()));
        if (fast.getCdNow() <= 0) {
            return;
        }
        if (!skill || fast.getCanCoolDown()) {
            fast.setCdNow(std::max(fast.getCdNow() - passed, 0.0f));
        } else {
            // While the flag is clear, the cool-down itself stands still and only this second
            // timer runs.
            fast.setCanCoolDownTime(fast.isPetSpriteFast() ? 0 : std::max(fast.getCanCoolDownTime() - passed, 0.0f));
        }
    });
}

// Puts the shared cool-down on the other skills. A slot with 3 left is reset to 7, while one with
// 12 keeps its 12. The used skill, pet skills and items are left alone.
void User::coolDownAll(const Fast* used) {
    const auto* skill = used && used->isSkillFast() ? dynamic_cast<const SkillFast*>(used) : nullptr;
    const bool hasBar =
        skill && (skill->getSkillDisplay()->getChargeTime() != 0 || skill->getSkillDisplay()->getChannelTime() != 0);
    forEachFast([&](Fast& other) {
        if ((used && other.getId() == used->getId()) || other.getCdNow() >= kGlobalCoolDown ||
            other.isPetSpriteFast() || other.isItemFast()) {
            return;
        }
        // Only a slot that was ready is marked as waiting for the shared cool-down. If the used
        // skill has a charge or a channel, that slot is also held still until it is released.
        if (other.getCdNow() == 0) {
            other.setGlobalCd(true);
            if (hasBar) {
                other.setCanCoolDown(false);
            }
        }
        other.resetCd(kGlobalCoolDown);
    });
}

// With all unset, only slots marked for the shared cool-down are released. Items are left out in
// both cases.
void User::cancelAllCanCoolDown(bool all) {
    forEachFast([all](Fast& fast) {
        if (!fast.isItemFast() && (all || fast.isGlobalCd())) {
            fast.setCanCoolDown(true);
        }
    });
}

void User::upDateCoolDown(uint8_t index, uint8_t mode, float value) {
    Fast* fast = getFast(index);
    if (!fast) {
        return;
    }
    if (fast->isSkillFast() && mode == kEndCoolDown) {
        fast->setCdNow(0);
    } else if (fast->isSkillFast() && mode == kSetCoolDown) {
        fast->updateCD(value);
        fast->setGlobalCd(false);
    }
    // Reached in either mode and for items too, so that the slot can count down again.
    fast->setCanCoolDown(true);
}

void User::finishCoolDown(uint32_t skillId) {
    if (const std::optional<size_t> slot = findSlot(skillId)) {
        getFast(*slot)->setCdNow(0);
    }
}

GameResult User::checkCanItem() const {
    GameResult result;
    result.usable = !isRestricted(kNoItems);
    if (!result.usable) {
        result.message = kItemsForbidden.text();
    }
    return result;
}

void User::doItemFast(const ItemFast* item) {
    if (!item || !checkCanItem().usable || item->getCdNow() > 0 || !item->isAvailable()) {
        return;
    }
    useItem(item->getChannelTime());
    SendHandler::useItemFast(static_cast<uint8_t>(findSlot(item->getId()).value_or(0)), getAimId());
    // An item has no charge or channel bar here, so the skills get the shared cool-down without
    // being held still.
    coolDownAll(item);
}

}  // namespace velora
