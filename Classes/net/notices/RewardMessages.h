#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One reward for time spent online.
class OnlineRewardItem {
public:
    void read(NetPackage* package);

    uint32_t getId() const { return id_; }
    void setId(uint32_t id) { id_ = id; }
    uint32_t getIconId() const { return iconId_; }
    void setIconId(uint32_t iconId) { iconId_ = iconId; }
    uint8_t getQuality() const { return quality_; }
    void setQuality(uint8_t quality) { quality_ = quality; }
    uint32_t getCount() const { return count_; }
    void setCount(uint32_t count) { count_ = count; }
    uint8_t getIsBind() const { return isBind_; }
    void setIsBind(uint8_t isBind) { isBind_ = isBind; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The time that it needs, ready to show.
    const std::string& getTimeStr() const { return timeStr_; }
    void setTimeStr(std::string timeStr) { timeStr_ = std::move(timeStr); }
    /// Whether it can be or has been claimed.
    uint8_t getStatus() const { return status_; }
    void setStatus(uint8_t status) { status_ = status; }

private:
    uint32_t id_ = 0;
    uint32_t iconId_ = 0;
    uint8_t quality_ = 0;
    uint32_t count_ = 0;
    uint8_t isBind_ = 0;
    std::string name_;
    std::string timeStr_;
    uint8_t status_ = 0;
};

/// Fetches the rewards for time spent online.
class OnlineRewardInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x530B;
    static constexpr uint16_t kResponse = 0x530C;

    OnlineRewardInfoNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t getTotalOnlineTime() const { return totalOnlineTime_; }
    void setTotalOnlineTime(uint32_t totalOnlineTime) { totalOnlineTime_ = totalOnlineTime; }
    uint32_t getLeftTime() const { return leftTime_; }
    void setLeftTime(uint32_t leftTime) { leftTime_ = leftTime; }
    const std::vector<OnlineRewardItem>& getRewardItemArr() const { return rewards_; }

private:
    uint32_t totalOnlineTime_ = 0;
    uint32_t leftTime_ = 0;
    std::vector<OnlineRewardItem> rewards_;
};

/// The next timed reward.
class TimeRewardInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x532A;
    /// The state that says there is no gift to come.
    static constexpr uint8_t kNoGift = 2;

    TimeRewardInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint8_t getRewardState() const { return rewardState_; }
    void setRewardState(uint8_t rewardState) { rewardState_ = rewardState; }
    /// Seconds until it can be claimed.
    float getItemRewardTime() const { return itemRewardTime_; }
    void setItemRewardTime(float itemRewardTime) { itemRewardTime_ = itemRewardTime; }
    uint32_t getRewardItemId() const { return rewardItemId_; }
    void setRewardItemId(uint32_t rewardItemId) { rewardItemId_ = rewardItemId; }
    uint32_t getItemIconId() const { return itemIconId_; }
    void setItemIconId(uint32_t itemIconId) { itemIconId_ = itemIconId; }
    uint8_t getItemQualityId() const { return itemQualityId_; }
    void setItemQualityId(uint8_t itemQualityId) { itemQualityId_ = itemQualityId; }
    uint32_t getRewardItemNum() const { return rewardItemNum_; }
    void setRewardItemNum(uint32_t rewardItemNum) { rewardItemNum_ = rewardItemNum; }
    const std::string& getItemName() const { return itemName_; }
    void setItemName(std::string itemName) { itemName_ = std::move(itemName); }
    /// The level that the reward needs.
    uint16_t getCanLv() const { return canLv_; }
    void setCanLv(uint16_t canLv) { canLv_ = canLv; }
    uint32_t getCanValua() const { return canValue_; }
    void setCanValua(uint32_t canValue) { canValue_ = canValue; }

private:
    uint8_t rewardState_ = kNoGift;
    float itemRewardTime_ = 0;
    uint32_t rewardItemId_ = 0;
    uint32_t itemIconId_ = 0;
    uint8_t itemQualityId_ = 0;
    uint32_t rewardItemNum_ = 0;
    std::string itemName_;
    uint16_t canLv_ = 0;
    uint32_t canValue_ = 0;
};

/// Claims the timed reward. The reply brings the next one.
class TimeRewardGetNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x532B;
    static constexpr uint16_t kResponse = 0x532C;

    TimeRewardGetNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    TimeRewardInfoNetMsg* getTimeRewardInfo() const { return next_; }
    void setTimeRewardInfo(TimeRewardInfoNetMsg* next) { next_ = next; }

private:
    engine::Ref<TimeRewardInfoNetMsg> next_;
};

/// The base of the notices that an item has been gained.
class ItemGetNetMsg : public NormalNetMsg {
public:
    explicit ItemGetNetMsg(uint16_t responseType) : NormalNetMsg(0, responseType) {}
    void read(NetPackage* package) override;

    uint64_t unitId = 0;
    std::string name;
    uint8_t quality = 0;
    uint16_t count = 0;
    uint16_t iconId = 0;
    uint16_t extra = 0;  ///< not used
    uint8_t equipType = 0;
    bool isFashion = false;
    uint32_t templateId = 0;
};

/// An ordinary item has been gained.
class ItemNormalGetNetMsg : public ItemGetNetMsg {
public:
    static constexpr uint16_t kResponse = 0x250F;

    ItemNormalGetNetMsg() : ItemGetNetMsg(kResponse) {}
};

/// A piece of fashion has been gained.
class ItemFashionGetNetMsg : public ItemGetNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6809;

    ItemFashionGetNetMsg() : ItemGetNetMsg(kResponse) {}
};

/// A mount has been gained.
class ItemMountGetNetMsg : public ItemGetNetMsg {
public:
    static constexpr uint16_t kResponse = 0x600C;

    ItemMountGetNetMsg() : ItemGetNetMsg(kResponse) {}
};

/// One item of a reward.
struct REWARD_ITEM_DETAIL {
    uint32_t templateId = 0;
    uint32_t iconId = 0;
    uint8_t quality = 0;
    uint32_t count = 0;
    uint8_t extra = 0;  ///< not used
    std::string name;

    void read(NetPackage* package);
};

/// The items of a reward have been gained.
class RewardItemGetNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5323;

    RewardItemGetNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { package->popList<uint16_t>(items); }

    std::vector<REWARD_ITEM_DETAIL> items;
};

/// Money has been gained.
class GoldCoinGetNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2518;

    GoldCoinGetNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t templateId = 0;
    uint16_t iconId = 0;
    uint8_t quality = 0;
    uint64_t amount = 0;
};

/// An achievement has been reached. Both values go to its notice.
class AchievementGetNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5316;

    AchievementGetNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    std::string name;
};

}  // namespace velora
