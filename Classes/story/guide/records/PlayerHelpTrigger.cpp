/*
 * Queues guides and starts at most one for each call of `tryToDoPlayerHelp`. Task guides wait
 * under their task id and pushed guides under an offset id, while a shared table of registered
 * keys remembers what has been queued, so that a repeated add does not queue it again. A task
 * guide stays queued from step to step until the last one, whereas a pushed guide leaves the queue
 * as it starts. A flag for newly added guides, together with the key started last, lets a newer
 * guide replace a running one that allows it.
 */
#include "Classes/story/guide/records/PlayerHelpTrigger.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskData.h"
#include "Classes/quests/tasks/TaskPopMenuManager.h"
#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace velora {
namespace {

/// Keeps the keys of pushed guides apart from task ids, with which they share a table.
constexpr uint32_t kLevelUpKeyOffset = 100000;
constexpr uint8_t kLastTaskStep = 4;
constexpr uint8_t kTaskHelp = 1;
constexpr uint8_t kLevelUpHelp = 2;

UserData& record() {
    return *MainController::userData;
}

/// Whether nothing else asks for the player's attention: no task dialog waits and no window is open.
bool isPlayerFree() {
    // Without a game scene no window counts as open.
    const GameScene* scene = GameScene::getInstance();
    return !TaskPopMenuManager::instance()->isWaitToPop() && !(scene && scene->isOpenUI());
}

}  // namespace

PlayerHelpTrigger* PlayerHelpTrigger::getInstance() {
    return LoginSession::hold<PlayerHelpTrigger>(LoginStore::helpTrigger, [] { return new PlayerHelpTrigger; });
}

PlayerHelpTrigger::PlayerHelpTrigger() {
    if (const vl::IniSimpleToolA* config = GlobalConfig::addConfig("res://system.ini")) {
        // If the configuration can't be had, guides stay enabled, as the member's initial value
        // says.
        enabled_ = config->GetBoolValue("Switch", "NewPlayerHelper", true);
    }
}

PlayerHelpTrigger::~PlayerHelpTrigger() = default;

void PlayerHelpTrigger::addTaskHelp(const TaskData* task) {
    if (!task || task->helpId == 0) {
        return;
    }
    const uint8_t step = task->getTaskStep();
    if (const auto waiting = taskHelps_.find(task->id); waiting != taskHelps_.end()) {
        TaskHelpData entry = waiting->second;
        // A task that has moved on leaves the guide of its former step behind, so that guide is
        // skipped before the new step is stored. The help step is left alone, which is what lets
        // the guide start again.
        if (entry.getTaskStep() != step) {
            record().skipNonForceHelp(entry.getHelpId());
        }
        entry.setTaskStep(step);
        waiting->second = entry;
        return;
    }
    // A task that is registered but no longer waiting has had its guide at the last step, and it
    // is not queued again until its key is removed.
    if (!registeredKeys_.contains(task->id)) {
        TaskHelpData entry;
        entry.setTaskId(task->id);
        entry.setHelpId(task->helpId);
        entry.setHelpStep(step);
        entry.setTaskStep(step);
        taskHelps_[task->id] = entry;
        newHelpAdded_ = true;
    }
    registeredKeys_[task->id] = task->id;
}

void PlayerHelpTrigger::removeTaskHelp(uint32_t taskId) {
    taskHelps_.erase(taskId);
    registeredKeys_.erase(taskId);
}

PlayerHelpTrigger::TaskHelpMark PlayerHelpTrigger::getTaskHelpMark(uint32_t taskId) const {
    TaskHelpMark mark;
    if (const auto waiting = taskHelps_.find(taskId); waiting != taskHelps_.end()) {
        mark.waiting = waiting->second;
    }
    mark.registered = registeredKeys_.contains(taskId);
    return mark;
}

void PlayerHelpTrigger::restoreTaskHelp(uint32_t taskId, const TaskHelpMark& mark) {
    if (taskHelps_.contains(taskId) || registeredKeys_.contains(taskId)) {
        return;
    }
    if (mark.waiting) {
        taskHelps_[taskId] = *mark.waiting;
    }
    if (mark.registered) {
        registeredKeys_[taskId] = taskId;
    }
}

void PlayerHelpTrigger::removeHelpInQueue(uint32_t key) {
    taskHelps_.erase(key);
    levelUpHelps_.erase(key);
    registeredKeys_.erase(key);
}

