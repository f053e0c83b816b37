#include "desktop/host/GameLog.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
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
/// Written after the line that fills the log file.
constexpr std::string_view kLogFull = "The log is full: the lines after this one are not kept.";
/// The lines given before the file is kept, which it then begins with: what the data folder's door says while the
/// file is being made (that the kernel does not resolve its names, say) is said once, then. Held to the file being
/// kept, so that no line goes between them or is lost.
std::mutex earlyMutex;
std::string early;
/// The most of them that is kept: far more than a start logs before its log is kept.
constexpr size_t kMostEarly = 64 << 10;

/// The standard output, taken: the process writes into a pipe, whose lines a thread hands on to the log.
struct TakenOutput {
    int readEnd = -1;
    FILE* terminal = nullptr;  // the standard output that the process was given
    /// Held while bytes are read and handed on to the log file, so that whoever finds the pipe empty knows that they
    /// are in the file's queue. Never while they go to the terminal, which may take no more: what a crash waits for
    /// with it is a thread that goes on.
    std::mutex mutex;
    /// Held from before `mutex` is let go until the lines read have gone to the terminal's queue too.
    std::mutex showing;
    std::string partial;  // a line whose end has not come yet
    std::thread thread;
};
/// Made once, and given back at the normal end of the process.
std::atomic<TakenOutput*> taken = nullptr;

void keep(std::string_view line);
void show(std::string_view line, engine::LogLevel level);

/// A child forked from the process has only the thread that forked: not the one that reads the standard output, and
/// a lock that another thread held at the fork would be held there for good. The child starts these locks afresh; the
/// lines that the parent held for its file are the parent's to keep, and a queue that another thread was changing is
/// left as it stands, never read or freed. Nothing here allocates, frees or waits. The writers see to their own.
void startAfreshInChild() {
    // The bytes of what is left, so that a leak check at the child's normal end still finds its buffer.
    alignas(std::string) static unsigned char leftEarly[sizeof(std::string)];
    alignas(std::string) static unsigned char leftPartial[sizeof(std::string)];
    const auto leave = [](std::string& text, unsigned char* left) {
        std::memcpy(left, static_cast<void*>(&text), sizeof text);
        new (&text) std::string;
    };
    if (earlyMutex.try_lock()) {
        early.clear();
        earlyMutex.unlock();
    } else {
        leave(early, leftEarly);
    }
    new (&earlyMutex) std::mutex;
    if (TakenOutput* output = taken.load()) {
        if (output->mutex.try_lock()) {
            output->partial.clear();
            output->mutex.unlock();
        } else {
            leave(output->partial, leftPartial);
        }
        new (&output->mutex) std::mutex;
        new (&output->showing) std::mutex;
        new (&output->thread) std::thread;  // the parent's reader, not to be joined here
    }
}
/// Once, as the process starts, before any line is given.
[[maybe_unused]] const bool kSoundAfterFork = ::pthread_atfork(nullptr, nullptr, startAfreshInChild) == 0;

/// Keeps the whole lines of the bytes in the log file, and gives those for the terminal, lines ended, in `shown`.
void handOn(std::string& partial, std::string_view bytes, std::string& shown) {
    partial += bytes;
    size_t start = 0;
    for (size_t end; (end = partial.find('\n', start)) != std::string::npos; start = end + 1) {
        keep(std::string_view(partial).substr(start, end - start));
        if (everything) {
            shown.append(partial, start, end + 1 - start);
        }
    }
    partial.erase(0, start);
}

/// The lines that `handOn` gave for the terminal, after the pipe's lock is let go.
void showAll(std::string_view shown) {
    if (!shown.empty()) {
        show(shown.substr(0, shown.size() - 1), engine::LogLevel::kInfo);
    }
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
        std::unique_lock lock(output.mutex);
        const ssize_t count = ::read(output.readEnd, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;  // every writer is gone
        }
        std::string shown;
        handOn(output.partial, std::string_view(bytes, static_cast<size_t>(count)), shown);
        const std::scoped_lock showingLock(output.showing);
        lock.unlock();
        showAll(shown);
    }
    std::unique_lock lock(output.mutex);
    std::string shown;
    if (!output.partial.empty()) {
        keep(output.partial);
        if (everything) {
            shown = output.partial + '\n';
        }
        output.partial.clear();
    }
    const std::scoped_lock showingLock(output.showing);
    lock.unlock();
    showAll(shown);
}

