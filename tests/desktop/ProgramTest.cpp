#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "tests/support/engine/Child.h"
#include "tests/support/engine/ReadOnlyFolder.h"
#include "tests/support/engine/TempFolder.h"

namespace {

using testing::HasSubstr;

/// Runs the real program, with no server to talk to.
class ProgramTest : public testing::Test {
protected:
    int run(const std::string& options, const std::string& environment = "") {
        const std::string command =
            environment + rig::builtPath("bin/velora") + " " + options + " >" + folder.path("out") + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int play(const std::string& replay, const std::string& options = "", const std::string& environment = "") {
        return run("--headless --package " + rig::builtPath("sample/package") + " --data " + folder.path("data") +
                       " --screenshots " + folder.path("shots") + " --replay " + folder.write("main.replay", replay) +
                       " " + options,
                   environment);
    }

    std::string output() const { return folder.read("out"); }

    /// Makes the data folder, inside a folder that another user may enter to reach it.
    void letAnotherUserIn() {
        std::filesystem::permissions(folder.path(""), std::filesystem::perms::owner_all |
                                                          std::filesystem::perms::group_exec |
                                                          std::filesystem::perms::others_exec);
        folder.write("data/.keep", "");
    }

    /// Plays a first game through `wrapper` on the data folder, which must keep a second game so run off it.
    void expectASecondGameRefused(const std::string& wrapper);

    /// The runtime folder keeps the display libraries from adding complaints of their own.
    std::string noDisplay() const {
        return "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + folder.path("") + " ";
    }

    rig::TempFolder folder;
};

TEST_F(ProgramTest, ABadCommandLineGetsOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"--fast", "unknown option --fast"},
        {"--package", "--package needs a value"},
        {"", "--package DIR is needed"},
        {"--package /no/such/folder", "there is no folder /no/such/folder"},
        {"--package / --size 960", "--size takes a width and a height"},
        {"--package / --size 0x640", "--size takes a width and a height"},
        {"--package / --seed x", "--seed takes a whole number"},
        {"--package / --headless", "--headless needs --replay"},
        {"--package / --replay /no/such.replay", "cannot read /no/such.replay"},
    };
    for (const auto& [options, complaint] : cases) {
        EXPECT_EQ(run(options), 2) << options;
        EXPECT_THAT(output(), HasSubstr(complaint));
        EXPECT_EQ(std::ranges::count(output(), '\n'), 1) << output();
    }
}

TEST_F(ProgramTest, AWindowWithNoDisplayGetsOneLine) {
    EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
    EXPECT_THAT(output(), HasSubstr("there is no display"));
    EXPECT_EQ(std::ranges::count(output(), '\n'), 1) << output();
}

/// Holds the lock on a data folder as a game does, while it lives.
class HeldFolder {
public:
    explicit HeldFolder(const std::string& folder) : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
        EXPECT_EQ(flock(descriptor_, LOCK_EX | LOCK_NB), 0) << folder;
    }
    ~HeldFolder() { close(descriptor_); }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

private:
    int descriptor_;
};

// Without a display the program stops right after the data folder's lock: "no display" shows that it got past it.
TEST_F(ProgramTest, ASecondGameOnADataFolderIsRefusedBeforeItTouchesAnything) {
    folder.write("data/.keep", "");
    {
        const HeldFolder held(folder.path("data"));
        EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
        EXPECT_THAT(output(), HasSubstr("another game is using " + folder.path("data")));
        EXPECT_EQ(std::ranges::count(output(), '\n'), 1) << output();
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path("data")), {}), 1);
    }
    EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
    EXPECT_THAT(output(), HasSubstr("there is no display"));
}

// Where nothing can be written the game goes on, to tell the player in its own words, and a second game is still
// refused.
TEST_F(ProgramTest, AReadOnlyDataFolderIsLockedToo) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    folder.write("data/.keep", "");
    const rig::ReadOnlyFolder readOnly(folder.path("data"));
    EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
    EXPECT_THAT(output(), HasSubstr("there is no display"));
    {
        const HeldFolder held(folder.path("data"));
        EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
        EXPECT_THAT(output(), HasSubstr("another game is using " + folder.path("data")));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path("data")), {}), 1);
}

