#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/app/PlayedRole.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/net/NetMsgListener.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "Classes/quests/records/TaskData.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class NetMsgAcceptTask;
class NetMsgFinishTask;
class NetMsgTaskChanged;
class NetMsgTaskList;
class AutoRunListener;
class TaskAutoRunListener;
class TaskDataWrap;
class TaskDetail;

/// Is told of every change of the player's task list, from its construction to its destruction.
class TaskDataUpdateListener {
public:
    TaskDataUpdateListener();
    TaskDataUpdateListener(const TaskDataUpdateListener&) = delete;
    TaskDataUpdateListener& operator=(const TaskDataUpdateListener&) = delete;
    virtual ~TaskDataUpdateListener();

    virtual void onTaskDataUpdated(const std::vector<TaskData*>&) {}

private:
    engine::Weak<TaskDataWrap> store_;
};

/// Waits for the detail of a task. One that is an engine object need not unregister.
class TaskDetailUpdateListener {
public:
    virtual ~TaskDetailUpdateListener() = default;

    /// One detail, good for the call only; none after a failure or a time-out.
    virtual void onUpdateTaskDetail(const std::vector<TaskDetail*>& details) = 0;
};

/// The batch of changes that is being applied.
class TaskChangedDataWrap {
public:
    /// Whether the batch touches a bounty task.
    bool getRewardTaskChanged() const { return rewardTaskChanged_; }
    void setRewardTaskChanged(bool changed) { rewardTaskChanged_ = changed; }
    void clear() { *this = {}; }

    std::vector<TaskChangedData> records;

private:
    bool rewardTaskChanged_ = false;
};

/// The mirror of the player's task list, which `UserData::getTaskData` holds.
class TaskDataWrap : public engine::Watchable, public NetMsgListener, public WaitingListener {
public:
    /// More than any player has at once; what a server adds beyond it is not kept.
    static constexpr size_t kMostTasks = 1024;

    TaskDataWrap();
    ~TaskDataWrap() override;

    // The list

    /// In the order of `taskReorderRule`.
    std::vector<TaskData*> getAllTasks() const;
    TaskData* getTaskById(uint32_t id) const;
    void reorderAllTasks();
    void dispatchTaskDataUpdated();
    /// Sorts, then tells the listeners.
    void refreshTaskList();
    void clearTaskList() { allTasks_.clear(); }
    void removeOneTask(const TaskData* task);
    /// Renews the entry that announces the next features to open.
    void addTasksTaskForecast();
    void addTaskUpdateListener(TaskDataUpdateListener* listener) { updateListeners_.addUnique(listener); }
    void removeTaskUpdateListener(TaskDataUpdateListener* listener) { updateListeners_.remove(listener); }
    /// Empty except while the listeners are told of a pushed change.
    const TaskChangedDataWrap* getCurTaskChangedData() const { return &curTaskChangedData_; }

    // Requests

    void reqTaskList();
    /// Asks for the list even while an older asking is under way, whose reply may say what the server held before a
    /// request whose reply was lost; returns the request.
    NormalNetMsg* reqTaskListAfresh();
    /// Sends nothing for a task that is not in the list.
    void reqTaskDetailById(uint32_t id);
    void reqAcceptTaskById(uint32_t id);
    void reqCompleteTaskById(uint32_t id);
    void reqGiveUpTaskById(uint32_t id);
    /// There is one, so the latest screen wins.
    void setDetailUpdateListener(TaskDetailUpdateListener* listener) { detailListener_ = listener; }
    void onReceived(NormalNetMsg* message) override;
    /// A give-up whose reply is lost may have been made: the list is asked again, and shows whether the task stands. A
    /// hand-in whose reply is lost may have counted too: the next list that the server sends says so, and the player is
    /// then told as a granted hand-in tells him.
    void onUnanswered(NormalNetMsg* request) override;
    void overTimeResult(int responseId) override;

    // Dialogs that pop up by themselves