/// The signals that end a process at once, for a fault of its own or at another's word.
constexpr int kFatalSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT, SIGSEGV, SIGSYS, SIGTRAP};
/// The signals of a stop, from the terminal (Ctrl+C, its closing) or from another program: they end the process too,
/// once what it queued is kept.
constexpr int kStopSignals[] = {SIGHUP, SIGINT, SIGTERM};
/// Whether the kernel's signal for a fault comes again when the handler returns, since the instruction that caused it
/// runs again: then the handler that came before sees the fault itself. A trap (int3, a seccomp filter's) is past its
/// instruction, and a sent signal comes only once, so those are raised again.
bool comesAgain(int signal, const siginfo_t* info) {
    const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE;
    return fault && info != nullptr && info->si_code > 0;
}
/// What each did before, which the process is handed back to once its lines are kept.
struct sigaction before[NSIG];
/// The thread that keeps the lines of the first signal, and whether it has kept them.
std::atomic<long> keeper = 0;
std::atomic<bool> keptAll = false;
/// The signal that the process dies of.
std::atomic<int> fallen = 0;
constexpr timespec kMoment{0, 1'000'000};

/// Writes bytes of the standard output straight into the log file, where they count against its limit as the lines of
/// `GameLog::write` do. `open` says whether the last bytes written left a line unended. Safe in a signal's handler.
void keepNow(LogWriter& kept, std::string_view bytes, bool& open) {
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
        bytes.remove_prefix(piece.size());
        const size_t written = fileBytes.fetch_add(piece.size());
        if (written >= fileLimit) {
            continue;
        }
        kept.writeNow(piece);
        open = piece.back() != '\n';
        if (written + piece.size() >= fileLimit) {
            kept.writeNow(open ? "\n" : "");
            kept.writeNow(kLogFull);
            kept.writeNow("\n");
            open = false;
        }
    }
}

/// The most that a crash reads from the standard output's pipe: what a full pipe holds, so that a thread that goes on
/// printing cannot keep the crash reading.
constexpr size_t kMostUnread = 1 << 20;

/// Writes what the standard output left in the pipe into the log file, after the line that the reading thread has
/// begun, once that thread has handed on what it read. It is waited for however long a loaded machine keeps it, since
/// the bytes that it has taken from the pipe are nowhere else: only when it cannot go on (it is the thread that fell,
/// or it waits for a lock that one such holds, as the heap's) is its line left and the pipe read all the same, to its
/// end: whatever the thread has done, nothing still in the pipe is lost. What the thread handed to the log meanwhile is
/// written first. Safe in a signal's handler: nothing is allocated, and no lock is waited on but by looking.
void keepTakenNow(TakenOutput& output, LogWriter& kept) {
    const long self = ::syscall(SYS_gettid);
    bool held = false;
    for (int stuck = 0; stuck < LogWriter::kLooksBeforeGivingUp && !(held = output.mutex.try_lock());) {
        // A reader that sleeps while it holds the lock waits for the file's writer, whose queue is full, or for a lock
        // of the heap's or the file's: it goes on while the file's writer does. Both are seen asleep at a look now
        // and then, as while the writer lets its lines gather: only a stretch of such looks means that they are stuck.
        const long reader = LogWriter::holderOf(output.mutex);
        const bool cannot = reader == self || (reader != 0 && !LogWriter::canGoOn(reader) && !kept.goesOn());
        stuck = cannot ? stuck + 1 : 0;
        nanosleep(&kMoment, nullptr);
    }
    kept.writeLeftNow();
    bool open = false;
    if (held) {
        keepNow(kept, output.partial, open);
        output.partial.clear();  // keeps its buffer: nothing is freed
    }
    ::fcntl(output.readEnd, F_SETFL, ::fcntl(output.readEnd, F_GETFL) | O_NONBLOCK);
    char bytes[4096];
    for (size_t read = 0; read < kMostUnread;) {
        const ssize_t count = ::read(output.readEnd, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;  // empty, or every writer is gone
        }
        keepNow(kept, std::string_view(bytes, static_cast<size_t>(count)), open);
        read += static_cast<size_t>(count);
    }
    if (open) {
        kept.writeNow("\n");
    }
    if (held) {
        output.mutex.unlock();
    }
}

