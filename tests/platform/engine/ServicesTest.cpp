/*
 * Checks the engine's services against real files, a real zip and a recorded host: notifications,
 * settings, bundled resources, sound and the reporting of failures. The settings tests share a
 * pattern: set values, let a frame or a flush write them, then read the file itself or point the
 * writable directory at another folder so that the values have to come from disk. Much of the rest
 * provokes a refusal, such as a link, a foreign owner, a size limit or a failing disk, and checks
 * both the reported error and that the bytes already there survive. Failure reports are judged by
 * the boxes that the host was asked for and the warnings that were logged.
 */
#include <gmock/gmock.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <thread>

#include "desktop/host/StandIns.h"
#include "platform/engine/base/FailureReport.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/services/Audio.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Files.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/services/Settings.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Logged.h"
#include "tests/support/engine/OtherUser.h"
#include "tests/support/engine/TempFolder.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::Optional;

// Notes that it was called and ignores the object passed along, so the tests see who heard a post
// and in what order.
struct Observer : Probe {
    using Probe::Probe;
    void hear(Object*) { note("heard"); }
};

// writeSound builds its header from a literal with the s suffix because it holds NUL bytes, at
// which a plain literal turned into a string would be cut off.
class ServicesTest : public rig::EngineTest {
public:
    /// A second of 8-bit mono silence.
    void writeSound(const std::string& name) {
        using namespace std::string_literals;
        package.write(name,
                      "RIFF\x64\x1F\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0data\x40\x1F\0\0"s +
                          std::string(8000, '\x80'));
    }

    NotificationCenter& center = NotificationCenter::instance();
};

TEST_F(ServicesTest, ObserversComeAndGoDuringAPost) {
    auto a = makeRef<Observer>("a");
    auto b = makeRef<Observer>("b");
    const auto c = makeRef<Observer>("c");
    center.addObserver(a.get(), &Observer::hear, "news");
    center.addObserver(b.get(), &Observer::hear, "news");
    // The captures are by reference, so the assignment drops the test's own references to a and b
    // in the middle of the post. a must live until its call returns, since note still uses its
    // name; b must not be called once it is gone.
    a->on("heard", [&] {
        a = b = nullptr;
        center.addObserver(c.get(), &Observer::hear, "news");
        // Adding the same observer twice counts once: the second post gives a single c.heard. The
        // first post gives none, as c joined while it was under way.
        center.addObserver(c.get(), &Observer::hear, "news");
    });
    center.post("news");
    EXPECT_EQ(trace.take(), "a.heard");
    center.post("news");
    EXPECT_EQ(trace.take(), "c.heard");
    center.removeAllObservers(c);
    center.post("news");
    EXPECT_EQ(trace.take(), "");
}

TEST_F(ServicesTest, SendersFilterAndSubscriptionsEnd) {
    Object sender;
    Object other;
    Observer* picky = make<Observer>("picky");
    center.addObserver(picky, &Observer::hear, "news", &sender);
    Subscription subscription = center.subscribe("news", [](Object*) { trace.add("any"); });
    // This post has another sender, so only the unfiltered subscription hears it. The next one
    // comes after that subscription has ended, so only picky is left. A broken filter would show
    // picky.heard twice, a subscription that lived on would show any twice.
    center.post("news", &other);
    subscription.reset();
    center.post("news", &sender);
    EXPECT_EQ(trace.take(), "any picky.heard");
}

TEST_F(ServicesTest, SettingsAreOnDiskAfterTheFrame) {
    // A leading space, quotes, a line break and a backslash: characters that a file of quoted
    // strings, one setting a line, would lose or misread unless they are escaped.
    const std::string awkward = " two \"lines\"\n\\";
    settings::setInt("level", -7);
    settings::setBool("music", false);
    settings::setString("a name", awkward);
    settings::setString("empty", "");
    // No flush is asked for: the frame itself has to save.
    frames();

    const rig::TempFolder nextRun;
    std::filesystem::copy(data.path(), nextRun.path());
    // The copy stands for the next start. Reading from a new folder shows that the values come
    // from the file and not from memory.
    files::setWritableDirectory(nextRun.path());
    EXPECT_EQ(settings::getInt("level"), -7);
    // The fallback is the opposite of the stored value, so false can only come from the file.
    EXPECT_FALSE(settings::getBool("music", true));
    EXPECT_EQ(settings::getString("a name"), awkward);
    EXPECT_EQ(settings::getString("empty", "fallback"), "");
    EXPECT_EQ(settings::getInt("missing", 3), 3);
}

