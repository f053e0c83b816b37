#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Starts the count-down of a guild raid.
class LegionRaidMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3885;

    LegionRaidMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    int32_t seconds = 0;
    std::string text;
    uint8_t firstValue = 0;   ///< not used
    uint8_t secondValue = 0;  ///< not used
};

/// Leaves a guild raid.
class LegionRaidExitMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3887;
    static constexpr uint16_t kResponse = 0x3888;

    LegionRaidExitMsg() : NormalNetMsg(kRequest, kResponse) {}
};

/// Ends the count-down of a guild raid.
class LegionRaidOKMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3889;

    LegionRaidOKMsg() : NormalNetMsg(0, kResponse) {}
};

/// The next floor of a guild raid is open.
class GetLegionNextFloorTips : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3835;

    GetLegionNextFloorTips() : NormalNetMsg(0, kResponse) {}
};

/// Asks whether one of the guild's activities can be entered. The result byte is the answer.
class GetLegionState : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3882;
    static constexpr uint16_t kResponse = 0x3883;

    explicit GetLegionState(int32_t kind) : NormalNetMsg(kRequest, kResponse), kind_(kind) {}
    void write(NetPackage* package) override { package->pushDataToBody(kind_, 1); }

    int32_t getKind() const { return kind_; }

private:
    int32_t kind_ = 0;
};

/// One reward of a guild raid. The client gives the three values no meaning.
struct AwardItem {
    uint32_t id = 0;
    std::string name;
    uint32_t value1 = 0;
    uint16_t value2 = 0;
    uint8_t value3 = 0;

    void read(NetPackage* package);
};

/// The rewards of a guild raid. It has no ids: whoever holds such a body lets it read.
class LegionRaidAwardMsg : public NormalNetMsg {
public:
    /// Entries beyond the fourth are read and dropped.
    void read(NetPackage* package) override;

    uint8_t value1 = 0;
    uint8_t value2 = 0;
    uint32_t value3 = 0;
    uint16_t count = 0;  ///< the entries in use
    std::array<AwardItem, 4> awards{};
};

/// A raid has ended.
class GetRaidOverMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x433D;

    GetRaidOverMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { value = package->popU16(); }

    uint16_t value = 0;
};

/// The player's power, which dungeons use up.
class GetPower : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x433F;

    GetPower() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    int32_t current = 0;
    int32_t maximum = 0;
};

/// The tile that the way arrows should point at.
class GetMoterPointMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x433C;

    GetMoterPointMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint16_t x = 0;
    uint16_t y = 0;
};

/// Progress through an underground temple. A total of 0 clears the display.
class UnderTempleProgressNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x902C;

    UnderTempleProgressNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t getCurNum() const { return curNum_; }
    uint32_t getTotalNum() const { return totalNum_; }
    const std::string& getTempleName() const { return templeName_; }

private:
    uint32_t curNum_ = 0;
    uint32_t totalNum_ = 0;
    std::string templeName_;
};

/// Shows or hides the boss button.
class BossButtonMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6907;

    BossButtonMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { show = package->popAnByte(); }

    uint8_t show = 0;  ///< 0 to hide
};

/// Warns of a boss's skill.
class BossSkillMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9028;

    BossSkillMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    std::string text;
    int32_t milliseconds = 0;
};

/// The state of the stacked health bars of a boss.
struct BossHp {
    uint8_t show = 0;  ///< 0 to hide
    std::string name;
    uint32_t hp = 0;
    uint32_t secondHp = 0;
    uint64_t bossId = 0;
    uint32_t hpPerBar = 0;  ///< may be 0
    uint8_t barStyle = 0;
    uint16_t level = 0;

    void read(NetPackage* package);
};

/// Updates the health bars of a boss.
class UIbossHpMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6908;

    UIbossHpMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { boss.read(package); }

    BossHp boss;
};

}  // namespace velora
