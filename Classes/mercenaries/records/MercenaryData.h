#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/gameui/SelectItemList.h"
#include "Classes/mercenaries/records/MercenaryAttribute.h"

namespace velora {

class Fast;
class MercenaryEquipNetMsg;
class MercenarySkillData;
class Pack;

/// Who a mercenary is and what it is doing.
class MercenaryBaseInfo : public engine::Object {
public:
    enum State : uint32_t { kFree = 0, kInBattle = 1, kOccupied = 2 };
    enum DeathState : uint8_t { kAlive = 0, kDead = 1 };
    static constexpr uint16_t kExploring = 1;
    /// The model of a mercenary is its head id plus this.
    static constexpr uint32_t kFirstShowIndex = 5000;

    /// An id that is already set stays.
    void read(NetPackage* package);

    uint64_t getUId() const { return uId_; }
    void setUId(uint64_t uId) { uId_ = uId; }
    std::string getU64IDstr() const { return std::to_string(uId_); }
    uint32_t getTemplateId() const { return templateId_; }
    void setTemplateId(uint32_t templateId) { templateId_ = templateId; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    uint32_t getLevel() const { return level_; }
    void setLevel(uint32_t level) { level_ = level; }
    /// From 1. Every ten make a tier.
    uint32_t getQualityLV() const { return qualityLV_; }
    void setQualityLV(uint32_t qualityLV) { qualityLV_ = qualityLV; }
    uint8_t getSex() const { return sex_; }
    void setSex(uint8_t sex) { sex_ = sex; }
    uint8_t getPro() const { return pro_; }
    void setPro(uint8_t pro) { pro_ = pro; }
    const std::string& getProName() const { return proName_; }
    void setProName(std::string proName) { proName_ = std::move(proName); }
    uint16_t getHeadId() const { return headId_; }
    void setHeadId(uint16_t headId) { headId_ = headId; }
    uint32_t getShowIndex() const { return showIndex_; }
    void setShowIndex(uint32_t showIndex) { showIndex_ = showIndex; }
    uint16_t getWeaponRes() const { return weaponRes_; }
    void setWeaponRes(uint16_t weaponRes) { weaponRes_ = weaponRes; }

    uint32_t getMercenaryState() const { return mercenaryState_; }
    void setMercenaryState(uint32_t value) { mercenaryState_ = value; }
    uint16_t getMercenaryExploreState() const { return exploreState_; }
    void setMercenaryExploreState(uint16_t exploreState) { exploreState_ = exploreState; }
    uint64_t getStateDetail() const { return stateDetail_; }
    void setStateDetail(uint64_t stateDetail) { stateDetail_ = stateDetail; }
    /// How it fights.
    uint8_t getActionMode() const { return actionMode_; }
    void setActionMode(uint8_t actionMode) { actionMode_ = actionMode; }
    uint32_t getCurSkillId() const { return curSkillId_; }
    void setCurSkillId(uint32_t curSkillId) { curSkillId_ = curSkillId; }

    uint8_t getDeathState() const { return deathState_; }
    void setDeathState(uint8_t deathState) { deathState_ = deathState; }
    /// The price of reviving it at once.
    uint32_t getReliveDiamond() const { return reliveDiamond_; }
    void setReliveDiamond(uint32_t value) { reliveDiamond_ = value; }
    /// The seconds to wait, from the dead time on.
    uint64_t getReliveTime() const { return reliveTime_; }
    /// Starts the countdown now.
    void setReliveTime(uint64_t seconds);
    void setReliveTimeByStr(const std::string& seconds);
    /// In seconds of the wall clock.
    uint64_t getDeadTime() const { return deadTime_; }
    void setDeadTime(uint64_t deadTime) { deadTime_ = deadTime; }
    /// The seconds left; negative once the moment has passed.
    int32_t getRebornTimeForLua() const;

private:
    uint64_t uId_ = 0;
    uint32_t templateId_ = 0;
    std::string name_;
    uint32_t level_ = 0;
    uint32_t qualityLV_ = 1;
    uint8_t sex_ = 0;
    uint8_t pro_ = 0;
    std::string proName_;
    uint16_t headId_ = 0;
    uint32_t showIndex_ = 0;
    uint16_t weaponRes_ = 0;
    uint32_t mercenaryState_ = kFree;
    uint16_t exploreState_ = 0;
    uint64_t stateDetail_ = 0;
    uint8_t actionMode_ = 0;
    uint32_t curSkillId_ = 0;
    uint8_t deathState_ = kAlive;
    uint32_t reliveDiamond_ = 0;
    uint64_t reliveTime_ = 0;
    uint64_t deadTime_ = 0;
};

/// What a mercenary wears.
class MercenaryEquip : public engine::Object {
public:
    MercenaryEquip();