    TaskData* getNextCompletedTask() const;
    TaskData* getNextCanTakeTask() const;
    /// Queues the dialog of the follow-up, else of a completed task, else of an offered one; tells whether it did.
    bool willPopNextTaskMenu();
    /// Set to have the next task offered once, after the next change of the list.
    bool getCreateNewDetail() const { return createNewDetail_; }
    void setCreateNewDetail(bool value) { createNewDetail_ = value; }
    /// The follow-up that the server has named, or 0.
    uint32_t getNextTaskId() const { return nextTaskId_; }
    void setNextTaskId(uint32_t nextTaskId) { nextTaskId_ = nextTaskId; }
    bool getCanPopTaskDetail() const { return canPopTaskDetail_; }
    void setCanPopTaskDetail(bool value) { canPopTaskDetail_ = value; }

    // The automatic walk

    /// False for a task without a walk target.
    bool willAutoRun(TaskData* task);
    TaskData* getCurAutoRunTask() const { return curAutoRunTask_; }
    void setCurAutoRunTask(TaskData* task) { curAutoRunTask_ = task; }
    /// `mode` is a `TaskChangedData::Kind`: an added task becomes the current one, a removed one ceases to be.
    void updateCurAutoRunTask(TaskData* task, int mode);
    /// What meets the target at the walk's end. It is the hero's listener for a walk on this map; a walk that leads
    /// to another map ends with a new hero there, whose listener is the world, which hands it on.
    AutoRunListener& getAutoRunListener();

private:
    void onUpdateTaskList(NetMsgTaskList& list);
    void onUpdateTaskListFromChange(NetMsgTaskChanged& change);
    /// `walkedAtFirst`: the task that the walk was for when the batch of changes came in, or 0.
    void updateTaskListFromChange(const TaskChangedData& record, uint32_t walkedAtFirst);
    void onAccepted(NetMsgAcceptTask&);
    void onHandedIn(NetMsgFinishTask& reply);
    /// Tells the player that a hand-in counted: its sound and the screen's mark of a task done.
    static void tellHandedIn();
    /// The hand-ins lost with their replies that the list now shows made, as those whose tasks have left it: they are
    /// told, and forgotten with those that it shows not made.
    void tellLostHandIns(bool wholeList);
    void deliverDetail(TaskDetail* detail);
    void restoreTaskHelp(uint32_t id, const PlayerHelpTrigger::TaskHelpMark& before);
    /// Null, with nothing kept, once the list holds `kMostTasks`.
    TaskData* append(const TaskData& task);

    std::vector<std::unique_ptr<TaskData>> allTasks_;
    engine::ListenerList<TaskDataUpdateListener*> updateListeners_;
    engine::Weak<TaskDetailUpdateListener> detailListener_;
    std::unique_ptr<TaskAutoRunListener> autoRunListener_;
    engine::Weak<TaskData> curAutoRunTask_;
    TaskChangedDataWrap curTaskChangedData_;
    bool createNewDetail_ = false;
    uint32_t nextTaskId_ = 0;
    bool canPopTaskDetail_ = true;
    /// The role that sent the hand-ins under way, and its server, as they were sent: a loss is heard as the login ends,
    /// which may have forgotten its server by then (the server ending the login, the player logging out).
    PlayedRole handingIn_;
    /// A give-up drops the task's guide as it is sent; a refusal or a loss puts it back.
    RestoredOnFailure<uint32_t, PlayerHelpTrigger::TaskHelpMark> giveUps_{
        [this](uint32_t id, const PlayerHelpTrigger::TaskHelpMark& before) { restoreTaskHelp(id, before); }};
    /// Asked afresh: a list asked before the give-up and not answered yet says what the server held before it. Left
    /// unanswered, the player is told that the quests are not known yet.
    static constexpr TextId kWhereQuestsShow{TextTable::TaskList, 64};
    AskAgainWhenLinked listAgain_{[this] { return std::vector{reqTaskListAfresh()}; }, kWhereQuestsShow};
};

}  // namespace velora
