#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace desktop {

/// Writes lines to a file descriptor from a thread of its own, so that whoever logs never waits for the terminal or
/// the disk: the lines of a millisecond go out together, in one write. A line is on its way as soon as `write`
/// returns; `flush` waits until everything given so far is written. Any thread.
///
/// A child forked from the process has only the thread that forked: no writer's thread, and a lock that another held
/// at the fork is held there for good. Each writer comes out of a fork with its locks afresh and its queue empty: what
/// it had queued is the parent's to write, so the child writes none of it. The child's first line starts a thread of
/// the child's own, so that its callers do not wait for the terminal either; a writer that the parent had stopped
/// writes each of the child's lines at once.
class LogWriter {
public:
    explicit LogWriter(int descriptor);
    ~LogWriter();

    /// Adds the line end.
    void write(std::string_view line);
    void flush();
    /// Writes what is left, and from then on writes each line at once.
    void stop();
    /// For a process that is about to die of a signal: writes from this thread what the writer's thread has not, once
    /// that thread has written the batch that it holds. It is waited for however slow the machine, as long as it can go
    /// on: not when it is the thread that fell, nor once it has slept in the kernel for `kLooksBeforeGivingUp` looks,
    /// caught on a terminal that takes no more. Writes nothing if the lock is held by a thread that cannot go on, as
    /// the fallen thread. Safe in a signal's handler: it neither allocates nor waits on a lock.
    void writeLeftNow();
    /// Writes the bytes as they stand at once from the calling thread, past the queue. Safe in a signal's handler.
    void writeNow(std::string_view bytes) const;

    /// The process's standard error. It writes all that it was given when the process ends normally.
    static LogWriter& standardError();

    /// Whether the thread of the kernel's id `thread` can go on of itself: it runs, waits for a processor or for the
    /// disk, rather than sleeping on something that another must give it (a lock, a full pipe). What the kernel says
    /// of it, read without allocating. Safe in a signal's handler. One look tells little: a thread that goes on sleeps
    /// too, for a moment, as the writer's while its lines gather or one that is handed a lock.
    static bool canGoOn(long thread);
    /// How many looks in a row, a millisecond or more apart, find a thread that cannot go on before a crash stops
    /// waiting for it: far longer than those moments, far shorter than the crash's patience.
    static constexpr int kLooksBeforeGivingUp = 50;
    /// Whether the writer's thread can go on of itself. Safe in a signal's handler.
    bool goesOn() const { return canGoOn(thread_id_.load()); }
    /// The kernel's id of the thread that holds the mutex, 0 when none does; it may be out of date as soon as it is
    /// read. Safe in a signal's handler.
    static long holderOf(std::mutex& mutex);

private:
    void run();
    void writeOut(std::string_view bytes) const;
    /// In a child just forked, with no other thread: see the class. Safe where a fork's child handler runs: nothing
    /// is allocated, freed or waited for.
    void startAfreshInChild();
    static void startAllAfreshInChild();
    /// In a child, at its first line, under the lock.
    void startTheChildsThread();
    static void holdTheWriters();
    static void letTheWritersGo();

    const int descriptor_;
    std::mutex mutex_;
    std::condition_variable work_;  // for the thread
    std::condition_variable done_;  // for those who wait for it
    std::string pending_;
    bool idle_ = false;                // the thread waits for a line, and the next one wakes it
    bool writing_ = false;             // the thread holds lines that are not written yet
    std::atomic<long> thread_id_ = 0;  // the kernel's id of the thread, once it runs
    bool stopped_ = false;
    bool threadToStart_ = false;  // came out of a fork running, and the child has given no line yet
    std::thread thread_;
    // The bytes of a queue that a child left as it stood, so that a leak check at its normal end still finds its
    // buffer.
    alignas(std::string) unsigned char leftInChild_[sizeof(std::string)] = {};
    // Every writer that lives, for a fork's child to find.
    LogWriter* previous_ = nullptr;
    LogWriter* next_ = nullptr;
};

}  // namespace desktop
