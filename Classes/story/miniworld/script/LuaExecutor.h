#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "Classes/story/miniworld/script/ScriptApiData.h"

namespace engine {
class LuaEngine;
}

namespace velora {

class ScriptAPIInterface;

/// What a worker executor offers the script's objects and its owner.
class LuaExecutorInterface {
public:
    virtual void begin(ScriptAPIInterface* api) = 0;
    virtual void end() = 0;
    virtual void run() = 0;
    virtual void toMainThread(ScriptApiData::Event* event) = 0;
    virtual void update(float dt) = 0;
    virtual void pauseThreadUntil(const std::atomic<bool>& flag) = 0;
    virtual void pauseThreadUntilEventFinish() = 0;
    virtual bool isThreadExit() const = 0;
    virtual bool checkAllEventFinish() = 0;

protected:
    ~LuaExecutorInterface() = default;
};

/// Runs one Lua script on a worker thread of its own, in a Lua state of its own, and carries the script's events over
/// to the main thread, which plays them once a frame. A script that is stopped is abandoned at its next call.
///
/// `begin`, `end`, `update` and the destructor belong to the main thread; the rest is the worker's, but for
/// `isThreadExit` and `checkAllEventFinish`.
class LuaExecutor : public LuaExecutorInterface {
public:
    /// How long a waiting script sleeps between two looks.
    static constexpr auto kPollInterval = std::chrono::microseconds(300);

    LuaExecutor() = default;
    LuaExecutor(const LuaExecutor&) = delete;
    LuaExecutor& operator=(const LuaExecutor&) = delete;
    /// Stops the script and waits for its worker.
    virtual ~LuaExecutor();

    /// Waits for an earlier worker of this executor to end, then starts a new one on the script.
    void begin(ScriptAPIInterface* api) override;
    /// Lets the script go: it ends at its next call.
    void end() override;
    /// The worker's part: runs the script to its end.
    void run() override;
    /// Queues the event for the main thread; once stopped, queues nothing and abandons the script.
    void toMainThread(ScriptApiData::Event* event) override;
    /// Plays the queued events, in the order in which they came, and drops those that have finished.
    void update(float dt) override;
    void pauseThreadUntil(const std::atomic<bool>& flag) override;
    /// Until every event handed over has finished, or the script is stopped.
    void pauseThreadUntilEventFinish() override;
    bool isThreadExit() const override { return !isRun(); }
    bool checkAllEventFinish() override;
    virtual void reset() {}

    bool isRun() const { return running_; }
    void lockList() { listLock_.lock(); }
    void unLockList() { listLock_.unlock(); }
    /// Takes the owner's events out of the queue, so that none is played once the owner has gone.
    void withdrawEvents(const ScriptApiData* owner);
    const std::string& getScriptPath() const { return scriptPath_; }

protected:
    ScriptAPIInterface* getApi() const { return api_; }
    /// Lowers the run flag and waits for the worker; a subclass does it first, since the worker calls its `run`.
    void stopAndJoin();

    std::string scriptPath_;

private:
    void parseScriptThread();
    /// Makes the script stop at its next step; only from the worker.
    void abandonScript();

    std::deque<ScriptApiData::Event*> queue_;
    std::atomic<size_t> queued_ = 0;
    std::atomic<bool> running_ = false;
    std::thread worker_;
    std::mutex listLock_;
    ScriptAPIInterface* api_ = nullptr;
    engine::LuaEngine* workerLua_ = nullptr;
};

}  // namespace velora