/// A first game that runs on the data folder until it is told to end. It is forked through the rig's door for
/// children, which keeps how it ended at whichever look finds it ended, and never signals a process that it has reaped.
class FirstGame {
public:
    /// `command` is the program with its options, whose output goes to `output`.
    FirstGame(const std::string& command, const std::string& output)
        // The whole log, in which its script says that it waits.
        : game_("a first game on the data folder", [line = command + " --verbose >" + output + " 2>&1"] {
              execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
              return 127;
          }) {
        // It says so once it holds the lock and plays.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (contentOf(output).find(kWaiting) == std::string::npos && !game_.ended() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_THAT(contentOf(output), HasSubstr(kWaiting))
            << (game_.ended() ? "it ended before it said so" : "it had not said so after two minutes");
    }

    /// Ends the game through `go` and gives its exit code; -1 for one that a signal ended, or that did not end within
    /// a minute, which is killed and fails the case.
    int end(const std::string& go) {
        std::ofstream{go};
        return rig::exitCodeOf(game_.wait(std::chrono::seconds(60))).value_or(-1);
    }

    static std::string replay(const std::string& go) {
        return std::string("lua print('") + kWaiting + "')\npatience 300\nuntil os.remove('" + go + "')\n";
    }

private:
    static constexpr const char* kWaiting = "the first game waits";

    static std::string contentOf(const std::string& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    rig::Child game_;
};

// A first game that ends before it says that it waits is told with the code that it ended with, not taken later for
// one that never ended.
TEST_F(ProgramTest, AFirstGameThatEndsBeforeItWaitsIsToldWithItsCode) {
    std::optional<FirstGame> first;
    EXPECT_NONFATAL_FAILURE(first.emplace("sh -c 'exit 3'", folder.path("first-out")), "it ended before it said so");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->end(folder.path("go")), 3);
}

void ProgramTest::expectASecondGameRefused(const std::string& wrapper) {
    // Where the other user may remove it.
    std::filesystem::create_directories(folder.path("signals"));
    std::filesystem::permissions(folder.path("signals"), std::filesystem::perms::all);
    const std::string go = folder.path("signals/go");
    // The output of a first game before would say at once that this one waits.
    std::filesystem::remove(folder.path("first-out"));
    FirstGame first(wrapper + rig::builtPath("bin/velora") + " --headless --package " +
                        rig::builtPath("sample/package") + " --data " + folder.path("data") + " --replay " +
                        folder.write("first.replay", FirstGame::replay(go)),
                    folder.path("first-out"));
    EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay() + wrapper), 1);
    EXPECT_THAT(output(), HasSubstr("another game is using " + folder.path("data")));
    EXPECT_EQ(first.end(go), 0) << folder.read("first-out");
}

// What a backup that shares files by hard links, or a cleaner of dot files, does to the folder of a running game
// leaves its lock held.
TEST_F(ProgramTest, TheLockHoldsWhateverIsDoneToTheNamesInTheFolder) {
    namespace fs = std::filesystem;
    const std::vector<std::function<void()>> damages{
        [&] {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder.path("data"))) {
                if (fs::is_regular_file(fs::symlink_status(entry.path()))) {
                    fs::create_hard_link(entry.path(), folder.path("backup/" + entry.path().filename().string()));
                }
            }
        },
        [&] {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder.path("data"))) {
                if (entry.path().filename().string().starts_with('.')) {
                    fs::remove_all(entry.path());
                }
            }
        },
    };
    for (size_t i = 0; i < damages.size(); ++i) {
        fs::remove_all(folder.path("backup"));
        fs::create_directories(folder.path("backup"));
        const std::string go = folder.path("go-" + std::to_string(i));
        FirstGame first(rig::builtPath("bin/velora") + " --headless --package " + rig::builtPath("sample/package") +
                            " --data " + folder.path("data") + " --replay " +
                            folder.write("first.replay", FirstGame::replay(go)),
                        folder.path("first-out-" + std::to_string(i)));
        damages[i]();
        EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1) << i;
        EXPECT_THAT(output(), HasSubstr("another game is using " + folder.path("data"))) << i;
        EXPECT_EQ(first.end(go), 0) << i << folder.read("first-out-" + std::to_string(i));
    }
}

// Another user's game on a folder that it cannot write, whose game folder it can, must hold the lock as well: the
// downloads and saves there would otherwise clash.
TEST_F(ProgramTest, AFolderThatCannotBeWrittenAboveOneThatCanStillRefusesASecondGame) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "making a folder of another user needs root";
    }
    constexpr uid_t kOther = 65534;
    std::filesystem::permissions(folder.path(""), std::filesystem::perms::owner_all |
                                                      std::filesystem::perms::group_exec |
                                                      std::filesystem::perms::others_exec);
    folder.write("data/tarvo3/.keep", "");
    for (const char* path : {"data", "data/tarvo3", "data/tarvo3/.keep"}) {
        ASSERT_EQ(chown(folder.path(path).c_str(), kOther, kOther), 0);
    }
    ASSERT_EQ(chmod(folder.path("data").c_str(), 0555), 0);
    const std::string asOther = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    expectASecondGameRefused(asOther);
}

