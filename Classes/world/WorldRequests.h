#pragma once

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Asks the server to introduce every unit in view again.
class ResetAllUnitNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x9023;

    ResetAllUnitNetMsg() : NormalNetMsg(kRequest, 0) {}
};

/// Goes on to the next floor of a guild raid.
class GetLegionNextFloor : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3836;
    static constexpr uint16_t kResponse = 0x3839;

    GetLegionNextFloor() : NormalNetMsg(kRequest, kResponse) {}
};

/// Fetches the seconds that are left of a guild raid. The server also sends them unasked.
class LegionRiadTimeRushMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38C0;
    static constexpr uint16_t kResponse = 0x38C1;

    LegionRiadTimeRushMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { showTime_ = package->popU32(); }

    uint32_t getShowTime() const { return showTime_; }

private:
    uint32_t showTime_ = 0;
};

}  // namespace velora
