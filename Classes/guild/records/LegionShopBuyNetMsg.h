/*
 * Carries one purchase to the server, naming the offer by index and id, and takes from the reply
 * the index again and the contribution that remains.
 */
#pragma once

#include <cstdint>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Buys an offer of the guild shop.
class LegionShopBuyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x387F;
    static constexpr uint16_t kResponse = 0x3880;

    LegionShopBuyNetMsg(uint16_t itemIndex, uint64_t id)
        : NormalNetMsg(kRequest, kResponse), id_(id), itemIndex_(itemIndex) {}
    bool isPurchase() const override { return true; }

    void write(NetPackage* package) override {
        package->pushU16(itemIndex_);
        package->pushU64(id_);
    }
    void read(NetPackage* package) override {
        // The index is taken from the reply, not kept from the request, so even an object built
        // with (0, 0) names the right offer once it has been read.
        itemIndex_ = package->popU16();
        contribution_ = package->popU32();
    }

    uint16_t getItemIndex() const { return itemIndex_; }
    void setItemIndex(uint16_t itemIndex) { itemIndex_ = itemIndex; }
    /// What is left after the purchase.
    uint32_t getContribution() const { return contribution_; }

private:
    uint64_t id_;
    uint16_t itemIndex_;
    uint32_t contribution_ = 0;
};

}  // namespace velora
