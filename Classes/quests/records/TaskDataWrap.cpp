#include "Classes/quests/records/TaskDataWrap.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/PlayedRole.h"
#include "Classes/app/Session.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskAutoRunListener.h"
#include "Classes/quests/records/TaskMessages.h"
#include "Classes/quests/tasks/TaskPopMenuManager.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

/// The tasks whose hand-ins went unanswered, by role and its server, until a list of the role's says whether they
/// counted: kept for the run, so that a hand-in lost with a login that ended is told at the role's next login, and to
/// no other role, not even one of the same id on another server.
using LostHandIns = std::map<PlayedRole, std::set<uint32_t>>;

LostHandIns& lostHandIns() {
    return *RunSession::hold<LostHandIns>(RunStore::lostHandIns, [] { return new LostHandIns; });
}

/// Those of the role that plays now.
std::set<uint32_t>& handInsUnanswered() {
    return lostHandIns()[playedRole()];
}

constexpr float kDetailTimeOut = 30;

constexpr int kAcceptedEffect = 2;
constexpr int kHandedInEffect = 3;

void celebrate(int effect) {
    if (GameScene* scene = GameScene::getInstance()) {
        scene->addEffect(effect, 0);
    }
}

template <typename Predicate>
TaskData* firstOf(const std::vector<std::unique_ptr<TaskData>>& tasks, Predicate matches) {
    const auto found = std::ranges::find_if(tasks, [&](const auto& task) { return std::invoke(matches, *task); });
    return found != tasks.end() ? found->get() : nullptr;
}

/// The server does not know which stories have been played, so those notes stay.
void takeUpdate(TaskData& task, const TaskData& update) {
    const uint8_t acceptStoryPlayed = task.acceptStoryPlayed;
    const uint8_t completeStoryPlayed = task.completeStoryPlayed;
    task.copyFrom(&update);
    task.acceptStoryPlayed = acceptStoryPlayed;
    task.completeStoryPlayed = completeStoryPlayed;
    if (task.isCompleted()) {
        playSound(Sound::TaskComplete);
    }
}

void queueDialog(uint32_t taskId) {
    TaskPopMenuManager::instance()->push(taskId);
}

}  // namespace

TaskDataUpdateListener::TaskDataUpdateListener() : store_(MainController::userData->getTaskData()) {
    store_->addTaskUpdateListener(this);
}

TaskDataUpdateListener::~TaskDataUpdateListener() {
    if (store_) {
        store_->removeTaskUpdateListener(this);
    }
}

TaskDataWrap::TaskDataWrap() : autoRunListener_(std::make_unique<TaskAutoRunListener>(*this)) {
    NewSendHandler::listenTo<NetMsgTaskChanged, NetMsgTaskList>(this);
}

TaskDataWrap::~TaskDataWrap() = default;

std::vector<TaskData*> TaskDataWrap::getAllTasks() const {
    std::vector<TaskData*> tasks;
    tasks.reserve(allTasks_.size());
    for (const auto& task : allTasks_) {
        tasks.push_back(task.get());
    }
    return tasks;
}

TaskData* TaskDataWrap::getTaskById(uint32_t id) const {
    return firstOf(allTasks_, [id](const TaskData& task) { return task.id == id; });
}

void TaskDataWrap::reorderAllTasks() {
    std::ranges::sort(allTasks_, taskReorderRule, &std::unique_ptr<TaskData>::get);
}

void TaskDataWrap::dispatchTaskDataUpdated() {
    updateListeners_.forEach([this](TaskDataUpdateListener* listener) { listener->onTaskDataUpdated(getAllTasks()); });
}

void TaskDataWrap::refreshTaskList() {
    reorderAllTasks();
    dispatchTaskDataUpdated();
}

TaskData* TaskDataWrap::append(const TaskData& task) {
    // One task is one row: a task sent again under the id of one kept takes its place.
    const auto same = std::ranges::find(allTasks_, task.id, [](const auto& held) { return held->id; });
    if (same != allTasks_.end()) {
        *same = std::make_unique<TaskData>(task);
        return same->get();
    }
    if (allTasks_.size() >= kMostTasks) {
        return nullptr;
    }
    return allTasks_.emplace_back(std::make_unique<TaskData>(task)).get();
}

void TaskDataWrap::removeOneTask(const TaskData* task) {
    std::erase_if(allTasks_, [task](const auto& held) { return held.get() == task; });
}

void TaskDataWrap::addTasksTaskForecast() {
    removeOneTask(firstOf(allTasks_, [](const TaskData& task) { return task.kind == TaskData::kForecast; }));
    if (auto forecast = UtilExt::createTaskDataByLev()) {
        allTasks_.push_back(std::move(forecast));
    }
}