void PlayerHelpTrigger::clearPlayerHelp() {
    taskHelps_.clear();
    levelUpHelps_.clear();
    registeredKeys_.clear();
    helpClosed_ = false;
}

void PlayerHelpTrigger::addLevelUpHelp(uint32_t id) {
    // Guide 7, for example, is kept under 100007, so it can't be taken for task 7 in the
    // registered keys.
    const uint32_t key = id + kLevelUpKeyOffset;
    if (levelUpHelps_.contains(key)) {
        return;
    }
    if (!registeredKeys_.contains(key)) {
        levelUpHelps_[key] = id;
        newHelpAdded_ = true;
    }
    registeredKeys_[key] = id;
}

void PlayerHelpTrigger::clearLvUpHelp() {
    for (const auto& [key, id] : levelUpHelps_) {
        // Forgetting the keys lets the server push these guides again. A pushed guide that has
        // already started is no longer in this map, so its key stays registered.
        registeredKeys_.erase(key);
    }
    levelUpHelps_.clear();
}

bool PlayerHelpTrigger::tryToDoPlayerHelp() {
    if (helpClosed_ || !enabled_ || record().isStoryMode()) {
        return false;
    }
    if (record().isPlayerHelpMode()) {
        const PlayerHelpExecutor* running = record().getPlayerHelpExecutor();
        // A running guide gives way only if it may be covered and something new has been queued
        // since the last start. It is then ended and its key forgotten before the next one is
        // chosen.
        if (!running->getCanCover() || !newHelpAdded_) {
            return false;
        }
        record().setPlayerHelpOver(true);
        removeHelpInQueue(lastStartedKey_);
        coverHelp_ = 0;
    }
    return tryToDoTaskHelp() || tryToDoLvUpHelp();
}

bool PlayerHelpTrigger::tryToDoTaskHelp() {
    if (taskHelps_.empty()) {
        return false;
    }
    const TaskPopMenuManager* dialogs = TaskPopMenuManager::instance();
    // While a task dialog is up, only that task's guide is looked for; otherwise the player must
    // be free, and the smallest task id comes first.
    if (dialogs->getIsPoped()) {
        return doTaskHelp(dialogs->getPopedTaskId());
    }
    return isPlayerFree() && doTaskHelp(0);
}

bool PlayerHelpTrigger::doTaskHelp(uint32_t taskId) {
    if (taskHelps_.empty()) {
        return false;
    }
    const auto found = taskId == 0 ? taskHelps_.begin() : taskHelps_.find(taskId);
    if (found == taskHelps_.end()) {
        return false;
    }
    TaskHelpData entry = found->second;
    if (entry.getHelpId() == 0) {
        return false;
    }
    if (coverHelp_ == entry.getHelpId() && newHelpAdded_) {
        removeHelpInQueue(lastStartedKey_);
        coverHelp_ = 0;
        return false;
    }
    // A guide first seen at step 2 has both steps at 2 and may run, which raises its help step to
    // 3. It is then held back, as 3 > 2, until `addTaskHelp` reports step 3.
    if (entry.getHelpStep() > entry.getTaskStep()) {
        return false;  // it has run at this step already
    }
    if (entry.getTaskStep() == kLastTaskStep) {
        // Only the waiting entry goes; the registered key stays and keeps `addTaskHelp` from
        // queueing the guide anew.
        taskHelps_.erase(found);
    } else {
        entry.setHelpStep(entry.getTaskStep() + 1);
        found->second = entry;
    }
    record().setPlayerHelpExecutor(entry.getHelpId(), kTaskHelp);
    newHelpAdded_ = false;
    lastStartedKey_ = entry.getTaskId();
    return true;
}

bool PlayerHelpTrigger::tryToDoLvUpHelp() {
    // Pushed guides wait until no task guide is queued, and an entry that has already run at its
    // current step still counts as queued.
    return !levelUpHelps_.empty() && taskHelps_.empty() && isPlayerFree() && doLevelUpHelp();
}

bool PlayerHelpTrigger::doLevelUpHelp() {
    if (levelUpHelps_.empty()) {
        return false;
    }
    // Key and id are copied out of the map, so they remain valid after the entry is erased below.
    const auto [key, id] = *levelUpHelps_.begin();
    record().setPlayerHelpExecutor(id, kLevelUpHelp);
    newHelpAdded_ = false;
    lastStartedKey_ = key;
    levelUpHelps_.erase(key);
    return true;
}

}  // namespace velora
