/*
 * Stores badge values by id and announces changes to them. Mercenary unlocks and equipment
 * strengthening keep their own detail maps, add them up and pass the total to setCornerInfo, which
 * applies the rules on dots and negative values. The new value is stored before a notification is
 * posted, so a handler that reads it back sees the new one.
 */
#include "Classes/player/records/UserData.h"

#include <algorithm>

#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/player/records/UserNotifications.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

/// These show a dot and never a count.
constexpr uint32_t kDotBadges[] = {8, 21, 22, 23, 37};
constexpr int32_t kDotShown = 10;

}  // namespace

int32_t UserData::getCornerInfo(uint32_t id) const {
    const auto found = cornerInfo_.find(id);
    return found != cornerInfo_.end() ? found->second : 0;
}

void UserData::setCornerInfo(uint32_t id, int32_t value, bool notify) {
    // Any positive count becomes 10 and the rest 0, so a dot badge given 7 stores 10 and one given
    // -3 stores 0.
    if (std::ranges::count(kDotBadges, id) > 0) {
        value = value > 0 ? kDotShown : 0;
    }
    // Only a badge's first value may be negative.
    if (cornerInfo_.contains(id)) {
        // A first value of -1 is stored as it is; a second -1 for the same id becomes 0.
        value = std::max(value, 0);
    }
    cornerInfo_[id] = value;
    if (notify) {
        NotificationCornerInfoUpdated::create(static_cast<int32_t>(id), value)->post();
        cornerInfoChanged(static_cast<int32_t>(id), value);
    }
}

uint32_t UserData::getMercenaryUnlockCornerInfo(uint64_t mercenaryId) const {
    const auto found = mercenaryUnlockBadges_.find(mercenaryId);
    return found != mercenaryUnlockBadges_.end() ? found->second : 0;
}

void UserData::setMercenaryUnlockCornerInfo(uint64_t mercenaryId, uint32_t value) {
    mercenaryUnlockBadges_[mercenaryId] = value;
    // The total is rebuilt from the whole map, so replacing a value can't count it twice: badges
    // of 2 and 3 give 5, and setting the 3 to 0 gives 2.
    uint32_t sum = 0;
    for (const auto& [id, badge] : mercenaryUnlockBadges_) {
        sum = vl::addClamped(sum, badge);
    }
    setCornerInfo(kCornerTypeMercenaryUnlock, vl::clampTo<int32_t>(sum), true);
}

uint32_t UserData::getMercenaryUnlockCornerInfoforLua(const std::string& mercenaryId) const {
    return getMercenaryUnlockCornerInfo(vl::stringToU64(mercenaryId));
}

void UserData::setMercenaryUnlockCornerInfoforLua(const std::string& mercenaryId, uint32_t value) {
    setMercenaryUnlockCornerInfo(vl::stringToU64(mercenaryId), value);
}

void UserData::setStrengthEquipCornerInfo(StrengthCornerTipNetMsg* tip) {
    // The map holds addresses of entries in the previous message, so it is emptied before that
    // message is replaced.
    strengthEquipInfo_.clear();
    strengthCornerTip_ = tip;
    if (tip != nullptr) {
        for (const auto& [ownerId, info] : tip->getStrengthCornerInfo()) {
            strengthEquipInfo_[ownerId] = &info;
        }
    }
}

void UserData::delStrengthEquipInfo(uint64_t ownerId) {
    strengthEquipInfo_.erase(ownerId);
    updateStrengthEquipCornerInfo();
}

void UserData::updateStrengthEquipCornerInfo() {
    if (strengthEquipInfo_.empty()) {
        return;
    }
    int32_t ready = 0;
    for (const auto& [ownerId, info] : strengthEquipInfo_) {
        ready += info->countBadges();
    }
    setCornerInfo(kCornerTypeStrengthen, ready, true);
}

void UserData::ShowUnderCityGrade(bool show) {
    showUnderCityGrade_ = show;
    if (show) {
        NotificationShowUnderCityGrade::create()->post();
    }
}

}  // namespace velora