void TaskDataWrap::reqTaskList() {
    // The list asked for and not answered yet comes to this store: asking again before it would only pile up requests.
    if (NewSendHandler::latestUnderWay(NetMsgTaskList::kRequest) != nullptr) {
        return;
    }
    reqTaskListAfresh();
}

NormalNetMsg* TaskDataWrap::reqTaskListAfresh() {
    auto* request = new NetMsgTaskList;
    NewSendHandler::sendNetMsg(request, this);
    return request;
}

void TaskDataWrap::reqTaskDetailById(uint32_t id) {
    const TaskData* task = getTaskById(id);
    if (task == nullptr || task->taskAccept > TaskData::kAccepted) {
        return;
    }
    NormalNetMsg* request = nullptr;
    if (task->taskAccept == TaskData::kOffered) {
        request = new NetMsgAccessTaskDetail(id);
    } else {
        request = new NetMsgAcceptedTaskDetail(id);
    }
    const uint16_t replyId = request->getResponseType();
    NewSendHandler::sendNetMsg(request, this);
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setNetWaiting(replyId, true, this, kDetailTimeOut);
    }
}

void TaskDataWrap::reqAcceptTaskById(uint32_t id) {
    NewSendHandler::sendNetMsg(new NetMsgAcceptTask(id), this, true, true);
}

void TaskDataWrap::reqCompleteTaskById(uint32_t id) {
    handingIn_ = playedRole();
    NewSendHandler::sendNetMsg(new NetMsgFinishTask(id), this, true, true);
}

void TaskDataWrap::reqGiveUpTaskById(uint32_t id) {
    // A task given up leaves the list for that, not because a lost hand-in counted.
    handInsUnanswered().erase(id);
    PlayerHelpTrigger* help = PlayerHelpTrigger::getInstance();
    auto* giveUp = new NetMsgGiveUpTask(id);
    NewSendHandler::sendNetMsg(giveUp, this, true, true);
    giveUps_.sent(id, help->getTaskHelpMark(id), giveUp);
    help->removeTaskHelp(id);
}

void TaskDataWrap::restoreTaskHelp(uint32_t id, const PlayerHelpTrigger::TaskHelpMark& before) {
    if (getTaskById(id) != nullptr) {  // a task that has left the list was given up after all
        PlayerHelpTrigger::getInstance()->restoreTaskHelp(id, before);
    }
}

void TaskDataWrap::onUnanswered(NormalNetMsg* request) {
    if (request->as<NetMsgGiveUpTask>()) {
        listAgain_.lost(request);
    } else if (const auto* handIn = request->as<NetMsgFinishTask>()) {
        // Only a task that the list holds can be seen to leave it.
        if (getTaskById(handIn->taskId) != nullptr) {
            lostHandIns()[handingIn_].insert(handIn->taskId);
        }
    }
}

void TaskDataWrap::onReceived(NormalNetMsg* message) {
    if (const auto* request = message->as<TaskDetailRequest>()) {
        deliverDetail(request->getDetail());
    } else if (message->succeeded()) {
        message->dispatchTo(this, &TaskDataWrap::onUpdateTaskList, &TaskDataWrap::onUpdateTaskListFromChange,
                            &TaskDataWrap::onAccepted, &TaskDataWrap::onHandedIn);
    }
}

void TaskDataWrap::overTimeResult(int) {
    deliverDetail(nullptr);
}

void TaskDataWrap::deliverDetail(TaskDetail* detail) {
    if (detailListener_) {
        detailListener_->onUpdateTaskDetail(detail != nullptr ? std::vector{detail} : std::vector<TaskDetail*>());
    }
}

void TaskDataWrap::onUpdateTaskList(NetMsgTaskList& list) {
    const auto walkingTo = curAutoRunTask_ ? std::optional(curAutoRunTask_->id) : std::nullopt;
    clearTaskList();
    for (const TaskData& task : list.tasks) {
        append(task);
    }
    curAutoRunTask_ = walkingTo ? getTaskById(*walkingTo) : nullptr;
    refreshTaskList();
    tellLostHandIns(true);
    if (createNewDetail_) {
        willPopNextTaskMenu();
    }
}

void TaskDataWrap::onUpdateTaskListFromChange(NetMsgTaskChanged& change) {
    curTaskChangedData_.records = std::move(change.records);
    const uint32_t walkedAtFirst = curAutoRunTask_ ? curAutoRunTask_->id : 0;
    for (const TaskChangedData& record : curTaskChangedData_.records) {
        updateTaskListFromChange(record, walkedAtFirst);
    }
    refreshTaskList();
    tellLostHandIns(false);

    bool queued = false;
    for (const TaskChangedData& record : curTaskChangedData_.records) {
        if (canPopTaskDetail_ && record.task.popsUpToHandIn()) {
            createNewDetail_ = false;
            queued = true;
            queueDialog(record.task.id);
        }
    }
    if (!queued && createNewDetail_) {
        willPopNextTaskMenu();
    }
    curTaskChangedData_.clear();
}

