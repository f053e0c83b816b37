/*
 * Manages the shortcut slots, the display settings of skills and the list of learnable skills.
 * backupAllFast sets the slots aside and leaves empty shortcuts, and restoreAllFast puts them back
 * once. For display settings and learnable skills, the first entry for a skill wins.
 */
#include "Classes/player/records/UserData.h"

#include <algorithm>
#include <utility>

#include "Classes/battle/records/Fast.h"
#include "Classes/player/hero/User.h"

namespace velora {

void UserData::setFast(Fast* fast, uint32_t index) {
    if (index < allFast_.size()) {
        allFast_[index] = fast;
    }
}

void UserData::resetAllFast() {
    for (auto& slot : allFast_) {
        slot = engine::makeRef<NULLFast>();
    }
}

void UserData::backupAllFast() {
    // There is one backup only: a second call before a restore replaces it with the slots as they
    // are then.
    backupFast_ = allFast_;
    resetAllFast();
}

void UserData::restoreAllFast() {
    // A skipped story restores whether or not its script backed the slots up: without a backup, the player's own
    // shortcuts stay where they are rather than being emptied.
    if (!backupFast_) {
        return;
    }
    // Taking the backup also clears it, so a second restore does nothing.
    const FastSlots backup = *std::exchange(backupFast_, std::nullopt);
    for (uint32_t index = 0; index < backup.size(); ++index) {
        if (User* hero = User::getInstance()) {
            hero->setFast(backup[index], index);  // which tells the pad
        } else {
            setFast(backup[index], index);
        }
    }
}

void UserData::removeAllFastInSkillServer() {
    for (auto& slot : allFast_) {
        if (slot && !slot->isPlayerOwned()) {
            // Leaves null, not a NULLFast as resetAllFast does, so code that reads slots has to
            // expect both.
            slot.reset();
        }
    }
}

void UserData::initSkillDisplayConfig() {
    skillDisplays_.clear();
}

SkillDisplay* UserData::getSkillDisplayConfig(int32_t skillId) const {
    const auto found = skillDisplays_.find(skillId);
    // The map keeps ownership; the pointer is good until initSkillDisplayConfig clears the map.
    return found != skillDisplays_.end() ? found->second.get() : nullptr;
}

void UserData::addSkillDisplayConfig(int32_t skillId, std::unique_ptr<SkillDisplay> display) {
    skillDisplays_.try_emplace(skillId, std::move(display));
}

void UserData::setSkillLearn(uint32_t learnLevel, uint32_t skillId) {
    // Learning skill 100 at level 5 and then at 9 keeps the 5.
    if (std::ranges::find(skillLearnList_, skillId, &LearnableSkill::skillId) == skillLearnList_.end()) {
        skillLearnList_.push_back({skillId, learnLevel});
    }
}

uint32_t UserData::getSkillLearn(uint32_t index) const {
    return index < skillLearnList_.size() ? skillLearnList_[index].learnLevel : 0;
}

uint32_t UserData::getSkillLearnID(uint32_t index) const {
    return index < skillLearnList_.size() ? skillLearnList_[index].skillId : 0;
}

}  // namespace velora
