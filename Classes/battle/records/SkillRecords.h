#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace velora {

class NetPackage;

/// The level of the world's hero; 0 outside the game.
uint16_t heroLevel();

/// Figures that the skill window shows: the second is in tenths, and the fifth is shown unless it is 0.
using SkillDetailValues = std::array<uint16_t, 5>;

/// One skill of the skill book.
class SkillData : public engine::Object {
public:
    static constexpr uint8_t kNormalAttackType = 4;

    void read(NetPackage* package);
    /// Everything but the id.
    virtual void readUpdate(NetPackage* package);

    uint32_t getSkillId() const { return skillId_; }
    void setSkillId(uint32_t skillId) { skillId_ = skillId; }
    uint16_t getIcon() const { return icon_; }
    void setIcon(uint16_t icon) { icon_ = icon; }
    /// 1 to 3 are the groups of the skill window.
    uint8_t getType() const { return type_; }
    void setType(uint8_t type) { type_ = type; }
    uint16_t getLv() const { return lv_; }
    void setLv(uint16_t lv) { lv_ = lv; }
    /// The highest level that the hero may now reach.
    uint16_t getCurMaxLv() const { return curMaxLv_; }
    void setCurMaxLv(uint16_t curMaxLv) { curMaxLv_ = curMaxLv; }
    uint16_t getMaxLv() const { return maxLv_; }
    void setMaxLv(uint16_t maxLv) { maxLv_ = maxLv; }
    /// Of the active rune, or 0.
    uint16_t getRuneIcon() const { return runeIcon_; }
    void setRuneIcon(uint16_t runeIcon) { runeIcon_ = runeIcon; }
    const std::string& getRuneName() const { return runeName_; }
    void setRuneName(std::string runeName) { runeName_ = std::move(runeName); }
    /// The hero level that the next level needs.
    uint16_t getUnlockLv() const { return unlockLv_; }
    void setUnlockLv(uint16_t unlockLv) { unlockLv_ = unlockLv; }

private:
    uint32_t skillId_ = 0;
    uint16_t icon_ = 0;
    uint8_t type_ = 0;
    uint16_t lv_ = 0;
    uint16_t curMaxLv_ = 0;
    uint16_t maxLv_ = 0;
    uint16_t runeIcon_ = 0;
    std::string runeName_;
    uint16_t unlockLv_ = 0;
};

/// A mercenary's skill, which also has a name.
class MercenarySkillData : public SkillData {
public:
    void readUpdate(NetPackage* package) override;

    const std::string& getSkillName() const { return skillName_; }
    void setSkillName(std::string skillName) { skillName_ = std::move(skillName); }

private:
    std::string skillName_;
};

/// A skill, as the scripts that describe skills see it.
class LuaApiWrapper_Skill {
public:
    virtual ~LuaApiWrapper_Skill() = default;
    virtual int GetLevel() const = 0;
};

/// The detailed view of one skill. What is said of the next level is 0 at the highest.
struct SkillDetailData : engine::Object, LuaApiWrapper_Skill {
    uint32_t skillId = 0;
    uint16_t icon = 0;
    uint8_t type = 0;
    uint16_t level = 0;
    std::string name;
    std::string description;
    std::string runeName;
    SkillDetailValues detailValues{};
    uint16_t nextRoleLevel = 0;
    uint32_t nextValue = 0;
    uint16_t newRune = 0;  ///< not 0 until a newly unlocked rune has been looked at
    uint32_t nextPoints = 0;

    void read(NetPackage* package);
    int GetLevel() const override { return level; }
};

/// One rune of a skill.
struct SkillRuneData : engine::Object {
    enum State : uint8_t { kInactive = 1, kActive = 2, kLocked = 3 };

    uint32_t skillId = 0;  ///< not on the wire
    uint32_t runeId = 0;
    uint8_t state = 0;
    uint16_t icon = 0;
    uint16_t unlockLevel = 0;
    std::string name;
    std::string description;

    void read(NetPackage* package);
    void copyFrom(const SkillRuneData* source) { *this = *source; }
};

/// The runes of one skill.
struct SkillRuneListdata : engine::Object {
    std::vector<engine::Ref<SkillRuneData>> runes;
    std::string text;

    void read(NetPackage* package, uint32_t skillId);
    void clearList() { runes.clear(); }
};

/// One level of a skill.
struct SkillConfigData {
    uint16_t level = 0;
    uint16_t roleLevel = 0;  ///< the hero level that it needs
    uint32_t value = 0;
    uint16_t points = 0;  ///< the skill points that it needs

    void read(NetPackage* package);
    void copyFrom(const SkillConfigData* source) { *this = *source; }
};

/// All that the server knows of one skill.
struct SkillCookieData {
    uint32_t skillId = 0;
    std::string name;
    uint16_t icon = 0;
    uint8_t type = 0;
    uint16_t level = 0;
    std::string description;
    SkillDetailValues detailValues{};
    uint16_t newRune = 0;
    std::map<uint16_t, SkillConfigData> configs;  ///< by level
    std::vector<engine::Ref<SkillRuneData>> runes;
    std::string runeText;

    // Derived while reading, from the tables above and the hero's level.
    std::string runeName;
    uint16_t runeIcon = 0;
    uint16_t nextRoleLevel = 0;
    uint32_t nextValue = 0;
    uint16_t nextPoints = 0;
    uint16_t curMaxLv = 0;
    uint16_t maxLv = 0;

    void read(NetPackage* package);
    /// Enters a level of the table, for a hero of `heroLevel`.
    void addConfig(const SkillConfigData& config, uint32_t heroLevel);
};

/// New figures for one skill.
struct SkillDetailChangedData {
    uint32_t skillId = 0;
    SkillDetailValues detailValues{};

    void read(NetPackage* package);
};

/// A skill that has a rune which is yet to be looked at.
struct SkillRuneUnlocked {
    uint32_t skillId = 0;
    uint16_t newRune = 0;

    void read(NetPackage* package);
};

/// The true state of a rune, after the server has refused a change.
struct SkillRuneListCorrectData {
    uint32_t runeId = 0;
    uint8_t state = 0;

    void read(NetPackage* package);
};

/// One of the normal attacks that the player can choose.
struct NormalAttackSkillData {
    uint32_t skillId = 0;
    std::string name;
    uint16_t level = 0;
    uint16_t maxLevel = 0;
    uint16_t icon = 0;
    uint32_t exp = 0;
    uint32_t maxExp = 0;
    uint32_t energy = 0;
    uint32_t maxEnergy = 0;

    void read(NetPackage* package);
};

}  // namespace velora
