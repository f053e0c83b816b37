#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/battle/SkillDisplay.h"
#include "Classes/battle/records/FastSlots.h"
#include "platform/engine/base/Geometry.h"

namespace engine {
class Sprite;
}

namespace velora {

class NetPackage;

/// What a shortcut slot holds, with its cool-down. All times are in tenths of a second.
///
/// The slot keeps it with a `Ref`; buttons and units watch it with a `Weak`.
class Fast : public engine::Object {
public:
    enum Type : uint8_t { kSkill = 0, kItem = 1, kSecondItem = 2, kPetSkill = 4, kEmpty = 5 };

    /// Reads the record that follows a type byte, with an item's count. A type without a record gives a `NULLFast`.
    static engine::Ref<Fast> createFromPackage(uint8_t type, NetPackage* package);
    /// The same for an entry of a list of shortcuts, in which only the player's skills and items have a record. Null
    /// for the other types.
    static engine::Ref<Fast> readListEntry(uint8_t type, NetPackage* package);

    Fast(const Fast&) = delete;
    Fast& operator=(const Fast&) = delete;
    ~Fast() override;

    virtual void readFast(NetPackage* package) = 0;
    /// A new sprite, or null.
    virtual engine::Sprite* getIcon() const = 0;
    /// Takes the server's word for what is left of the cool-down.
    virtual void updateCD(float remaining) = 0;

    /// Of the skill, or of the item's template.
    uint32_t getId() const { return id_; }
    void setId(uint32_t id) { id_ = id; }
    uint8_t getType() const { return type_; }
    void setType(uint8_t type) { type_ = type; }
    bool isSkillFast() const { return type_ == kSkill; }
    bool isItemFast() const { return type_ == kItem || type_ == kSecondItem; }
    bool isPetSpriteFast() const { return type_ == kPetSkill; }
    bool isSkillAndPetSpriteFast() const { return isSkillFast() || isPetSpriteFast(); }
    bool isNull() const { return type_ == kEmpty; }

    /// Whether the server allows its use.
    bool isAvailable() const { return available_; }
    void setAvailable(bool available) { available_ = available; }
    /// Whether the player can pay for it.
    bool isUsable() const { return usable_; }
    void setUsable(bool usable) { usable_ = usable; }
    /// False for one that the local skill server lends.
    bool isPlayerOwned() const { return playerOwned_; }
    void setPlayerOwned(bool playerOwned) { playerOwned_ = playerOwned; }

    float getCdNow() const { return cdNow_; }
    void setCdNow(float cdNow) { cdNow_ = cdNow; }
    float getTotalCD() const { return totalCd_; }
    void setTotalCD(float totalCd) { totalCd_ = totalCd; }
    void resetCd(float time) { cdNow_ = totalCd_ = time; }
    /// Whether this is the short cool-down that another slot's use started.
    bool isGlobalCd() const { return globalCd_; }
    void setGlobalCd(bool globalCd) { globalCd_ = globalCd; }
    /// A hold: the cool-down stands still while this is above 0.
    float getCanCoolDownTime() const { return canCoolDownTime_; }
    void setCanCoolDownTime(float value) { canCoolDownTime_ = value; }
    bool getCanCoolDown() const { return canCoolDownTime_ == 0; }
    void setCanCoolDown(bool can) { canCoolDownTime_ = can ? 0 : kHoldTime; }

protected:
    explicit Fast(Type type);

private:
    static constexpr float kHoldTime = 50;

    uint32_t id_ = 0;
    uint8_t type_;
    bool available_ = false;
    bool usable_ = true;
    bool playerOwned_ = true;
    float cdNow_ = 0;
    float totalCd_ = 0;
    bool globalCd_ = false;
    float canCoolDownTime_ = 0;
};

/// An empty slot.
class NULLFast : public Fast {
public:
    NULLFast() : Fast(kEmpty) {}

    void readFast(NetPackage*) override {}
    engine::Sprite* getIcon() const override { return nullptr; }
    void updateCD(float) override {}
};

/// The label of a skill.
class SkillShow : public engine::Object {
public:
    void readSkillShow(NetPackage* package);
    void fastCopy(const SkillShow* source) { *this = *source; }

    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    uint8_t getLevel() const { return level_; }
    void setLevel(uint8_t level) { level_ = level; }
    uint16_t getIcon() const { return icon_; }
    void setIcon(uint16_t icon) { icon_ = icon; }

private:
    std::string name_;
    uint8_t level_ = 0;
    uint16_t icon_ = 0;
};

/// A skill of the player or of the pet.
class SkillFast : public Fast {
public:
    enum SkillType : int32_t { kNormalAttack = 0, kOrdinarySkill = 1, kRuneVariant = 2 };

    SkillFast() : Fast(kSkill) {}

