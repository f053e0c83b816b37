#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "Classes/quests/records/TaskMessages.h"

namespace velora {

/// One task on the bounty board.
class TaskDetail_DailyReward : public TaskDetail_Accepted {
public:
    void read(NetPackage* package) override;
    int type() const override { return kBounty; }

    /// The targets are met, and it waits to be handed in.
    bool isComplete() const { return accepted == TaskData::kAccepted && progressState == TaskData::kTargetsMet; }
    bool isCommitted() const { return progressState == kHandedIn; }

    uint8_t quality = 0;
    uint8_t starLevel = 0;  ///< one less than the stars shown
    uint8_t accepted = TaskData::kOffered;
    uint32_t fastCompleteCost = 0;

private:
    static constexpr uint8_t kHandedIn = 11;
};

/// The day's bounties, and the figures around them.
struct BountyBoard {
    uint16_t completedCount = 0;
    uint16_t limitCount = 0;
    uint16_t vipLimit = 0;  ///< the VIP level from which fast completion is offered
    float refreshTime = 0;  ///< seconds until refreshing is free
    uint32_t refreshCost = 0;
    std::vector<TaskDetail_DailyReward> details;

    void read(NetPackage* package);
};

/// The base of the two requests that a whole board answers.
class BountyBoardRequest : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2741;

    void read(NetPackage* package) override { board.read(package); }

    BountyBoard board;

protected:
    explicit BountyBoardRequest(uint16_t request) : NormalNetMsg(request, kResponse) {}
};

/// Fetches the board.
class NetMsgDailyTaskDetails : public BountyBoardRequest {
public:
    static constexpr uint16_t kRequest = 0x2740;

    NetMsgDailyTaskDetails() : BountyBoardRequest(kRequest) {}
};

/// Has other bounties put up.
class NetMsgDailyTaskRefreshConfirm : public BountyBoardRequest {
public:
    static constexpr uint16_t kRequest = 0x2742;

    NetMsgDailyTaskRefreshConfirm() : BountyBoardRequest(kRequest) {}
};

/// Takes a bounty. The reply is its new state.
class NetMsgDailyTaskAccept : public TaskRequest {
public:
    static constexpr uint16_t kRequest = 0x2743;
    static constexpr uint16_t kResponse = 0x2744;

    explicit NetMsgDailyTaskAccept(uint32_t taskId = 0) : TaskRequest(kRequest, kResponse, taskId) {}

    void read(NetPackage* package) override { detail.read(package); }

    TaskDetail_DailyReward detail;
};

/// Hands a bounty in or, if `fast` is 1, pays to have it done. The reply is its new state.
class NetMsgDailyTaskFastCompleteConfirm : public TaskRequest {
public:
    static constexpr uint16_t kRequest = 0x2745;
    static constexpr uint16_t kResponse = 0x2746;

    NetMsgDailyTaskFastCompleteConfirm(uint32_t taskId, uint8_t fast)
        : TaskRequest(kRequest, kResponse, taskId), fast_(fast) {}
    bool isPurchase() const override { return fast_ == 1; }

    void write(NetPackage* package) override;
    void read(NetPackage* package) override { detail.read(package); }

    TaskDetail_DailyReward detail;

private:
    uint8_t fast_;
};

/// Fetches the question to ask before a fast completion.
class NetMsgDailyTaskFastCompleteQuery : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2747;
    static constexpr uint16_t kResponse = 0x2748;

    explicit NetMsgDailyTaskFastCompleteQuery(uint32_t taskId) : NormalNetMsg(kRequest, kResponse), taskId_(taskId) {}

    void write(NetPackage* package) override { package->pushU32(taskId_); }
    void read(NetPackage* package) override { text_ = package->popString(); }

    const std::string& getText() const { return text_; }

private:
    uint32_t taskId_ = 0;
    std::string text_;
};

/// Fetches the question to ask before a refresh.
class NetMsgDailyTaskRefreshQuery : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2749;
    static constexpr uint16_t kResponse = 0x2750;

    NetMsgDailyTaskRefreshQuery() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { text_ = package->popString(); }

    const std::string& getText() const { return text_; }

private:
    std::string text_;
};

/// What the server has found out about a task.
struct NetMsgDailyTaskCheckData {
    uint8_t kind = 0;
    std::string text;
    uint32_t value = 0;  ///< for the other kinds, the task whose dialog is due

    void read(NetPackage* package);

    enum Kind : uint8_t { kShowTheWay = 1, kNothingToDo = 2 };
};

/// Asks what is left to do for a task in the present dungeon.
class NetMsgDailyTaskCheck : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2735;
    static constexpr uint16_t kResponse = 0x2736;

    explicit NetMsgDailyTaskCheck(uint32_t taskId) : NormalNetMsg(kRequest, kResponse), taskId_(taskId) {}

    void write(NetPackage* package) override { package->pushU32(taskId_); }
    void read(NetPackage* package) override { data_.read(package); }

    const NetMsgDailyTaskCheckData& getData() const { return data_; }
    void unhappyResult(NetPackage* package) override { setWarningText(package->popString()); }

private:
    uint32_t taskId_ = 0;
    NetMsgDailyTaskCheckData data_;
};

}  // namespace velora
