/*
 * Turns a script's calls into objects or events. The factory calls make an object, keep it in
 * objects_ and return a plain pointer that stays valid until this API is destroyed. The other
 * calls hand an event to the main thread, where runScriptApi() plays it, and the script's thread
 * pauses only where it needs the outcome.
 */
#include "Classes/story/miniworld/script/MiniWorldScriptAPI.h"

#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/story/miniworld/script/MiniWorldLuaExecutor.h"

namespace velora {

MiniWorldScriptAPI::MiniWorldScriptAPI(MiniWorldLuaExecutor* executor) : ScriptApiData(executor), executor_(executor) {}

MiniWorldScriptAPI::~MiniWorldScriptAPI() {
    // The main thread may be playing an event of any of them: all are taken out of its queue, under its lock, before
    // the first one goes.
    for (const auto& object : objects_) {
        executor_->withdrawEvents(object.get());
    }
    executor_->withdrawEvents(this);
    objects_.clear();
}

void MiniWorldScriptAPI::runScriptApi(Event* event) {
    switch (event->type) {
        case kWaitFrame:
            // The first turn starts the wait and later turns only check it. Both leave without
            // finishCallBack(), because the wait lasts longer than one turn.
            if (event->state == Event::kNew) {
                event->state = Event::kStarted;
                executor_->doWaitFrame(event);
            } else {
                executor_->checkWaitFrameFinish(event);
            }
            return;
        case kRemoveAllMonster:
            executor_->removeAllMonster(event);
            break;
        case kGetUserPro:
            // Stored before finishCallBack() below, so that the answer is there once the script's
            // thread sees the event finished.
            static_cast<GetUserProEvent*>(event)->result = executor_->getUserPro();
            break;
        case kBackupFast:
            MiniWorldLuaExecutor::backupAllFast();
            break;
        default:
            break;
    }
    // Reached by unknown types too, so that such an event does not hold up a waiting script.
    event->finishCallBack();
}

void MiniWorldScriptAPI::waitByFrame(int frames) {
    handOver(std::make_unique<WaitFrameEvent>(frames));
    waitAll();
}

void MiniWorldScriptAPI::waitAll() {
    executor_->pauseThreadUntilEventFinish();
}

// The fourth argument, the map's sound, is ignored here.
ScriptMapInterface* MiniWorldScriptAPI::setMapData(int mapId, int bornX, int bornY, int) {
    return keep(std::make_unique<MiniLuaMap>(executor_, mapId, bornX, bornY));
}

ScriptUnitInterface* MiniWorldScriptAPI::getUser() {
    return keep(std::make_unique<MiniLuaUnit>(executor_));
}

ScriptUnitInterface* MiniWorldScriptAPI::createMonster(int resourceId, int x, int y, int8_t direction, bool canReborn,
                                                       bool show) {
    return keep(std::make_unique<MiniLuaUnit>(executor_, resourceId, x, y, direction, canReborn, show));
}

ScriptCameraInterface* MiniWorldScriptAPI::getCamera() {
    return keep(std::make_unique<MiniLuaCamera>(executor_));
}

ScriptSkillInterface* MiniWorldScriptAPI::createSkill() {
    return keep(std::make_unique<MiniLuaSkill>(executor_));
}

void MiniWorldScriptAPI::removeAllMonster() {
    handOver(std::make_unique<RemoveAllMonsterEvent>());
}

void MiniWorldScriptAPI::backupFast() {
    handOver(std::make_unique<BackupFastEvent>());
}

ScriptUnitInterface* MiniWorldScriptAPI::createTripUnit(int lookA, int lookB, int x, int y) {
    return keep(std::make_unique<MiniLuaUnit>(executor_, lookA, lookB, x, y));
}

int MiniWorldScriptAPI::getUserPro() {
    const GetUserProEvent* event = handOver(std::make_unique<GetUserProEvent>());
    // A stopped executor is not waited for; the result is then still its initial 0 if the event
    // has not been played. The event stays readable because this object keeps it.
    if (executor_->isRun()) {
        executor_->pauseThreadUntilEventFinish();
    }
    return event->result;
}

}  // namespace velora
