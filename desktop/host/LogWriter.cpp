#include "desktop/host/LogWriter.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string_view>
#include <system_error>

namespace desktop {
namespace {

using namespace std::chrono_literals;

/// A writer that fell this far behind makes its callers wait, as a blocked terminal would.
constexpr size_t kMostPending = 1 << 20;
/// How long the thread lets lines gather after the first one, so that a burst of them costs it one write and its
/// callers no more than one wake-up.
constexpr auto kGathering = 1ms;
/// How often a caller that waits for room in the queue looks whether there is some.
constexpr auto kLookingAgain = 10ms;

/// The writers that live, linked through their own members. Held only while one is linked in or out, and across a
/// fork, so that the child finds the list whole.
std::mutex writersMutex;
LogWriter* firstWriter = nullptr;

}  // namespace

LogWriter::LogWriter(int descriptor) : descriptor_(descriptor), thread_([this] { run(); }) {
    static const bool handled = [] {
        ::pthread_atfork(&LogWriter::holdTheWriters, &LogWriter::letTheWritersGo, &LogWriter::startAllAfreshInChild);
        return true;
    }();
    (void)handled;
    const std::scoped_lock lock(writersMutex);
    next_ = firstWriter;
    if (next_ != nullptr) {
        next_->previous_ = this;
    }
    firstWriter = this;
}

LogWriter::~LogWriter() {
    stop();
    const std::scoped_lock lock(writersMutex);
    (previous_ != nullptr ? previous_->next_ : firstWriter) = next_;
    if (next_ != nullptr) {
        next_->previous_ = previous_;
    }
}

void LogWriter::holdTheWriters() {
    writersMutex.lock();
}

void LogWriter::letTheWritersGo() {
    writersMutex.unlock();
}

void LogWriter::startAllAfreshInChild() {
    for (LogWriter* writer = firstWriter; writer != nullptr; writer = writer->next_) {
        writer->startAfreshInChild();
    }
    new (&writersMutex) std::mutex;  // held across the fork by the thread that forked, which is no longer its holder
}

void LogWriter::startAfreshInChild() {
    if (mutex_.try_lock()) {
        pending_.clear();  // the parent's lines; keeps its buffer, nothing is freed
        mutex_.unlock();
    } else {
        // Held by a thread that did not come, which may have been changing the queue: it is left as it stands, never
        // read or freed, and the child's queue begins empty.
        std::memcpy(leftInChild_, static_cast<void*>(&pending_), sizeof pending_);
        new (&pending_) std::string;
    }
    // Nobody waits on them here, whatever their copies say; and the thread that they name is not here to be joined.
    new (&mutex_) std::mutex;
    new (&work_) std::condition_variable;
    new (&done_) std::condition_variable;
    new (&thread_) std::thread;
    idle_ = false;
    writing_ = false;  // the batch that the parent's thread held is the parent's
    thread_id_ = 0;
    // No thread can be started here: until the child's first line starts one of its own, a line is written at once. A
    // writer that the parent had stopped stays so.
    threadToStart_ = !stopped_;
    stopped_ = true;
}

void LogWriter::startTheChildsThread() {
    threadToStart_ = false;
    try {
        thread_ = std::thread([this] { run(); });
        stopped_ = false;
    } catch (const std::system_error&) {
        // No thread to be had: the child's lines go on being written at once.
    }
}

void LogWriter::stop() {
    {
        const std::scoped_lock lock(mutex_);
        stopped_ = true;
        threadToStart_ = false;
    }
    work_.notify_all();
    done_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LogWriter::write(std::string_view line) {
    std::unique_lock lock(mutex_);
    if (threadToStart_) {
        startTheChildsThread();  // it takes the lock once this line is queued
    }
    // A crash's handler writes the queue out from its own thread and may wake nobody, so that a caller that waits for
    // room would wait for good, its line lost, with the writer's thread idle: it looks again now and then.
    while (!done_.wait_for(lock, kLookingAgain, [&] { return pending_.size() < kMostPending || stopped_; })) {
    }
    if (stopped_) {
        // Behind what the thread still holds, or the line would overtake older ones; nothing is left for it to take.
        done_.wait(lock, [&] { return pending_.empty() && !writing_; });
        writeOut(std::string(line) + '\n');
        return;
    }
    pending_ += line;
    pending_ += '\n';
    const bool wake = idle_;
    idle_ = false;
    lock.unlock();
    if (wake) {
        work_.notify_one();
    }
}

void LogWriter::writeLeftNow() {
    // Called from a signal's handler: nothing here allocates, frees or waits on the lock, since the thread that fell
    // may hold the heap's lock or this one. The writer's thread, or whoever holds the lock, is waited for while it can
    // go on, whatever the time it takes on a loaded machine: a fixed time would leave a batch unwritten that a slow
    // thread still held.
    const long self = ::syscall(SYS_gettid);
    constexpr timespec kMoment{0, 1'000'000};
    int stuck = 0;  // looks in a row at a thread that cannot go on
    while (true) {
        if (mutex_.try_lock()) {
            // The writer's thread holds a batch: what is queued after it is written once it has, or once it is
            // caught for good, as on a terminal that takes no more.
            const long writer = thread_id_.load();
            const bool caught = writing_ && writer != self && !canGoOn(writer);
            stuck = caught ? stuck + 1 : 0;
            if (!writing_ || writer == self || stuck == kLooksBeforeGivingUp) {
                writeOut(pending_);
                pending_.clear();  // keeps its buffer: nothing is freed
                mutex_.unlock();
                return;
            }
            mutex_.unlock();
        } else if (const long holder = holderOf(mutex_); holder == self || (holder != 0 && !canGoOn(holder))) {
            // Held by the thread that fell, or by one that waits for something: once so at every look for a while,
            // the lines are left, since the lock will not be let go.
            if (++stuck == kLooksBeforeGivingUp) {
                return;
            }
        } else {
            stuck = 0;
        }
        nanosleep(&kMoment, nullptr);
    }
}

void LogWriter::writeNow(std::string_view bytes) const {
    writeOut(bytes);
}

void LogWriter::flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_.empty() && !writing_; });
}