// Another's secrets behind a link are never read as settings, so a save cannot copy them; and the settings are the
// player's alone.
TEST_F(ServicesTest, SettingsReadNoLinkAndAreThePlayersAlone) {
    const rig::TempFolder outside;
    const std::string credentials = outside.write("credentials", "machine example login annette password hunter2\n");
    // Only the owner can read or write the target, so its permissions give no ground for refusing
    // it, and the link is what is being tested.
    std::filesystem::permissions(credentials, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(credentials, data.path("settings.txt"));
    EXPECT_EQ(settings::getString("login", "none"), "none");
    EXPECT_EQ(settings::getString("password", "none"), "none");
    settings::setString("music", "off");
    EXPECT_TRUE(settings::flush());
    // The save replaces the link with a file of its own. Writing through the link would have
    // changed the credentials, which the last check compares.
    EXPECT_EQ(data.read("settings.txt"), "\"music\" \"off\"\n");
    EXPECT_EQ(std::filesystem::status(data.path("settings.txt")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(outside.read("credentials"), "machine example login annette password hunter2\n");
}

TEST_F(ServicesTest, WhateverStandsAtTheSettingsFileGivesWayToThem) {
    const rig::FifoWatch watch(data.path());
    const rig::TempFolder outside;
    const std::string victim = outside.write("victim", "outside bytes");
    const std::string path = data.path("settings.txt");
    for (const rig::Obstacle obstacle : rig::kObstacles) {
        rig::putObstacle(obstacle, path, victim);
        // As at a start: a FIFO there keeps no reader waiting.
        files::setWritableDirectory(outside.path());
        // Visiting a folder without settings makes the return to the data folder a fresh read, so
        // the obstacle is met on loading as well as on saving.
        EXPECT_EQ(settings::getInt("level", -1), -1);
        files::setWritableDirectory(data.path());
        EXPECT_EQ(settings::getInt("level", -1), -1);
        // The number differs from round to round, so a value left over from an earlier obstacle
        // cannot satisfy the check below.
        settings::setInt("level", static_cast<int>(obstacle) + 1);
        EXPECT_TRUE(settings::flush());
        EXPECT_THAT(data.read("settings.txt"),
                    testing::HasSubstr("\"level\" \"" + std::to_string(static_cast<int>(obstacle) + 1) + "\"\n"));
        EXPECT_FALSE(data.has("settings.txt.new"));
        std::filesystem::remove(path);
    }
    // The victim can be the target of an obstacle, so its bytes must be unchanged, and a link
    // count of 1 shows that no second name for it is left behind.
    EXPECT_EQ(outside.read("victim"), "outside bytes");
    EXPECT_EQ(std::filesystem::hard_link_count(victim), 1u);
}

// Settings that another user placed, or could have changed, are not the player's: they are not read, and the next save
// makes the file afresh, the user's alone.
TEST_F(ServicesTest, SettingsThatAnotherCouldWriteAreNotReadAndAreMadeAfresh) {
    const std::string path = data.path("settings.txt");
    data.write("settings.txt", "\"login\" \"theirs\"\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                                           std::filesystem::perms::others_read | std::filesystem::perms::others_write);
    // Giving a file away takes a right that the test may lack. Without it the file stays the
    // user's own but writable by everyone, and that alone must be enough for it to be refused.
    if (rig::canActAsAnotherUser()) {
        ASSERT_EQ(chown(path.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    }
    EXPECT_EQ(settings::getString("login", "none"), "none");
    settings::setString("music", "off");
    EXPECT_TRUE(settings::flush());
    EXPECT_EQ(data.read("settings.txt"), "\"music\" \"off\"\n");
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, geteuid());
    // The mask drops the file type bits, which st_mode holds next to the permissions.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// A settings file that is there but cannot be read may hold every setting of the player's: nothing is written over it,
// and each save fails as the read did, so that the player hears that the storage fails.
TEST_F(ServicesTest, SettingsThatCannotBeReadAreNotWrittenOver) {
    const std::string kept = "\"music\" \"off\"\n\"volume\" \"3\"\n";
    std::vector<int> told;
    settings::onSaveFailed([&](files::WriteResult saved) { told.push_back(saved.error); });
    // Moving to the folder forces a new read, which fails with the given error. The getter then
    // answers with its fallback, and both kinds of flush must report that same error instead of
    // writing the one setting that is in memory.
    const auto expectKept = [&](const rig::TempFolder& folder, int error) {
        files::setWritableDirectory(folder.path());
        EXPECT_EQ(settings::getString("music", "none"), "none");
        settings::setString("progress", "1");
        EXPECT_EQ(settings::flush().error, error);
        EXPECT_EQ(settings::flush(settings::When::AfterAPause).error, error);
        EXPECT_EQ(told.back(), error);
    };
    {
        // Huge, as a fault may leave it: refused at once, not read into memory.
        const rig::TempFolder huge;
        huge.write("settings.txt", kept);
        // One byte over the limit is the smallest size that must be refused. Resizing keeps the
        // text at the start, so the check of the prefix can show that nothing was written over it.
        std::filesystem::resize_file(huge.path("settings.txt"), files::kSmallFileLimit + 1);
        expectKept(huge, EOVERFLOW);
        EXPECT_EQ(std::filesystem::file_size(huge.path("settings.txt")), files::kSmallFileLimit + 1);
        EXPECT_EQ(huge.read("settings.txt").substr(0, kept.size()), kept);
    }
    if (rig::canActAsAnotherUser()) {
        // Unreadable: the data folder is the other user's, and so is the file, which the user has shut to everyone.
        const rig::TempFolder theirs;
        theirs.write("settings.txt", kept);
        // The folder stays open to its owner, so that the refusal comes from the file itself,
        // which has no permissions at all.
        std::filesystem::permissions(theirs.path(), std::filesystem::perms::owner_all);
        std::filesystem::permissions(theirs.path("settings.txt"), std::filesystem::perms::none);
        ASSERT_EQ(chown(theirs.path().c_str(), rig::kOtherUser, rig::kOtherUser), 0);
        ASSERT_EQ(chown(theirs.path("settings.txt").c_str(), rig::kOtherUser, rig::kOtherUser), 0);
        EXPECT_EQ(rig::asAnotherUser([&] {
                      files::setWritableDirectory(theirs.path());
                      // The read comes before the change, so the flush has a failed read behind it
                      // and must fail with the same EACCES.
                      settings::getString("music");
                      settings::setString("progress", "1");
                      return settings::flush().error;
                  }),
                  EACCES);
        EXPECT_EQ(theirs.read("settings.txt"), kept);
    }
    // A failing disk.
    data.write("settings.txt", kept);
    const rig::FailingFile failing(data.path("settings.txt"));
    if (!failing.isMounted()) {
        GTEST_SKIP() << "no right to mount a failing file here";
    }
    expectKept(data, EIO);
    settings::onSaveFailed(nullptr);
}

// A change that the disk refused is written once it takes it again; the failure is told once, not at every frame.
TEST_F(ServicesTest, SettingsThatCouldNotBeSavedAreSavedByTheNextFlush) {
    settings::setString("music", "off");
    ASSERT_TRUE(settings::flush());
    std::vector<int> told;
    settings::onSaveFailed([&](files::WriteResult saved) { told.push_back(saved.error); });
    {
        // The setting's line is longer than 8 bytes, so the write fails with EFBIG. The three
        // frames stay under the limit to show that the handler, told once by the flush, is not
        // told again.
        const rig::FileSizeLimit limit(8);
        settings::setString("music", "on, and loud");
        EXPECT_EQ(settings::flush().error, EFBIG);
        frames(3);
    }
    EXPECT_THAT(told, ElementsAre(EFBIG));
    // Nothing is set again here: the refused change must still be waiting in memory. This success
    // also ends the run of failures, so the next one counts as new.
    EXPECT_TRUE(settings::flush());
    EXPECT_THAT(data.read("settings.txt"), testing::HasSubstr("\"on, and loud\""));

    const rig::FileSizeLimit limit(8);
    settings::setString("music", "off again");
    EXPECT_FALSE(settings::flush());
    EXPECT_THAT(told, ElementsAre(EFBIG, EFBIG)) << "a failure after a success is told again";
    // The handler refers to the local vector, so it has to be taken away before the vector goes.
    settings::onSaveFailed(nullptr);
}

// A store that refuses the file is not asked again at every frame, which would log a line a frame for the rest of the
// run; it is asked again after a pause, and the flushes that the game asks for still try at once.
TEST_F(ServicesTest, ASettingsSaveThatFailsIsTriedAgainAfterAPauseNotAtEveryFrame) {
    // Attempts are counted by the log lines that name the file, since a failed save leaves no
    // other trace to count.
    const auto settingsLines = [] {
        return std::ranges::count_if(
            rig::logged(), [](const std::string& line) { return line.find("settings.txt") != std::string::npos; });
    };
    {
        const rig::FileSizeLimit limit(8);
        settings::setString("music", "on, and loud");
        EXPECT_EQ(settings::flush().error, EFBIG);
        const auto afterTheFailure = settingsLines();
        EXPECT_GT(afterTheFailure, 0);
        frames(30);
        EXPECT_EQ(settingsLines(), afterTheFailure) << "not tried at every frame";
        // The pause must be longer than the 30 frames above and shorter than this wait.
        pass(1.5f);
        EXPECT_GT(settingsLines(), afterTheFailure) << "tried again after a pause";
        EXPECT_EQ(settings::flush().error, EFBIG) << "a flush that the game asks for tries at once";
    }
    // The limit is lifted by now, but the flush just above failed and started the pause anew, so
    // one frame later nothing is written. The wait that follows then saves without any flush.
    frames(1);
    EXPECT_FALSE(data.has("settings.txt")) << "the pause holds";
    pass(1.5f);
    EXPECT_THAT(data.read("settings.txt"), testing::HasSubstr("\"on, and loud\""));
}

TEST_F(ServicesTest, AKillWhileSavingLeavesTheOldSettingsOrTheNew) {
    constexpr const char* kKeys[] = {"music", "sound", "name", "level"};
    const std::string padding(1000, '.');  // so that a kill finds a save under way
    // The four keys get one value and a single flush, so a whole file holds the same value four
    // times.
    const auto save = [&](const std::string& value) {
        for (const char* key : kKeys) {
            settings::setString(key, value);
        }
        settings::flush();
    };
    // Reads a copy of the folder as the next run would, with whatever the kill left there. The set
    // keeps distinct values, so a size of 1 means that the keys agree; a file half old and half
    // new gives 2 and becomes a mix. The writable directory is then put back, because save writes
    // to it.
    const auto load = [&] {
        const rig::TempFolder nextRun;
        std::filesystem::copy(data.path(), nextRun.path());
        files::setWritableDirectory(nextRun.path());
        std::set<std::string> values;
        for (const char* key : kKeys) {
            values.insert(settings::getString(key));
        }
        files::setWritableDirectory(data.path());
        return values.size() == 1 ? *values.begin() : "a mix";
    };
    rig::expectWholeAfterKills(save, load, "old" + padding, "new" + padding);
}

TEST_F(ServicesTest, ResourcesComeFromAFolderOrAZip) {
    package.write("a.txt", "A");
    // Kept as a full path, which must still be found after the resources have moved to the zip,
    // while the bare name a.txt must not.
    const std::string onDisk = files::fullPath("a.txt");
    EXPECT_THAT(files::loadBundled("a.txt"), Optional(ElementsAre('A')));
    // A folder exists but is no file to load.
    EXPECT_FALSE(files::loadBundled("."));
    EXPECT_EQ(files::getWritableDirectory(3), data.path());

    const std::string path = data.path("game.zip");
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    zipOpenNewFileInZip(zip, "assets/maps/b.txt", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
    zipWriteInFileInZip(zip, "BB", 2);
    // Closing writes the zip's directory of entries, so it must come before the zip is used for
    // resources.
    zipClose(zip, nullptr);
    files::setResourceDirectory(path);

    // The name is resolved beside maps/index.txt, which itself need not exist. The result carries
    // the assets/ prefix that the entries have inside the zip.
    const std::string inZip = files::fullPathFromRelativeFile("b.txt", "maps/index.txt");
    EXPECT_EQ(inZip, "assets/maps/b.txt");
    EXPECT_THAT(files::loadBundled(inZip), Optional(ElementsAre('B', 'B')));
    // The zip has no entry for maps itself, only a file below it, yet the folder must be found. A
    // plain comparison of prefixes would also find map, which must not exist.
    EXPECT_TRUE(files::exists("maps") && files::exists("maps/b.txt") && files::exists(onDisk));
    EXPECT_FALSE(files::exists("map") || files::loadBundled("a.txt"));
}

// The application's own tree may hold links; the data folder is no part of it, and a link there is not followed.
TEST_F(ServicesTest, ABundledLoadFollowsTheApplicationsLinksButNoneInTheDataFolder) {
    const rig::TempFolder outside;
    const std::string secret = outside.write("secret", "private");
    std::filesystem::create_symlink(secret, package.path("linked.txt"));
    EXPECT_THAT(files::loadBundled("linked.txt"), Optional(ElementsAre('p', 'r', 'i', 'v', 'a', 't', 'e')));

    // The same target as before, now linked from the data folder. own.txt is the counterpart: a
    // plain file there loads, until others are given the right to write it.
    std::filesystem::create_symlink(secret, data.path("linked.txt"));
    data.write("own.txt", "O");
    EXPECT_EQ(files::loadBundled(data.path("linked.txt")), std::nullopt);
    EXPECT_THAT(files::loadBundled(data.path("own.txt")), Optional(ElementsAre('O')));
    std::filesystem::permissions(data.path("own.txt"), std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(files::loadBundled(data.path("own.txt")), std::nullopt) << "others may have written it";

    // A host may put the application's resources inside the data folder, as the sample's launcher does.
    std::filesystem::create_directories(data.path("package"));
    std::filesystem::create_symlink(secret, data.path("package/linked.txt"));
    // The full path now begins with the data folder, so the resource folder has to be recognised
    // first for the link to be followed.
    files::setResourceDirectory(data.path("package"));
    EXPECT_THAT(files::loadBundled("linked.txt"), Optional(ElementsAre('p', 'r', 'i', 'v', 'a', 't', 'e')));
}

TEST_F(ServicesTest, PlaysMusicAndEffects) {
    writeSound("tone.wav");
    // Above the range: the volume is held at 1, as the check below expects.
    audio::setMusicVolume(2);
    audio::playMusic("tone.wav", true);
    EXPECT_TRUE(audio::isMusicPlaying());
    audio::pauseMusic();
    EXPECT_FALSE(audio::isMusicPlaying());
    EXPECT_EQ(audio::getMusicVolume(), 1);

    const unsigned first = audio::playEffect("tone.wav");
    audio::stopEffect(first);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(audio::playEffect("missing.wav"), 0u);
    audio::end();
    // Numbers go on rising after end(), so one kept from before cannot stop a later effect. 0 is
    // what a failed start returns.
    EXPECT_GT(audio::playEffect("tone.wav", true), first);
}

TEST(Sound, AMachineWithoutADeviceOnlyLosesTheSound) {
    // This has to be set before the first sound is asked for, since SDL reads it when it opens the
    // audio; it names no driver that SDL has.
    setenv("SDL_AUDIODRIVER", "none", 1);
    audio::playMusic("/tone.wav", true);
    audio::setEffectsVolume(0.25f);
    audio::pauseAllEffects();
    EXPECT_FALSE(audio::isMusicPlaying());
    EXPECT_EQ(audio::playEffect("/tone.wav"), 0u);
    // 0.25 is exact in binary, so the float can be compared without a tolerance.
    EXPECT_EQ(audio::getEffectsVolume(), 0.25f);
}

TEST_F(ServicesTest, AMessageBoxReachesTheHost) {
    messageBox("Out of cheese", "Error");
    EXPECT_THAT(messageBoxes(), ElementsAre("Out of cheese"));
}

/// The boxes that the host was asked for, "title: text", and the warnings that it logged.
std::pair<std::vector<std::string>, std::vector<std::string>> toldAndLogged() {
    std::pair<std::vector<std::string>, std::vector<std::string>> seen;
    // The host gets the text first and the title second. They are joined in the order that the
    // warnings use, so both lists can be compared with the same strings.
    for (const auto& call : desktop::StandIns::instance().calls("showMessageBox")) {
        seen.first.push_back(std::get<std::string>(call.arguments.at(1)) + ": " +
                             std::get<std::string>(call.arguments.at(0)));
    }
    seen.second = rig::logged(LogLevel::kWarning);
    return seen;
}

TEST_F(ServicesTest, AFailureRaisesABoxTheFirstTimeForTheFirstFewAndIsLoggedOtherwise) {
    // The same words logged at the other levels are no warning of a failure.
    for (const LogLevel level : {LogLevel::kDebug, LogLevel::kInfo, LogLevel::kError}) {
        logText("initWithImageData failed: res://a.png", level);
    }
    // The first telling raises a box and the two repeats are logged. Another title for the same
    // text counts as a new failure and gets a box of its own.
    for (int time = 0; time < 3; ++time) {
        tellFailure("res://a.png", "initWithImageData failed");
    }
    tellFailure("res://a.png", "another title");
    EXPECT_THAT(toldAndLogged().first,
                ElementsAre("initWithImageData failed: res://a.png", "another title: res://a.png"));
    EXPECT_THAT(toldAndLogged().second,
                ElementsAre("initWithImageData failed: res://a.png", "initWithImageData failed: res://a.png"));

    // Two boxes are used up already, so 0 to 5 get the remaining six, which makes the bound 8, and
    // 6 to 19 are logged: 14 more warnings after the first two.
    for (int kind = 0; kind < 20; ++kind) {
        tellFailure("res://" + std::to_string(kind) + ".png", "bad");
    }
    std::vector<std::string> boxes = toldAndLogged().first;
    ASSERT_EQ(boxes.size(), kMostToldFailures);
    EXPECT_EQ(boxes.back(), "bad: res://5.png");
    EXPECT_EQ(toldAndLogged().second.size(), 2u + 14u);
    EXPECT_EQ(toldAndLogged().second.back(), "bad: res://19.png");
    // Once the bound is reached, a failure never told is logged too.
    tellFailure("res://a.png", "a third title");
    EXPECT_EQ(toldAndLogged().first.size(), kMostToldFailures);

    // Told afresh, as in a new run.
    forgetToldFailures();
    // This one was only logged before, as the bound had been reached; now it gets a box.
    tellFailure("res://19.png", "bad");
    EXPECT_EQ(toldAndLogged().first.back(), "bad: res://19.png");
}

TEST_F(ServicesTest, AFailureToldWhileTheHostShowsABoxIsToldToo) {
    // The host's box may itself need art that fails, and tells of it before it returns.
    std::vector<std::string> shown;
    desktop::StandIns::instance().set(kDeviceClass, "showMessageBox", [&](const std::string& text, const std::string&) {
        shown.push_back(text);
        // Only the first box tells of another failure, or the calls would nest further. A plain
        // mutex held while the host shows its box would block the inner call here.
        if (shown.size() == 1) {
            tellFailure("res://frame.png", "initWithImageData failed");
        }
    });
    tellFailure("res://a.png", "initWithImageData failed");
    EXPECT_THAT(shown, ElementsAre("res://a.png", "res://frame.png"));
}

TEST_F(ServicesTest, FailuresToldFromSeveralThreadsAtOnceRaiseTheBoundOfBoxes) {
    constexpr int kThreads = 4;
    constexpr int kTimes = 500;
    {
        // The threads join when the vector leaves this block, so the results are read after the
        // last call. Every thread goes through the same 50 names ten times, so they compete for
        // the same first tellings.
        std::vector<std::jthread> loaders;
        for (int thread = 0; thread < kThreads; ++thread) {
            loaders.emplace_back([] {
                for (int time = 0; time < kTimes; ++time) {
                    tellFailure("res://" + std::to_string(time % 50) + ".png", "bad");
                }
            });
        }
    }
    const auto [boxes, logged] = toldAndLogged();
    EXPECT_EQ(boxes.size(), kMostToldFailures);
    // A set drops repeats, so an equal size shows that no failure got two boxes.
    EXPECT_EQ(std::set(boxes.begin(), boxes.end()).size(), kMostToldFailures);
    // Of 2000 tellings the 8 boxes leave 1992 warnings: none is lost and none is both shown and
    // logged.
    EXPECT_EQ(logged.size(), kThreads * kTimes - kMostToldFailures);
}

}  // namespace
}  // namespace engine