    /// The holder of the bag.
    MercenaryEquipNetMsg* getMercenaryEquip() const { return holder_; }
    void setMercenaryEquip(MercenaryEquipNetMsg* holder);
    /// Null until the equipment has been read.
    Pack* getPack() const;

private:
    engine::Ref<MercenaryEquipNetMsg> holder_;
};

/// A mercenary's skill book, and the shortcuts with which its unit fights.
class MercenarySkill : public engine::Object {
public:
    using FastMap = std::map<uint32_t, engine::Ref<Fast>>;
    enum CoolDownChange : uint8_t { kSetCoolDown = 0, kFinishCoolDown = 1 };

    /// Updates the skills that it knows and appends the others. None is removed.
    void read(NetPackage* package);
    /// A normal attack and a list of further shortcuts.
    static FastMap readShortcuts(NetPackage* package);

    void addSkillData(MercenarySkillData* skill);
    MercenarySkillData* getSkillDataById(uint32_t skillId) const;
    MercenarySkillData* getSkillDataByIndex(uint32_t index) const;
    const std::vector<engine::Ref<MercenarySkillData>>& getAllSkillData() const { return skills_; }

    /// Replaces what the slot held. Null is ignored.
    void addSkillFast(Fast* fast, uint32_t slot);
    FastMap& getAllSkillFast() { return shortcuts_; }
    void removeAllFast() { shortcuts_.clear(); }
    void updateCoolDown(uint8_t slot, uint8_t change, float value);

private:
    std::vector<engine::Ref<MercenarySkillData>> skills_;
    FastMap shortcuts_;
};

/// All that is known of one mercenary. No part is ever null, and a screen may keep any of them with a `Ref`.
class MercenaryInfo : public engine::Object {
public:
    MercenaryBaseInfo* getMercenaryBaseInfo() const { return baseInfo_; }
    void setMercenaryBaseInfo(MercenaryBaseInfo* baseInfo) { replace(baseInfo_, baseInfo); }
    MercenaryAttribute* getMercenaryAttribute() const { return attribute_; }
    void setMercenaryAttribute(MercenaryAttribute* attribute) { replace(attribute_, attribute); }
    MercenarySkill* getMercenarySkill() const { return skill_; }
    void setMercenarySkill(MercenarySkill* skill) { replace(skill_, skill); }
    MercenaryEquip* getMercenaryEquip() const { return equip_; }
    void setMercenaryEquip(MercenaryEquip* equip) { replace(equip_, equip); }

private:
    template <typename Part>
    static void replace(engine::Ref<Part>& held, Part* part) {
        if (part != nullptr) {
            held = part;
        }
    }

    engine::Ref<MercenaryBaseInfo> baseInfo_ = engine::makeRef<MercenaryBaseInfo>();
    engine::Ref<MercenaryAttribute> attribute_ = engine::makeRef<MercenaryAttribute>();
    engine::Ref<MercenarySkill> skill_ = engine::makeRef<MercenarySkill>();
    engine::Ref<MercenaryEquip> equip_ = engine::makeRef<MercenaryEquip>();
};

/// A mercenary as an entry of the roster or of a picker.
class MercenaryData : public SelectItemData {
public:
    MercenaryInfo* getMercenaryInfo() const { return info_; }
    /// Null is ignored.
    void setMercenaryInfo(MercenaryInfo* info);
    MercenaryBaseInfo* getBaseInfo() const { return info_->getMercenaryBaseInfo(); }
    std::optional<uint64_t> getMercenaryUnitId() const override { return getBaseInfo()->getUId(); }

private:
    engine::Ref<MercenaryInfo> info_ = engine::makeRef<MercenaryInfo>();
};

}  // namespace velora
