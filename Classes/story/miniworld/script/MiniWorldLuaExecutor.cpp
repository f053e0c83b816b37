/*
 * Ties the life of the script's API to the script's thread and answers that thread's question
 * about a unit under the list lock.
 */
#include "Classes/story/miniworld/script/MiniWorldLuaExecutor.h"

#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/story/miniworld/script/MiniWorldScriptAPI.h"

namespace velora {

std::unique_ptr<MiniWorldLuaExecutor> MiniWorldLuaExecutor::create(const std::string& path,
                                                                   MiniWorldActionInterface* world) {
    std::unique_ptr<MiniWorldLuaExecutor> executor(new MiniWorldLuaExecutor);
    executor->scriptPath_ = path;
    executor->world_ = world;
    MiniLuaUnit::s_idIndex();  // made here, so that the script's thread only counts
    return executor;
}

MiniWorldLuaExecutor::~MiniWorldLuaExecutor() {
    // Joined here and not left to the base class: the thread may still be inside run() or
    // getPro(), which need this class's part and world_.
    stopAndJoin();
}

void MiniWorldLuaExecutor::run() {
    LuaExecutor::run();
    // The API's destructor withdraws its events through this executor, so it must go while the
    // executor still exists. A null cast deletes nothing.
    delete dynamic_cast<MiniWorldScriptAPI*>(getApi());
}

int MiniWorldLuaExecutor::getPro(uint64_t unitId) {
    lockList();
    const int profession = world_->getPro(unitId);
    unLockList();
    return profession;
}

void MiniWorldLuaExecutor::backupAllFast() {
    if (MainController::userData) {
        MainController::userData->backupAllFast();
    }
}

}  // namespace velora
