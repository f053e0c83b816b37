/*
 * Passes native tasks to Java threads and runs them when Java calls back. executeTask sends the
 * task's address as an integer along with its name and ownership flag, and nativeRun receives the
 * same values and turns the address back into a Runnable. The manager object itself holds no task
 * state.
 */
#include "velorasoft/core/thread/TaskManager.h"

#include <mutex>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Object.h"
#include "platform/java/Java.h"

namespace vl {
namespace {

// Guards the creation and destruction of instance, not the use of the returned pointer. After
// destory, earlier pointers, including those in a TaskFuture, dangle, and the next getInstance
// creates a new manager.
std::mutex instanceMutex;
std::unique_ptr<TaskManager> instance;

}  // namespace

TaskManager* TaskManager::getInstance() {
    std::scoped_lock lock(instanceMutex);
    if (!instance) {
        instance = std::make_unique<TaskManager>();
    }
    return instance.get();
}

void TaskManager::destory() {
    std::scoped_lock lock(instanceMutex);
    instance.reset();
}

TaskFuture TaskManager::executeTask(std::unique_ptr<Runnable> task, const std::string& name, int priority) {
    const TaskFuture future = executeTask(task.get(), name, true, priority);
    // Ownership is given up only after acceptance; otherwise the unique_ptr deletes the task on
    // return. The task may already have run and been deleted on another thread by now, so it must
    // not be touched here.
    if (future.id != 0) {
        (void)task.release();  // nativeRun deletes it
    }
    return future;
}

TaskFuture TaskManager::executeTask(Runnable* task, const std::string& name, bool deleteAfterRun, int priority) {
    const int64_t address = reinterpret_cast<intptr_t>(task);
    engine::log("JNI - executeTask : %ld", static_cast<long>(address));
    const auto id = java::tryCall<int32_t>(kJavaClass, "executeTask", address, name, deleteAfterRun, priority);
    if (!id) {
        engine::log("error to get methodInfo : ThreadJNI.executeTask()");
    }
    // A failed call gives the id 0 as well, so callers test for one value only.
    return {id.value_or(0), this};
}

bool TaskManager::cancelTask(const TaskFuture* future) {
    if (!future) {
        return false;
    }
    engine::log("JNI - cancelTask : %d", future->id);
    const auto cancelled = java::tryCall<bool>(kJavaClass, "cancelTask", future->id);
    if (!cancelled) {
        engine::log("error to get methodInfo : ThreadJNI.cancelTask()");
    }
    return cancelled.value_or(false);
}

void TaskManager::sleep(uint32_t milliseconds) {
    if (milliseconds != 0 && !java::tryCall("java/lang/Thread", "sleep", int64_t{milliseconds})) {
        engine::log("error to get methodInfo : Thread.sleep()");
    }
}

void nativeRun(int64_t runnable, const std::string& name, bool deleteAfterRun, bool canceled) {
    // The host's threads live long, so what a task autoreleases must not wait for their end.
    engine::AutoreleasePool pool;
    auto* task = reinterpret_cast<Runnable*>(static_cast<intptr_t>(runnable));
    // Taking ownership before looking at canceled deletes the task on both paths, and also if run
    // throws. Being declared after the pool, owned is destroyed first, so what the task's
    // destructor autoreleases still goes into this pool.
    const std::unique_ptr<Runnable> owned(deleteAfterRun ? task : nullptr);
    if (canceled) {
        engine::log("JNI - task canceled : %ld", static_cast<long>(runnable));
    } else if (task) {
        engine::log("JNI { run task : %ld", static_cast<long>(runnable));
        task->run(name);
        engine::log("JNI } run task end");
    }
}

}  // namespace vl
