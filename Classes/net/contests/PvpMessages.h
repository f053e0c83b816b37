#pragma once

#include <cstdint>
#include <string>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Invites the player into a fight.
class PVPpopEnterNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C23;

    PVPpopEnterNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    const std::string& getDesc() const { return desc_; }
    uint32_t getTime() const { return time_; }
    uint8_t getType() const { return type_; }

private:
    std::string desc_;
    uint32_t time_ = 0;
    uint8_t type_ = 0;
};

/// A fight has entered a new state.
class PVPNotifyToFightStateNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C25;

    PVPNotifyToFightStateNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint8_t getCurState() const { return curState_; }
    uint32_t getCountDown() const { return countDown_; }

private:
    uint8_t curState_ = 0;
    uint32_t countDown_ = 0;
};

/// The outcome of a ranked fight.
class PVPBattleResultNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0xD099;

    PVPBattleResultNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t getScore() const { return score_; }
    uint32_t getScoreValue() const { return scoreValue_; }
    uint32_t getRankPicId() const { return rankPicId_; }
    const std::string& getRankName() const { return rankName_; }
    uint32_t getLastRankPicId() const { return lastRankPicId_; }
    const std::string& getLastRankName() const { return lastRankName_; }
    uint8_t getIsLvup() const { return isLvup_; }
    const std::string& getOppentPlayerName() const { return opponentName_; }
    uint32_t getRoleId() const { return roleId_; }

private:
    uint32_t score_ = 0;
    uint32_t scoreValue_ = 0;
    uint32_t rankPicId_ = 0;
    std::string rankName_;
    uint32_t lastRankPicId_ = 0;
    std::string lastRankName_;
    uint8_t isLvup_ = 0;
    std::string opponentName_;
    uint32_t roleId_ = 0;
};

/// The base of the outcomes that consist of a name.
class PVPNamedResultNetMsg : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;
    void read(NetPackage* package) override { name_ = package->popString(); }

    const std::string& getname() const { return name_; }

private:
    std::string name_;
};

/// The outcome of a fight in the rematch round.
class PVPRemateBattleResultNetMsg : public PVPNamedResultNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C48;

    PVPRemateBattleResultNetMsg() : PVPNamedResultNetMsg(0, kResponse) {}
};

/// The outcome of a fight in the final round.
class PVPFinalBattleResultNetMsg : public PVPNamedResultNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C49;

    PVPFinalBattleResultNetMsg() : PVPNamedResultNetMsg(0, kResponse) {}
};

/// The second form of the outcome in the final round.
class PVPFinalBattleResult1NetMsg : public PVPNamedResultNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C50;

    PVPFinalBattleResult1NetMsg() : PVPNamedResultNetMsg(0, kResponse) {}
};

}  // namespace velora
