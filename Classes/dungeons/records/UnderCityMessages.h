/*
 * Defines the messages through which the client and the server talk about dungeons, mop-ups,
 * stamina and companions. A message gives its request and response numbers to NormalNetMsg, puts
 * its question into the package in write and keeps the answer it pops in read, after which callers
 * use the getters. Members start at zero or empty, so before an answer a getter shows that default
 * and not a server value. Messages with request number 0 are only received, and those with
 * response number 0 are only sent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/dungeons/records/UnderCityRecords.h"
#include "Classes/gameui/SelectItemList.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Fetches the chapters of one difficulty.
class UnderCityListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4300;
    static constexpr uint16_t kResponse = 0x4301;

    explicit UnderCityListNetMsg(uint8_t quality) : NormalNetMsg(kRequest, kResponse), quality_(quality) {}

    // The difficulty is the whole request. The reply handled by read does not repeat it, so
    // quality_ is what ties the chapters to a difficulty.
    void write(NetPackage* package) override { package->pushAnByte(quality_); }
    void read(NetPackage* package) override { package->popList<uint8_t>(chapters_); }

    uint8_t getQuality() const { return quality_; }
    void setQuality(uint8_t quality) { quality_ = quality; }
    const std::vector<UnderCityChapterData>& getChapterList() const { return chapters_; }
    // Gives the stored list itself, so changes made through it stay in the message and show in
    // getMaxNum.
    std::vector<UnderCityChapterData>& getChapterList() { return chapters_; }
    // The count is cut to one byte: 255 chapters give 255, but 256 would give 0. Keep the list
    // within 255 when changing it through the reference above.
    uint8_t getMaxNum() const { return static_cast<uint8_t>(chapters_.size()); }

private:
    uint8_t quality_ = 0;
    std::vector<UnderCityChapterData> chapters_;
};

/// Fetches what there is to know about one dungeon.
class UnderCityDetailNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4302;
    static constexpr uint16_t kResponse = 0x4303;

    // Only the id and the difficulty are known at this point; the other members wait for read.
    UnderCityDetailNetMsg(uint32_t id, uint8_t quality)
        : NormalNetMsg(kRequest, kResponse), id_(id), quality_(quality) {}

    void write(NetPackage* package) override;
    // Names the dungeon this request is for, so that it can be compared with the one answersAbout
    // finds in a reply. A request for dungeon 12 matches a reply that begins with 12 and not one
    // that begins with 15.
    std::optional<uint64_t> asksAbout() const override { return id_; }
    // Pops from the package it is handed, moving that package past the id. It relies on the id
    // being the reply's first field, as read does; the two must change together.
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU32(); }
    void read(NetPackage* package) override;

    uint32_t getId() const { return id_; }
    void setId(uint32_t id) { id_ = id; }
    uint8_t getQuality() const { return quality_; }
    void setQuality(uint8_t quality) { quality_ = quality; }
    const std::string& getTitleName() const { return titleName_; }
    const std::string& getMissionInfo() const { return missionInfo_; }
    uint16_t getTicketNum() const { return ticketNum_; }
    // Changes the local copy only; nothing is sent, and the next read overwrites it.
    void setTicketNum(uint16_t ticketNum) { ticketNum_ = ticketNum; }
    uint16_t getTotalTicketNum() const { return totalTicketNum_; }
    bool getCanMopUp() const { return canMopUp_; }
    uint8_t getMopUpQuality() const { return mopUpQuality_; }
    void setMopUpQuality(uint8_t mopUpQuality) { mopUpQuality_ = mopUpQuality; }
    // Arrives as a whole 32-bit number and is kept as a float. A float holds whole numbers exactly
    // only up to 16,777,216.
    float getMopUpTime() const { return mopUpTime_; }
    void setMopUpTime(float mopUpTime) { mopUpTime_ = mopUpTime; }
    uint8_t getResourceLv() const { return resourceLv_; }
    // True when the server sent 0, as read turns the byte round. Before any reply it is false,
    // which looks the same as locked.
    bool getUnLock() const { return unLock_; }
    uint8_t getExpendPower() const { return expendPower_; }
    uint8_t getQualityNum() const { return qualityNum_; }
    bool getIsFirst() const { return isFirst_; }
    uint32_t getAwardExp() const { return awardExp_; }
    uint32_t getAwardGold() const { return awardGold_; }
    uint32_t getAwardDiamond() const { return awardDiamond_; }
    uint32_t getNeedSec() const { return needSec_; }
    // The raw byte from the server, not a bool: read does not reduce it to 0 or 1.
    uint8_t getcanHlep() const { return canHelp_; }
    const std::string& getAwardInfo() const { return awardInfo_; }

private:
    uint32_t id_ = 0;
    uint8_t quality_ = 0;
    std::string titleName_;
    std::string missionInfo_;
    uint16_t ticketNum_ = 0;  ///< runs left
    uint16_t totalTicketNum_ = 0;
    bool canMopUp_ = false;
    uint8_t mopUpQuality_ = 0;
    float mopUpTime_ = 0;
    uint8_t resourceLv_ = 0;
    bool unLock_ = false;
    uint8_t expendPower_ = 0;
    uint8_t qualityNum_ = 0;
    bool isFirst_ = false;
    uint32_t awardExp_ = 0;
    uint32_t awardGold_ = 0;
    uint32_t awardDiamond_ = 0;
    uint32_t needSec_ = 0;
    uint8_t canHelp_ = 0;    ///< a friend may come along
    std::string awardInfo_;  ///< no reply fills it
};

/// Enters a dungeon, or learns the fee for doing so.
class UnderCityEnterNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4304;
    static constexpr uint16_t kResponse = 0x4305;

    // Leaves enterType_ at 0, so a new message does not count as a purchase until setEnterType(1)
    // is called.
    UnderCityEnterNetMsg(uint32_t id, uint8_t quality, uint32_t friendId)
        : NormalNetMsg(kRequest, kResponse), id_(id), quality_(quality), friendId_(friendId) {}

    void write(NetPackage* package) override;
    // Fills only the fee. The id, difficulty and friend stay as they were, so the same message can
    // be written again with a new enter type.
    void read(NetPackage* package) override { fee_ = package->popU32(); }

    // Drives two things at once: the last byte that write pushes and the answer of isPurchase.
    // Only the value 1 makes it a purchase.
    void setEnterType(uint8_t enterType) { enterType_ = enterType; }
    /// Sent again once the player has agreed to pay the fee.
    bool isPurchase() const override { return enterType_ == 1; }
    uint32_t getFee() const { return fee_; }

private:
    uint32_t id_ = 0;
    uint8_t quality_ = 0;
    uint32_t friendId_ = 0;  ///< 0 to go alone
    uint8_t enterType_ = 0;  ///< 1 once the player has agreed to the fee
    uint32_t fee_ = 0;
};

/// Fetches the advice for a dungeon.
class UnderCiytStrategyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4306;
    static constexpr uint16_t kResponse = 0x4307;

    // Takes no arguments, so call setId and setQuality before sending; otherwise write pushes 0
    // for both.
    UnderCiytStrategyNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void write(NetPackage* package) override;
    // The reply repeats neither the id nor the difficulty. The values set for the request remain
    // and tell which advice this is.
    void read(NetPackage* package) override;

    uint32_t getId() const { return id_; }
    void setId(uint32_t id) { id_ = id; }
    uint8_t getQuality() const { return quality_; }
    void setQuality(uint8_t quality) { quality_ = quality; }
    uint8_t getAttribute() const { return attribute_; }
    uint8_t getRecommendAttribute() const { return recommendAttribute_; }
    uint16_t getMarkupPercentage() const { return markupPercentage_; }
    const std::vector<UnderCiytAwardItem>& getAwardList() const { return awardList_; }
    const std::vector<UnderCiyteMemery>& getMemeryList() const { return memeryList_; }
    int32_t getNum() const { return num_; }
    // Changes the number alone and leaves memeryList_ as it is, so the two can differ until the
    // next read.
    void setNum(int32_t num) { num_ = num; }

private:
    uint32_t id_ = 0;
    uint8_t quality_ = 0;
    uint8_t attribute_ = 0;
    uint8_t recommendAttribute_ = 0;
    uint16_t markupPercentage_ = 0;
    std::vector<UnderCiytAwardItem> awardList_;
    std::vector<UnderCiyteMemery> memeryList_;
    int32_t num_ = 0;  ///< of the members
};

/// A dungeon has been cleared. The body: the dungeon's id (4 bytes), the style of its cards (1 byte), the result, then
/// a byte that is 1 when the cards that may be turned follow. Reading notes the time too. The body is read whole,
/// where noting the time alone would leave the records empty: nothing else fills them, and without them the result
/// screen and the cards could show no run.
class UnderCityResultAndRewardNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4308;

    // Used where read will fill the message; until then getResultData and getRewardData both give
    // null.
    UnderCityResultAndRewardNetMsg() : NormalNetMsg(0, kResponse) {}
    // Builds a complete message without a package. Both records are present from the start, while
    // readTime_ stays 0 because only read notes the time.
    UnderCityResultAndRewardNetMsg(uint32_t id, uint8_t type, UnderCityResult result, UnderCityReward reward)
        : NormalNetMsg(0, kResponse), id_(id), type_(type), result_(result), reward_(std::move(reward)) {}

    void read(NetPackage* package) override;

    uint32_t getId() const { return id_; }
    uint8_t getType() const { return type_; }
    /// In seconds of the wall clock.
    int64_t getResponseReadTime() const { return readTime_; }
    // Points into this message, so it is valid only while the message lives and is not read again.
    // Check for null first.
    UnderCityResult* getResultData() { return result_ ? &*result_ : nullptr; }
    // Null also after a successful read when the server sent no cards; a result does not imply a
    // reward. The pointer has the same lifetime as the one above.
    UnderCityReward* getRewardData() { return reward_ ? &*reward_ : nullptr; }

private:
    uint32_t id_ = 0;
    uint8_t type_ = 0;
    int64_t readTime_ = 0;
    // Optional so that a result that has not arrived can be told from one whose numbers are all
    // zero.
    std::optional<UnderCityResult> result_;
    std::optional<UnderCityReward> reward_;
};

/// Lists the friends who could help in a dungeon.
class UnderCityFriendListNetMsg : public NormalNetMsg, public SelectItemList {
public:
    static constexpr uint16_t kRequest = 0x430D;
    static constexpr uint16_t kResponse = 0x430E;

    UnderCityFriendListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // Adds the friends to the SelectItemList base, which is where callers find them; the class
    // keeps no list of its own. It adds without clearing first.
    void read(NetPackage* package) override;
};

/// Turns a reward card.
class UnderCityCardNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4309;
    static constexpr uint16_t kResponse = 0x430A;

    // The index starts at 0, so call setIndex before sending to turn another card.
    UnderCityCardNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void write(NetPackage* package) override { package->pushAnByte(index_); }
    // Overwrites index_ with the one in the reply, so afterwards getIndex gives the card the
    // server named.
    void read(NetPackage* package) override;

    uint8_t getIndex() const { return index_; }
    void setIndex(uint8_t index) { index_ = index; }
    uint8_t getQuality() const { return quality_; }
    uint16_t getIcon() const { return icon_; }
    uint16_t getNum() const { return num_; }
    const std::string& getItemName() const { return itemName_; }
    // Stays 0, as neither write, read nor a setter touches type_.
    uint8_t getType() const { return type_; }

private:
    uint8_t index_ = 0;
    uint8_t quality_ = 0;
    uint16_t icon_ = 0;
    uint16_t num_ = 0;
    std::string itemName_;
    uint8_t type_ = 0;  ///< not on the wire
};

/// Leaves the dungeon.
class UnderCityExitNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x430B;

    // The 0 stands where other messages give a response number: this one declares no reply and has
    // no read of its own.
    UnderCityExitNetMsg() : NormalNetMsg(kRequest, 0) {}
};

/// Goes back to the city.
class GoBackMajorCityNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5004;

    GoBackMajorCityNetMsg() : NormalNetMsg(kRequest, 0) {}
};

/// Has a dungeon cleared a number of times without playing it.
class UnderCityMopUpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x430F;
    static constexpr uint16_t kResponse = 0x4310;

    // These four values are fixed for the life of the message, as there are no setters for them.
    // Only the enter type can change between two sends.
    UnderCityMopUpNetMsg(uint32_t id, uint8_t quality, uint64_t mid, uint8_t num)
        : NormalNetMsg(kRequest, kResponse), id_(id), quality_(quality), mid_(mid), num_(num) {}

    void write(NetPackage* package) override;
    // The reply sets the time and the fee together and touches nothing that write sends, so the
    // request can be repeated with enter type 1.
    void read(NetPackage* package) override;

    uint32_t getId() const { return id_; }
    uint8_t getQuality() const { return quality_; }
    uint8_t getNum() const { return num_; }
    void setEnterType(uint8_t enterType) { enterType_ = enterType; }
    /// Sent again once the player has agreed to pay the fee.
    bool isPurchase() const override { return enterType_ == 1; }
    uint32_t getMopUpTime() const { return mopUpTime_; }
    uint32_t getFee() const { return fee_; }

private:
    uint32_t id_ = 0;
    uint8_t quality_ = 0;
    uint64_t mid_ = 0;
    uint8_t num_ = 0;
    uint8_t enterType_ = 0;   ///< 1 once the player has agreed to the fee
    uint32_t mopUpTime_ = 0;  ///< seconds
    uint32_t fee_ = 0;
};

/// Ends a mop-up at once. A refusal carries the server's own count of the seconds left.
class UnderCityFinishMopUpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4311;
    static constexpr uint16_t kResponse = 0x4312;

    // The time passed in is the client's own count of what is left, and write sends it along with
    // the id.
    UnderCityFinishMopUpNetMsg(uint32_t id, uint32_t mopUpTime)
        : NormalNetMsg(kRequest, kResponse), id_(id), mopUpTime_(mopUpTime) {}

    void write(NetPackage* package) override;

    uint32_t getId() const { return id_; }
    uint32_t getMopUpTime() const { return mopUpTime_; }
    // Replaces the client's count. If 600 was sent and the server refuses with 540, getMopUpTime
    // gives 540 from then on and another write sends 540.
    void unhappyResult(NetPackage* package) override { mopUpTime_ = package->popU32(); }

private:
    uint32_t id_ = 0;
    uint32_t mopUpTime_ = 0;
};

/// Asks how long a mop-up would take.
class UnderCityGetTimesMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4313;
    static constexpr uint16_t kResponse = 0x4314;

    // Takes the same four values as UnderCityMopUpNetMsg, but there is no enter type and no fee,
    // so asking is not a purchase.
    UnderCityGetTimesMsg(uint32_t id, uint8_t quality, uint64_t mid, uint8_t num)
        : NormalNetMsg(kRequest, kResponse), id_(id), quality_(quality), mid_(mid), num_(num) {}

    void write(NetPackage* package) override;
    // Fills times_ only; the question stays readable through the other getters, so the answer can
    // be matched to its dungeon, difficulty and number.
    void read(NetPackage* package) override { times_ = package->popU32(); }

    uint32_t getId() const { return id_; }
    uint8_t getQuality() const { return quality_; }
    uint64_t getMID() const { return mid_; }
    uint8_t getNum() const { return num_; }
    uint32_t gettimes() const { return times_; }

private:
    uint32_t id_ = 0;
    uint8_t quality_ = 0;
    uint64_t mid_ = 0;
    uint8_t num_ = 0;
    uint32_t times_ = 0;
};

/// Asks what more stamina costs.
class UnderCityPowerFeeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x431B;
    static constexpr uint16_t kResponse = 0x431C;

    explicit UnderCityPowerFeeNetMsg(uint8_t uiType) : NormalNetMsg(kRequest, kResponse), uiType_(uiType) {}

    void write(NetPackage* package) override { package->pushAnByte(uiType_); }
    // The type stands in for an id here: a request with type 2 belongs with a reply whose first
    // byte is 2.
    std::optional<uint64_t> asksAbout() const override { return uiType_; }
    // Pops one byte, the width write pushes and read takes first; a different width here would
    // compare the wrong value.
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popAnByte(); }
    void read(NetPackage* package) override;

    uint8_t getUIType() const { return uiType_; }
    uint16_t getaddNum() const { return addNum_; }
    uint16_t getnowStrength() const { return nowStrength_; }
    uint16_t getmaxStrength() const { return maxStrength_; }
    uint16_t getSurplusNum() const { return surplusNum_; }
    uint16_t getSurplusNumMax() const { return surplusNumMax_; }
    uint16_t getneedDiamonds() const { return needDiamonds_; }
    uint32_t getITime() const { return time_; }
    uint32_t getAllTiem() const { return allTime_; }

    // Filled by read as the last part of the reply. It is public and has no getter, so callers use
    // it directly and can also change it.
    std::vector<StamianInfo> offers;

private:
    uint8_t uiType_ = 0;
    uint16_t addNum_ = 0;
    uint16_t nowStrength_ = 0;
    uint16_t maxStrength_ = 0;
    uint16_t surplusNum_ = 0;  ///< purchases left
    uint16_t surplusNumMax_ = 0;
    uint16_t needDiamonds_ = 0;
    uint32_t time_ = 0;
    uint32_t allTime_ = 0;
};

/// Asks for the player's stamina and how it recovers.
class UnderCityPowerNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4323;
    static constexpr uint16_t kResponse = 0x4324;

    UnderCityPowerNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // Only the reply has a body defined here; the class adds no fields to the request.
    void read(NetPackage* package) override;

    uint32_t getCurrentPower() const { return currentPower_; }
    uint32_t getMaxPower() const { return maxPower_; }
    float getRecoverTime() const { return recoverTime_; }
    // Replaces the stored time locally, without telling the server; a later read puts the server's
    // value back.
    void setRecoverTime(float recoverTime) { recoverTime_ = recoverTime; }
    uint32_t getRecoverPower() const { return recoverPower_; }

private:
    uint32_t currentPower_ = 0;
    uint32_t maxPower_ = 0;
    float recoverTime_ = 0;
    uint32_t recoverPower_ = 0;
};

/// Claims an offer of stamina.
class GetPowrNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3C05;
    static constexpr uint16_t kResponse = 0x3C06;

    explicit GetPowrNetMsg(uint32_t claimId) : NormalNetMsg(kRequest, kResponse), claimId_(claimId) {}
    // Holds for every claim, unlike entering and mopping up, where it depends on the enter type.
    bool isPurchase() const override { return true; }

    void write(NetPackage* package) override { package->pushU32(claimId_); }

private:
    uint32_t claimId_ = 0;
};

/// A companion's hit points have changed.
class UnderCityeHeroMerHpMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4378;

    UnderCityeHeroMerHpMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    uint64_t getId() const { return id_; }
    // Kept unsigned as it came. UnderCityUiHp reads it as signed, so 4294967295 counts as -1
    // there, which means dead.
    uint32_t getHp() const { return hp_; }
    uint32_t getHpMax() const { return hpMax_; }

private:
    uint64_t id_ = 0;
    uint32_t hp_ = 0;
    uint32_t hpMax_ = 0;
};

/// The companions in this dungeon.
class UnderCityeHeroMerMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4379;

    UnderCityeHeroMerMsg() : NormalNetMsg(0, kResponse) {}

    // The order received is kept, and it matters: UnderCityUiHp gives the first two places to the
    // first two entries.
    void read(NetPackage* package) override { package->popList<uint32_t>(heroes); }

    uint32_t getLen() const { return static_cast<uint32_t>(heroes.size()); }

    std::vector<UnderCityeHeroInfo> heroes;
};

}  // namespace velora
