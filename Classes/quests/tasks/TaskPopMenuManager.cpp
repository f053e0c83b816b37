/*
 * Works through a queue of task ids, one step at a time: svc looks at the front task and plays its
 * story, accepts it without asking or opens its dialog. The queue holds ids rather than pointers,
 * and each pass looks the task up afresh, so one that has gone is simply dropped. While popped
 * holds the id of a task, svc leaves the queue alone; the dialog's destructor sets it back to 0.
 */
#include "Classes/quests/tasks/TaskPopMenuManager.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/Session.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/tasks/TaskMenu_MainUIPop.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "Classes/world/MapType.h"
#include "platform/engine/scene/Scheduler.h"

namespace velora {
namespace {

constexpr int kAcceptStoryLimit = 1;
constexpr int kCompleteStoryLimit = 2;
constexpr uint8_t kBlockingHelpType = 2;

// A missing scene counts as taken, which keeps svc from starting a story or a dialog without one.
bool isScreenTaken() {
    const GameScene* scene = GameScene::getInstance();
    return !scene || scene->isOpenUI() || quests::record().getMapType() == kMapTypeBravehalls ||
           quests::record().isPlayerHelpMode(UserData::kForcedHelp, kBlockingHelpType);
}

}  // namespace

TaskPopMenuManager* TaskPopMenuManager::instance() {
    // Never destroyed: a dialog that outlives it would report to it.
    static auto* const manager = engine::Object::forTheProcess([] { return new TaskPopMenuManager; });
    return manager;
}

TaskPopMenuManager::Waiting& TaskPopMenuManager::waiting() {
    return *LoginSession::hold<Waiting>(LoginStore::waitingTasks, [] { return new Waiting; });
}

void TaskPopMenuManager::push(uint32_t taskId) {
    if (std::ranges::count(waiting().queue, taskId) == 0) {
        waiting().queue.push_back(taskId);
    }
}

void TaskPopMenuManager::pushfront(uint32_t taskId) {
    if (std::ranges::count(waiting().queue, taskId) == 0) {
        waiting().queue.push_front(taskId);
    }
}

void TaskPopMenuManager::popfront() {
    if (!waiting().queue.empty()) {
        waiting().queue.pop_front();
    }
}

void TaskPopMenuManager::svc() {
    PlayerHelpTrigger::getInstance()->tryToDoPlayerHelp();
    if (getIsPoped() || !isWaitToPop() || quests::record().isStoryMode()) {
        return;
    }
    TaskData* task = quests::tasks().getTaskById(front());
    if (!task) {
        popfront();
        return;
    }
    if (isScreenTaken()) {
        return;
    }
    // A story leaves its task at the front, so a later pass looks at it again and goes by the step
    // it has then reached. Accepting or showing the task takes it off the queue.
    const bool offeredWithStory = task->taskAccept == TaskData::kOffered && !task->acceptStory.empty();
    if (task->getTaskStep() == TaskData::kBeforeCompleteStory) {
        playStory(*task, task->completeStory, kCompleteStoryLimit, task->completeStoryPlayed);
    } else if (task->getTaskStep() == TaskData::kBeforeAcceptStory) {
        playStory(*task, task->acceptStory, kAcceptStoryLimit, task->acceptStoryPlayed);
    } else if (offeredWithStory && task->helpId == 0) {
        quests::tasks().reqAcceptTaskById(task->id);
        popfront();
    } else {
        showDialog(*task);
    }
}

void TaskPopMenuManager::playStory(TaskData& task, const std::string& story, int limitKind, uint8_t& played) {
    UserData& record = quests::record();
    if (record.isPlayerHelpMode()) {
        return;
    }
    // Marked before the map is looked at: with a limit of 7 and the hero on map 9 no story starts,
    // yet it counts as played. A limit of 0 lets it play on every map.
    played = 1;
    const int onlyOnMap = UtilExt::getMapLimitForTaskIdAndType(static_cast<int>(task.id), limitKind);
    const std::string path = UtilExt::getMissionStoryLuaPath(story);
    if (!path.empty() && (onlyOnMap == 0 || onlyOnMap == record.getMapId())) {
        record.setStoryExecutor(path, true, 0, GameScene::getInstance(), this, false);
    }
    if (task.helpId != 0) {
        PlayerHelpTrigger::getInstance()->addTaskHelp(&task);
    }
}

void TaskPopMenuManager::showDialog(TaskData& task) {
    // Set before the dialog is made, since the dialog's destructor puts it back to 0. Set
    // afterwards, it could outlast a dialog that closed at once, and svc would wait for it for
    // good.
    waiting().popped = task.id;
    popfront();
    TaskMenu_MainUIPop::create(&task);
}

void TaskPopMenuManager::setStoryOver() {
    engine::Scheduler::instance().schedule(this, &TaskPopMenuManager::cbPopTaskUI);
}

void TaskPopMenuManager::cbPopTaskUI(float) {
    // Taken off the scheduler first, so that one finished story is ended once.
    engine::Scheduler::instance().unscheduleAll(this);
    quests::record().setStoryOver();
}

}  // namespace velora
