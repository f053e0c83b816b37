#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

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

    int play(const std::string& replay, const std::string& options = "") {
        return run("--headless --package " + rig::builtPath("sample/package") + " --data " + folder.path("data") +
                   " --screenshots " + folder.path("shots") + " --replay " + folder.write("main.replay", replay) + " " +
                   options);
    }

    std::string output() const { return folder.read("out"); }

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

// Without a display the program stops right after the data folder's lock: "no display" shows that it got past it.
TEST_F(ProgramTest, ASecondGameOnADataFolderIsRefusedBeforeItTouchesAnything) {
    folder.write("data/.keep", "");
    const int held = open(folder.path("data/.in-use").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
    EXPECT_THAT(output(), HasSubstr("another game is using " + folder.path("data")));
    EXPECT_EQ(std::ranges::count(output(), '\n'), 1) << output();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path("data")), {}), 2);

    close(held);
    EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
    EXPECT_THAT(output(), HasSubstr("there is no display"));
}

// Where nothing can be written no second game can spoil the folder: the game goes on, to tell the player in its own
// words, unless a game that started before the folder became read-only still holds the lock.
TEST_F(ProgramTest, AReadOnlyDataFolderNeedsNoLockButALockHeldThereStillRefuses) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    folder.write("data/.keep", "");
    {
        const rig::ReadOnlyFolder readOnly(folder.path("data"));
        EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
        EXPECT_THAT(output(), HasSubstr("there is no display"));
        EXPECT_FALSE(std::filesystem::exists(folder.path("data/.in-use")));
    }

    const int held = open(folder.path("data/.in-use").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const rig::ReadOnlyFolder readOnly(folder.path("data"));
    EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
    EXPECT_THAT(output(), HasSubstr("another game is using " + folder.path("data")));

    close(held);
    EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
    EXPECT_THAT(output(), HasSubstr("there is no display"));
}

TEST_F(ProgramTest, WhatStandsWhereTheLockGoesIsClearedAndWhatALinkLeadsToIsKept) {
    const std::string outside = folder.write("outside", "keep");
    const std::vector<std::function<void(const std::string&)>> cases{
        [&](const std::string& lock) { std::filesystem::create_symlink(outside, lock); },
        [&](const std::string& lock) { std::filesystem::create_hard_link(outside, lock); },
        [&](const std::string&) { folder.write("data/.in-use/inside", "in a folder"); },
        [&](const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::filesystem::remove_all(folder.path("data"));
        std::filesystem::create_directories(folder.path("data"));
        cases[i](folder.path("data/.in-use"));
        EXPECT_EQ(run("--package / --data " + folder.path("data"), noDisplay()), 1);
        EXPECT_THAT(output(), HasSubstr("there is no display")) << i;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder.path("data/.in-use"))));
        EXPECT_EQ(std::filesystem::hard_link_count(folder.path("data/.in-use")), 1u) << i;
        EXPECT_EQ(folder.read("outside"), "keep") << i;
    }
}

// A kill while saving leaves a draft beside the file; the next start removes it, whatever file it was the draft of.
TEST_F(ProgramTest, AStartRemovesTheDraftsThatAKillLeft) {
    const char* drafts[] = {"data/settings.txt.new",         "data/install.key.new",
                            "data/tarvo3/userLogin.dat.new", "data/tarvo3/kdata.ini.new",
                            "data/album/screen-001.png.new", "data/tarvo3/voice/clip.amr.new"};
    for (const char* draft : drafts) {
        folder.write(draft, "half");
    }
    folder.write("data/tarvo3/voice/clip.amr", "kept");
    EXPECT_EQ(play("frames 1\n"), 0) << output();
    for (const char* draft : drafts) {
        EXPECT_FALSE(folder.has(draft)) << draft;
    }
    EXPECT_EQ(folder.read("data/tarvo3/voice/clip.amr"), "kept");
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

// The game's log is written from a thread of its own; the program's own report still comes after what was logged first.
TEST_F(ProgramTest, AFailureIsReportedAfterTheLinesLoggedBeforeIt) {
    EXPECT_EQ(play("lua print('the last words'); error('and a fall')\n"), 1);

    const std::string out = output();
    const size_t lastWords = out.find("the last words");
    ASSERT_NE(lastWords, std::string::npos) << out;
    EXPECT_LT(lastWords, out.find("On screen:")) << out;
    EXPECT_LT(lastWords, out.find("main.replay:1: lua ")) << out;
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

}  // namespace
