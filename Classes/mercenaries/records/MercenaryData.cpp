/*
 * Fills a mercenary's record from network packages and answers questions about it. The base data,
 * skills and shortcuts must be read in the exact order of the package, since a pop takes the next
 * value. The revival countdown rests on two values, the moment it was started and the seconds to
 * wait, which setReliveTime stores together. The setters of the equipment holder and of the info
 * ignore null, so their getters can use what is held without a check.
 */
#include "Classes/mercenaries/records/MercenaryData.h"

#include <algorithm>

#include "Classes/battle/records/Fast.h"
#include "Classes/battle/records/SkillRecords.h"
#include "Classes/mercenaries/records/MercenaryEquipMessages.h"
#include "platform/engine/base/Clock.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {

void MercenaryBaseInfo::read(NetPackage* package) {
    const uint64_t id = package->popU64();
    // A record that is read again keeps its id, yet the value must still be popped to reach the
    // next field.
    if (uId_ == 0) {
        uId_ = id;
    }
    templateId_ = package->popU32();
    pro_ = package->popAnByte();
    sex_ = package->popAnByte();
    name_ = package->popString();
    level_ = package->popU16();
    headId_ = static_cast<uint16_t>(package->popU32());
    // Head id 12 gives model 5012; the id is cut to 16 bits first.
    showIndex_ = kFirstShowIndex + headId_;
    package->skip(2);
    weaponRes_ = package->popU16();
    mercenaryState_ = package->popAnByte();
    stateDetail_ = package->popU64();
    deathState_ = package->popAnByte();
    // Restarts the countdown at the time of reading, so the figure counts as seconds from now.
    setReliveTime(package->popU64());
    reliveDiamond_ = package->popU32();
    actionMode_ = package->popAnByte();
    qualityLV_ = package->popU32();
    proName_ = package->popString();
    exploreState_ = package->popU16();
    curSkillId_ = 0;
}

void MercenaryBaseInfo::setReliveTime(uint64_t seconds) {
    deadTime_ = static_cast<uint64_t>(engine::Clock::nowSeconds());
    reliveTime_ = seconds;
}

void MercenaryBaseInfo::setReliveTimeByStr(const std::string& seconds) {
    setReliveTime(vl::stringToU64(seconds));
}

int32_t MercenaryBaseInfo::getRebornTimeForLua() const {
    // The revival time is the server's and may be any figure: the end is held at the last second there is.
    const uint64_t end = vl::addClamped(deadTime_, reliveTime_);
    const auto now = static_cast<uint64_t>(engine::Clock::nowSeconds());
    // The values are unsigned, so the smaller is taken from the larger and the sign is added
    // afterwards. Dead at 1000 with 60 to wait gives 30 at 1030, 0 at 1060 and -10 at 1070.
    return end >= now ? vl::clampTo<int32_t>(end - now) : -vl::clampTo<int32_t>(now - end);
}

MercenaryEquip::MercenaryEquip() : holder_(engine::makeRef<MercenaryEquipNetMsg>()) {}

void MercenaryEquip::setMercenaryEquip(MercenaryEquipNetMsg* holder) {
    if (holder != nullptr) {
        holder_ = holder;
    }
}

Pack* MercenaryEquip::getPack() const {
    return holder_->pack;
}

void MercenarySkill::read(NetPackage* package) {
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        const uint32_t skillId = package->popU32();
        // An id that comes twice updates the record made the first time.
        MercenarySkillData* skill = getSkillDataById(skillId);
        if (skill == nullptr) {
            skill = skills_.emplace_back(engine::makeRef<MercenarySkillData>());
            skill->setSkillId(skillId);
        }
        skill->readUpdate(package);
    }
}

MercenarySkill::FastMap MercenarySkill::readShortcuts(NetPackage* package) {
    FastMap shortcuts;
    shortcuts[kNormalAttackSlot] = Fast::createFromPackage(Fast::kSkill, package);
    for (auto left = package->popCount<uint8_t>(2); left > 0; --left) {
        const uint8_t type = package->popAnByte();
        const uint8_t slot = package->popAnByte();
        // An entry that gives no shortcut leaves its slot alone; of two for one slot the later
        // stays.
        if (const auto fast = Fast::readListEntry(type, package)) {
            shortcuts[slot] = fast;
        }
    }
    return shortcuts;
}

void MercenarySkill::addSkillData(MercenarySkillData* skill) {
    if (skill != nullptr) {
        skills_.emplace_back(skill);
    }
}

MercenarySkillData* MercenarySkill::getSkillDataById(uint32_t skillId) const {
    const auto found = std::ranges::find(skills_, skillId, &SkillData::getSkillId);
    return found != skills_.end() ? found->get() : nullptr;
}

MercenarySkillData* MercenarySkill::getSkillDataByIndex(uint32_t index) const {
    return index < skills_.size() ? skills_[index].get() : nullptr;
}

void MercenarySkill::addSkillFast(Fast* fast, uint32_t slot) {
    if (fast != nullptr) {
        shortcuts_[slot] = fast;
    }
}

void MercenarySkill::updateCoolDown(uint8_t slot, uint8_t change, float value) {
    // Uses find, as indexing would add an empty shortcut for an unknown slot.
    const auto found = shortcuts_.find(slot);
    if (found == shortcuts_.end() || !found->second) {
        return;
    }
    if (change == kFinishCoolDown) {
        found->second->setCdNow(0);
    } else if (change == kSetCoolDown) {
        found->second->updateCD(value);
    }
}

void MercenaryData::setMercenaryInfo(MercenaryInfo* info) {
    if (info != nullptr) {
        info_ = info;
    }
}

}  // namespace velora
