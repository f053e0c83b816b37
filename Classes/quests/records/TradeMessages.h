/*
 * Declares the messages of the caravan trade: looking at the offers, sending a caravan, hurrying
 * it, collecting its reward, and robbing somebody else's. Each message hands its request and reply
 * ids to NormalNetMsg, takes what it sends through its constructor, and overrides write() for the
 * request or read() for the reply where there is a body to handle. An id of 0 marks a direction
 * that the message does not use. Three small record classes hold the list entries and read
 * themselves from the package of the message that contains them. The setters change only the local
 * copy; none of them sends anything.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A caravan that the player may send.
class TradeTaskData {
public:
    // Pops the fields in wire order, which is also the order in which they are declared below. The
    // package must stand at the start of an entry, and is left at the start of whatever follows
    // it.
    void read(NetPackage* package);

    uint8_t getTaskId() const { return taskId_; }
    const std::string& getTitleName() const { return titleName_; }
    uint32_t getIcon() const { return icon_; }
    bool getIsNew() const { return isNew_; }
    // Changes this copy alone. TradeNewFlagNetMsg is the message that carries the same news to the
    // server, so a caller that wants both has to do both.
    void setIsNew(bool isNew) { isNew_ = isNew; }
    uint32_t getTradeTime() const { return tradeTime_; }
    void setTradeTime(uint32_t tradeTime) { tradeTime_ = tradeTime; }
    uint32_t getAwardMoney() const { return awardMoney_; }
    uint32_t getMercenaryExp() const { return mercenaryExp_; }
    bool getMyLegionHold() const { return myLegionHold_; }

private:
    uint8_t taskId_ = 0;
    std::string titleName_;
    uint32_t icon_ = 0;
    bool isNew_ = false;      ///< the player has not looked at it yet
    uint32_t tradeTime_ = 0;  ///< seconds
    uint32_t awardMoney_ = 0;
    uint32_t mercenaryExp_ = 0;
    bool myLegionHold_ = false;
};

/// A robbery that the player's caravan has suffered.
class RobInfoData {
public:
    void read(NetPackage* package);

    const std::string& getName() const { return name_; }
    uint32_t getLostMoney() const { return lostMoney_; }
    // The text as it came in the package; nothing here parses it into a number or a date.
    const std::string& getTime() const { return time_; }

private:
    std::string name_;  ///< the robber's
    uint32_t lostMoney_ = 0;
    std::string time_;
};

/// An escort of another player's caravan.
class CaravanMinderData {
public:
    // Used by RobTradeCaravanNetMsg, once or twice for each reply.
    void read(NetPackage* package);

    const std::string& getName() const { return name_; }
    uint32_t getLv() const { return lv_; }
    uint32_t getGS() const { return gearScore_; }

private:
    std::string name_;
    // Arrives as 16 bits and is widened here, so a value read from the package never exceeds
    // 65535.
    uint32_t lv_ = 0;
    uint32_t gearScore_ = 0;
};

/// Fetches the state of the player's trade: the caravans on offer, or else the one that has been sent.
class TradeDataNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6A01;
    static constexpr uint16_t kResponse = 0x6A02;

    // Unscoped on purpose of comparison: tradeState_ is a plain uint8_t and is compared with these
    // names without a cast. Only kIdle selects a layout of its own in read(); the other two share
    // one.
    enum State : uint8_t { kIdle = 0, kUnderWay = 1, kArrived = 2 };

    // Has no write(): the request is its id with nothing added by this class.
    TradeDataNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // Reads the robbery figures and the state, which come in either case, and then hands the same
    // package to readOffers() or readCaravan(). Check getTradeState() before using the fields that
    // belong to one of the two.
    void read(NetPackage* package) override;

    uint32_t getRobCount() const { return robCount_; }
    void setRobCount(uint32_t robCount) { robCount_ = robCount; }
    uint32_t getMaxRobCount() const { return maxRobCount_; }
    void setMaxRobCount(uint32_t maxRobCount) { maxRobCount_ = maxRobCount; }
    uint32_t getRobTime() const { return robTime_; }
    void setRobTime(uint32_t robTime) { robTime_ = robTime; }
    uint32_t getRobMoney() const { return robMoney_; }
    void setRobMoney(uint32_t robMoney) { robMoney_ = robMoney; }
    uint32_t getRobDiamond() const { return robDiamond_; }
    void setRobDiamond(uint32_t robDiamond) { robDiamond_ = robDiamond; }
    uint8_t getTradeState() const { return tradeState_; }
    void setTradeState(uint8_t tradeState) { tradeState_ = tradeState; }
    uint32_t getTaskNum() const { return taskNum_; }
    void setTaskNum(uint32_t taskNum) { taskNum_ = taskNum; }
    uint32_t getMaxTaskNum() const { return maxTaskNum_; }
    const std::string& getUnlockInfo() const { return unlockInfo_; }
    uint16_t getDomainCount() const { return domainCount_; }
    void setDomainCount(uint16_t domainCount) { domainCount_ = domainCount; }
    uint16_t getDomainAddition() const { return domainAddition_; }
    void setDomainAddition(uint16_t domainAddition) { domainAddition_ = domainAddition; }
    uint8_t getTradeCount() const { return tradeCount_; }
    // Sets the number alone. The list keeps its size, so after this call the two may differ until
    // the next read().
    void setTradeCount(uint8_t tradeCount) { tradeCount_ = tradeCount; }
    const std::vector<TradeTaskData>& getTaskList() const { return taskList_; }
    uint32_t getLeftTime() const { return leftTime_; }
    void setLeftTime(uint32_t leftTime) { leftTime_ = leftTime; }
    uint32_t getLeftCoin() const { return leftCoin_; }
    void setLeftCoin(uint32_t leftCoin) { leftCoin_ = leftCoin; }
    uint32_t getTotleCoin() const { return totleCoin_; }
    void setTotleCoin(uint32_t totleCoin) { totleCoin_ = totleCoin; }
    uint32_t getDiamondNeed() const { return diamondNeed_; }
    void setDiamondNeed(uint32_t diamondNeed) { diamondNeed_ = diamondNeed; }
    uint16_t getRobedCount() const { return robedCount_; }
    // As with the trade count, robInfoList_ is not touched.
    void setRobedCount(uint16_t robedCount) { robedCount_ = robedCount; }
    const std::vector<RobInfoData>& getRobInfoList() const { return robInfoList_; }
    uint32_t getMercenaryExp() const { return mercenaryExp_; }
    const std::string& getStartTime() const { return startTime_; }
    const std::string& getFinishTime() const { return finishTime_; }
    const std::string& getTaskName() const { return taskName_; }
    uint8_t getTaskId() const { return taskId_; }
    // The writable twin of the const getter, for changing an entry in place, such as clearing its
    // new mark. Adding or removing entries through it does not update tradeCount_, and may
    // invalidate references to entries taken earlier.
    std::vector<TradeTaskData>& getTaskList() { return taskList_; }

private:
    // The rest of the message when the state is kIdle: the run limits, the domain figures and the
    // list of offers.
    void readOffers(NetPackage* package);
    // The rest of the message for every other state: the time and coins left, the robberies so
    // far, and the name and id of the caravan.
    void readCaravan(NetPackage* package);

    // Read in either state. Not to be confused with robedCount_, which is the length of
    // robInfoList_ and belongs to the caravan layout.
    uint32_t robCount_ = 0;
    uint32_t maxRobCount_ = 0;
    uint32_t robTime_ = 0;
    uint32_t robMoney_ = 0;
    uint32_t robDiamond_ = 0;
    uint8_t tradeState_ = 0;
    uint32_t taskNum_ = 0;  ///< runs used
    uint32_t maxTaskNum_ = 0;
    std::string unlockInfo_;
    uint16_t domainCount_ = 0;
    uint16_t domainAddition_ = 0;
    // The size of taskList_ cut to 8 bits, set in readOffers(): a list of 4 gives 4.
    uint8_t tradeCount_ = 0;
    std::vector<TradeTaskData> taskList_;
    uint32_t leftTime_ = 0;  ///< seconds until it arrives
    uint32_t leftCoin_ = 0;  ///< what the robbers have left of the reward
    uint32_t totleCoin_ = 0;
    uint32_t diamondNeed_ = 0;  ///< to finish at once
    // The size of robInfoList_ cut to 16 bits, set in readCaravan().
    uint16_t robedCount_ = 0;
    std::vector<RobInfoData> robInfoList_;
    // Filled for a caravan that has been sent. While offers are shown it stays at its default, and
    // each TradeTaskData has a figure of its own.
    uint32_t mercenaryExp_ = 0;
    std::string startTime_;
    std::string finishTime_;
    std::string taskName_;
    // The caravan that has been sent. It is the last field of the caravan layout, and stays 0 in a
    // new message that reads offers.
    uint8_t taskId_ = 0;
};

/// Sends a caravan off.
class TradeTaskNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6A07;
    static constexpr uint16_t kResponse = 0x6A0C;

    // The mercenary comes before the friend here, but write() sends the friend first. Both are
    // plain integers that convert to each other silently, so a call with the two swapped still
    // compiles.
    TradeTaskNetMsg(uint8_t taskId, uint64_t mercenaryId, int32_t friendId)
        : NormalNetMsg(kRequest, kResponse), taskId_(taskId), friendId_(friendId), mercenaryId_(mercenaryId) {}

    void write(NetPackage* package) override;

    uint8_t getTaskId() const { return taskId_; }

private:
    uint8_t taskId_ = 0;
    int32_t friendId_ = 0;  ///< 0 for none
    uint64_t mercenaryId_ = 0;
};

/// Pays for the caravan to arrive at once.
class TradeTaskFinishNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD087;
    static constexpr uint16_t kResponse = 0xD088;

    // The mode is kept as given and reduced to one of two codes in write().
    TradeTaskFinishNetMsg(uint8_t taskId, int32_t mode)
        : NormalNetMsg(kRequest, kResponse), taskId_(taskId), mode_(mode) {}

    void write(NetPackage* package) override;
    // The whole reply body is this one number. Before it arrives getTime() gives 0.
    void read(NetPackage* package) override { time_ = package->popU32(); }

    uint8_t getTaskId() const { return taskId_; }
    uint32_t getTime() const { return time_; }

private:
    uint8_t taskId_ = 0;
    uint32_t time_ = 0;
    int32_t mode_ = 0;
};

/// Collects the reward of a caravan that has arrived.
class TradeTaskAwardNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6A0E;
    static constexpr uint16_t kResponse = 0x6A0F;

    // Does not override read(), so this class keeps nothing from the reply body; the task id stays
    // available to tell which caravan the answer is about.
    explicit TradeTaskAwardNetMsg(uint8_t taskId) : NormalNetMsg(kRequest, kResponse), taskId_(taskId) {}

    void write(NetPackage* package) override { package->pushAnByte(taskId_); }

    uint8_t getTaskId() const { return taskId_; }

private:
    uint8_t taskId_ = 0;
};

/// The player has looked at a new offer.
class TradeNewFlagNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6A10;

    // The 0 stands where the others name their reply: this class declares no kResponse and no
    // read().
    explicit TradeNewFlagNetMsg(uint8_t taskId) : NormalNetMsg(kRequest, 0), taskId_(taskId) {}

    void write(NetPackage* package) override { package->pushAnByte(taskId_); }

private:
    uint8_t taskId_ = 0;
};

/// Asks for a caravan to rob.
class RobTradeCaravanNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6A08;
    static constexpr uint16_t kResponse = 0xD081;

    // The byte is sent unchanged as the entire body, and has no getter.
    explicit RobTradeCaravanNetMsg(uint8_t request) : NormalNetMsg(kRequest, kResponse), request_(request) {}

    void write(NetPackage* package) override { package->pushAnByte(request_); }
    // Appends to minderList_ without clearing it, so the list matches one reply as long as a new
    // message is made for each request.
    void read(NetPackage* package) override;

    const std::string& getCaravanName() const { return caravanName_; }
    uint8_t getTaskId() const { return taskId_; }
    uint32_t getRoleId() const { return roleId_; }
    uint32_t getRobMoney() const { return robMoney_; }
    // One or two entries after a reply has been read into a new message, and empty before that.
    const std::vector<CaravanMinderData>& getMinderList() const { return minderList_; }
    uint32_t getNextTradeCaravan() const { return nextTradeCaravan_; }

private:
    uint8_t request_ = 0;
    std::string caravanName_;
    uint8_t taskId_ = 0;
    uint32_t roleId_ = 0;  ///< its owner
    uint32_t robMoney_ = 0;
    std::vector<CaravanMinderData> minderList_;
    uint32_t nextTradeCaravan_ = 0;  ///< the price of seeing another
};

/// Robs the caravan on offer.
class TradeRobNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD083;
    static constexpr uint16_t kResponse = 0xD084;

    // The argument order differs from the wire: write() sends the role, then the task, then the
    // friend. The role id is signed here while RobTradeCaravanNetMsg::getRoleId() returns it
    // unsigned, so handing one to the other converts it.
    TradeRobNetMsg(uint8_t taskId, int32_t roleId, int32_t friendId)
        : NormalNetMsg(kRequest, kResponse), roleId_(roleId), taskId_(taskId), friendId_(friendId) {}

    void write(NetPackage* package) override;

private:
    int32_t roleId_ = 0;
    uint8_t taskId_ = 0;
    int32_t friendId_ = 0;  ///< 0 for none
};

/// How many seconds the robbery may still take.
class TradeRobCountDownNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6A0B;

    // The request id is 0 because the client never asks with this message; it only receives it.
    // The .cpp file lists it in kPushed together with TradeRobResultNetMsg.
    TradeRobCountDownNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override { time_ = package->popU32(); }

    uint32_t getTime() const { return time_; }

private:
    uint32_t time_ = 0;
};

/// How the robbery has ended.
class TradeRobResultNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6A05;

    TradeRobResultNetMsg() : NormalNetMsg(0, kResponse) {}

    // Takes the result, the money and then the award's type and icon. The codes are stored as they
    // come and are not checked against a range.
    void read(NetPackage* package) override;

    uint8_t getRobResult() const { return robResult_; }
    uint32_t getMoney() const { return money_; }
    uint8_t getAwardType() const { return awardType_; }
    uint32_t getAwardIcon() const { return awardIcon_; }

private:
    uint8_t robResult_ = 0;
    uint32_t money_ = 0;
    uint8_t awardType_ = 0;
    uint32_t awardIcon_ = 0;
};

/// Fetches the detail of a run. No window asks for it.
class TradeTaskTransportDetailNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6A0D;
    static constexpr uint16_t kResponse = 0xD082;

    explicit TradeTaskTransportDetailNetMsg(uint8_t taskId) : NormalNetMsg(kRequest, kResponse), taskId_(taskId) {}

    void write(NetPackage* package) override { package->pushAnByte(taskId_); }
    // Skips one byte of the reply before the first field, so getTaskId() still returns the id that
    // was asked about.
    void read(NetPackage* package) override;

    uint8_t getTaskId() const { return taskId_; }
    float getTradeArriveTime() const { return tradeArriveTime_; }
    void setTradeArriveTime(float tradeArriveTime) { tradeArriveTime_ = tradeArriveTime; }
    uint32_t getCurrentAwardMoney() const { return currentAwardMoney_; }
    uint32_t getMaxAwardMoney() const { return maxAwardMoney_; }
    uint32_t getExpend() const { return expend_; }
    const std::vector<RobInfoData>& getRobInfoList() const { return robInfoList_; }
    uint32_t getMercenaryExp() const { return mercenaryExp_; }
    const std::string& getStartTime() const { return startTime_; }
    const std::string& getFinishTime() const { return finishTime_; }

private:
    uint8_t taskId_ = 0;
    // Popped as a 32-bit integer and converted. A float holds whole numbers exactly up to
    // 16777216; above that the value may be rounded.
    float tradeArriveTime_ = 0;
    uint32_t currentAwardMoney_ = 0;
    uint32_t maxAwardMoney_ = 0;
    uint32_t expend_ = 0;
    std::vector<RobInfoData> robInfoList_;
    uint32_t mercenaryExp_ = 0;
    std::string startTime_;
    std::string finishTime_;
};

}  // namespace velora
