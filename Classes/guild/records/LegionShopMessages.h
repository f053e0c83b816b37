#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/guild/records/LegionShopBuyNetMsg.h"

namespace velora {

/// One offer of the guild's workshop.
struct LegionShopItem {
    uint16_t itemIndex = 0;  ///< the key of the detail and the purchase
    uint32_t itemTempId = 0;
    uint32_t icon = 0;
    uint8_t quality = 0;
    uint16_t itemNum = 0;
    uint8_t isBind = 0;
    std::string itemName;
    bool hasBought = false;
    uint8_t costType = 0;  ///< 0 honour, 1 gold, 2 diamonds
    uint32_t price = 0;

    void read(NetPackage* package);
};

/// The workshop's offer, and when it is renewed.
class LegionShopListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x387B;
    static constexpr uint16_t kResponse = 0x387C;

    LegionShopListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    const std::vector<LegionShopItem>& getLegionShopItemList() const { return items_; }
    std::vector<LegionShopItem>& getLegionShopItemList() { return items_; }
    uint8_t getShopLv() const { return shopLv_; }
    /// In seconds.
    float getShopRefreshTime() const { return shopRefreshTime_; }
    uint32_t getContribution() const { return contribution_; }
    uint32_t getNeedContribution() const { return needContribution_; }

protected:
    LegionShopListNetMsg(uint16_t request, uint16_t response) : NormalNetMsg(request, response) {}

private:
    uint8_t shopLv_ = 0;
    float shopRefreshTime_ = 0;
    uint32_t contribution_ = 0;
    uint32_t needContribution_ = 0;
    std::vector<LegionShopItem> items_;
};

/// Renews the offer: when the countdown has run out, or because the player asks.
class LegionShopRefreshListNetMsg : public LegionShopListNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3881;
    static constexpr uint8_t kByClock = 0;
    static constexpr uint8_t kByPlayer = 1;

    LegionShopRefreshListNetMsg(uint64_t npcId, uint8_t kind)
        : LegionShopListNetMsg(kRequest, kResponse), npcId_(npcId), kind_(kind) {}

    void write(NetPackage* package) override {
        package->pushAnByte(kind_);
        package->pushU64(npcId_);
    }

private:
    uint64_t npcId_;
    uint8_t kind_;
};

}  // namespace velora
