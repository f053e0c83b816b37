#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The player's guild, and his own place in it.
struct LegionInfoData {
    uint64_t id = 0;
    std::string name;
    uint8_t icon = 0;  ///< counted from 0
    uint8_t level = 0;
    uint32_t expCur = 0;
    uint32_t expMax = 0;  ///< what the next level needs
    uint16_t memberCur = 0;
    uint16_t memberMax = 0;
    uint32_t money = 0;
    uint8_t rank = 0;
    std::string rankName;
    uint32_t contribu = 0;  ///< the player's own
    uint8_t ctbCur = 0;     ///< contributions made
    uint8_t ctbMax = 0;     ///< contributions allowed
    std::string bulletin;

    void read(NetPackage* package);
};

/// Fetches the player's guild.
class LegionInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3824;
    static constexpr uint16_t kResponse = 0xD068;

    LegionInfoNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { infoData_.read(package); }

    const LegionInfoData& getInfoData() const { return infoData_; }

private:
    LegionInfoData infoData_;
};

/// Replaces the guild's notice. The reply is the notice as the server keeps it.
class LegionBulletinNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3814;
    static constexpr uint16_t kResponse = 0x3815;

    explicit LegionBulletinNetMsg(std::string text) : NormalNetMsg(kRequest, kResponse), text_(std::move(text)) {}

    void write(NetPackage* package) override { package->pushString(text_); }
    void read(NetPackage* package) override { rcvBulletin_ = package->popString(); }

    const std::string& getRcvBulletin() const { return rcvBulletin_; }

private:
    std::string text_;
    std::string rcvBulletin_;
};

/// Takes the player to his guild's grounds.
class LegionMapEnterNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3872;
    static constexpr uint16_t kResponse = 0x3873;

    LegionMapEnterNetMsg() : NormalNetMsg(kRequest, kResponse) {}
};

/// What one contribution of gold or of diamonds costs and brings.
struct LegionContributeData {
    uint8_t ctbCur = 0;
    uint8_t ctbMax = 0;
    uint32_t ctbMoney = 0;
    uint32_t addMoneyM = 0;     ///< to the guild
    uint32_t addContribuM = 0;  ///< to the player
    uint32_t ctbDiamond = 0;
    uint32_t addMoneyD = 0;
    uint32_t addContribuD = 0;

    void read(NetPackage* package);
};

/// Fetches what contributing costs and brings.
class LegionContributeInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x382A;
    static constexpr uint16_t kResponse = 0x382B;

    LegionContributeInfoNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { ctbData_.read(package); }

    const LegionContributeData& getCtbData() const { return ctbData_; }

private:
    LegionContributeData ctbData_;
};

/// Gives the guild gold or diamonds once.
class LegionContributeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3846;
    static constexpr uint16_t kResponse = 0x3847;
    static constexpr uint8_t kMoney = 0;
    static constexpr uint8_t kDiamonds = 1;

    explicit LegionContributeNetMsg(uint8_t kind) : NormalNetMsg(kRequest, kResponse), kind_(kind) {}

    void write(NetPackage* package) override { package->pushAnByte(kind_); }

private:
    uint8_t kind_;
};

}  // namespace velora
