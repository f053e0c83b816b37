#include "desktop/host/GameLog.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/engine/Child.h"
#include "tests/support/engine/Eventually.h"
#include "tests/support/engine/OtherUser.h"
#include "tests/support/engine/Seccomp.h"
#include "tests/support/engine/TempFolder.h"

namespace {

/// The error that every rename of the process fails with while it is set, as on a failing disk.
std::atomic<int> renameError = 0;

}  // namespace

/// Stands in for the system's own, to fail a rename at will.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    if (const int error = renameError.load()) {
        errno = error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

namespace {

using desktop::GameLog;
using engine::LogLevel;
using testing::HasSubstr;
using testing::Not;

// The log is a file of the data folder like any other: a link planted where it goes is not written through, and a
// game left running does not fill the disk with it. A process keeps one log for its whole life, so the game runs in a
// process of its own, as in the crash tests below, and leaves no log kept to the tests after it.
TEST(GameLogTest, TheLogFileFollowsNoLinkAndStopsAtItsLimit) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    folder.write("theirs", "not the game's");
    std::filesystem::create_symlink(folder.path("theirs"), folder.path("data/velora.log"));

    EXPECT_EXIT(
        {
            std::string error;
            if (!GameLog::keepIn(folder.path("data"), "velora.log", error, 100)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                std::_Exit(2);
            }
            for (int line = 0; line < 10; ++line) {
                GameLog::write("line " + std::to_string(line) + " of the trace, twenty-nine", LogLevel::kDebug);
            }
            GameLog::flush();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");

    EXPECT_EQ(folder.read("theirs"), "not the game's");
    struct stat status{};
    ASSERT_EQ(::lstat(folder.path("data/velora.log").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const std::string kept = folder.read("data/velora.log");
    EXPECT_THAT(kept, HasSubstr("line 3 of"));
    EXPECT_THAT(kept, HasSubstr("The log is full"));
    EXPECT_THAT(kept, Not(HasSubstr("line 4 of")));
    EXPECT_LT(kept.size(), 200u);
}

/// Keeps the log in the folder's "data" in a process of its own, as a new run does, with one line; whether it could.
bool runOnce(const rig::TempFolder& folder, const std::string& line) {
    rig::Child child("a run that keeps the log", [&] {
        std::string error;
        if (!GameLog::keepIn(folder.path("data"), "velora.log", error)) {
            return 2;
        }
        GameLog::write(line, LogLevel::kInfo);
        GameLog::flush();
        return 0;
    });
    return rig::exitCodeOf(child.wait()) == 0;
}

// The log of the run before is kept as velora.log.1. Where it cannot be moved there, the run's lines go after it,
// never over it.
TEST(GameLogTest, TheLogOfTheRunBeforeIsNeverEmptied) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    ASSERT_TRUE(runOnce(folder, "the first run"));
    ASSERT_TRUE(runOnce(folder, "the second run"));
    EXPECT_THAT(folder.read("data/velora.log.1"), HasSubstr("the first run"));
    EXPECT_THAT(folder.read("data/velora.log"), Not(HasSubstr("the first run")));

    renameError = EIO;
    ASSERT_TRUE(runOnce(folder, "the third run"));
    renameError = 0;
    const std::string kept = folder.read("data/velora.log");
    EXPECT_THAT(kept, HasSubstr("the second run"));
    EXPECT_THAT(kept, HasSubstr("the third run"));
    EXPECT_LT(kept.find("the second run"), kept.find("the third run"));
    EXPECT_THAT(folder.read("data/velora.log.1"), HasSubstr("the first run"));

    // One that others could read is shut to them before the run's lines go after the last's.
    std::filesystem::permissions(folder.path("data/velora.log"), std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    renameError = EIO;
    ASSERT_TRUE(runOnce(folder, "the fourth run"));
    renameError = 0;
    EXPECT_THAT(folder.read("data/velora.log"), HasSubstr("the second run"));
    EXPECT_EQ(std::filesystem::status(folder.path("data/velora.log")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The log file begins with the lines given before it was kept: those of the start, and what the data folder's door
// said while the file was made, such as that the kernel does not resolve names beneath a folder, which it says once.
TEST(GameLogTest, TheLinesGivenBeforeTheFileIsKeptBeginIt) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    rig::Child child("a run that logs before it keeps the log", [&] {
        if (!rig::refuseOpenat2()) {
            return 77;
        }
        GameLog::write("a line of the start", LogLevel::kInfo);
        std::string error;
        if (!GameLog::keepIn(folder.path("data"), "velora.log", error)) {
            return 2;
        }
        GameLog::write("a line of the run", LogLevel::kInfo);
        GameLog::flush();
        return 0;
    });
    const std::optional<int> code = rig::exitCodeOf(child.wait());
    ASSERT_TRUE(code) << "the run did not end of itself";
    if (*code == 77) {
        GTEST_SKIP() << "no seccomp filter here to play a kernel without openat2";
    }
    ASSERT_EQ(*code, 0);
    const std::string kept = folder.read("data/velora.log");
    EXPECT_THAT(kept, HasSubstr("a line of the start\n"));
    EXPECT_THAT(kept, HasSubstr("The kernel does not resolve names beneath a folder here"));
    EXPECT_LT(kept.find("a line of the start"), kept.find("a line of the run"));
}

// Another user's folder at velora.log.1 cannot be removed from a data folder of the player's, but it can be moved
// aside: the log of the run before takes its place.
TEST(GameLogTest, AnotherUsersFolderWhereTheLogOfTheRunBeforeGoesIsMovedAside) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "only root can give a folder to another user and act as this one";
    }
    const rig::TempFolder folder;
    folder.write("data/velora.log.1/inside", "root's");
    std::filesystem::permissions(folder.path("data/velora.log.1"), std::filesystem::perms::owner_all);
    for (const char* path : {"", "data"}) {
        std::filesystem::permissions(folder.path(path), std::filesystem::perms::all);
    }
    ASSERT_EQ(::chown(folder.path("data").c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    for (const char* line : {"the first run", "the second run"}) {
        EXPECT_EQ(rig::asAnotherUser([&] { return runOnce(folder, line) ? 0 : 1; }), 0) << line;
    }
    EXPECT_THAT(folder.read("data/velora.log.1"), HasSubstr("the first run"));
    EXPECT_THAT(folder.read("data/velora.log"), HasSubstr("the second run"));
    EXPECT_EQ(folder.read("data/velora.log.1.old/inside"), "root's");
}

/// Keeps the log in the folder's "data", takes the standard output, and gives lines both ways, as a game does before
/// it falls.
void logAndPrint(const rig::TempFolder& folder) {
    std::string error;
    if (!GameLog::keepIn(folder.path("data"), "velora.log", error, 1 << 24) || !GameLog::takeStandardOutput(error)) {
        std::_Exit(2);
    }
    for (int line = 1; line <= 3000; ++line) {
        GameLog::write("traced " + std::to_string(line), LogLevel::kInfo);
        std::printf("printed %d\n", line);
    }
}

void expectEveryLineIn(const std::string& log) {
    for (const char* line : {"traced 1\n", "printed 1\n", "traced 3000\n", "printed 3000\n"}) {
        EXPECT_NE(log.find(line), std::string::npos)
            << line;  // the whole log would say no more than that it lacks the line
    }
}

/// Runs `body` in a process of its own, as a game that falls, and gives how that process ended; nothing when it has not
/// ended within `seconds`, and then it is killed: a crash that hangs fails its test at once rather than at the test's
/// own time-out.
std::optional<int> endOf(const std::function<void()>& body, int seconds = 10) {
    std::fflush(nullptr);
    rig::Child child("a game that falls", [&] {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        body();
        return 0;
    });
    return child.wait(std::chrono::seconds(seconds));
}

bool endedBy(const std::optional<int>& status, int signal) {
    return status && WIFSIGNALED(*status) && WTERMSIG(*status) == signal;
}

/// Plays `body` in a process of its own, with a data folder of its own, and expects that process to end by `signal`
/// within its bound with the log holding what `expectLines` looks for.
void expectEndedByWithLines(int signal, const std::function<void(const rig::TempFolder&)>& body,
                            void (*expectLines)(const std::string&)) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    const std::optional<int> status = endOf([&] { body(folder); });
    ASSERT_TRUE(status) << "the process did not end within its bound";
    EXPECT_TRUE(endedBy(status, signal)) << *status;
    expectLines(folder.read("data/velora.log"));
}

/// Makes the standard error a terminal that takes no more: a pipe that nobody reads, full.
void blockTheTerminal() {
    int ends[2];
    if (::pipe(ends) != 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
        std::_Exit(2);
    }
    ::fcntl(STDERR_FILENO, F_SETFL, O_NONBLOCK);
    const std::string filler(4096, 'x');
    while (::write(STDERR_FILENO, filler.data(), filler.size()) > 0) {
    }
    ::fcntl(STDERR_FILENO, F_SETFL, 0);
}

// A child forked from a game that keeps its log while other threads log and print, as a helper process is, logs and
// prints in its turn and ends normally: it waits for no thread that did not come with it, and each of its lines is
// kept once.
TEST(GameLogTest, AChildForkedWhileTheGameLogsKeepsItsLinesAndEndsNormally) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    constexpr int kChildren = 20;
    const std::optional<int> status = endOf(
        [&] {
            // A child's normal end stops here, once the log's own ends have run (they were registered after this), and
            // before the leak check of a build under the sanitizers, which would take what the threads that did not
            // come with the child held for leaks.
            static pid_t theGame = ::getpid();
            std::atexit([] {
                if (::getpid() != theGame) {
                    std::_Exit(0);
                }
            });
            std::string error;
            if (!GameLog::keepIn(folder.path("data"), "velora.log", error, 1 << 24) ||
                !GameLog::takeStandardOutput(error)) {
                std::_Exit(2);
            }
            ::dup2(::open("/dev/null", O_WRONLY | O_CLOEXEC), STDERR_FILENO);  // the warnings' terminal
            std::atomic<bool> busy = true;
            std::jthread game([&] {
                for (int line = 0; busy && line < 100'000; ++line) {
                    GameLog::write("traced " + std::to_string(line), LogLevel::kWarning);
                    std::printf("printed %d\n", line);
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                }
            });
            for (int child = 0; child < kChildren; ++child) {
                const std::optional<int> ended = endOf([&] {
                    GameLog::write("the child's " + std::to_string(child), LogLevel::kWarning);
                    std::printf("the child printed %d\n", child);
                    GameLog::flush();
                    std::exit(0);
                });
                if (!ended || !WIFEXITED(*ended) || WEXITSTATUS(*ended) != 0) {
                    std::fprintf(GameLog::terminal(), "child %d: %s %d\n", child, ended ? "ended" : "stuck",
                                 ended ? *ended : 0);
                    std::fflush(GameLog::terminal());
                    std::_Exit(3);
                }
            }
            busy = false;
            game.join();
            GameLog::flush();
        },
        60);
    ASSERT_TRUE(status) << "the game did not end within its bound";
    ASSERT_TRUE(WIFEXITED(*status)) << *status;
    ASSERT_EQ(WEXITSTATUS(*status), 0) << "3: a child did not end normally within its bound";
    const std::string log = "\n" + folder.read("data/velora.log");
    const auto times = [&](const std::string& line) {
        size_t count = 0;
        for (size_t at = 0; (at = log.find("\n" + line + "\n", at)) != std::string::npos; ++at) {
            ++count;
        }
        return count;
    };
    for (int child = 0; child < kChildren; ++child) {
        EXPECT_EQ(times("the child's " + std::to_string(child)), 1u) << child;
        EXPECT_EQ(times("the child printed " + std::to_string(child)), 1u) << child;
    }
    EXPECT_EQ(times("traced 1"), 1u);
}

// A child forked while the thread that reads the standard output is caught showing a line on a terminal that takes
// no more flushes the log and ends: the reader's locks stayed behind with it, and the child waits for neither.
TEST(GameLogTest, AChildForkedWhileTheReaderWaitsOnTheTerminalFlushesAndEnds) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    const std::optional<int> status = endOf(
        [&] {
            std::string error;
            if (!GameLog::keepIn(folder.path("data"), "velora.log", error, 1 << 24) ||
                !GameLog::takeStandardOutput(error)) {
                std::_Exit(2);
            }
            GameLog::showEverything(true);
            blockTheTerminal();
            // The terminal's queue fills until whoever shows a line there waits for room.
            static std::atomic<int> given = 0;
            std::thread([] {
                for (int line = 0;; ++line) {
                    GameLog::write(std::string(1000, 'w') + std::to_string(line), LogLevel::kWarning);
                    ++given;
                }
            }).detach();
            int seen = -1;
            if (!rig::eventually([&] {
                    const int now = given.load();
                    const bool still = now == seen && now > 0;
                    seen = now;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    return still;
                })) {
                std::_Exit(4);
            }
            // The reader takes this line for the file, then waits to show it, holding what a flush takes.
            std::printf("printed before the fork\n");
            if (!rig::eventually([&] {
                    return folder.read("data/velora.log").find("\nprinted before the fork\n") != std::string::npos;
                })) {
                std::_Exit(5);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::optional<int> ended = endOf([] {
                GameLog::flush();
                std::_Exit(0);
            });
            std::_Exit(!ended ? 3 : WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0 ? 0 : 6);
        },
        60);
    ASSERT_TRUE(status) << "the game did not end within its bound";
    ASSERT_TRUE(WIFEXITED(*status)) << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << "3: the child did not end within its bound";
}

// A terminal that takes no more (a pager that the player scrolls, say) holds the crash's last writes: the log file has
// its lines first all the same, and the process ends of the signal that it fell by, within the crash's patience, not
// at the test's own time-out.
TEST(GameLogTest, ACrashBeforeATerminalThatTakesNoMoreStillKeepsTheLinesAndEndsByItsSignal) {
    expectEndedByWithLines(
        SIGABRT,
        [](const rig::TempFolder& folder) {
            blockTheTerminal();
            GameLog::showEverything(true);
            logAndPrint(folder);
            std::abort();
        },
        expectEveryLineIn);
}

constexpr int kPrintedAfterTheHold = 100;

/// Keeps the log and takes the standard output before a terminal that takes no more, then has the thread that reads
/// the standard output's pipe caught in the log, as a reader is that hands a line to a terminal so far behind that
/// every new line waits: it has taken "printed 1" and holds it, and the lines printed after it stay in the pipe, for
/// the crash alone to keep.
void printPastAHeldReader(const rig::TempFolder& folder) {
    blockTheTerminal();
    std::string error;
    if (!GameLog::keepIn(folder.path("data"), "velora.log", error, 1 << 24) || !GameLog::takeStandardOutput(error)) {
        std::_Exit(2);
    }
    GameLog::write("traced before the hold", LogLevel::kInfo);
    // Two lines longer than the terminal's writer lets wait: it takes the first and is caught writing it, and the
    // second is left waiting, so that whoever writes to the terminal after it waits for good.
    const std::string longLine(2 << 20, 'w');
    GameLog::write(longLine, LogLevel::kWarning);
    GameLog::write(longLine, LogLevel::kWarning);
    GameLog::showEverything(true);
    std::printf("printed 1\n");
    for (int unread = 1; ::ioctl(STDOUT_FILENO, FIONREAD, &unread) == 0 && unread > 0;) {
        sched_yield();
    }
    for (int line = 2; line <= kPrintedAfterTheHold; ++line) {
        std::printf("printed %d\n", line);
    }
}

void expectThePrintedLinesIn(const std::string& log) {
    const std::string last = "printed " + std::to_string(kPrintedAfterTheHold) + "\n";
    for (const std::string& line :
         {std::string("traced before the hold\n"), std::string("printed 1\n"), std::string("printed 2\n"), last}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

// The lines that the reading thread has not taken from the pipe are read there by the crash itself.
TEST(GameLogTest, ACrashReadsThePipeThatItsReaderNoLongerEmpties) {
    expectEndedByWithLines(
        SIGABRT,
        [](const rig::TempFolder& folder) {
            printPastAHeldReader(folder);
            std::abort();
        },
        expectThePrintedLinesIn);
}

/// Calls itself until the stack runs out; `deeper` is always true, which the compiler cannot know.
[[gnu::noinline]] int overflow(int depth, const volatile bool& deeper) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return (deeper ? overflow(depth + 1, deeper) : 0) + frame[0];
}

// A stack overflow leaves no stack for the handler: it runs on a stack of its own, which the log gives the thread
// that keeps it, where nobody has given one before.
TEST(GameLogTest, AStackOverflowKeepsItsLines) {
    expectEndedByWithLines(
        SIGSEGV,
        [](const rig::TempFolder& folder) {
            stack_t none{};
            none.ss_flags = SS_DISABLE;
            ::sigaltstack(&none, nullptr);
            printPastAHeldReader(folder);
            static volatile bool deeper = true;
            overflow(0, deeper);
        },
        expectThePrintedLinesIn);
}

// The stack that the handler is given lasts as long as the process, and a normal end, with its leak check under the
// sanitizers, does not take it for a leak.
TEST(GameLogTest, TheHandlersStackIsNoLeakAtANormalEnd) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    EXPECT_EXIT(
        {
            stack_t none{};
            none.ss_flags = SS_DISABLE;
            ::sigaltstack(&none, nullptr);
            std::string error;
            if (!GameLog::keepIn(folder.path("data"), "velora.log", error)) {
                std::_Exit(2);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// A stop from the terminal, or from another program, keeps what was queued, then ends by its signal.
TEST(GameLogTest, AStopKeepsTheQueuedLinesAndEndsByItsSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        expectEndedByWithLines(
            signal,
            [signal](const rig::TempFolder& folder) {
                printPastAHeldReader(folder);
                ::kill(::getpid(), signal);
                std::_Exit(7);
            },
            expectThePrintedLinesIn);
    }
}

// A second stop while the first's lines are kept, as the launcher's SIGTERM that follows the terminal's Ctrl+C, waits
// for them: the process still ends by the first, with every line.
TEST(GameLogTest, AStopThatComesWhileTheLinesAreKeptWaitsForThem) {
    expectEndedByWithLines(
        SIGINT,
        [](const rig::TempFolder& folder) {
            printPastAHeldReader(folder);
            // The crash waits a moment for the reader that is held, and the second stop comes meanwhile.
            std::thread([] {
                const timespec later{0, 50'000'000};
                nanosleep(&later, nullptr);
                ::kill(::getpid(), SIGTERM);
            }).detach();
            ::kill(::getpid(), SIGINT);
            pause();
            std::_Exit(7);
        },
        expectThePrintedLinesIn);
}

// Two different signals back to back on the thread that keeps the lines, the second while the first's are kept: the
// first ends the process, whichever comes first and whichever the kernel would hand over first once the handler ends.
TEST(GameLogTest, TheFirstOfTwoSignalsEndsTheProcess) {
    for (const auto& [first, second] : {std::pair{SIGINT, SIGQUIT}, {SIGTERM, SIGINT}, {SIGHUP, SIGABRT}}) {
        SCOPED_TRACE(std::string(strsignal(first)) + " then " + strsignal(second));
        expectEndedByWithLines(
            first,
            [first, second](const rig::TempFolder& folder) {
                printPastAHeldReader(folder);
                const pid_t keeper = static_cast<pid_t>(::syscall(SYS_gettid));
                // The crash waits a moment for the reader that is held, and the second comes meanwhile.
                std::thread([keeper, second] {
                    const timespec later{0, 50'000'000};
                    nanosleep(&later, nullptr);
                    ::syscall(SYS_tgkill, ::getpid(), keeper, second);
                }).detach();
                ::raise(first);
                std::_Exit(7);
            },
            expectThePrintedLinesIn);
    }
}

/// Makes the next getppid() a seccomp trap.
void trapGetppid() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getppid, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        std::_Exit(3);
    }
}

// A trap instruction and a seccomp trap do not come again when the handler returns: the process ends by them all the
// same, with its lines kept, and does not go on past them.
TEST(GameLogTest, ATrapThatDoesNotComeAgainStillEndsTheProcess) {
    const std::pair<int, std::function<void()>> traps[] = {
        {SIGTRAP, [] { __builtin_debugtrap(); }},
        {SIGSYS, [] { trapGetppid(), static_cast<void>(::syscall(SYS_getppid)); }},
    };
    for (const auto& [signal, trap] : traps) {
        SCOPED_TRACE(strsignal(signal));
        expectEndedByWithLines(
            signal,
            [&trap](const rig::TempFolder& folder) {
                logAndPrint(folder);
                trap();
                std::_Exit(7);
            },
            expectEveryLineIn);
    }
}

// A signal that the process was told to ignore ends nothing and takes nothing from the crash that comes after it.
TEST(GameLogTest, AnIgnoredSignalLeavesTheCrashAfterItKeepingItsLines) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    EXPECT_EXIT(
        {
            std::signal(SIGQUIT, SIG_IGN);
            std::string error;
            if (!GameLog::keepIn(folder.path("data"), "velora.log", error, 1 << 24)) {
                std::_Exit(2);
            }
            std::raise(SIGQUIT);
            logAndPrint(folder);
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    expectEveryLineIn(folder.read("data/velora.log"));
}

}  // namespace