/// Should keeping the lines hang, as on a terminal that takes no more, the process still ends of its own signal.
void onPatienceOver(int) {
    const int signal = fallen.load();
    struct sigaction plain{};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(signal, &plain, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

/// A crash keeps every line given before it: those that the writers' threads still hold, which the process's end would
/// otherwise take with it, and those still in the pipe. Then the signal does what it did before. The thread that fell
/// may have done so inside the heap or the log, holding their locks: what runs here allocates nothing, uses no stdio
/// and waits on no lock but for a moment.
void onFatalSignal(int signal, siginfo_t* info, void*) {
    const int error = errno;
    const long thread = ::syscall(SYS_gettid);
    long first = 0;
    if (!keeper.compare_exchange_strong(first, thread)) {
        // Another signal after the first, on this thread once the first's handler has returned or on another, as the
        // launcher's SIGTERM after a Ctrl+C: it waits for the first's lines, and the first then ends the process. The
        // patience's alarm ends it should that hang.
        while (!keptAll.load()) {
            nanosleep(&kMoment, nullptr);
        }
        errno = error;
        ::raise(fallen.load());
        return;
    }
    fallen = signal;
    struct sigaction patience{};
    patience.sa_handler = onPatienceOver;
    sigemptyset(&patience.sa_mask);
    ::sigaction(SIGALRM, &patience, nullptr);
    ::alarm(2);
    // The file's first, so that a terminal that takes no more keeps no line from it.
    if (LogWriter* kept = file.load()) {
        kept->writeLeftNow();
        if (TakenOutput* output = taken.load()) {
            keepTakenNow(*output, *kept);
        }
    }
    LogWriter::standardError().writeLeftNow();
    ::alarm(0);
    // Given back before the others are let go, so that one raised again by them does what it did before.
    ::sigaction(signal, &before[signal], nullptr);
    keptAll = true;
    errno = error;
    if (!comesAgain(signal, info)) {
        ::raise(signal);
    }
}

/// The stack on which the handler runs when the thread's own has run out, as in a stack overflow. Made once, for the
/// thread that keeps the log (the game's), unless it has one already, as a sanitizer gives it.
void giveAStackToTheHandler() {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) {
        return;
    }
    // The handler's frames and those of the libraries' that it calls, with room to spare.
    const size_t size = std::max<size_t>(SIGSTKSZ, 64 << 10);
    // For the process's life, since a handler may run on it until the very end; held here, so that a leak check at
    // the end does not take it for a leak.
    static char* const kept = new char[size];
    stack_t own{};
    own.ss_sp = kept;
    own.ss_size = size;
    ::sigaltstack(&own, nullptr);
}

void keepLinesThroughCrashes() {
    static std::once_flag once;
    std::call_once(once, [] {
        LogWriter::standardError();  // made now, so that a crash need not make its thread
        struct sigaction action{};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        // Any signal of these that comes while the lines are kept waits, on this thread, for the handler to end; on
        // another, for the lines. Either way the first is the one that ends the process.
        sigemptyset(&action.sa_mask);
        for (const int signal : kFatalSignals) {
            sigaddset(&action.sa_mask, signal);
        }
        for (const int signal : kStopSignals) {
            sigaddset(&action.sa_mask, signal);
        }
        const auto take = [&](int signal) {
            // A signal that the process was told to ignore does not end it: there is nothing to keep.
            if (::sigaction(signal, nullptr, &before[signal]) == 0 && before[signal].sa_handler != SIG_IGN) {
                ::sigaction(signal, &action, nullptr);
            }
        };
        std::ranges::for_each(kFatalSignals, take);
        std::ranges::for_each(kStopSignals, take);
        giveAStackToTheHandler();
    });
}

void giveBack() {
    TakenOutput* output = taken.load();
    std::fflush(stdout);
    std::fflush(output->terminal);
    // The pipe's only writer goes, and the thread reads up to its end.
    ::dup2(fileno(output->terminal), STDOUT_FILENO);
    if (output->thread.joinable()) {  // a forked child has no reader of its own: the parent's reads the pipe
        output->thread.join();
    }
}

}  // namespace

