/*
 * Keeps one copy of the bounty board and changes it from two sides: successful replies come in
 * through onReceiveNetMsg(), and progress from the player's task list through updateAll(). A
 * whole-board reply replaces everything, while accepting or completing swaps a single entry found
 * by its task id. The request methods only send; the board stays as it is until the listener
 * passes the reply back.
 */
#include "Classes/quests/records/DailyRewardTaskWrap.h"

#include <algorithm>

#include "Classes/net/NewSendHandler.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

void send(NormalNetMsg* request, NetMsgListener* listener) {
    NewSendHandler::sendNetMsg(request, listener, true, true);
}

}  // namespace

TaskDetail_DailyReward* DailyRewardTaskWrap::getDetailById(uint32_t taskId) {
    const auto found = std::ranges::find(board_.details, taskId, &TaskDetail::taskId);
    return found != board_.details.end() ? &*found : nullptr;
}

bool DailyRewardTaskWrap::canAcceptMore() const {
    // With 8 completed and a limit of 10, one task under way gives 9 and allows another; two give
    // 10 and do not.
    const auto underWay = std::ranges::count_if(board_.details, [](const TaskDetail_DailyReward& detail) {
        return detail.accepted == TaskData::kAccepted && !detail.isComplete() && !detail.isCommitted();
    });
    return board_.completedCount + underWay < board_.limitCount;
}

std::string DailyRewardTaskWrap::getRefreshTimeString(float seconds) {
    // Stops at zero, so a late call cannot show a negative time. The fraction stays in the board
    // and is cut only for display: 3725.9 seconds shows as 01:02:05.
    board_.refreshTime = std::max(board_.refreshTime - seconds, 0.0f);
    const auto left = static_cast<int64_t>(board_.refreshTime);
    return vl::stringFormat("{0%02d}:{1%02d}:{2%02d}", static_cast<int>(left / 3600), static_cast<int>(left / 60 % 60),
                            static_cast<int>(left % 60));
}

void DailyRewardTaskWrap::reqDetails(NetMsgListener* listener) const {
    send(new NetMsgDailyTaskDetails, listener);
}

void DailyRewardTaskWrap::reqRefreshListQuery(NetMsgListener* listener) const {
    send(new NetMsgDailyTaskRefreshQuery, listener);
}

void DailyRewardTaskWrap::confirmRefreshList(NetMsgListener* listener) const {
    send(new NetMsgDailyTaskRefreshConfirm, listener);
}

void DailyRewardTaskWrap::reqAccept(uint32_t taskId, NetMsgListener* listener) const {
    send(new NetMsgDailyTaskAccept(taskId), listener);
}

void DailyRewardTaskWrap::reqComplete(uint32_t taskId, uint8_t fast, NetMsgListener* listener) const {
    send(new NetMsgDailyTaskFastCompleteConfirm(taskId, fast), listener);
}

void DailyRewardTaskWrap::reqFastCompleteQuery(uint32_t taskId, NetMsgListener* listener) {
    // Noted here because the reply carries only the text, not the task it is about.
    curQueryId_ = taskId;
    send(new NetMsgDailyTaskFastCompleteQuery(taskId), listener);
}

void DailyRewardTaskWrap::onReceiveNetMsg(NormalNetMsg* message) {
    using Self = DailyRewardTaskWrap;
    // receivedDetail takes the base shared by the first fetch and the confirmed refresh, so one
    // handler serves both.
    message->dispatchTo(this, &Self::receivedDetail, &Self::receivedAccept, &Self::receivedComplete,
                        &Self::receivedFastCompleteQuery, &Self::receivedRefreshQuery);
}

void DailyRewardTaskWrap::receivedComplete(NetMsgDailyTaskFastCompleteConfirm& reply) {
    replaceOneDetail(reply.detail);
    // The reply holds just the task, so the total is kept up by hand until the next whole board
    // overwrites it.
    ++board_.completedCount;
}

void DailyRewardTaskWrap::replaceOneDetail(const TaskDetail_DailyReward& detail) {
    // A reply for a task that is no longer on the board is dropped, not added.
    if (TaskDetail_DailyReward* held = getDetailById(detail.taskId)) {
        *held = detail;
    }
}

int DailyRewardTaskWrap::updateAll(const std::vector<TaskData*>& tasks) {
    int updated = 0;
    for (const TaskData* task : tasks) {
        if (task && task->kind == TaskData::kBounty && updateDetailWithData(task)) {
            ++updated;
        }
    }
    return updated;
}

TaskDetail_DailyReward* DailyRewardTaskWrap::updateDetailWithData(const TaskData* task) {
    TaskDetail_DailyReward* detail = getDetailById(task->id);
    if (detail) {
        // Copies only what the task list knows; quality, stars and the completion cost stay as the
        // board sent them.
        detail->accepted = task->taskAccept;
        detail->progressState = task->taskState;
        detail->conditions = task->conditions;
    }
    return detail;
}

}  // namespace velora
