#pragma once

#include <cstdint>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One item of the package that a first recharge earns.
struct FirstRechargeAward {
    uint32_t itemId = 0;
    uint32_t icon = 0;
    uint32_t count = 0;
    int8_t quality = 0;

    void read(NetPackage* package);
};

/// Asks what the package holds and whether it can be claimed.
class FirstRechargeUINetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C60;
    static constexpr uint16_t kResponse = 0x4C61;

    FirstRechargeUINetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    bool canClaim = false;
    std::vector<FirstRechargeAward> awards;
};

/// Claims the package.
class FirstRechargeAwardMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C62;
    static constexpr uint16_t kResponse = 0x4C63;

    FirstRechargeAwardMsg() : NormalNetMsg(kRequest, kResponse) {}
};

/// Shows or hides the package's icon on the main screen.
class FirstRechargeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4C64;

    FirstRechargeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { showsIcon = package->popAnByte() != 0; }

    bool showsIcon = false;
};

}  // namespace velora