void TaskDataWrap::updateTaskListFromChange(const TaskChangedData& record, uint32_t walkedAtFirst) {
    // A task removed and added again in one batch, as one sent anew, is still the one walked for: its removal took it
    // from the walk only for the added record to take its place.
    const auto walkingFor = curAutoRunTask_      ? std::optional(curAutoRunTask_->id)
                            : walkedAtFirst != 0 ? std::optional(walkedAtFirst)
                                                 : std::nullopt;
    TaskData* task = record.changeKind == TaskChangedData::kAdded ? append(record.task) : getTaskById(record.task.id);
    if (task == nullptr) {
        return;
    }
    if (task->kind == TaskData::kBounty) {
        curTaskChangedData_.setRewardTaskChanged(true);
    }
    // An added task used to become the walk's task whatever the hero was doing, though nobody had asked to walk for
    // it: a bounty taken at the board then claimed the next walk from the map, whose end by an NPC did no more than
    // stop the hero beside him, the map left open (the world's OK ends a task's walk and does nothing else). An added
    // record now takes that place only from the record that it replaces, a task sent again under the id of the one
    // walked for, so that its walk goes on under the new record.
    if (record.changeKind != TaskChangedData::kAdded || walkingFor == task->id) {
        updateCurAutoRunTask(task, record.changeKind);
    }
    if (record.changeKind == TaskChangedData::kUpdated) {
        takeUpdate(*task, record.task);
    } else if (record.changeKind == TaskChangedData::kRemoved) {
        removeOneTask(task);
    }
}

void TaskDataWrap::onAccepted(NetMsgAcceptTask&) {
    playSound(Sound::TaskGet);
    celebrate(kAcceptedEffect);
}

void TaskDataWrap::onHandedIn(NetMsgFinishTask& reply) {
    nextTaskId_ = reply.nextTaskId;
    handInsUnanswered().erase(reply.taskId);
    tellHandedIn();
}

void TaskDataWrap::tellHandedIn() {
    playSound(Sound::TaskCommit);
    celebrate(kHandedInEffect);
}

void TaskDataWrap::tellLostHandIns(bool wholeList) {
    // A hand-in whose reply was lost went unheard of when it had counted: the tracker moved on to the next task, and
    // nothing told the player that the one that he handed in was done.
    // A login that ended with one under way left it to the role's next login, whose first list tells it.
    bool counted = false;
    std::erase_if(handInsUnanswered(), [&](uint32_t id) {
        const bool gone = getTaskById(id) == nullptr;
        counted = counted || gone;
        return gone || wholeList;
    });
    if (counted) {
        tellHandedIn();
    }
}

TaskData* TaskDataWrap::getNextCompletedTask() const {
    return firstOf(allTasks_, &TaskData::popsUpToHandIn);
}

TaskData* TaskDataWrap::getNextCanTakeTask() const {
    return firstOf(allTasks_, &TaskData::popsUpToAccept);
}

bool TaskDataWrap::willPopNextTaskMenu() {
    createNewDetail_ = false;
    if (!canPopTaskDetail_) {
        return false;
    }
    const uint32_t followUp = std::exchange(nextTaskId_, 0);
    for (const TaskData* task :
         {followUp != 0 ? getTaskById(followUp) : nullptr, getNextCompletedTask(), getNextCanTakeTask()}) {
        if (task != nullptr) {
            queueDialog(task->id);
            return true;
        }
    }
    return false;
}

bool TaskDataWrap::willAutoRun(TaskData* task) {
    if (task == nullptr || !task->isAutoPathing()) {
        return false;
    }
    if (GameWorld* world = GameWorld::current()) {
        world->setAutoRun(static_cast<uint16_t>(task->autoPathing.mapId), task->autoPathing.x, task->autoPathing.y);
        world->setAutoRunLiser(autoRunListener_.get());
    }
    curAutoRunTask_ = task;
    return true;
}

AutoRunListener& TaskDataWrap::getAutoRunListener() {
    return *autoRunListener_;
}

void TaskDataWrap::updateCurAutoRunTask(TaskData* task, int mode) {
    if (task == nullptr) {
        return;
    }
    if (mode == TaskChangedData::kAdded) {
        curAutoRunTask_ = task;
    } else if (mode == TaskChangedData::kRemoved && curAutoRunTask_ && curAutoRunTask_->id == task->id) {
        curAutoRunTask_.reset();
    }
}

}  // namespace velora
