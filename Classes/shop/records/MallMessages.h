#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One offer of the mall. Prices are in diamonds.
class ShopItem {
public:
    void read(NetPackage* package);

    uint32_t getItemTempId() const { return itemTempId_; }
    uint16_t getPackId() const { return packId_; }
    const std::string& getName() const { return name_; }
    uint8_t getQuality() const { return quality_; }
    void setQuality(uint8_t quality) { quality_ = quality; }
    uint32_t getPrice() const { return price_; }
    uint32_t getOriginalPrice() const { return originalPrice_; }
    uint8_t getStatePic() const { return statePic_; }
    void setStatePic(uint8_t statePic) { statePic_ = statePic; }
    bool getIsHot() const { return isHot_; }
    uint16_t getIcon() const { return icon_; }
    uint32_t getNum() const { return num_; }
    uint16_t getVIPLv() const { return vipLv_; }

    uint32_t limitNumA = 0;  ///< above 0, the offer has a first limit
    uint32_t limitLeftA = 0;
    bool isTimeLimit = false;
    uint32_t timeLeft = 0;  ///< seconds, which the mall counts down
    uint32_t limitNumB = 0;
    uint32_t limitLeftB = 0;

private:
    uint32_t itemTempId_ = 0;
    uint16_t packId_ = 0;  ///< the offer's own number
    std::string name_;
    uint8_t quality_ = 0;
    uint32_t price_ = 0;
    uint32_t originalPrice_ = 0;
    uint8_t statePic_ = 0;
    bool isHot_ = false;
    uint16_t icon_ = 0;
    uint32_t num_ = 0;
    uint16_t vipLv_ = 0;
};

/// Fetches the offers of one area. The first two hot offers are shown apart from the rest.
class ShopAreaDteailNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4E02;
    static constexpr uint16_t kResponse = 0x4E03;
    static constexpr int16_t kNoOffer = -1;

    /// `areaType` is the tab that asks, and is not sent.
    ShopAreaDteailNetMsg(int16_t areaId, int8_t areaType)
        : NormalNetMsg(kRequest, kResponse), areaId_(areaId), areaType_(areaType) {}

    void write(NetPackage* package) override { package->pushDataToBody(areaId_); }
    std::optional<uint64_t> asksAbout() const override { return static_cast<uint16_t>(areaId_); }
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU16(); }
    void read(NetPackage* package) override;

    int16_t getAreaId() const { return areaId_; }
    int8_t getAreaType() const { return areaType_; }
    std::vector<ShopItem>& getShopItemList() { return items_; }
    /// These point into the whole list.
    const std::vector<ShopItem*>& getShopItemListOnlyNormal() const { return normalItems_; }
    uint8_t getHotNum() const { return hotCount_; }
    /// Positions in the whole list.
    const std::array<int16_t, 2>& getHotIndex() const { return hotIndex_; }

private:
    int16_t areaId_;
    int8_t areaType_;
    std::vector<ShopItem> items_;
    std::vector<ShopItem*> normalItems_;
    std::array<int16_t, 2> hotIndex_{kNoOffer, kNoOffer};
    uint8_t hotCount_ = 0;
};

/// Buys an offer.
class ShopBuyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4E06;
    static constexpr uint16_t kResponse = 0x4E07;

    ShopBuyNetMsg(int16_t packId, uint16_t count) : NormalNetMsg(kRequest, kResponse), packId_(packId), count_(count) {}
    bool isPurchase() const override { return true; }

    void write(NetPackage* package) override;

    int16_t getPackId() const { return packId_; }
    uint16_t getCount() const { return count_; }

private:
    int16_t packId_ = 0;
    uint16_t count_ = 0;
};

/// Buys everything that is being tried on.
class ShopBuyTryOnNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4E0A;
    static constexpr uint16_t kResponse = 0x4E0B;

    explicit ShopBuyTryOnNetMsg(std::vector<int16_t> packIds)
        : NormalNetMsg(kRequest, kResponse), packIds_(std::move(packIds)) {}
    bool isPurchase() const override { return true; }

    void write(NetPackage* package) override;

    const std::vector<int16_t>& getPackIds() const { return packIds_; }

private:
    std::vector<int16_t> packIds_;
};

/// What the server says about a limited offer. Nothing in the client interprets it.
struct ShopLimitInfo {
    uint32_t first = 0;
    uint32_t second = 0;
    uint8_t flag = 0;
    uint32_t third = 0;

    void read(NetPackage* package);
};

/// Asks for the limits of some offers.
class ShopBuyLimitInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4E16;
    static constexpr uint16_t kResponse = 0x4E17;

    explicit ShopBuyLimitInfoNetMsg(std::vector<uint32_t> ids)
        : NormalNetMsg(kRequest, kResponse), ids_(std::move(ids)) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override { package->popList<uint32_t>(limits_); }

    const std::vector<ShopLimitInfo>& getLimits() const { return limits_; }

    using LimitInfo = ShopLimitInfo;

private:
    std::vector<uint32_t> ids_;
    std::vector<ShopLimitInfo> limits_;
};

}  // namespace velora
