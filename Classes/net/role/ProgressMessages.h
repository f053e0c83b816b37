#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The hero has gained experience.
class UpdateExpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3505;

    UpdateExpNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t getAddExp() const { return addExp_; }
    uint32_t getCurrentExp() const { return currentExp_; }

private:
    uint32_t addExp_ = 0;
    uint32_t currentExp_ = 0;
};

/// The hero has reached a level, with these values.
class LevelUpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3502;

    LevelUpNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint16_t getLevel() const { return level_; }
    uint32_t getHp() const { return hp_; }
    uint32_t getMaxHp() const { return maxHp_; }
    uint32_t getMp() const { return mp_; }
    uint32_t getMaxMp() const { return maxMp_; }
    uint32_t getExp() const { return exp_; }
    uint32_t getMaxExp() const { return maxExp_; }

private:
    uint16_t level_ = 0;
    uint32_t hp_ = 0;
    uint32_t maxHp_ = 0;
    uint32_t mp_ = 0;
    uint32_t maxMp_ = 0;
    uint32_t exp_ = 0;
    uint32_t maxExp_ = 0;
};

/// A unit drops either gold or experience.
class ShowGoldAndExpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3520;

    ShowGoldAndExpNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getUnitId() const { return unitId_; }
    uint32_t getGold() const { return gold_; }
    uint32_t getExp() const { return exp_; }

private:
    uint64_t unitId_ = 0;
    uint32_t gold_ = 0;
    uint32_t exp_ = 0;
};

/// How many blood stones the player has now.
class BloodStoneChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3831;

    BloodStoneChangeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { num_ = package->popU32(); }

    uint32_t getNum() const { return num_; }

private:
    uint32_t num_ = 0;
};

/// How many brave coins the player has now.
class BraveCoinChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2615;

    BraveCoinChangeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { braveMoney_ = package->popU32(); }

    uint32_t getBraveMoney() const { return braveMoney_; }

private:
    uint32_t braveMoney_ = 0;
};

/// The player's guild contribution has changed.
class ContributionChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0xD063;

    ContributionChangeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { contribution_ = package->popI32(); }

    int32_t getContribution() const { return contribution_; }

private:
    int32_t contribution_ = 0;
};

/// The player's count of achievements.
class GetAchieveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5320;

    GetAchieveNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { achieveNum_ = package->popU32(); }

    uint32_t getAchieveNum() const { return achieveNum_; }

private:
    uint32_t achieveNum_ = 0;
};

/// A skill or rune that has been gained.
struct SKILL_RUNE_DATA {
    uint32_t id = 0;
    std::string name;

    void read(NetPackage* package);
};

/// The hero has gained points in the base attributes, and entries in three lists that each have their own kind of
/// notice.
class GetSkillRuneNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3317;

    GetSkillRuneNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t getStrength() const { return strength_; }
    uint32_t getSkill() const { return skill_; }
    uint32_t getSpeed() const { return speed_; }
    uint32_t getEndurance() const { return endurance_; }

    std::array<uint16_t, 3> runeCounts{};
    std::array<std::vector<SKILL_RUNE_DATA>, 3> runeLists{};

private:
    uint32_t strength_ = 0;
    uint32_t skill_ = 0;
    uint32_t speed_ = 0;
    uint32_t endurance_ = 0;
};

}  // namespace velora
