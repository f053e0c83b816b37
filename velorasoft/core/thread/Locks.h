#pragma once

#include <atomic>
#include <mutex>

namespace vl {

/// A recursive mutex that counts its owner's holds. Take it with std::scoped_lock.
class ReentrantLock {
public:
    /// Both return the count that results.
    int lock() {
        mutex_.lock();
        return ++count_;
    }

    int unlock() {
        const int remaining = --count_;
        mutex_.unlock();
        return remaining;
    }

    bool try_lock() { return mutex_.try_lock() && ++count_ > 0; }
    int lockcount() const { return count_; }

private:
    std::recursive_mutex mutex_;
    std::atomic<int> count_ = 0;
};

/// Two independent recursive locks with one count of holds. Readers exclude readers and writers exclude writers,
/// but a reader does NOT exclude a writer.
class ReadWriteLock {
public:
    int read_lock() { return hold(read_); }
    int read_unlock() { return letGo(read_); }
    int write_lock() { return hold(write_); }
    int write_unlock() { return letGo(write_); }
    int lockcount() const { return count_; }

private:
    int hold(ReentrantLock& side) {
        side.lock();
        return ++count_;
    }

    int letGo(ReentrantLock& side) {
        const int remaining = --count_;
        side.unlock();
        return remaining;
    }

    ReentrantLock read_;
    ReentrantLock write_;
    std::atomic<int> count_ = 0;
};

/// An integer that any thread may change.
class AtomicInteger {
public:
    explicit AtomicInteger(int initial = 0) : value_(initial) {}

    int get() const { return value_; }
    int set(int value) { return value_ = value; }
    int getAndAdd(int delta) { return value_.fetch_add(delta); }
    int addAndGet(int delta) { return value_ += delta; }
    int getAndIncrement() { return getAndAdd(1); }
    int incrementAndGet() { return addAndGet(1); }
    int getAndDecrement() { return getAndAdd(-1); }
    int decrementAndGet() { return addAndGet(-1); }

private:
    std::atomic<int> value_;
};

}  // namespace vl
