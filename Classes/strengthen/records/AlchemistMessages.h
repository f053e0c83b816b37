#pragma once

#include <cstdint>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Asks how often the player may still use alchemy, and what the next use costs.
class AlchemistRequest : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6F00;
    static constexpr uint16_t kResponse = 0x6F01;

    AlchemistRequest() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override {
        spent_ = package->popAnByte();
        allowed_ = package->popAnByte();
        diamond_ = package->popI32();
        money_ = package->popI32();
    }

    uint8_t getAlchemistNum() const { return spent_; }
    uint8_t getAlchemistMaxNum() const { return allowed_; }
    /// Below 1 when the next use is free.
    int32_t getDiamond() const { return diamond_; }
    int32_t getMoney() const { return money_; }

protected:
    AlchemistRequest(uint16_t request, uint16_t response) : NormalNetMsg(request, response) {}

private:
    int32_t diamond_ = 0;
    int32_t money_ = 0;
    uint8_t spent_ = 0;
    uint8_t allowed_ = 0;
};

/// One use. The reply is the state after it, whose money is what the use has made.
class AlchemistRefineRequest : public AlchemistRequest {
public:
    static constexpr uint16_t kRequest = 0x6F02;
    static constexpr uint16_t kResponse = 0x6F03;

    AlchemistRefineRequest() : AlchemistRequest(kRequest, kResponse) {}

    void read(NetPackage* package) override {
        AlchemistRequest::read(package);
        multiplier_ = static_cast<uint8_t>(package->popU32());
    }

    /// 2, 5 or 10 for a critical result, and otherwise 0 or 1.
    uint8_t getCri() const { return multiplier_; }

private:
    uint8_t multiplier_ = 0;
};

}  // namespace velora
