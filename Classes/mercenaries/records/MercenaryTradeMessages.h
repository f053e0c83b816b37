#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A mercenary who is for hire, with what hiring costs and needs. An amount of 0 asks nothing.
class MercenaryTradeMember : public MercenaryData {
public:
    /// An item that hiring consumes.
    class ItemNeed {
    public:
        void read(NetPackage* package);

        uint32_t getNeedNum() const { return needNum_; }
        void setNeedNum(uint32_t needNum) { needNum_ = needNum; }
        uint32_t getTempId() const { return tempId_; }
        void setTempId(uint32_t tempId) { tempId_ = tempId; }
        uint32_t getIconId() const { return iconId_; }
        void setIconId(uint32_t iconId) { iconId_ = iconId; }
        uint32_t getQuality() const { return quality_; }
        void setQuality(uint32_t quality) { quality_ = quality; }
        const std::string& getItemName() const { return itemName_; }
        void setItemName(std::string itemName) { itemName_ = std::move(itemName); }

    private:
        uint32_t needNum_ = 0;
        uint32_t tempId_ = 0;
        uint32_t iconId_ = 0;
        uint32_t quality_ = 0;
        std::string itemName_;
    };

    /// The whole candidate, as the hire list has it.
    void read(NetPackage* package);

    /// When there is a price in diamonds, the one in money is not shown.
    uint32_t getNeedDiamond() const { return needDiamond_; }
    void setNeedDiamond(uint32_t needDiamond) { needDiamond_ = needDiamond; }
    uint32_t getNeedMoney() const { return needMoney_; }
    void setNeedMoney(uint32_t needMoney) { needMoney_ = needMoney; }
    uint32_t getVipLv() const { return vipLv_; }
    void setVipLv(uint32_t vipLv) { vipLv_ = vipLv; }
    uint32_t getNeedLV() const { return needLV_; }
    void setNeedLV(uint32_t needLV) { needLV_ = needLV; }
    bool getIsEmployed() const { return isEmployed_; }
    void setIsEmployed(bool isEmployed) { isEmployed_ = isEmployed; }
    /// Markup.
    const std::string& getIntro() const { return intro_; }
    void setIntro(std::string intro) { intro_ = std::move(intro); }
    std::vector<ItemNeed>& getItemNeed() { return itemNeed_; }

private:
    uint32_t needDiamond_ = 0;
    uint32_t needMoney_ = 0;
    uint32_t vipLv_ = 0;
    uint32_t needLV_ = 0;
    bool isEmployed_ = false;
    std::string intro_;
    std::vector<ItemNeed> itemNeed_;
};

/// The base of the requests to a trader of mercenaries.
class MercenaryTraderNetMsg : public NormalNetMsg {
public:
    void write(NetPackage* package) override { package->pushU64(traderId); }

    uint64_t traderId;

protected:
    MercenaryTraderNetMsg(uint16_t request, uint16_t response, uint64_t trader)
        : NormalNetMsg(request, response), traderId(trader) {}
};

/// The base of the two requests that bring a list of mercenaries.
class MercenaryTraderListNetMsg : public MercenaryTraderNetMsg {
public:
    const std::vector<engine::Ref<MercenaryData>>& getMercenaryList() const { return mercenaryList_; }
    void setMercenaryList(std::vector<engine::Ref<MercenaryData>> value) { mercenaryList_ = std::move(value); }

protected:
    using MercenaryTraderNetMsg::MercenaryTraderNetMsg;

    std::vector<engine::Ref<MercenaryData>> mercenaryList_;
};

/// Fetches a trader's candidates, each a `MercenaryTradeMember`.
class MercenaryTradeRequest : public MercenaryTraderListNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5800;
    static constexpr uint16_t kResponse = 0x5801;

    explicit MercenaryTradeRequest(uint64_t trader = 0) : MercenaryTraderListNetMsg(kRequest, kResponse, trader) {}
    void read(NetPackage* package) override;
};

/// Fetches those of the player's mercenaries whom a trader takes back.
class MercenaryDismissListTradeRequest : public MercenaryTraderListNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5804;
    static constexpr uint16_t kResponse = 0x5805;

    explicit MercenaryDismissListTradeRequest(uint64_t trader = 0)
        : MercenaryTraderListNetMsg(kRequest, kResponse, trader) {}
    void read(NetPackage* package) override;
};

/// Hires a candidate.
class MercenaryEmployTradeRequest : public MercenaryTraderNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5802;
    static constexpr uint16_t kResponse = 0x5803;

    explicit MercenaryEmployTradeRequest(uint64_t trader = 0, uint32_t candidate = 0)
        : MercenaryTraderNetMsg(kRequest, kResponse, trader), templateId(candidate) {}
    bool isPurchase() const override { return true; }
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    /// The new mercenary; null until read.
    MercenaryTradeMember* getMember() const { return member_; }

    uint32_t templateId;

private:
    engine::Ref<MercenaryTradeMember> member_;
};

/// Dismisses one of the player's mercenaries.
class MercenaryTradeDissmissRequest : public MercenaryTraderNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5806;
    static constexpr uint16_t kResponse = 0x5807;

    explicit MercenaryTradeDissmissRequest(uint64_t trader = 0, uint64_t mercenary = 0)
        : MercenaryTraderNetMsg(kRequest, kResponse, trader), mercenaryId(mercenary) {}
    void write(NetPackage* package) override;

    uint64_t mercenaryId;
};

/// What the hire and dismiss windows list.
class MercenaryTradeList : public SelectItemList {
public:
    /// Appends the entries of a hire list or a dismiss list. Any other message adds nothing.
    void init(NormalNetMsg* reply);
    static std::string getIconPath(int index);
};

}  // namespace velora
