#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A guild skill that the player can raise with his contribution.
struct LegionSkillData {
    enum Status : uint8_t { kRaisable = 0, kRaisableToo = 1, kHighest = 2, kGuildTooLow = 3 };

    uint32_t id = 0;
    uint32_t icon = 0;
    std::string name;
    uint8_t level = 0;
    uint8_t type = 0;
    uint8_t cycle = 0;
    std::string desc;   ///< rich text
    uint32_t cost = 0;  ///< of the next level
    uint8_t status = 0;

    void read(NetPackage* package);
};

/// The guild's skills, and the player's contribution.
class LegionSkillInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3852;
    static constexpr uint16_t kResponse = 0x3853;

    LegionSkillInfoNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override {
        contribute_ = package->popU32();
        package->popList<uint8_t>(skillList_);
    }

    uint32_t getContribute() const { return contribute_; }
    const std::vector<LegionSkillData>& getSkillList() const { return skillList_; }

private:
    uint32_t contribute_ = 0;
    std::vector<LegionSkillData> skillList_;
};

/// Raises a skill by one level. The reply is the skill as it now stands, without its name and icon.
class LegionSkillLevelUpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3866;
    static constexpr uint16_t kResponse = 0x3867;

    explicit LegionSkillLevelUpNetMsg(uint32_t id) : NormalNetMsg(kRequest, kResponse), id_(id) {}

    void write(NetPackage* package) override { package->pushU32(id_); }
    void read(NetPackage* package) override;

    uint32_t getContribute() const { return contribute_; }
    uint32_t getId() const { return id_; }
    uint8_t getType() const { return type_; }
    uint8_t getCycle() const { return cycle_; }
    uint8_t getLevel() const { return level_; }
    const std::string& getDesc() const { return desc_; }
    uint8_t getStatus() const { return status_; }
    uint32_t getCost() const { return cost_; }

private:
    uint32_t contribute_ = 0;
    uint32_t id_;
    uint8_t type_ = 0;
    uint8_t cycle_ = 0;
    uint8_t level_ = 0;
    std::string desc_;
    uint8_t status_ = 0;
    uint32_t cost_ = 0;
};

}  // namespace velora
