#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Tells the game server of a purchase that the store has completed. The store and the server agree on the two texts.
class RechargeOrderGooglePlay : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4CCA;
    static constexpr uint16_t kResponse = 0x4CCB;

    RechargeOrderGooglePlay(uint16_t channelId, std::string first, std::string second, uint32_t amount)
        : NormalNetMsg(kRequest, kResponse),
          channelId_(channelId),
          first_(std::move(first)),
          second_(std::move(second)),
          amount_(amount) {}

    void write(NetPackage* package) override {
        package->pushU16(channelId_);
        package->pushString(first_);
        package->pushString(second_);
        package->pushU32(amount_);
    }

private:
    uint16_t channelId_;
    std::string first_;
    std::string second_;
    uint32_t amount_;
};

}  // namespace velora