// A folder that the user may write but not list opens to no lock of its own: a second game is refused all the same.
TEST_F(ProgramTest, ADataFolderThatCannotBeListedIsLockedToo) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "running as another user needs root";
    }
    constexpr uid_t kOther = 65534;
    letAnotherUserIn();
    ASSERT_EQ(chown(folder.path("data").c_str(), kOther, kOther), 0);
    ASSERT_EQ(chmod(folder.path("data").c_str(), 0300), 0);
    const std::string asOther = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay() + asOther), 1);
    EXPECT_THAT(output(), HasSubstr("there is no display"));

    expectASecondGameRefused(asOther);
}

// A folder that cannot be listed is locked through a file in it, which holds only where no other user can take the file
// away: a folder of the user's loses the others' write, one of another user's that others may write is refused with
// the reason, and one whose sticky bit keeps each file to its owner is used as it is.
TEST_F(ProgramTest, ALockFileIsUsedOnlyWhereNoOtherUserCanRemoveIt) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "running as another user needs root";
    }
    letAnotherUserIn();
    const std::string data = folder.path("data");
    const std::string asOther = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    const auto modeOfData = [&] {
        struct stat status{};
        EXPECT_EQ(stat(data.c_str(), &status), 0);
        return status.st_mode & 07777;
    };

    ASSERT_EQ(chown(data.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(data.c_str(), 0333), 0);
    EXPECT_EQ(run("--package / --data " + data, noDisplay() + asOther), 1);
    EXPECT_THAT(output(), HasSubstr("there is no display"));
    EXPECT_EQ(modeOfData(), 0311u);
    expectASecondGameRefused(asOther);

    std::filesystem::remove(folder.path("data/.game-lock"));
    ASSERT_EQ(chown(data.c_str(), 65533, 65533), 0);
    ASSERT_EQ(chmod(data.c_str(), 0333), 0);
    EXPECT_EQ(run("--package / --data " + data, noDisplay() + asOther), 1);
    EXPECT_THAT(output(), HasSubstr("another user may remove what it holds"));
    EXPECT_EQ(modeOfData(), 0333u);
    EXPECT_FALSE(std::filesystem::exists(folder.path("data/.game-lock")));

    ASSERT_EQ(chown(data.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(data.c_str(), 01333), 0);
    EXPECT_EQ(run("--package / --data " + data, noDisplay() + asOther), 1);
    EXPECT_THAT(output(), HasSubstr("there is no display"));
    expectASecondGameRefused(asOther);
}

// A data folder that the user cannot even enter, as one that a run as root made for root alone, holds nothing that the
// game could write: it goes on, to tell the player in its own words that it cannot write its data.
TEST_F(ProgramTest, ADataFolderThatCannotBeEnteredLetsTheGameTellWhy) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "running as another user needs root";
    }
    letAnotherUserIn();
    ASSERT_EQ(chmod(folder.path("data").c_str(), 0700), 0);
    EXPECT_EQ(run("--package / --data " + folder.path("data"),
                  noDisplay() + "setpriv --reuid=65534 --regid=65534 --clear-groups "),
              1);
    EXPECT_THAT(output(), HasSubstr("there is no display"));
}

// A kill while saving leaves a draft beside the file; the next start removes it, whatever file it was the draft of. A
// draft of another program that keeps its files in the data folder, as the sample server does, is that program's, and
// may be in the writing.
TEST_F(ProgramTest, AStartRemovesTheDraftsThatAKillLeft) {
    const char* drafts[] = {"data/settings.txt.game-draft",         "data/install.key.game-draft",
                            "data/tarvo3/userLogin.dat.game-draft", "data/tarvo3/kdata.ini.game-draft",
                            "data/album/screen-001.png.game-draft", "data/tarvo3/voice/clip.amr.game-draft"};
    for (const char* draft : drafts) {
        folder.write(draft, "half");
    }
    folder.write("data/tarvo3/voice/clip.amr", "kept");
    folder.write("data/sample-server/realm.new", "being written");
    EXPECT_EQ(play("frames 1\n"), 0) << output();
    for (const char* draft : drafts) {
        EXPECT_FALSE(folder.has(draft)) << draft;
    }
    EXPECT_EQ(folder.read("data/tarvo3/voice/clip.amr"), "kept");
    EXPECT_EQ(folder.read("data/sample-server/realm.new"), "being written");
}

