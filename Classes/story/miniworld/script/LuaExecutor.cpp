#include "Classes/story/miniworld/script/LuaExecutor.h"

#include <algorithm>

#include "Classes/app/script/ScriptModules.h"
#include "Classes/story/script/ScriptExecutor.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaEngine.h"

#include <luajit.h>

namespace velora {
namespace {

/// What a stopped script is abandoned with; it is no error to report.
const char kStopToken = 0;

/// Raised in the script at its next step once it has been stopped, so that it unwinds through Lua alone.
void stopScript(lua_State* state, lua_Debug*) {
    lua_pushlightuserdata(state, const_cast<char*>(&kStopToken));
    lua_error(state);
}

/// Reports the script's errors as the engine does, but for the stop.
int reportError(lua_State* state) {
    if (lua_touserdata(state, 1) == &kStopToken) {
        return 1;
    }
    luaL_traceback(state, state, lua_tostring(state, 1), 1);
    engine::logError("[LUA ERROR] %s", lua_tostring(state, -1));
    return 1;
}

}  // namespace

ScriptApiData::~ScriptApiData() {
    if (executor_) {
        executor_->withdrawEvents(this);
    }
}

void ScriptApiData::pushEvent(std::unique_ptr<Event> event) {
    event->owner = this;
    // The main thread reads skill records while the script may still add to them.
    if (executor_) {
        executor_->lockList();
    }
    events_.push_back(std::move(event));
    if (executor_) {
        executor_->unLockList();
    }
}

void ScriptApiData::toMainThread(Event* event) {
    if (executor_) {
        executor_->toMainThread(event);
    }
}

LuaExecutor::~LuaExecutor() {
    stopAndJoin();
}

void LuaExecutor::stopAndJoin() {
    running_ = false;
    if (worker_.joinable()) {
        worker_.join();
    }
}

void LuaExecutor::begin(ScriptAPIInterface* api) {
    // An earlier worker is let run to its end.
    if (worker_.joinable()) {
        worker_.join();
    }
    api_ = api;
    running_ = true;
    worker_ = std::thread(&LuaExecutor::parseScriptThread, this);
}

void LuaExecutor::end() {
    running_ = false;
}

void LuaExecutor::parseScriptThread() {
    engine::AutoreleasePool pool;
    run();
    running_ = false;
}

void LuaExecutor::run() {
    // The worker's state of its own: the main thread's scripts never run in it, nor it in theirs.
    engine::LuaEngine lua;
    luaJIT_setmode(lua.getLuaState(), 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);  // so that the stop hook is seen
    openScriptModules(lua);
    lua_register(lua.getLuaState(), "__G__TRACKBACK__", reportError);
    workerLua_ = &lua;
    ScriptExecutorLua runner(&lua);
    runner.run(scriptPath_, api_);
    workerLua_ = nullptr;
}

void LuaExecutor::abandonScript() {
    if (workerLua_) {
        lua_sethook(workerLua_->getLuaState(), stopScript, LUA_MASKCOUNT, 1);
    }
}

void LuaExecutor::toMainThread(ScriptApiData::Event* event) {
    if (!running_) {
        abandonScript();
        return;
    }
    const std::lock_guard lock(listLock_);
    queue_.push_back(event);
    queued_ = queue_.size();
}

void LuaExecutor::update(float) {
    if (queued_ == 0) {
        return;
    }
    const std::lock_guard lock(listLock_);
    for (auto event = queue_.begin(); event != queue_.end();) {
        (*event)->owner->runScriptApi(*event);
        event = (*event)->state == ScriptApiData::Event::kFinished ? queue_.erase(event) : std::next(event);
    }
    queued_ = queue_.size();
}

void LuaExecutor::pauseThreadUntil(const std::atomic<bool>& flag) {
    while (running_ && !flag) {
        std::this_thread::sleep_for(kPollInterval);
    }
    if (!running_) {
        abandonScript();
    }
}

void LuaExecutor::pauseThreadUntilEventFinish() {
    while (running_ && queued_ != 0) {
        std::this_thread::sleep_for(kPollInterval);
    }
    if (!running_) {
        abandonScript();
    }
}

bool LuaExecutor::checkAllEventFinish() {
    const std::lock_guard lock(listLock_);
    return queue_.empty();
}

void LuaExecutor::withdrawEvents(const ScriptApiData* owner) {
    const std::lock_guard lock(listLock_);
    std::erase_if(queue_, [owner](const ScriptApiData::Event* event) { return event->owner == owner; });
    queued_ = queue_.size();
}

}  // namespace velora
