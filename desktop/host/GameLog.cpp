#include "desktop/host/GameLog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "desktop/host/LogWriter.h"
#include "platform/engine/services/DataFolder.h"

namespace desktop {
namespace {

std::atomic<bool> everything = false;
/// Made once, before the game logs, and stopped at the normal end of the process.
std::atomic<LogWriter*> file = nullptr;
/// Set before the file is.
size_t fileLimit = 0;
std::atomic<size_t> fileBytes = 0;

/// The standard output, taken: the process writes into a pipe, whose lines a thread hands on to the log.
struct TakenOutput {
    int readEnd = -1;
    FILE* terminal = nullptr;  // the standard output that the process was given
    /// Held while bytes are read and handed on, so that whoever finds the pipe empty knows that they are in the log.
    std::mutex mutex;
    std::string partial;  // a line whose end has not come yet
    std::thread thread;
};
/// Made once, and given back at the normal end of the process.
std::atomic<TakenOutput*> taken = nullptr;

void handOn(std::string& partial, std::string_view bytes) {
    partial += bytes;
    size_t start = 0;
    for (size_t end; (end = partial.find('\n', start)) != std::string::npos; start = end + 1) {
        GameLog::write(std::string_view(partial).substr(start, end - start), engine::LogLevel::kInfo);
    }
    partial.erase(0, start);
}

void readTaken(TakenOutput& output) {
    char bytes[4096];
    while (true) {
        pollfd readable{output.readEnd, POLLIN, 0};
        if (poll(&readable, 1, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        const std::scoped_lock lock(output.mutex);
        const ssize_t count = ::read(output.readEnd, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;  // every writer is gone
        }
        handOn(output.partial, std::string_view(bytes, static_cast<size_t>(count)));
    }
    const std::scoped_lock lock(output.mutex);
    if (!output.partial.empty()) {
        GameLog::write(output.partial, engine::LogLevel::kInfo);
        output.partial.clear();
    }
}

/// The signals that end a process at once, for a fault of its own or at another's word.
constexpr int kFatalSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT, SIGSEGV, SIGSYS, SIGTRAP};
/// What each did before, which the process is handed back to once its lines are kept.
struct sigaction before[NSIG];
std::atomic<bool> falling = false;

/// Hands on what the standard output left in the pipe, once the thread that reads it has handed on what it holds, or
/// after a moment if it does not let go (it may be the one that fell).
void keepTakenNow(TakenOutput& output) {
    constexpr int kPatience = 200;  // milliseconds
    std::unique_lock lock(output.mutex, std::defer_lock);
    for (int waited = 0; waited < kPatience && !lock.try_lock(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::fcntl(output.readEnd, F_SETFL, ::fcntl(output.readEnd, F_GETFL) | O_NONBLOCK);
    char bytes[4096];
    for (ssize_t count; (count = ::read(output.readEnd, bytes, sizeof bytes)) > 0 || (count < 0 && errno == EINTR);) {
        handOn(output.partial, std::string_view(bytes, static_cast<size_t>(std::max<ssize_t>(count, 0))));
    }
    if (!output.partial.empty()) {
        GameLog::write(output.partial, engine::LogLevel::kInfo);
        output.partial.clear();
    }
}

/// A crash keeps every line given before it: those still in the pipe, and those that the writers' threads still hold,
/// which the process's end would otherwise take with it. Then the signal does what it did before.
void onFatalSignal(int signal, siginfo_t* info, void*) {
    const int error = errno;
    if (!falling.exchange(true)) {
        // Should keeping the lines hang, as on a lock that the fallen thread held, the process still ends.
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(2);
        if (TakenOutput* output = taken.load()) {
            std::fflush(stdout);
            keepTakenNow(*output);
        }
        if (LogWriter* kept = file.load()) {
            kept->writeLeftNow();
        }
        LogWriter::standardError().writeLeftNow();
        ::alarm(0);
    }
    ::sigaction(signal, &before[signal], nullptr);
    errno = error;
    // A fault comes again when the handler returns; a signal that was sent, abort's among them, is sent again.
    if (info == nullptr || info->si_code <= 0) {
        ::raise(signal);
    }
}

void keepLinesThroughCrashes() {
    static std::once_flag once;
    std::call_once(once, [] {
        LogWriter::standardError();  // made now, so that a crash need not make its thread
        struct sigaction action{};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (const int signal : kFatalSignals) {
            ::sigaction(signal, &action, &before[signal]);
        }
    });
}

void giveBack() {
    TakenOutput* output = taken.load();
    std::fflush(stdout);
    std::fflush(output->terminal);
    // The pipe's only writer goes, and the thread reads up to its end.
    ::dup2(fileno(output->terminal), STDOUT_FILENO);
    output->thread.join();
}

}  // namespace

void GameLog::write(std::string_view line, engine::LogLevel level) {
    if (LogWriter* kept = file.load()) {
        // With the line end. The line that crosses the limit is the last; the note after it says why.
        const size_t before = fileBytes.fetch_add(line.size() + 1);
        if (before < fileLimit) {
            kept->write(line);
            if (before + line.size() + 1 >= fileLimit) {
                kept->write("The log is full: the lines after this one are not kept.");
            }
        }
    }
    if (everything || level >= engine::LogLevel::kWarning) {
        LogWriter::standardError().write(line);
    }
}

bool GameLog::keepIn(const std::filesystem::path& folder, const std::string& name, std::string& error, size_t limit) {
    if (file.load()) {
        return true;
    }
    const std::string root = folder.string();
    // The log tells of the player's doings, their chat among them: it is theirs alone. Made afresh each run, it is
    // never one that another user could read before.
    // A first run has no log of a run before to keep. Looking does not follow a link; moving one moves the link.
    if (std::error_code missing;
        std::filesystem::symlink_status(folder / name, missing).type() != std::filesystem::file_type::not_found) {
        engine::files::moveWithin(root, name, name + ".1");
    }
    engine::files::WriteResult result;
    const engine::files::OwnFile opened =
        engine::files::openOwn(root, name, "wb", &result, engine::files::Access::OwnerOnly);
    const int descriptor = opened ? ::fcntl(::fileno(opened.get()), F_DUPFD_CLOEXEC, 0) : -1;
    if (descriptor < 0) {
        error =
            "cannot keep the log in " + (folder / name).string() + ": " + std::strerror(opened ? errno : result.error);
        return false;
    }
    fileLimit = limit;
    file = new LogWriter(descriptor);
    // The process's end closes the file.
    std::atexit([] { file.load()->stop(); });
    keepLinesThroughCrashes();
    return true;
}

void GameLog::showEverything(bool shown) {
    everything = shown;
}

bool GameLog::takeStandardOutput(std::string& error) {
    if (taken.load()) {
        return true;
    }
    std::fflush(stdout);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error = std::string("cannot take the standard output: ") + std::strerror(errno);
        return false;
    }
    const int given = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    FILE* terminal = given < 0 ? nullptr : ::fdopen(given, "w");
    if (terminal == nullptr || ::dup2(ends[1], STDOUT_FILENO) < 0) {
        error = std::string("cannot take the standard output: ") + std::strerror(errno);
        if (terminal != nullptr) {
            std::fclose(terminal);
        } else if (given >= 0) {
            ::close(given);
        }
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    ::close(ends[1]);
    // A pipe would otherwise hold the lines until its buffer is full, out of order with the rest of the log.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::setvbuf(terminal, nullptr, _IOLBF, 0);
    auto* output = new TakenOutput;
    output->readEnd = ends[0];
    output->terminal = terminal;
    output->thread = std::thread([output] { readTaken(*output); });
    taken = output;
    // Registered after the log file's end, so it runs before it: the last lines still reach the file.
    std::atexit(giveBack);
    keepLinesThroughCrashes();
    return true;
}

FILE* GameLog::terminal() {
    TakenOutput* output = taken.load();
    return output != nullptr ? output->terminal : stdout;
}

void GameLog::flush() {
    if (TakenOutput* output = taken.load()) {
        std::fflush(stdout);
        while (true) {
            int unread = 0;
            {
                const std::scoped_lock lock(output->mutex);
                if (::ioctl(output->readEnd, FIONREAD, &unread) != 0 || unread == 0) {
                    break;
                }
            }
            std::this_thread::yield();
        }
    }
    if (LogWriter* kept = file.load()) {
        kept->flush();
    }
    LogWriter::standardError().flush();
}

}  // namespace desktop
