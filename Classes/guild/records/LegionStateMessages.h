#pragma once

#include <cstdint>
#include <string>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The base of the pushes that replace everything the client knows about the player's own guild.
class LegionStateNetMsg : public NormalNetMsg {
public:
    /// 0 for a player without a guild.
    uint64_t getLegionId() const { return legionId_; }
    const std::string& getLegionName() const { return legionName_; }
    uint8_t getLegionRank() const { return legionRank_; }
    uint32_t getLegionRight() const { return legionRight_; }
    const std::string& getLegionRankName() const { return legionRankName_; }
    uint8_t getLegionIcon() const { return legionIcon_; }

protected:
    explicit LegionStateNetMsg(uint16_t response) : NormalNetMsg(0, response) {}
    LegionStateNetMsg(uint16_t request, uint16_t response) : NormalNetMsg(request, response) {}

    void readMembership(NetPackage* package);
    void readIcon(NetPackage* package) { legionIcon_ = package->popAnByte(); }

private:
    uint64_t legionId_ = 0;
    std::string legionName_;
    uint8_t legionRank_ = 0;
    uint32_t legionRight_ = 0;
    std::string legionRankName_;
    uint8_t legionIcon_ = 0;
};

/// The player's guild as it stands.
class LegionBaseDataNetMsg : public LegionStateNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38FD;

    LegionBaseDataNetMsg() : LegionStateNetMsg(kResponse) {}

    void read(NetPackage* package) override;
};

/// The player's guild after a change, and the reason for it. Reading one that ends the membership clears the guild's
/// badges.
class LegionInfoChangeNetMsg : public LegionStateNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38F6;
    static constexpr uint8_t kLeft = 3;
    static constexpr uint8_t kAccepted = 7;

    LegionInfoChangeNetMsg() : LegionStateNetMsg(kResponse) {}

    void read(NetPackage* package) override;

    uint8_t getReason() const { return reason_; }

private:
    uint8_t reason_ = 0;
};

/// News of the guild, for its chat channel, for a dialog or for both.
class LegionHandlerAlertMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3826;

    LegionHandlerAlertMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    const std::string& getAlertStr() const { return alertStr_; }
    uint8_t getAlertType() const { return alertType_; }

    enum AlertType : uint8_t { kInChat = 0, kInDialog = 1, kInBoth = 2 };

private:
    std::string alertStr_;
    uint8_t alertType_ = 0;
};

/// Asks who leads a guild.
class LegionLeaderRoleIdNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD06A;
    static constexpr uint16_t kResponse = 0xD06B;

    LegionLeaderRoleIdNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void write(NetPackage* package) override { package->pushU64(leaderLegionId_); }
    void read(NetPackage* package) override { leaderRoleId_ = package->popU32(); }

    uint64_t getLeaderLegionId() const { return leaderLegionId_; }
    void setLeaderLegionId(uint64_t leaderLegionId) { leaderLegionId_ = leaderLegionId; }
    uint32_t getLeaderRoleId() const { return leaderRoleId_; }

private:
    uint64_t leaderLegionId_ = 0;
    uint32_t leaderRoleId_ = 0;
};

}  // namespace velora
