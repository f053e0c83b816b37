#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One item of a daily gift.
struct DailyAwardItemDetail {
    uint32_t itemId = 0;
    uint32_t iconId = 0;
    uint8_t quality = 0;
    uint32_t count = 0;
    uint8_t spareByte = 0;
    std::string spareText;

    void read(NetPackage* package);
};

/// One of the five tiers of the daily gift.
struct DailyAwardDetail {
    uint32_t tierId = 0;
    std::string spareText;
    uint32_t spareValue = 0;

    void read(NetPackage* package);
};

/// Fetches today's gift, and the tiers.
class DailyAwardUINetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5312;
    static constexpr uint16_t kResponse = 0x5313;

    DailyAwardUINetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    uint16_t dayCount = 0;  ///< today included
    bool claimed = false;
    uint32_t spareValue = 0;
    std::vector<DailyAwardItemDetail> items;
    std::vector<DailyAwardDetail> tiers;
};

/// Claims today's gift.
class DailyAwardGetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5314;
    static constexpr uint16_t kResponse = 0x5315;

    DailyAwardGetMsg() : NormalNetMsg(kRequest, kResponse) {}
};

/// Fetches the items of one tier.
class DailyAwardDetailMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5321;
    static constexpr uint16_t kResponse = 0x5322;

    explicit DailyAwardDetailMsg(uint32_t tierId) : NormalNetMsg(kRequest, kResponse), tierId(tierId) {}

    void write(NetPackage* package) override { package->pushU32(tierId); }
    void read(NetPackage* package) override { package->popList<uint16_t>(items); }

    uint32_t tierId = 0;
    std::vector<DailyAwardItemDetail> items;
};

/// The state of the daily gift, which the client has no use for.
class DailyAwardNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5311;

    DailyAwardNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override { state = package->popAnByte(); }

    uint8_t state = 0;
};

/// The number of the player's login reward.
class DailyAwardNetMsgNew : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5324;

    DailyAwardNetMsgNew() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    uint8_t loginRewardNum = 0;
    bool flag = false;
};

/// Claims whatever the time spent online has earned.
class OnlineRewardGetNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x530D;
    static constexpr uint16_t kResponse = 0x530E;

    OnlineRewardGetNetMsg() : NormalNetMsg(kRequest, kResponse) {}
};

}  // namespace velora
