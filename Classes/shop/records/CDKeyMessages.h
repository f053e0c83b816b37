#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Asks how many wrong gift codes the player has entered.
class CDKeyExchangeUINetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C80;
    static constexpr uint16_t kResponse = 0x4C81;

    CDKeyExchangeUINetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { wrongAttempts = package->popAnByte(); }

    uint8_t wrongAttempts = 0;
};

/// Redeems a gift code. The result 2 is a wrong code.
class CDKeyExchangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C0C;
    static constexpr uint16_t kResponse = 0x4C0D;
    static constexpr uint8_t kWrongCode = 2;

    CDKeyExchangeNetMsg(std::string code, uint16_t channelId)
        : NormalNetMsg(kRequest, kResponse), code_(std::move(code)), channelId_(channelId) {}

    void write(NetPackage* package) override {
        package->pushString(code_);
        package->pushU16(channelId_);
    }

private:
    std::string code_;
    uint16_t channelId_;
};

}  // namespace velora