void LogWriter::run() {
    thread_id_ = ::syscall(SYS_gettid);
    std::string batch;
    std::unique_lock lock(mutex_);
    while (true) {
        idle_ = pending_.empty();
        work_.wait(lock, [&] { return !pending_.empty() || stopped_; });
        idle_ = false;
        if (pending_.empty()) {
            return;  // stopped, and everything is out
        }
        if (!stopped_) {
            lock.unlock();
            std::this_thread::sleep_for(kGathering);
            lock.lock();
        }
        // Held from here until they are written; while they gather they are in the queue, for a crash to write.
        writing_ = true;
        batch.swap(pending_);
        lock.unlock();
        done_.notify_all();  // room for those who wait
        writeOut(batch);
        batch.clear();
        lock.lock();
        writing_ = false;
        done_.notify_all();
    }
}

void LogWriter::writeOut(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable{descriptor_, POLLOUT, 0};  // a descriptor that someone made non-blocking
            poll(&writable, 1, -1);
            continue;
        }
        if (count <= 0) {
            return;  // nowhere to write: the lines are dropped, as a closed terminal would drop them
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
}

bool LogWriter::canGoOn(long thread) {
    // "/proc/self/task/ID/stat" holds "ID (NAME) STATE ...", the name possibly holding parentheses or spaces.
    char path[64] = "/proc/self/task/";
    size_t end = std::strlen(path);
    char digits[24];
    size_t count = 0;
    for (unsigned long rest = static_cast<unsigned long>(thread); count == 0 || rest != 0; rest /= 10) {
        digits[count++] = static_cast<char>('0' + rest % 10);
    }
    while (count > 0) {
        path[end++] = digits[--count];
    }
    std::memcpy(path + end, "/stat", sizeof "/stat");
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;  // gone
    }
    char stat[512];
    ssize_t size;
    do {
        size = ::read(file, stat, sizeof stat);
    } while (size < 0 && errno == EINTR);
    ::close(file);
    const std::string_view text(stat, size > 0 ? static_cast<size_t>(size) : 0);
    const size_t name = text.rfind(')');
    if (name == std::string_view::npos || name + 2 >= text.size()) {
        return true;  // a word the kernel cannot give: it is waited for, as it may go on
    }
    // Running or waiting for a processor, or waiting for the disk, which ends by itself.
    const char state = text[name + 2];
    return state == 'R' || state == 'D';
}

long LogWriter::holderOf(std::mutex& mutex) {
    // The C library keeps the kernel's id of the thread that holds a plain mutex, 0 when none does.
    return static_cast<const volatile int&>(mutex.native_handle()->__data.__owner);
}

LogWriter& LogWriter::standardError() {
    // Made on first use and stopped at the normal end of the process, after which each line is written at once.
    static LogWriter* writer = [] {
        auto* made = new LogWriter(STDERR_FILENO);
        std::atexit([] { writer->stop(); });
        return made;
    }();
    return *writer;
}

}  // namespace desktop
