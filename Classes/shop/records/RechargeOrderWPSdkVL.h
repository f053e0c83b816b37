/*
 * Sends an order with the same layout as SdkOrderNetMsg::write, then reads back the order data,
 * the amount and the page's address, in that order. It derives straight from NormalNetMsg, so code
 * that works on SdkOrderNetMsg does not accept it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Orders a card that is paid for on our own payment page.
class RechargeOrderWPSdkVL : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4CBA;
    static constexpr uint16_t kResponse = 0x4CBB;

    RechargeOrderWPSdkVL(uint16_t channelId, uint32_t price, uint32_t cardId)
        : NormalNetMsg(kRequest, kResponse), price_(price), cardId_(cardId), channelId_(channelId) {}

    void write(NetPackage* package) override {
        package->pushU32(price_);
        package->pushU16(channelId_);
        package->pushU32(cardId_);
    }

    void read(NetPackage* package) override {
        orderInfo_ = package->popString();
        // Kept apart from price_, so the price that was ordered stays unchanged when the reply
        // names another amount.
        money_ = package->popU32();
        url_ = package->popString();
    }

    const std::string& getOrderInfo() const { return orderInfo_; }
    uint32_t getmoney() const { return money_; }
    const std::string& getUrl() const { return url_; }

private:
    std::string orderInfo_;
    uint32_t money_ = 0;
    std::string url_;
    uint32_t price_;
    uint32_t cardId_;
    uint16_t channelId_;
};

}  // namespace velora