TEST_F(ProgramTest, AReplayIncludesOthersAndSurvivesTheBackgroundAndALostContext) {
    folder.write("steps/away.replay", "background  # the player takes a call\nlose-context\nforeground\n");

    EXPECT_EQ(play("# Begins here.\n\nframes 3\ninclude steps/away.replay\nlua assert(#'ab' == 2)\nscreenshot back\n"),
              0)
        << output();
    EXPECT_TRUE(folder.has("shots/back.png"));
}

TEST_F(ProgramTest, AFailedStepNamesItsLineAndLeavesAPicture) {
    EXPECT_EQ(play("frames 1\nopen NoSuchUI\nscreenshot never\n"), 1);

    EXPECT_THAT(output(), HasSubstr("main.replay:2: open NoSuchUI: "));
    EXPECT_TRUE(folder.has("shots/failure.png"));
    EXPECT_FALSE(folder.has("shots/never.png"));
}

// A picture of the game while it is busy, as under the spinner of a wait, is taken at once, where a plain one waits for
// the game to take input again; asked for while the game is not busy, the step fails rather than show something else.
TEST_F(ProgramTest, AScreenshotOfTheGameBusyIsTakenAtOnceAndOnlyWhileItIsBusy) {
    const std::string waiting = "frames 1\nlua TopMessage:getInstance():setNetWaiting(0x7A01, false)\nframes 2\n";
    ASSERT_EQ(play(waiting + "screenshot waiting busy\nlua assert(TopMessage:getInstance():getIsNetWaitting())\n"), 0)
        << output();
    EXPECT_TRUE(folder.has("shots/waiting.png"));

    EXPECT_EQ(play("frames 30\nlua TopMessage:getInstance():closeNetWaiting()\nscreenshot calm busy\n"), 1);
    EXPECT_THAT(output(), HasSubstr("main.replay:3: screenshot calm busy: the game is not busy"));
    EXPECT_FALSE(folder.has("shots/calm.png"));
}

// The game's log is written from a thread of its own; the program's own report still comes after what was logged first.
TEST_F(ProgramTest, AFailureIsReportedAfterTheLinesLoggedBeforeIt) {
    EXPECT_EQ(play("lua print('the last words'); error('and a fall')\n", "--verbose"), 1);

    const std::string out = output();
    const size_t lastWords = out.find("the last words");
    ASSERT_NE(lastWords, std::string::npos) << out;
    EXPECT_LT(lastWords, out.find("On screen:")) << out;
    EXPECT_LT(lastWords, out.find("main.replay:1: lua ")) << out;
}

// The terminal shows what went wrong; the data folder's log keeps every line, and the run's before beside it.
TEST_F(ProgramTest, TheTerminalShowsWarningsAndErrorsAndTheLogFileKeepsEveryLine) {
    const std::string replay =
        "lua print('a developer trace')\n"
        "lua io.write('printed on the standard output\\n')\n"
        "lua engine.Director:instance():getRunningScene():scheduleOnce('fall', 0, function() error('a script fell') "
        "end)\nframes 3\n";
    ASSERT_EQ(play(replay), 0) << output();
    EXPECT_THAT(output(), HasSubstr("a script fell"));
    EXPECT_THAT(output(), testing::Not(HasSubstr("a developer trace")));
    EXPECT_THAT(output(), testing::Not(HasSubstr("printed on the standard output")));
    EXPECT_THAT(output(), testing::Not(HasSubstr("Recv Type")));
    const std::string first = folder.read("data/velora.log");
    EXPECT_THAT(first, HasSubstr("a developer trace"));
    EXPECT_THAT(first, HasSubstr("printed on the standard output\n"));
    EXPECT_THAT(first, HasSubstr("a script fell"));

    // A line without its end is still written when the game ends.
    ASSERT_EQ(play("lua print('the second run'); io.write('printed at last')\n", "--verbose"), 0) << output();
    EXPECT_THAT(output(), HasSubstr("the second run"));
    EXPECT_THAT(output(), HasSubstr("printed at last"));
    EXPECT_THAT(folder.read("data/velora.log"), HasSubstr("printed at last"));
    EXPECT_THAT(folder.read("data/velora.log"), HasSubstr("the second run"));
    EXPECT_EQ(folder.read("data/velora.log.1"), first);
}

