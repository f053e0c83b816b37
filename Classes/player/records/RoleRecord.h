/*
 * Holds the role's plain values in memory for a larger record that derives from it. The setters
 * store what they are given, without a range check or a word to listeners. Values with no public
 * setter here, such as the user id, name, level, money and diamonds, can be written only by a
 * derived class through the protected fields; `UserData` does so for the name, money and diamonds,
 * and announces the change. Guild rights are a bit mask, and the right checks test single bits of
 * it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace velora {

/// The part of `UserData` that describes the role: its numbers, looks and guild. While a hero stands in the world, the
/// level, points, speed and mount here are those with which it entered the map.
class RoleRecord {
public:
    // Sizes `EquipArray`, so valid slot indexes run from 0 to 18; `operator[]` on the array checks
    // none of them.
    static constexpr size_t kEquipSlots = 19;
    /// The appearance worn in each slot of the avatar.
    using EquipArray = std::array<int32_t, kEquipSlots>;

    /// The hero's entity id.
    uint64_t getUserId() const { return userId_; }
    /// The role that was chosen at login.
    uint32_t getLoginDataRoleId() const { return loginDataRoleId_; }
    void setLoginDataRoleId(uint32_t value) { loginDataRoleId_ = value; }
    const std::string& getName() const { return name_; }
    /// The gender.
    uint8_t getGen() const { return gen_; }
    void setGen(uint8_t gen) { gen_ = gen; }
    uint8_t getNation() const { return nation_; }
    /// The profession.
    uint8_t getPro() const { return pro_; }
    void setPro(uint8_t pro) { pro_ = pro; }
    uint16_t getLevel() const { return level_; }
    int32_t getMoney() const { return money_; }
    int32_t getDiamond() const { return diamond_; }
    /// The gear score.
    int32_t getGs() const { return gs_; }
    void setGs(int32_t gs) { gs_ = gs; }
    uint8_t getEleType() const { return eleType_; }
    void setEleType(uint8_t eleType) { eleType_ = eleType; }
    uint32_t getBraveMoney() const { return braveMoney_; }
    void setBraveMoney(uint32_t braveMoney) { braveMoney_ = braveMoney; }
    uint8_t getBraveType() const { return braveType_; }
    void setBraveType(uint8_t braveType) { braveType_ = braveType; }
    bool getRebon() const { return rebon_; }
    void setRebon(bool rebon) { rebon_ = rebon; }
    uint64_t getRobotId() const { return robotId_; }
    void setRobotId(uint64_t robotId) { robotId_ = robotId; }

    // Looks

    EquipArray& getEquipArray() { return equipArray_; }
    uint16_t getHorseId() const { return horseId_; }
    int16_t getHorseOffset() const { return horseOffset_; }
    uint32_t getHorseEffectId() const { return horseEffectId_; }
    void setHorseEffectId(uint32_t value) { horseEffectId_ = value; }
    uint16_t getShadowId() const { return shadowId_; }
    void setShadowId(uint16_t shadowId) { shadowId_ = shadowId; }
    int32_t getFashionCount() const { return fashionCount_; }
    void setFashionCount(int32_t fashionCount) { fashionCount_ = fashionCount; }

    // Skills

    uint32_t getCurSkillId() const { return curSkillId_; }
    void setCurSkillId(uint32_t curSkillId) { curSkillId_ = curSkillId; }
    uint32_t getNormalAttackSkillId() const { return normalAttackSkillId_; }
    void setNormalAttackSkillId(uint32_t value) { normalAttackSkillId_ = value; }
    uint16_t getNormalAttackSkillIcon() const { return normalAttackSkillIcon_; }
    void setNormalAttackSkillIcon(uint16_t value) { normalAttackSkillIcon_ = value; }
    uint32_t getCurSkillPoint() const { return curSkillPoint_; }
    void setCurSkillPoint(uint32_t value) { curSkillPoint_ = value; }
    uint32_t getUsedSkillPoint() const { return usedSkillPoint_; }
    void setUsedSkillPoint(uint32_t value) { usedSkillPoint_ = value; }
    uint32_t getCurSoulEnergy() const { return curSoulEnergy_; }
    // Isn't limited to `maxSoulEnergy_`, so the two can be set in either order.
    void setCurSoulEnergy(uint32_t value) { curSoulEnergy_ = value; }
    uint32_t getMaxSoulEnergy() const { return maxSoulEnergy_; }
    void setMaxSoulEnergy(uint32_t value) { maxSoulEnergy_ = value; }
    bool getUseHyperNormal() const { return useHyperNormal_; }
    void setUseHyperNormal(bool value) { useHyperNormal_ = value; }

    // The mercenary in battle. Scripts pass its id as decimal text.

    uint64_t getCurBattleMercenaryID() const { return curBattleMercenaryID_; }
    void setCurBattleMercenaryID(uint64_t value) { curBattleMercenaryID_ = value; }
    // Text carries all 64 bits. A script number held as a double is exact only up to 2^53, so a
    // larger id could come back changed.
    std::string getCurBattleMercenaryIDStr() const;
    void setCurBattleMercenaryIDByStr(const std::string& id);

    // Guild

    uint64_t getLegionId() const { return legionId_; }
    // Changes the id alone; name, icon, rank and rights keep their earlier values until they are
    // set too. `clearMyLegion` resets them all in one call.
    void setLegionId(uint64_t legionId) { legionId_ = legionId; }
    const std::string& getLegionName() const { return legionName_; }
    void setLegionName(std::string legionName) { legionName_ = std::move(legionName); }
    uint8_t getLegionIcon() const { return legionIcon_; }
    void setLegionIcon(uint8_t legionIcon) { legionIcon_ = legionIcon; }
    uint8_t getLegionRank() const { return legionRank_; }
    void setLegionRank(uint8_t legionRank) { legionRank_ = legionRank; }
    const std::string& getLegionRankName() const { return legionRankName_; }
    void setLegionRankName(std::string value) { legionRankName_ = std::move(value); }
    uint32_t getLegionRight() const { return legionRight_; }
    void setLegionRight(uint32_t legionRight) { legionRight_ = legionRight; }
    bool getshowGuo() const { return showGuo_; }
    void setshowGuo(bool showGuo) { showGuo_ = showGuo; }
    /// Whether the player has any of these rights.
    bool isHasLegionRight(uint32_t mask) const { return (legionRight_ & mask) != 0; }
    // With rights of 512 (bit 9) this is true and `checkCanUpWar` false; with 2560, which is 512 +
    // 2048, both are true.
    bool isLegionRightDimplomatic() const { return isHasLegionRight(kDiplomacyRight); }
    bool checkCanUpWar() const { return isHasLegionRight(kWarRight); }
    void setLegionRightAndRank(uint32_t right, uint8_t rank, std::string rankName);
    // Leaves `showGuo_` alone, as it resets only the id, name, icon, rights, rank and rank name.
    void clearMyLegion();

protected:
    // A mask for `legionRight_`, not a bit number: this one is 512, the next 2048. Joined with
    // `|`, they make `isHasLegionRight` ask for either.
    static constexpr uint32_t kDiplomacyRight = 1u << 9;
    static constexpr uint32_t kWarRight = 1u << 11;

    // Protected and not virtual: the record lives only as a base, and outside code can't delete an
    // object through a `RoleRecord` pointer.
    ~RoleRecord() = default;

    // The braces set all 19 entries to 0; without them a `std::array` of integers would start with
    // indeterminate values.
    EquipArray equipArray_{};
    uint64_t userId_ = 0;
    uint32_t loginDataRoleId_ = 0;
    std::string name_;
    uint8_t gen_ = 0;
    uint8_t nation_ = 0;
    uint8_t pro_ = 0;
    uint16_t level_ = 0;
    // From here to `maxPower_` the values have no getter in this class, so only derived classes
    // can read them.
    uint32_t exp_ = 0;
    uint32_t maxExp_ = 0;
    int32_t hp_ = 0;
    int32_t maxHp_ = 0;
    int32_t mp_ = 0;
    int32_t maxMp_ = 0;
    uint16_t speed_ = 0;
    uint32_t power_ = 0;
    uint32_t maxPower_ = 0;
    // `UserData::setMoney` writes this and then calls the listeners; a direct write from a derived
    // class changes the sum without telling them. The same goes for `diamond_`.
    int32_t money_ = 0;
    int32_t diamond_ = 0;
    int32_t gs_ = 0;
    uint8_t eleType_ = 0;
    uint32_t braveMoney_ = 0;
    uint8_t braveType_ = 0;
    bool rebon_ = false;
    uint64_t robotId_ = 0;
    uint16_t horseId_ = 0;
    int16_t horseOffset_ = 0;
    uint32_t horseEffectId_ = 0;
    // Starts at 1, unlike the other numbers here, so that is the shadow until another id is
    // stored.
    uint16_t shadowId_ = 1;
    int32_t fashionCount_ = 0;
    uint32_t curSkillId_ = 0;
    uint32_t normalAttackSkillId_ = 0;
    uint16_t normalAttackSkillIcon_ = 0;
    uint32_t curSkillPoint_ = 0;
    uint32_t usedSkillPoint_ = 0;
    uint32_t curSoulEnergy_ = 0;
    uint32_t maxSoulEnergy_ = 0;
    bool useHyperNormal_ = false;
    uint64_t curBattleMercenaryID_ = 0;
    uint64_t legionId_ = 0;
    std::string legionName_;
    uint8_t legionIcon_ = 0;
    uint8_t legionRank_ = 0;
    std::string legionRankName_;
    uint32_t legionRight_ = 0;
    bool showGuo_ = false;
};

}  // namespace velora
