/*
 * Runs the library's tasks on up to four threads that are started as work arrives. The bridge's
 * executeTask queues a task, a worker picks it by priority and hands it to nativeRun, and
 * tasksPending tells whether one is still unfinished. One mutex guards all the pool's state and is
 * released while a task runs, so a task may itself submit or cancel others. At shut-down the
 * remaining tasks are still handed over, marked as canceled.
 */
#include "desktop/services/Tasks.h"

#include <algorithm>
#include <condition_variable>
#include <thread>
#include <utility>

#include "desktop/host/StandIns.h"
#include "velorasoft/core/thread/TaskManager.h"

namespace desktop {
namespace {

/// A few threads that take the library's tasks: the highest priority first, and the oldest among equals.
class TaskPool {
public:
    static TaskPool& instance() {
        // Never destroyed: shutDown stops the threads while what they use is still there.
        static auto* const pool = new TaskPool;
        return *pool;
    }

    int execute(int64_t runnable, const std::string& name, bool deleteAfterRun, int priority) {
        std::scoped_lock lock(mutex_);
        if (stopping_) {
            // Ids start at 1, so 0 tells the caller that the task was not taken.
            return 0;
        }
        // True for the first task, and again for the first one after a stop, which empties
        // threads_.
        if (threads_.empty()) {
            StandIns::instance().atShutDown([this] { stop(); });
        }
        waiting_.push_back({++lastId_, priority, runnable, name, deleteAfterRun});
        // A thread is added only when the unfinished tasks outnumber the threads: with two threads
        // and two tasks running, a third task starts a third thread. From the fifth on, tasks
        // wait.
        if (++unfinished_ > threads_.size() && threads_.size() < kMaxThreads) {
            threads_.emplace_back(&TaskPool::work, this);
        }
        wake_.notify_one();
        return lastId_;
    }

    /// The task keeps its place: the library must still hear of it.
    bool cancel(int id) {
        std::scoped_lock lock(mutex_);
        const auto task = std::ranges::find(waiting_, id, &Task::id);
        // False for a task that has started, has ended or was canceled before.
        return task != waiting_.end() && !std::exchange(task->canceled, true);
    }

    bool busy() {
        std::scoped_lock lock(mutex_);
        return unfinished_ > 0;
    }

private:
    /// More than one, since tasks may block.
    static constexpr size_t kMaxThreads = 4;

    struct Task {
        int id;
        int priority;
        int64_t runnable;
        std::string name;
        bool deleteAfterRun;
        bool canceled = false;
    };

    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // Stopping alone does not end a worker: it leaves once the queue is empty, so each
            // waiting task still reaches nativeRun.
            if (waiting_.empty()) {
                return;
            }
            // max_element returns the first of equal maxima, and waiting_ is in order of
            // submission: of priorities 1, 3, 3 the second entry is taken. Erasing must therefore
            // keep the order.
            const auto next = std::ranges::max_element(waiting_, {}, &Task::priority);
            // A copy, since the entry is erased and the vector may change once the lock is
            // released.
            const Task task = *next;
            waiting_.erase(next);
            const bool canceled = task.canceled || stopping_;
            lock.unlock();
            vl::nativeRun(task.runnable, task.name, task.deleteAfterRun, canceled);
            lock.lock();
            // Counted down only after the run, so that busy also covers running tasks.
            --unfinished_;
        }
    }

    /// Cancels what waits and lets what runs end.
    void stop() {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
        // The threads are joined as the vector is cleared, which has to happen without the lock,
        // as each worker needs it to finish. Until then stopping_ stays true and execute refuses
        // new tasks.
        std::vector<std::jthread> threads = std::exchange(threads_, {});
        lock.unlock();
        threads.clear();
        lock.lock();
        stopping_ = false;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Task> waiting_;
    std::vector<std::jthread> threads_;
    size_t unfinished_ = 0;
    int lastId_ = 0;
    bool stopping_ = false;
};

const StandInClass kThreadBridge(vl::TaskManager::kJavaClass, [](StandInClass& bridge) {
    bridge.method("executeTask", [](int64_t runnable, const std::string& name, bool deleteAfterRun, int priority) {
        return TaskPool::instance().execute(runnable, name, deleteAfterRun, priority);
    });
    bridge.method("cancelTask", [](int id) { return TaskPool::instance().cancel(id); });
});

const StandInClass kThread("java/lang/Thread", [](StandInClass& thread) {
    thread.method("sleep",
                  [](int64_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); });
});

}  // namespace

bool tasksPending() {
    return TaskPool::instance().busy();
}

}  // namespace desktop
