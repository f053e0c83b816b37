/*
 * Holds the three request and reply pairs behind the achievement screens: one lists categories,
 * one lists the achievements of a category, one claims an achievement. Each message hands its pair
 * of ids to NormalNetMsg, fills its body in write() where it has arguments, and keeps the decoded
 * reply in its own fields for getters to serve. Nothing links the messages to each other, so
 * counts held by one do not change when another gets its reply. Code that keeps a list on show
 * after a claim has to carry the new figures over through the setters.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A category of achievements.
struct MainReward {
    uint32_t typeId = 0;
    uint32_t iconId = 0;
    // One byte, so a category can report at most 255.
    uint8_t canAwardNum = 0;  ///< how many are ready to claim

    void read(NetPackage* package);
};

/// One achievement.
struct SubReward {
    uint32_t id = 0;
    uint32_t itemId = 0;
    uint32_t iconId = 0;
    int8_t quality = 0;
    uint16_t count = 0;
    uint8_t itemType = 0;
    int32_t diamond = 0;  ///< above 0, given in place of the item
    std::string name;
    std::string desc;
    uint32_t progress = 0;
    uint32_t progressMax = 0;
    uint8_t state = 0;
    uint16_t nameNum = 0;  ///< with the next, shown beside the name
    uint16_t nameMax = 0;
    std::string rewardText;  ///< shown once it is claimed

    void read(NetPackage* package);

    // The values are not the display order: the list arrives with claimable (1) first, then in
    // progress (0), then claimed (2), so sorting by the number would break it.
    enum State : uint8_t { kInProgress = 0, kClaimable = 1, kClaimed = 2 };
};

/// Fetches the categories of achievements, and the overall counts.
class MainRewardNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5300;
    static constexpr uint16_t kResponse = 0x5301;

    MainRewardNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    uint32_t getFinishNum() const { return finishNum_; }
    void setFinishNum(uint32_t finishNum) { finishNum_ = finishNum; }
    uint32_t getTotalNum() const { return totalNum_; }
    void setTotalNum(uint32_t totalNum) { totalNum_ = totalNum; }
    const std::vector<MainReward>& getMainReward() const { return mainReward_; }
    uint32_t getHasGotDiamond() const { return hasGotDiamond_; }
    void setHasGotDiamond(uint32_t hasGotDiamond) { hasGotDiamond_ = hasGotDiamond; }
    uint32_t getMaxGetDiamond() const { return maxGetDiamond_; }
    void setMaxGetDiamond(uint32_t maxGetDiamond) { maxGetDiamond_ = maxGetDiamond; }
    // The mutable overload lets a caller adjust an entry in place, such as its claimable count,
    // without fetching the categories again. A reference into the vector lasts only until the
    // vector is resized or refilled.
    std::vector<MainReward>& getMainReward() { return mainReward_; }

private:
    uint32_t finishNum_ = 0;
    uint32_t totalNum_ = 0;
    std::vector<MainReward> mainReward_;
    uint32_t hasGotDiamond_ = 0;
    uint32_t maxGetDiamond_ = 0;
};

/// Fetches the achievements of a category: first those to claim, then those in progress, then the claimed ones.
class SubRewardNetmsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5302;
    static constexpr uint16_t kResponse = 0x5303;

    explicit SubRewardNetmsg(int32_t typeId) : NormalNetMsg(kRequest, kResponse), typeId_(typeId) {}

    void write(NetPackage* package) override { package->pushDataToBody(typeId_); }
    // Goes through uint32_t so that the key matches the unsigned id that answersAbout() takes from
    // the reply. A typeId_ of -1 gives 4294967295 on both sides; widened straight to 64 bits it
    // would be sign-extended and never match.
    std::optional<uint64_t> asksAbout() const override { return static_cast<uint32_t>(typeId_); }
    // Relies on the reply opening with the category id as four bytes.
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU32(); }
    void read(NetPackage* package) override;

    int32_t getTypeId() const { return typeId_; }
    void setTypeId(int32_t typeId) { typeId_ = typeId; }
    uint8_t getCanAwardNum() const { return canAwardNum_; }
    void setCanAwardNum(uint8_t canAwardNum) { canAwardNum_ = canAwardNum; }
    uint32_t getHasFinishNum() const { return hasFinishNum_; }
    void setHasFinishNum(uint32_t hasFinishNum) { hasFinishNum_ = hasFinishNum; }
    int16_t getSize() const { return size_; }
    void setSize(int16_t size) { size_ = size; }
    const std::vector<SubReward>& getSubRewardlist() const { return rewards_; }
    // Empties the achievements alone: size_, canAwardNum_ and hasFinishNum_ keep their last
    // values, so getSize() may then differ from the length of the list.
    void clearList() { rewards_.clear(); }

private:
    int32_t typeId_ = 0;
    uint8_t canAwardNum_ = 0;
    uint32_t hasFinishNum_ = 0;  ///< in all categories
    int16_t size_ = 0;           ///< as sent
    std::vector<SubReward> rewards_;
};

/// Claims an achievement.
class GetRewardNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5304;
    static constexpr uint16_t kResponse = 0x5305;

    // Both ids are signed 32-bit numbers of the same type, so swapped arguments compile without
    // complaint: the category comes first, then the achievement.
    GetRewardNetMsg(int32_t mainTypeId, int32_t subTypeId)
        : NormalNetMsg(kRequest, kResponse), mainTypeId_(mainTypeId), subTypeId_(subTypeId) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    int32_t getMainTypeId() const { return mainTypeId_; }
    void setMainTypeId(int32_t mainTypeId) { mainTypeId_ = mainTypeId; }
    int32_t getSubTypeId() const { return subTypeId_; }
    void setSubTypeId(int32_t subTypeId) { subTypeId_ = subTypeId; }
    uint32_t getHasGotDiamond() const { return hasGotDiamond_; }
    void setHasGotDiamond(uint32_t hasGotDiamond) { hasGotDiamond_ = hasGotDiamond; }
    uint32_t getMaxGetDiamond() const { return maxGetDiamond_; }
    void setMaxGetDiamond(uint32_t maxGetDiamond) { maxGetDiamond_ = maxGetDiamond; }

private:
    int32_t mainTypeId_ = 0;
    int32_t subTypeId_ = 0;
    // The same pair of figures as in MainRewardNetMsg, which has setters for them.
    uint32_t hasGotDiamond_ = 0;
    uint32_t maxGetDiamond_ = 0;
};

}  // namespace velora
