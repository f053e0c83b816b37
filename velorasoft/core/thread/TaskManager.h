#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vl {

class TaskManager;

/// A piece of work for one of the host's threads. It may block.
class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run(const std::string& name) = 0;
};

/// The handle of a submitted task. The id is 0 when the host did not accept it.
struct TaskFuture {
    int id = 0;
    TaskManager* manager = nullptr;
};

/// Runs tasks on the host's threads, never on the GL thread.
class TaskManager {
public:
    static constexpr const char* kJavaClass = "com/velora/lib/ThreadJNI";

    static TaskManager* getInstance();
    static void destory();

    /// The task is deleted after it ran or was cancelled, and at once when the host does not accept it.
    TaskFuture executeTask(std::unique_ptr<Runnable> task, const std::string& name, int priority);
    /// Without `deleteAfterRun` the task stays the caller's and must outlive its run. One that the host does not
    /// accept stays the caller's in either case.
    TaskFuture executeTask(Runnable* task, const std::string& name, bool deleteAfterRun, int priority);
    /// True when the task had not started and now never will.
    bool cancelTask(const TaskFuture* future);
    /// Blocks the calling thread.
    void sleep(uint32_t milliseconds);
};

/// Called by the host exactly once for every task that it accepted, with the values that executeTask gave it.
void nativeRun(int64_t runnable, const std::string& name, bool deleteAfterRun, bool canceled);

}  // namespace vl