    /// The whole record, with its rune variant if it has one.
    void readFast(NetPackage* package) override;
    void readOwnFast(NetPackage* package);
    void readRunnesFast(NetPackage* package);
    engine::Sprite* getIcon() const override;
    /// The grey icon.
    engine::Sprite* getUnuseIcon() const;
    void updateCD(float remaining) override;

    /// Becomes the other skill, and keeps its own variants, rune id, learn level and flags of use.
    void fastCopy(const SkillFast* source);
    /// Remembers the present content as the own variant.
    void initOwnSkillFast();
    /// The two contents between which a skill with a rune is switched, or null.
    SkillFast* getRunnesFast() const { return runnesFast_; }
    void setRunnesFast(SkillFast* variant) { runnesFast_ = variant; }
    SkillFast* getOwnFast() const { return ownFast_; }

    SkillShow* getSkillShow() { return &skillShow_; }
    const SkillShow* getSkillShow() const { return &skillShow_; }
    SkillDisplay* getSkillDisplay() { return &skillDisplay_; }
    const SkillDisplay* getSkillDisplay() const { return &skillDisplay_; }
    bool getIsActive() const { return isActive_; }
    void setIsActive(bool isActive) { isActive_ = isActive; }
    /// 0 aims at an enemy, 1 and 3 need a unit in range, 2 and 4 need no target.
    uint8_t getTargetType() const { return targetType_; }
    void setTargetType(uint8_t targetType) { targetType_ = targetType; }
    /// In tiles.
    uint8_t getTargetRange() const { return targetRange_; }
    void setTargetRange(uint8_t targetRange) { targetRange_ = targetRange; }
    engine::Size getSkillRange() const { return skillRange_; }
    void setSkillRange(engine::Size skillRange) { skillRange_ = skillRange; }
    int8_t getSkillRangeOffset() const { return skillRangeOffset_; }
    void setSkillRangeOffset(int8_t value) { skillRangeOffset_ = value; }
    int32_t getNeedHP() const { return needHP_; }
    void setNeedHP(int32_t needHP) { needHP_ = needHP; }
    int32_t getNeedMP() const { return needMP_; }
    void setNeedMP(int32_t needMP) { needMP_ = needMP; }
    int16_t getNeedUseItemNum() const { return needUseItemNum_; }
    void setNeedUseItemNum(int16_t value) { needUseItemNum_ = value; }
    /// 0 without a rune variant.
    int32_t getRunnesSkillId() const { return runnesSkillId_; }
    void setRunnesSkillId(int32_t value) { runnesSkillId_ = value; }
    int32_t getSkillType() const { return skillType_; }
    void setSkillType(int32_t skillType) { skillType_ = skillType; }
    uint32_t getLearnLV() const { return learnLV_; }
    void setLearnLV(uint32_t learnLV) { learnLV_ = learnLV; }

private:
    SkillShow skillShow_;
    SkillDisplay skillDisplay_;
    engine::Ref<SkillFast> runnesFast_;
    engine::Ref<SkillFast> ownFast_;
    bool isActive_ = false;
    uint8_t targetType_ = 0;
    uint8_t targetRange_ = 0;
    engine::Size skillRange_;
    int8_t skillRangeOffset_ = 0;
    int32_t needHP_ = 0;
    int32_t needMP_ = 0;
    int16_t needUseItemNum_ = 0;
    int32_t runnesSkillId_ = 0;
    int32_t skillType_ = kNormalAttack;
    uint32_t learnLV_ = 0;
};

/// An item from the bag.
class ItemFast : public Fast {
public:
    ItemFast() : Fast(kItem) {}

    /// The count is not part of the record.
    void readFast(NetPackage* package) override;
    engine::Sprite* getIcon() const override;
    void updateCD(float remaining) override;

    uint16_t getCoolType() const { return coolType_; }
    void setCoolType(uint16_t coolType) { coolType_ = coolType; }
    /// How long using it takes.
    float getChannelTime() const { return channelTime_; }
    void setChannelTime(float channelTime) { channelTime_ = channelTime; }
    uint64_t getUnitId() const { return unitId_; }
    void setUId(uint64_t unitId) { unitId_ = unitId; }
    uint16_t getPic_id() const { return picId_; }
    void setPic_id(uint16_t picId) { picId_ = picId; }
    int32_t getNum() const { return num_; }
    void setNum(int32_t num) { num_ = num; }

private:
    uint16_t coolType_ = 0;
    float channelTime_ = 0;
    uint64_t unitId_ = 0;
    uint16_t picId_ = 0;
    int32_t num_ = 0;
};

/// Knows which slot objects are alive, for code that has only an address.
class FastProtect {
public:
    static bool checkFastExist(const Fast* fast);
    static void add(const Fast* fast);
    static void remove(const Fast* fast);
    static void purge();
};

}  // namespace velora
