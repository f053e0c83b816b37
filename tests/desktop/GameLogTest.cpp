#include "desktop/host/GameLog.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/engine/TempFolder.h"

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

// A terminal that takes no more (a pager that the player scrolls, say) holds the crash's last writes: the log file has
// its lines first all the same, and the process ends of the signal that it fell by, not of the crash's own time-out.
TEST(GameLogTest, ACrashBeforeATerminalThatTakesNoMoreStillKeepsTheLinesAndEndsByItsSignal) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    EXPECT_EXIT(
        {
            int ends[2];
            if (::pipe(ends) != 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
                std::_Exit(2);
            }
            ::fcntl(STDERR_FILENO, F_SETFL, O_NONBLOCK);
            const std::string filler(4096, 'x');
            while (::write(STDERR_FILENO, filler.data(), filler.size()) > 0) {
            }
            ::fcntl(STDERR_FILENO, F_SETFL, 0);
            GameLog::showEverything(true);
            logAndPrint(folder);
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    expectEveryLineIn(folder.read("data/velora.log"));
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
