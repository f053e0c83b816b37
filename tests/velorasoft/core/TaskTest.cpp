/*
 * Hands tasks to the shared manager and checks which thread runs them, what a cancel does and who
 * deletes them, then checks the counts of a read-write lock. Tasks count their own deletion in the
 * fixture, so a test that submits some waits until none is pending before it looks at the count or
 * ends.
 */
#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "desktop/host/StandIns.h"
#include "desktop/services/Tasks.h"
#include "tests/support/engine/Eventually.h"
#include "velorasoft/core/thread/Locks.h"
#include "velorasoft/core/thread/TaskManager.h"

namespace vl {
namespace {

class Tasks : public testing::Test {
protected:
    class Task : public Runnable {
    public:
        Task(Tasks& test, std::function<void(const std::string&)> work) : test_(test), work_(std::move(work)) {}
        ~Task() override { test_.deleted.incrementAndGet(); }
        void run(const std::string& name) override { work_(name); }

    private:
        Tasks& test_;
        std::function<void(const std::string&)> work_;
    };

    // Gives the task away: the manager's side deletes it, whether it ran, was cancelled or could
    // not be taken.
    TaskFuture submit(std::function<void(const std::string&)> work) {
        return manager->executeTask(std::make_unique<Task>(*this, std::move(work)), "task", 0);
    }

    static void awaitAll() {
        ASSERT_TRUE(rig::eventually([] { return !desktop::tasksPending(); }));
    }

    TaskManager* manager = TaskManager::getInstance();
    AtomicInteger deleted;
};

TEST_F(Tasks, RunOnceOnAnotherThread) {
    std::vector<std::string> names;
    // Lives on this stack and writes to `names` without a lock, so both must stay until awaitAll
    // has returned.
    Task kept(*this, [&, submitter = std::this_thread::get_id()](const std::string& name) {
        EXPECT_NE(std::this_thread::get_id(), submitter);
        names.push_back(name);
    });
    const TaskFuture future = manager->executeTask(&kept, "解压", false, 0);
    awaitAll();
    EXPECT_THAT(names, testing::ElementsAre("解压"));
    // A task that has already run can no longer be cancelled.
    EXPECT_FALSE(manager->cancelTask(&future));
    EXPECT_EQ(deleted.get(), 0);
}

TEST_F(Tasks, ACancelledOneIsDeletedUnrun) {
    constexpr int kMoreThanThereAreThreads = 20;
    std::promise<void> go;
    const std::shared_future<void> gate = go.get_future();
    // These tasks block on the gate and keep the threads busy, so the last one is still queued
    // when it is cancelled.
    for (int i = 0; i < kMoreThanThereAreThreads; ++i) {
        submit([gate](const std::string&) { gate.wait(); });
    }
    const TaskFuture last = submit([](const std::string&) { ADD_FAILURE() << "ran"; });
    EXPECT_TRUE(manager->cancelTask(&last));
    go.set_value();
    awaitAll();
    // The 20 that ran and the cancelled one: 21 deletions.
    EXPECT_EQ(deleted.get(), kMoreThanThereAreThreads + 1);
}

TEST_F(Tasks, OneThatTheHostCannotTakeStaysWithItsOwner) {
    desktop::StandIns::instance().remove(TaskManager::kJavaClass, "executeTask");
    Task kept(*this, nullptr);
    EXPECT_EQ(manager->executeTask(&kept, "task", true, 0).id, 0);
    EXPECT_EQ(deleted.get(), 0);
    // The refused task is deleted with its unique_ptr; `kept` still lives, so the count of 1 is
    // this one's alone.
    EXPECT_EQ(submit(nullptr).id, 0);
    EXPECT_EQ(deleted.get(), 1);
}

TEST(Locks, CountHoldsAndKeepTheTwoSidesIndependent) {
    ReadWriteLock lock;
    EXPECT_EQ(lock.read_lock(), 1);
    EXPECT_EQ(lock.read_lock(), 2);
    // The write side is taken while two reads are held, without waiting for them, yet adds to the
    // same count: 2 becomes 3, then 2 again. The join comes before the reads are released, which
    // keeps the counts fixed.
    std::jthread([&] {
        EXPECT_EQ(lock.write_lock(), 3);
        EXPECT_EQ(lock.write_unlock(), 2);
    }).join();
    EXPECT_EQ(lock.read_unlock(), 1);
    EXPECT_EQ(lock.read_unlock(), 0);
}

}  // namespace
}  // namespace vl