/// Writes the line into the log file, counted against its limit.
void keepLine(LogWriter& kept, std::string_view line) {
    // With the line end. The line that crosses the limit is the last; the note after it says why.
    const size_t before = fileBytes.fetch_add(line.size() + 1);
    if (before < fileLimit) {
        kept.write(line);
        if (before + line.size() + 1 >= fileLimit) {
            kept.write(kLogFull);
        }
    }
}

namespace {

/// The log file's part of a line: into the file once it is kept, and before that among the lines that it will begin
/// with.
void keep(std::string_view line) {
    if (LogWriter* kept = file.load()) {
        keepLine(*kept, line);
    } else if (const std::scoped_lock lock(earlyMutex); (kept = file.load())) {
        keepLine(*kept, line);  // kept meanwhile
    } else if (early.size() + line.size() + 1 <= kMostEarly) {
        early.append(line).push_back('\n');
    }
}

/// The terminal's part of a line.
void show(std::string_view line, engine::LogLevel level) {
    if (everything || level >= engine::LogLevel::kWarning) {
        LogWriter::standardError().write(line);
    }
}

}  // namespace

void GameLog::write(std::string_view line, engine::LogLevel level) {
    keep(line);
    show(line, level);
}

bool GameLog::keepIn(const std::filesystem::path& folder, const std::string& name, std::string& error, size_t limit) {
    if (file.load()) {
        return true;
    }
    const std::string root = folder.string();
    // The log tells of the player's doings, their chat among them: it is theirs alone. Made afresh each run, it is
    // never one that another user could read before; one added to is shut to them before this run's lines go in.
    // A first run has no log of a run before to keep. Looking does not follow a link; moving one moves the link.
    bool movedAside = true;
    if (std::error_code missing;
        std::filesystem::symlink_status(folder / name, missing).type() != std::filesystem::file_type::not_found) {
        movedAside = engine::files::moveWithin(root, name, name + ".1").ok();
    }
    // A log that could not be moved aside is the only record of the run before, and this run's lines go after it.
    engine::files::WriteResult result;
    const engine::files::OwnFile opened =
        engine::files::openOwn(root, name, movedAside ? "wb" : "ab", &result, engine::files::Access::OwnerOnly);
    const int descriptor = opened ? ::fcntl(::fileno(opened.get()), F_DUPFD_CLOEXEC, 0) : -1;
    if (descriptor >= 0 && !movedAside) {
        ::fchmod(descriptor, 0600);  // kept for its owner alone from here on, as one made afresh is
    }
    if (descriptor < 0) {
        error =
            "cannot keep the log in " + (folder / name).string() + ": " + std::strerror(opened ? errno : result.error);
        return false;
    }
    fileLimit = limit;
    const std::scoped_lock lock(earlyMutex);
    file = new LogWriter(descriptor);
    for (size_t start = 0, end; (end = early.find('\n', start)) != std::string::npos; start = end + 1) {
        keepLine(*file.load(), std::string_view(early).substr(start, end - start));
    }
    early = std::string();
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
        // The lines read for the terminal reach its queue.
        const std::scoped_lock showingLock(output->showing);
    }
    if (LogWriter* kept = file.load()) {
        kept->flush();
    }
    LogWriter::standardError().flush();
}

}  // namespace desktop