// A crash takes no line with it: neither those still in the pipe of the standard output nor those that the log's
// writer had yet to write. The process still ends as the crash would have it: the shell tells of its signal (a fault
// may be told by a sanitizer in its own way, as long as it fails).
TEST_F(ProgramTest, ACrashLeavesEveryLinePrintedBeforeItInTheLog) {
    const std::pair<const char*, int> crashes[] = {
        {"ffi.cdef('void abort(void);'); ffi.C.abort()", 128 + SIGABRT},
        {"ffi.cdef('int getpid(void); int kill(int, int);'); ffi.C.kill(ffi.C.getpid(), 3)", 128 + SIGQUIT},
        {"ffi.cast('volatile int*', 8)[0] = 1", 0},
    };
    for (const auto& [crash, status] : crashes) {
        const std::string replay =
            std::string("lua local ffi = require('ffi'); ") +
            "for i = 1, 3000 do print('traced ' .. i); io.write('printed ' .. i .. '\\n') end; " + crash + "\n";
        const int ended = play(replay);
        EXPECT_NE(ended, 0) << crash;
        if (status != 0) {
            EXPECT_EQ(ended, status) << crash;
        }
        const std::string log = folder.read("data/velora.log");
        for (const char* last : {"traced 3000\n", "printed 3000\n", "traced 1\n", "printed 1\n"}) {
            EXPECT_THAT(log, HasSubstr(last)) << crash;
        }
        EXPECT_EQ(std::ranges::count(log, '\n') >= 6000, true) << crash;
    }
}

// The windows journey asks which windows of the host's table it left out; a window opened by a script counts too.
TEST_F(ProgramTest, AReplayLearnsWhichWindowsOfTheTableItHasNotOpened) {
    const std::string unopened = "lua left = {} for _, name in ipairs(desktop.unopened()) do left[name] = true end\n";
    EXPECT_EQ(play(unopened +
                   "lua assert(left.RepairWarning and left.DailyAwardUI)\n"
                   "open RepairWarning\nlua desktop.open('DailyAwardUI')\n" +
                   unopened + "lua assert(not left.RepairWarning and not left.DailyAwardUI and next(left))\n"),
              0)
        << output();
}

TEST_F(ProgramTest, OnlyAStrictReplayFailsOnAMissingText) {
    const std::string replay = "lua TextParse:getString(17, 99999)\n";

    EXPECT_EQ(play(replay), 0) << output();
    EXPECT_EQ(play(replay, "--strict"), 1);
    EXPECT_THAT(output(), HasSubstr("main.replay:1: "));
}

TEST_F(ProgramTest, UntilWaitsForALuaConditionThatTheGameMakesTrue) {
    const std::string later =
        "frames 3\nlua done = false engine.Director:instance():getRunningScene():scheduleOnce(\"later\", 1, "
        "function() done = true end)\n";
    EXPECT_EQ(play(later + "lua assert(not done)\nuntil done\n"), 0) << output();

    EXPECT_EQ(play("patience 1\nuntil 1 == 2\n"), 1);
    EXPECT_THAT(output(), HasSubstr("main.replay:2: until 1 == 2: it stayed false"));

    EXPECT_EQ(play("until done ==\n"), 1);
    EXPECT_THAT(output(), HasSubstr("main.replay:1: until done ==: the condition does not compile"));
}

// A replay's word to the server goes only from a game in the world, where the server hears it, and only whole: a point
// of the map for the townsfolk, a number of seconds for a sale; the step says which, rather than that the server did
// not answer once its patience ran out.
TEST_F(ProgramTest, AWordToTheServerIsSentOnlyInTheWorldAndWhole) {
    const std::pair<const char*, const char*> steps[] = {
        {"server bring Ann map:560,712", "the game has not entered the world"},
        {"server walk Ann map:70000,712", "map:70000,712 is not a point of the map"},
        {"server walk Ann 560,712", "560,712 is not a point of the map"},
        {"server end \"Health Potion\" 5", "the game has not entered the world"},
        {"server end \"Health Potion\" soon", "soon is not a number of seconds"},
        {"server end \"Health Potion\" -5", "-5 is not a number of seconds"},
        {"server end \"Health Potion\"", "something is missing after the command"},
        {"server stroll Ann map:560,712",
         "the server can be frozen and thawed, bring and walk a stroller, and end a sale"},
    };
    for (const auto& [step, failure] : steps) {
        EXPECT_EQ(play(std::string("patience 1\n") + step + "\n", "", "VELORA_SAMPLE_SERVER=1 "), 1) << step;
        EXPECT_THAT(output(), HasSubstr(std::string("main.replay:2: ") + step + ": " + failure)) << output();
    }
}

}  // namespace
