#include "desktop/host/LogWriter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace desktop {
namespace {

using namespace std::chrono_literals;

/// A writer that fell this far behind makes its callers wait, as a blocked terminal would.
constexpr size_t kMostPending = 1 << 20;
/// How long the thread lets lines gather after the first one, so that a burst of them costs it one write and its
/// callers no more than one wake-up.
constexpr auto kGathering = 1ms;

}  // namespace

LogWriter::LogWriter(int descriptor) : descriptor_(descriptor), thread_([this] { run(); }) {}

void LogWriter::stop() {
    {
        const std::scoped_lock lock(mutex_);
        stopped_ = true;
    }
    work_.notify_all();
    done_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LogWriter::write(std::string_view line) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_.size() < kMostPending || stopped_; });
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
    // may hold the heap's lock or this one.
    constexpr int kPatience = 200;  // milliseconds
    constexpr timespec kMoment{0, 1'000'000};
    for (int waited = 0; waited <= kPatience; ++waited) {
        if (mutex_.try_lock()) {
            if (!writing_ || waited == kPatience) {
                writeOut(pending_);
                pending_.clear();  // keeps its buffer: nothing is freed
                mutex_.unlock();
                return;
            }
            mutex_.unlock();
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
    std::string batch;
    std::unique_lock lock(mutex_);
    while (true) {
        idle_ = pending_.empty();
        work_.wait(lock, [&] { return !pending_.empty() || stopped_; });
        idle_ = false;
        if (pending_.empty()) {
            return;  // stopped, and everything is out
        }
        writing_ = true;
        if (!stopped_) {
            lock.unlock();
            std::this_thread::sleep_for(kGathering);
            lock.lock();
        }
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
