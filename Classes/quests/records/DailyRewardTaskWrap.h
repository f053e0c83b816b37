#pragma once

#include <string>
#include <vector>

#include "Classes/quests/records/DailyTaskMessages.h"

namespace velora {

/// The bounty board's state between replies. The board's window owns it, and hands it the replies that succeeded.
class DailyRewardTaskWrap {
public:
    const std::vector<TaskDetail_DailyReward>& getDetails() const { return board_.details; }
    /// Null if the task is not on the board. Good until the next reply.
    TaskDetail_DailyReward* getDetailById(uint32_t taskId);
    uint16_t getCompletedCount() const { return board_.completedCount; }
    uint16_t getLimitCount() const { return board_.limitCount; }
    uint16_t getVipLimit() const { return board_.vipLimit; }
    float getRefreshTime() const { return board_.refreshTime; }
    uint32_t getRefreshCost() const { return board_.refreshCost; }
    const std::string& getRefreshText() const { return refreshText_; }
    const std::string& getFastCompleteText() const { return fastCompleteText_; }
    uint32_t getCurQueryId() const { return curQueryId_; }

    /// Tasks under way count against the day's limit; those that only wait to be handed in do not.
    bool canAcceptMore() const;
    /// Also takes `seconds` off the countdown.
    std::string getRefreshTimeString(float seconds);

    void reqDetails(NetMsgListener* listener) const;
    void reqRefreshListQuery(NetMsgListener* listener) const;
    void confirmRefreshList(NetMsgListener* listener) const;
    void reqAccept(uint32_t taskId, NetMsgListener* listener) const;
    void reqComplete(uint32_t taskId, uint8_t fast, NetMsgListener* listener) const;
    void reqFastCompleteQuery(uint32_t taskId, NetMsgListener* listener);
    void onReceiveNetMsg(NormalNetMsg* message);

    /// Takes the progress of bounties from the player's task list, and tells how many were on the board.
    int updateAll(const std::vector<TaskData*>& tasks);
    TaskDetail_DailyReward* updateDetailWithData(const TaskData* task);
    void replaceOneDetail(const TaskDetail_DailyReward& detail);
    void clearDetails() { board_.details.clear(); }

private:
    void receivedDetail(BountyBoardRequest& reply) { board_ = std::move(reply.board); }
    void receivedAccept(NetMsgDailyTaskAccept& reply) { replaceOneDetail(reply.detail); }
    void receivedComplete(NetMsgDailyTaskFastCompleteConfirm& reply);
    void receivedFastCompleteQuery(NetMsgDailyTaskFastCompleteQuery& reply) { fastCompleteText_ = reply.getText(); }
    void receivedRefreshQuery(NetMsgDailyTaskRefreshQuery& reply) { refreshText_ = reply.getText(); }

    BountyBoard board_;
    std::string refreshText_;
    std::string fastCompleteText_;
    uint32_t curQueryId_ = 0;
};

}  // namespace velora
