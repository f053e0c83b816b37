#include "platform/engine/services/DataFolder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tests/support/engine/Child.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/engine/Logged.h"
#include "tests/support/engine/OtherUser.h"
#include "tests/support/engine/Seccomp.h"
#include "tests/support/engine/TempFolder.h"

namespace {

/// The folders that the process syncs, in order; a sync of a folder fails with `folderSyncError` when it is set.
std::vector<std::string> syncedFolders;
int folderSyncError = 0;

}  // namespace

/// Stands in for the system's own, to see what is synced.
extern "C" int fsync(int fd) {
    struct stat status{};
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        std::array<char, 4096> path{};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t length = readlink(link.c_str(), path.data(), path.size() - 1);
        syncedFolders.emplace_back(path.data(), length > 0 ? length : 0);
        if (folderSyncError) {
            errno = folderSyncError;
            return -1;
        }
    }
    return fdatasync(fd);
}

namespace engine::files {
namespace {

namespace fs = std::filesystem;

using rig::kObstacles;
using rig::loggedBy;
using rig::Obstacle;

constexpr std::string_view kOutsideBytes = "outside bytes";
constexpr std::string_view kNoMountInside = "no right to mount a file system inside the data folder here";

class DataFolderTest : public testing::Test {
protected:
    DataFolderTest() {
        outside.write("inner.txt", kOutsideBytes);
        fs::last_write_time(outsideFile, outsideTime);
    }

    void put(Obstacle obstacle, const std::string& name) const {
        rig::putObstacle(obstacle, data.path(name), outsideFile);
    }

    /// Bytes, time of change and links of the outside file as they were, nothing new beside it.
    void expectOutsideUntouched() const {
        EXPECT_EQ(outside.read("kept.txt"), kOutsideBytes);
        EXPECT_EQ(fs::last_write_time(outsideFile), outsideTime);
        EXPECT_EQ(outside.read("inner.txt"), kOutsideBytes);
        EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 2);
    }

    /// A plain file of one link with those bytes, and no draft beside it.
    void expectOwnFile(const std::string& name, std::string_view bytes) const {
        EXPECT_EQ(fs::symlink_status(data.path(name)).type(), fs::file_type::regular) << name;
        EXPECT_EQ(fs::hard_link_count(data.path(name)), 1u) << name;
        EXPECT_EQ(data.read(name), bytes) << name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(data.path(name + std::string(kDraftSuffix))))) << name;
    }

    /// Where the data folder is not the player's, a folder of another user's at `name` is not moved, and a write of
    /// `written` there fails.
    void expectNothingOfAnothersMoved(const std::string& name, const std::string& written) const {
        ASSERT_EQ(chown(root.c_str(), 0, 0), 0);
        data.write(name + "/inside", "root's");
        fs::permissions(data.path(name), fs::perms::owner_all);
        EXPECT_EQ(rig::asAnotherUser([&] { return writeWhole(root, written, "mine").error; }), EACCES);
        EXPECT_EQ(data.read(name + "/inside"), "root's");
        EXPECT_FALSE(data.has(name + ".old"));
    }

    /// Mounts a disk of its own at the folder `name` of the data folder, made first, for the rest of the test; false
    /// where there is no right to, and the test skips (`kNoMountInside`).
    bool mountDisk(const std::string& name) {
        fs::create_directories(data.path(name));
        return disks.emplace_back(std::make_unique<rig::SmallDisk>(data.path(name), 1 << 20))->isMounted();
    }

    /// Binds the file or folder `from` of `elsewhere` at `at` in the data folder, where an empty one of its kind is
    /// made first unless something stands there.
    bool bind(const std::string& from, const std::string& at) const {
        if (!data.has(at) && fs::is_directory(elsewhere.path(from))) {
            fs::create_directories(data.path(at));
        } else if (!data.has(at)) {
            data.write(at, "");
        }
        return mount(elsewhere.path(from).c_str(), data.path(at).c_str(), nullptr, MS_BIND, nullptr) == 0;
    }

    rig::TempFolder outside;
    rig::TempFolder data;
    const std::string root = data.path();
    const std::string outsideFile = outside.write("kept.txt", kOutsideBytes);
    const fs::file_time_type outsideTime = fs::file_time_type() + std::chrono::hours(24 * 365 * 30);
    std::vector<std::unique_ptr<rig::SmallDisk>> disks;
    /// The user's files outside the data folder, which a test binds inside it.
    rig::TempFolder elsewhere;
};

TEST_F(DataFolderTest, AWholeWriteClearsWhatStandsThereAndLeavesOnlyTheFile) {
    for (const Obstacle obstacle : kObstacles) {
        const std::string name = "at/" + std::to_string(static_cast<int>(obstacle)) + ".dat";
        put(obstacle, name);
        EXPECT_TRUE(writeWhole(root, name, "saved"));
        expectOwnFile(name, "saved");
        // A draft that a kill left, whatever it is, is no way out either.
        const std::string draftAt = "draft/" + std::to_string(static_cast<int>(obstacle)) + ".dat";
        put(obstacle, draftAt + std::string(kDraftSuffix));
        EXPECT_TRUE(writeWhole(root, draftAt, "drafted"));
        expectOwnFile(draftAt, "drafted");
    }
    expectOutsideUntouched();
}

TEST_F(DataFolderTest, WhatStandsWhereAFolderBelongsGivesWayToOne) {
    put(Obstacle::LinkToFolder, "linked");
    put(Obstacle::Fifo, "fifo");
    data.write("plain", "a file");
    EXPECT_TRUE(writeWhole(root, "linked/a.txt", "a"));
    EXPECT_TRUE(writeWhole(root, "plain/deeper/b.txt", "b"));
    EXPECT_TRUE(makeFolders(root, "fifo/c"));
    expectOwnFile("linked/a.txt", "a");
    expectOwnFile("plain/deeper/b.txt", "b");
    EXPECT_EQ(fs::symlink_status(data.path("linked")).type(), fs::file_type::directory);
    EXPECT_EQ(fs::symlink_status(data.path("fifo/c")).type(), fs::file_type::directory);
    expectOutsideUntouched();
}

TEST_F(DataFolderTest, PathsThatLeaveTheRootAreRefused) {
    for (const std::string name : {"../escape.txt", "a/../../escape.txt", "", "/", "a/.."}) {
        const WriteResult result = writeWhole(root, name, "x");
        EXPECT_EQ(result.error, EINVAL) << name;
        EXPECT_FALSE(result.isNoRoom()) << name;
        EXPECT_EQ(openOwn(root, name, "ab"), nullptr) << name;
        EXPECT_FALSE(clearPath(root, name)) << name;
    }
    EXPECT_FALSE(fs::exists(data.path("../escape.txt")));
    // A leading "/" is only the root's own.
    EXPECT_TRUE(writeWhole(root, "/inside.txt", "in"));
    expectOwnFile("inside.txt", "in");
}

TEST_F(DataFolderTest, AFailedWriteKeepsTheOldFileAndIsNotTakenForAFullDisk) {
    ASSERT_TRUE(writeWhole(root, "login.dat", "old"));
    {
        const rig::FileSizeLimit limit(8);
        const WriteResult result = writeWhole(root, "login.dat", std::string(100, 'n'));
        EXPECT_EQ(result.error, EFBIG);
        EXPECT_FALSE(result.isNoRoom());
    }
    expectOwnFile("login.dat", "old");
}

TEST_F(DataFolderTest, AFullDiskIsToldAndLeavesNoDraft) {
    const rig::SmallDisk disk(root, 64 * 1024);
    if (!disk.isMounted()) {
        GTEST_SKIP() << "no right to mount a disk here";
    }
    ASSERT_TRUE(writeWhole(root, "settings.txt", "old"));
    const WriteResult whole = writeWhole(root, "settings.txt", std::string(1 << 20, 's'));
    EXPECT_TRUE(whole.isNoRoom()) << whole.error;
    expectOwnFile("settings.txt", "old");

    WriteResult opened;
    const OwnFile file = openOwn(root, "part.zip", "ab", &opened);
    ASSERT_NE(file, nullptr);
    const std::string chunk(1 << 20, 'p');
    const bool full =
        std::fwrite(chunk.data(), 1, chunk.size(), file.get()) < chunk.size() || std::fflush(file.get()) != 0;
    EXPECT_TRUE(full && (WriteResult{errno}.isNoRoom()));
}

TEST_F(DataFolderTest, AFileChangedInPlaceIsStartedAfreshUnlessItIsItsOwn) {
    for (const Obstacle obstacle : kObstacles) {
        const std::string name = "parts/" + std::to_string(static_cast<int>(obstacle)) + ".mpq.zip";
        put(obstacle, name);
        WriteResult result;
        const OwnFile file = openOwn(root, name, "ab", &result);
        ASSERT_NE(file, nullptr) << name << " " << result.error;
        EXPECT_TRUE(result);
        EXPECT_EQ(std::fwrite("more", 1, 4, file.get()), 4u);
        EXPECT_EQ(std::fflush(file.get()), 0);
        expectOwnFile(name, "more");
    }
    put(Obstacle::HardLink, "emptied.txt");
    EXPECT_NE(openOwn(root, "emptied.txt", "wb"), nullptr);
    put(Obstacle::HardLink, "rewritten.txt");
    EXPECT_EQ(openOwn(root, "rewritten.txt", "r+b"), nullptr);  // started afresh, there is nothing to rewrite
    expectOutsideUntouched();

    data.write("own.zip", "begun");
    if (const OwnFile own = openOwn(root, "own.zip", "ab")) {
        std::fputs(" and resumed", own.get());
    }
    expectOwnFile("own.zip", "begun and resumed");
    if (const OwnFile own = openOwn(root, "own.zip", "r+b")) {
        std::fputs("B", own.get());
    }
    expectOwnFile("own.zip", "Begun and resumed");
}

TEST_F(DataFolderTest, ReadingRemovesNothing) {
    put(Obstacle::HardLink, "linked.txt");
    EXPECT_EQ(openOwn(root, "linked.txt", "rb"), nullptr) << "another link may change it";
    EXPECT_EQ(data.read("linked.txt"), kOutsideBytes);
    EXPECT_EQ(fs::hard_link_count(outsideFile), 2u);
}

TEST_F(DataFolderTest, ClearingRemovesAllThatStandsThereButFollowsNoLink) {
    for (const Obstacle obstacle : kObstacles) {
        const std::string name = std::to_string(static_cast<int>(obstacle));
        put(obstacle, name);
        EXPECT_TRUE(clearUnlessFile(root, name));
        EXPECT_EQ(fs::exists(fs::symlink_status(data.path(name))), obstacle == Obstacle::HardLink) << name;
        EXPECT_TRUE(clearPath(root, name));
        EXPECT_FALSE(fs::exists(fs::symlink_status(data.path(name)))) << name;
    }
    // Under a link, the path holds nothing of the root's: the link stays, and so does what it leads to.
    put(Obstacle::LinkToFolder, "through");
    EXPECT_TRUE(clearPath(root, "through/inner.txt"));
    EXPECT_TRUE(clearPath(root, "nothing/here"));
    EXPECT_TRUE(fs::is_symlink(data.path("through")));
    expectOutsideUntouched();
}

TEST_F(DataFolderTest, AMoveReplacesWhatStandsAtItsEnd) {
    for (const Obstacle obstacle : kObstacles) {
        const std::string name = "to/" + std::to_string(static_cast<int>(obstacle)) + ".amr";
        put(obstacle, name);
        data.write("recording.amr", "voice");
        EXPECT_TRUE(moveWithin(root, "recording.amr", name));
        expectOwnFile(name, "voice");
        EXPECT_FALSE(data.has("recording.amr"));
    }
    EXPECT_EQ(moveWithin(root, "recording.amr", "to/again.amr").error, ENOENT);
    expectOutsideUntouched();
}

TEST_F(DataFolderTest, AReadFollowsNoLinkAndTakesOnlyAPlainFile) {
    const rig::FifoWatch watch(data.path());
    for (const Obstacle obstacle : kObstacles) {
        const std::string name = "small/" + std::to_string(static_cast<int>(obstacle)) + ".txt";
        put(obstacle, name);
        // A hard link is a plain file, but one that is changed through its other link too.
        const ReadResult read = readWhole(root, name);
        EXPECT_EQ(read.bytes, std::nullopt) << name;
        EXPECT_TRUE(read.isMissing()) << name;
        EXPECT_EQ(openOwn(root, name, "rb"), nullptr) << name;
        EXPECT_EQ(readWhole(root, name, Access::OwnerOnly).bytes, std::nullopt) << name;
    }
    put(Obstacle::LinkToFolder, "through");
    EXPECT_EQ(readWhole(root, "through/inner.txt").bytes, std::nullopt) << "a link on the way is not followed either";
    data.write("own.txt", "own bytes");
    fs::permissions(data.path("own.txt"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readWhole(root, "own.txt", Access::OwnerOnly).bytes, "own bytes");
    fs::permissions(data.path("own.txt"), fs::perms::group_read, fs::perm_options::add);
    EXPECT_EQ(readWhole(root, "own.txt", Access::OwnerOnly).bytes, std::nullopt) << "another may read it";
    EXPECT_EQ(readWhole(root, "own.txt").bytes, "own bytes");
    expectOutsideUntouched();
}

TEST_F(DataFolderTest, AFileThatOthersCouldWriteIsNotReadAndIsMadeAfresh) {
    struct Case {
        const char* name;
        fs::perms mode;
        bool another;
    };
    const Case cases[] = {
        {"group.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write, false},
        {"shared.txt", fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec,
         false},
        {"theirs.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read, true},
        {"theirs-shared.txt",
         fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec, true},
    };
    for (const Case& one : cases) {
        if (one.another && !rig::canActAsAnotherUser()) {
            continue;  // only root can give a file to another user
        }
        data.write(one.name, "placed");
        fs::permissions(data.path(one.name), one.mode);
        if (one.another) {
            ASSERT_EQ(chown(data.path(one.name).c_str(), rig::kOtherUser, rig::kOtherUser), 0);
        }
        const ReadResult read = readWhole(root, one.name);
        EXPECT_EQ(read.bytes, std::nullopt) << one.name;
        EXPECT_TRUE(read.isMissing()) << one.name;
        EXPECT_EQ(openOwn(root, one.name, "rb"), nullptr) << one.name;
        EXPECT_EQ(data.read(one.name), "placed") << one.name << ": a read removes nothing";

        // A change starts it afresh, a file that the game trusts.
        if (const OwnFile added = openOwn(root, one.name, "ab")) {
            std::fputs("own", added.get());
        }
        EXPECT_EQ(readWhole(root, one.name).bytes, "own") << one.name;
        ASSERT_TRUE(writeWhole(root, one.name, "saved"));
        EXPECT_EQ(readWhole(root, one.name).bytes, "saved") << one.name;
        struct stat status{};
        ASSERT_EQ(stat(data.path(one.name).c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, geteuid()) << one.name;
        EXPECT_EQ(status.st_mode & 0022, 0u) << one.name << ": whatever the umask";
    }
}

// Where the file system keeps owners, a file is the game's only when it is this user's and no one else may write it;
// on a memory card's, whose mount gives every file one owner and mode, a plain file of one link is all that is asked.
TEST_F(DataFolderTest, WhatATrustedFileIsDependsOnWhetherTheFileSystemKeepsOwners) {
    constexpr fs::perms kShared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    struct Case {
        const char* name;
        fs::perms mode;
        bool another;
        bool hardLinked;
        bool onDisk;  // trusted where owners are kept
        bool onCard;
    };
    const Case cases[] = {
        {"own.txt", fs::perms::owner_read | fs::perms::owner_write, false, false, true, true},
        {"shared.txt", kShared, false, false, false, true},
        {"theirs.txt", fs::perms::owner_read | fs::perms::owner_write, true, false, false, true},
        {"linked.txt", fs::perms::owner_read | fs::perms::owner_write, false, true, false, false},
    };
    for (const std::optional<bool> kept : {std::optional<bool>(), std::optional(false)}) {
        setOwnersKept(kept);
        const bool onCard = kept.has_value();
        for (const Case& one : cases) {
            if (one.another && !rig::canActAsAnotherUser()) {
                continue;  // only root can give a file to another user
            }
            fs::remove(data.path(one.name));
            if (one.hardLinked) {
                fs::create_hard_link(outsideFile, data.path(one.name));
            } else {
                data.write(one.name, "placed");
                fs::permissions(data.path(one.name), one.mode);
            }
            if (one.another) {
                ASSERT_EQ(chown(data.path(one.name).c_str(), rig::kOtherUser, rig::kOtherUser), 0);
            }
            const bool trusted = onCard ? one.onCard : one.onDisk;
            const std::string told = std::string(one.name) + (onCard ? " on a card" : " on a disk");
            EXPECT_EQ(readWhole(root, one.name).isMissing(), !trusted) << told;
            if (const OwnFile added = openOwn(root, one.name, "ab")) {
                std::fputs("+", added.get());
            }
            EXPECT_EQ(readWhole(root, one.name).bytes, trusted ? "placed+" : "+") << told;
        }
        expectOutsideUntouched();
    }
}

TEST_F(DataFolderTest, TheGamesOwnFilesAreTrustedWhateverTheUmask) {
    const mode_t previous = umask(0);
    ASSERT_TRUE(writeWhole(root, "settings.txt", "saved"));
    if (const OwnFile added = openOwn(root, "clip.amr", "ab")) {
        std::fputs("voice", added.get());
    }
    umask(previous);
    EXPECT_EQ(readWhole(root, "settings.txt").bytes, "saved");
    EXPECT_EQ(readWhole(root, "clip.amr").bytes, "voice");
}

TEST_F(DataFolderTest, AReadThatFailsIsToldFromAMissingFile) {
    EXPECT_TRUE(readWhole(root, "none.txt").isMissing());
    EXPECT_TRUE(readWhole(root, "no/folder.txt").isMissing());
    const rig::FailingFile failing(data.path("settings.txt"));
    if (!failing.isMounted()) {
        GTEST_SKIP() << "no right to mount a failing file here";
    }
    const ReadResult read = readWhole(root, "settings.txt");
    EXPECT_EQ(read.bytes, std::nullopt);
    EXPECT_EQ(read.error, EIO);
    EXPECT_FALSE(read.isMissing());
}

TEST_F(DataFolderTest, AFileThatCannotBeOpenedIsNoMissingFile) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "root opens any file";
    }
    fs::permissions(root, fs::perms::owner_all);
    ASSERT_EQ(chown(root.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    data.write("settings.txt", "theirs");
    fs::permissions(data.path("settings.txt"), fs::perms::none);
    ASSERT_EQ(chown(data.path("settings.txt").c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    EXPECT_EQ(rig::asAnotherUser([&] { return readWhole(root, "settings.txt").error; }), EACCES);
}

TEST_F(DataFolderTest, AHugeSmallFileIsRefusedUnread) {
    const std::string path = data.path("settings.txt");
    data.write("settings.txt", "");
    fs::resize_file(path, kSmallFileLimit + 1);  // sparse: it takes no room
    const ReadResult read = readWhole(root, "settings.txt");
    EXPECT_EQ(read.error, EOVERFLOW);
    EXPECT_FALSE(read.isMissing());
    EXPECT_EQ(fs::file_size(path), kSmallFileLimit + 1) << "kept as it is";
    fs::resize_file(path, kSmallFileLimit);
    EXPECT_EQ(readWhole(root, "settings.txt").bytes->size(), kSmallFileLimit);
}

TEST_F(DataFolderTest, ATreeDeeperThanTheDescriptorsAllowedIsCleared) {
    constexpr int kDepth = 300;
    constexpr rlim_t kDescriptors = 64;
    std::string deep = "settings.txt";
    for (int level = 0; level < kDepth; ++level) {
        deep += "/d";
    }
    data.write(deep + "/leaf", "x");
    data.write("settings.txt/d/side", "x");
    rlimit previous{};
    getrlimit(RLIMIT_NOFILE, &previous);
    const rlimit few{kDescriptors, previous.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const WriteResult written = writeWhole(root, "settings.txt", "saved");
    setrlimit(RLIMIT_NOFILE, &previous);
    EXPECT_TRUE(written) << std::strerror(written.error);
    expectOwnFile("settings.txt", "saved");
}

// A draft is only ever made as a plain file: a folder so named (as an archive may unpack one) keeps what it holds. A
// draft of another program that keeps its files in the data folder is its own, and may be in the writing.
TEST_F(DataFolderTest, RemovingDraftsTakesEveryDraftOfTheGamesAndFollowsNoLink) {
    const std::string draft(kDraftSuffix);
    data.write("settings.txt" + draft, "half");
    data.write("game/userLogin.dat" + draft, "half");
    data.write("game/album/screen-001.png" + draft, "half");
    data.write("game/unpacked" + draft + "/inside", "kept");
    data.write("game/unpacked" + draft + "/a.crc" + draft, "half");
    put(Obstacle::LinkToFile, "game/kdata.ini" + draft);
    outside.write("elsewhere/theirs" + draft, "not the game's");
    fs::create_directory_symlink(outside.path("elsewhere"), data.path("game/linked"));
    data.write("game/settings.txt", "kept");
    data.write("game/new", "kept");
    data.write("game/album/screen-001.png", "kept");
    data.write("server/realm.new", "being written");
    data.write("game/unpacked.new", "unpacked");

    EXPECT_TRUE(removeDrafts(root));
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        left.push_back(entry.path().string().substr(root.size()));
    }
    EXPECT_THAT(left, testing::UnorderedElementsAre("game", "game/settings.txt", "game/new", "game/album",
                                                    "game/album/screen-001.png", "game/unpacked" + draft,
                                                    "game/unpacked" + draft + "/inside", "game/linked", "server",
                                                    "server/realm.new", "game/unpacked.new"));
    EXPECT_EQ(outside.read("elsewhere/theirs" + draft), "not the game's");
    EXPECT_EQ(outside.read("kept.txt"), kOutsideBytes);
}

TEST_F(DataFolderTest, RemovingDraftsGoesOnPastAFolderThatCannotBeListed) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "root lists any folder";
    }
    fs::permissions(root, fs::perms::owner_all);
    ASSERT_EQ(chown(root.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    const std::string draft(kDraftSuffix);
    data.write("a/shut/x" + draft, "half");
    data.write("b/y" + draft, "half");
    for (const char* folder : {"a", "a/shut", "b"}) {
        ASSERT_EQ(chown(data.path(folder).c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    }
    ASSERT_EQ(chown(data.path("b/y" + draft).c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    fs::permissions(data.path("a/shut"), fs::perms::owner_write | fs::perms::owner_exec);
    EXPECT_EQ(rig::asAnotherUser([&] { return removeDrafts(root).error; }), EACCES);
    EXPECT_FALSE(data.has("b/y" + draft));
    EXPECT_TRUE(data.has("a/shut/x" + draft));
}

// A card or a folder bound inside the data folder is another file system: what it holds is not the game's to remove,
// whichever removal meets it, however deep.
TEST_F(DataFolderTest, ARemovalLeavesAFileSystemMountedInsideWithAllThatItHolds) {
    const struct Removal {
        const char* name;
        WriteResult (*remove)(const std::string&, const std::string&);
        bool keptBeside;  // a file written at a mount point's name is kept beside it
    } removals[] = {
        {"removeTree", removeTree, false},
        {"clearPath", clearPath, false},
        {"a write in its place",
         [](const std::string& at, const std::string& path) { return writeWhole(at, path, "x"); }, true},
    };
    data.write("tree/deep/file", "the game's");
    if (!mountDisk("tree/deep/card")) {
        GTEST_SKIP() << kNoMountInside;
    }
    data.write("tree/deep/card/photo.jpg", "the user's");
    // A folder of the same file system bound there from elsewhere has the data folder's device, and is no more its.
    elsewhere.write("notes.txt", "the user's");
    ASSERT_TRUE(bind("", "tree/other/bound"));
    for (const Removal& removal : removals) {
        EXPECT_EQ(removal.remove(root, "tree").error, EXDEV) << removal.name;
        EXPECT_EQ(data.read("tree/deep/card/photo.jpg"), "the user's") << removal.name;
        EXPECT_EQ(elsewhere.read("notes.txt"), "the user's") << removal.name;
        for (const std::string top : {"tree/deep/card", "tree/other/bound"}) {
            EXPECT_EQ(removal.remove(root, top).error, removal.keptBeside ? 0 : EXDEV)
                << removal.name << ", at the top of " << top;
            EXPECT_EQ(data.has(top + ".2"), removal.keptBeside) << removal.name << ", at the top of " << top;
        }
        EXPECT_EQ(data.read("tree/deep/card/photo.jpg"), "the user's") << removal.name << ", at its top";
        EXPECT_EQ(elsewhere.read("notes.txt"), "the user's") << removal.name << ", at its top";
    }
    EXPECT_TRUE(removeDrafts(root)) << "a sweep of drafts leaves it too, and is no failure";
    umount2(data.path("tree/other/bound").c_str(), MNT_DETACH);
}

/// Every change of the door that a path through `through` could make, each expected to fail and change nothing there.
void expectNoChangeThrough(const std::string& root, const std::string& through) {
    const std::string bait = through + "/bait.pak";
    const struct Change {
        const char* name;
        std::function<WriteResult()> change;
    } changes[] = {
        {"clearPath of a file", [&] { return clearPath(root, bait); }},
        {"clearPath of the mount", [&] { return clearPath(root, through); }},
        {"clearUnlessFile of the mount", [&] { return clearUnlessFile(root, through); }},
        {"removeTree of the mount", [&] { return removeTree(root, through); }},
        {"removeEmptyFolder", [&] { return removeEmptyFolder(root, through + "/empty"); }},
        {"writeWhole", [&] { return writeWhole(root, bait, "the game's"); }},
        {"makeFolders", [&] { return makeFolders(root, through + "/made/deeper"); }},
        {"moveWithin from it", [&] { return moveWithin(root, bait, "moved.pak"); }},
        {"moveWithin onto it", [&] { return moveWithin(root, "mine.pak", bait); }},
        {"openOwn to add",
         [&] {
             WriteResult opened;
             return openOwn(root, bait, "ab", &opened) ? WriteResult{} : opened;
         }},
        {"openOwn to make",
         [&] {
             WriteResult opened;
             return openOwn(root, through + "/new.pak", "wb", &opened) ? WriteResult{} : opened;
         }},
    };
    for (const Change& change : changes) {
        std::ofstream(root + "/mine.pak") << "the game's";
        const WriteResult result = change.change();
        EXPECT_FALSE(result) << change.name << " through " << through;
    }
    EXPECT_EQ(readWhole(root, bait).bytes, "the user's") << "what is mounted is read as it stands";
}

/// Runs `body` in a process of its own where openat2 fails with `error`: nothing when no filter can be put there, else
/// whether the body's expectations held.
std::optional<bool> withoutOpenat2(int error, const std::function<void()>& body) {
    constexpr int kNoFilter = 77;
    std::fflush(nullptr);
    rig::Child child("a child without openat2", [&] {
        if (!rig::refuseOpenat2(error)) {
            return kNoFilter;
        }
        body();
        return testing::Test::HasFailure() ? 1 : 0;
    });
    const std::optional<int> status = child.wait();
    if (!status || rig::exitCodeOf(status) == kNoFilter) {
        return std::nullopt;
    }
    return rig::exitCodeOf(status) == 0;
}

// The user's files outside the data folder, shown inside it by a folder bound where the game keeps its downloads, or
// a disk of their own mounted there, or a file bound over one of the game's: no change goes through any of them,
// whichever routine makes it and whatever path leads there, the kernel resolving the path or, where it cannot, the
// walk of its own.
TEST_F(DataFolderTest, NoChangeGoesThroughAMountInsideTheDataFolder) {
    const std::string downloads = "tarvo3/res/updates_etc";
    if (!mountDisk(downloads + "/all")) {
        GTEST_SKIP() << kNoMountInside;
    }
    data.write(downloads + "/all/bait.pak", "the user's");
    data.write(downloads + "/all/empty/.keep", "");
    fs::remove(data.path(downloads + "/all/empty/.keep"));
    elsewhere.write("bait.pak", "the user's");
    elsewhere.write("empty/.keep", "");
    fs::remove(elsewhere.path("empty/.keep"));
    elsewhere.write("settings.txt", "the user's");
    ASSERT_TRUE(bind("", downloads + "/030"));
    ASSERT_TRUE(bind("", downloads));
    ASSERT_TRUE(bind("settings.txt", "tarvo3/settings.txt"));
    const auto expectNothingChanged = [&] {
        expectNoChangeThrough(root, downloads);
        EXPECT_TRUE(writeWhole(root, "tarvo3/settings.txt", "the game's")) << "kept beside the mount point";
        EXPECT_TRUE(openOwn(root, "tarvo3/settings.txt", "ab"));
        EXPECT_EQ(readWhole(root, "tarvo3/settings.txt").bytes, "the game's");
        EXPECT_FALSE(clearPath(root, "tarvo3/settings.txt"));
        EXPECT_EQ(readWhole(root, "tarvo3/settings.txt").bytes, "the user's") << "the copy beside is cleared";
        EXPECT_EQ(elsewhere.read("settings.txt"), "the user's");
        EXPECT_EQ(elsewhere.read("bait.pak"), "the user's");
        EXPECT_TRUE(elsewhere.has("empty"));
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path("")), fs::directory_iterator()), 3);
    };
    expectNothingChanged();
    umount2(data.path(downloads).c_str(), MNT_DETACH);
    for (const std::string& below : {downloads + "/all", downloads + "/030"}) {
        expectNoChangeThrough(root, below);
    }
    EXPECT_EQ(data.read(downloads + "/all/bait.pak"), "the user's");
    EXPECT_TRUE(data.has(downloads + "/all/empty"));
    EXPECT_TRUE(removeDrafts(root)) << "a sweep of drafts passes them by, and is no failure";

    // The same where the kernel cannot resolve a path beneath a folder, in a process of its own.
    const std::optional<bool> walked = withoutOpenat2(ENOSYS, [&] {
        for (const std::string& below : {downloads + "/all", downloads + "/030"}) {
            expectNoChangeThrough(root, below);
        }
        EXPECT_TRUE(writeWhole(root, "tarvo3/settings.txt", "the walk's"));
        EXPECT_TRUE(readWhole(root, "tarvo3/settings.txt").bytes == "the walk's");
        EXPECT_TRUE(writeWhole(root, "tarvo3/res/own.txt", "the game's")) << "the rest is written as ever";
    });
    if (!walked) {
        GTEST_SKIP() << "no seccomp filter here to play a kernel without openat2 (an emulator's, say)";
    }
    EXPECT_TRUE(*walked);
    EXPECT_EQ(data.read("tarvo3/res/own.txt"), "the game's");
    EXPECT_EQ(elsewhere.read("settings.txt"), "the user's");
    EXPECT_EQ(elsewhere.read("bait.pak"), "the user's");
    EXPECT_EQ(data.read(downloads + "/all/bait.pak"), "the user's");
    umount2(data.path("tarvo3/settings.txt").c_str(), MNT_DETACH);
    umount2(data.path(downloads + "/030").c_str(), MNT_DETACH);
}

// A folder of another user's that cannot be listed, where the game keeps a file in a data folder of the player's
// that anyone may write: it cannot be removed, so it is renamed aside, under the first number that is free, and the
// file is made afresh, at this start and the next.
TEST_F(DataFolderTest, AnotherUsersFolderWhereAFileBelongsIsSetAside) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "only root can give a folder to another user and act as this one";
    }
    fs::permissions(root, fs::perms::all);
    ASSERT_EQ(chown(root.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    data.write("settings.txt/inside", "root's");
    fs::permissions(data.path("settings.txt"), fs::perms::owner_all);
    data.write("settings.txt.old", "kept");  // a name already taken is not replaced
    // The player is the other user here; the folder is root's.
    EXPECT_EQ(rig::asAnotherUser([&] {
                  int failed = writeWhole(root, "settings.txt", "saved") ? 0 : 1;
                  failed |= readWhole(root, "settings.txt").bytes == "saved" ? 0 : 2;
                  return failed;
              }),
              0);
    EXPECT_EQ(data.read("settings.txt.old"), "kept");
    EXPECT_EQ(data.read("settings.txt.old.2/inside"), "root's");
    expectOwnFile("settings.txt", "saved");

    fs::remove(data.path("settings.txt"));
    expectNothingOfAnothersMoved("velora.log", "velora.log");
}

// A phone's card through FUSE gives every file one owner and mode 0777, and cannot be given others: there the game's
// own files are used as they stand, as on any card, whatever the file system's type.
TEST_F(DataFolderTest, OnACardThatGivesEveryFileOneOwnerAndModeTheGamesFilesAreKept) {
    const rig::CardMount card(data.path("card"));
    if (!card.isMounted()) {
        GTEST_SKIP() << card.whyNot();
    }
    const std::string at = data.path("card");
    ASSERT_TRUE(writeWhole(at, "game/settings.txt", "saved"));
    EXPECT_EQ(fs::status(data.path("card/game/settings.txt")).permissions(), fs::perms::all) << "the card's own mode";
    EXPECT_EQ(readWhole(at, "game/settings.txt").bytes, "saved");
    for (const char* line : {"first\n", "second\n"}) {
        WriteResult opened;
        const OwnFile log = openOwn(at, "game/velora.log", "ab", &opened);
        ASSERT_TRUE(log) << std::strerror(opened.error);
        std::fputs(line, log.get());
    }
    EXPECT_EQ(readWhole(at, "game/velora.log").bytes, "first\nsecond\n");
    const auto ownersKeptIn = [](const std::string& path) {
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool kept = keepsOwners(folder);
        ::close(folder);
        return kept;
    };
    EXPECT_FALSE(ownersKeptIn(at));
    EXPECT_TRUE(ownersKeptIn(root));
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path("card")), fs::directory_iterator()), 1)
        << "nothing left beside the game's folder by asking";
}

// A file that another user left in a data folder that anyone may write, and shut to this one: not the player's, and
// so made afresh at the next save, never a storage that fails at every start.
TEST_F(DataFolderTest, AnotherUsersFileThatThisOneMayNotOpenIsMadeAfresh) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "only root can give a file to another user and act as this one";
    }
    for (const char* name : {"settings.txt", "tarvo3/userLogin.dat"}) {
        data.write(name, "theirs");
        fs::permissions(data.path(name), fs::perms::owner_read | fs::perms::owner_write);
    }
    fs::permissions(root, fs::perms::all);
    fs::permissions(data.path("tarvo3"), fs::perms::all);
    // The player is the other user here; the files are root's.
    EXPECT_EQ(rig::asAnotherUser([&] {
                  int failed = 0;
                  for (const char* name : {"settings.txt", "tarvo3/userLogin.dat"}) {
                      failed |= readWhole(root, name).isMissing() ? 0 : 1;
                      failed |= writeWhole(root, name, "mine", Access::OwnerOnly) ? 0 : 2;
                      failed |= readWhole(root, name, Access::OwnerOnly).bytes == "mine" ? 0 : 4;
                  }
                  return failed;
              }),
              0);
    struct stat status{};
    ASSERT_EQ(stat(data.path("tarvo3/userLogin.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, rig::kOtherUser);
}

// Something mounted at the very name of a file that the game keeps, a file bound over it from elsewhere or a tmpfs,
// or at its draft's name: the file is kept beside it, read back from there at the next start, and what is mounted keeps
// all that it holds, rather than the game failing to write its data at every start.
TEST_F(DataFolderTest, AFileWhereSomethingIsMountedIsKeptBesideIt) {
    if (!mountDisk("settings.txt")) {
        GTEST_SKIP() << kNoMountInside;
    }
    elsewhere.write("log.txt", "the user's");
    elsewhere.write("draft.txt", "the user's");
    ASSERT_TRUE(bind("log.txt", "velora.log"));
    ASSERT_TRUE(bind("log.txt", "velora.log.2"));
    ASSERT_TRUE(bind("draft.txt", "tarvo3/userLogin.dat" + std::string(kDraftSuffix)));
    // The name beside is the door's as any other: a link placed there is neither read through nor written through.
    fs::create_symlink(elsewhere.path("log.txt"), data.path("settings.txt.2"));
    EXPECT_FALSE(readWhole(root, "settings.txt").bytes);

    for (const char* saved : {"first", "second"}) {  // a start, and the next
        ASSERT_TRUE(writeWhole(root, "settings.txt", saved, Access::OwnerOnly));
        EXPECT_EQ(readWhole(root, "settings.txt", Access::OwnerOnly).bytes, saved);
        ASSERT_TRUE(writeWhole(root, "tarvo3/userLogin.dat", saved));
        EXPECT_EQ(readWhole(root, "tarvo3/userLogin.dat").bytes, saved);
        WriteResult opened;
        const OwnFile log = openOwn(root, "velora.log", "ab", &opened);
        ASSERT_TRUE(log) << std::strerror(opened.error);
        std::fputs(saved, log.get());
    }
    expectOwnFile("settings.txt.2", "second");
    EXPECT_EQ(data.read("velora.log.3"), "firstsecond") << "beside the first name that nothing is mounted at";
    EXPECT_EQ(readWhole(root, "velora.log").bytes, "firstsecond");
    EXPECT_EQ(keptPath(root, "/velora.log"), "/velora.log.3") << "a path handed to the host leads there too";
    EXPECT_EQ(keptPath(root, "tarvo3/userLogin.dat"), "tarvo3/userLogin.dat");
    EXPECT_EQ(keptPath(root, "/tarvo3/"), "/tarvo3/");
    EXPECT_EQ(keptPath(root, "/velora.log/."), "/velora.log.3/.");
    EXPECT_TRUE(fs::is_empty(data.path("settings.txt")));
    EXPECT_EQ(elsewhere.read("log.txt"), "the user's");
    EXPECT_EQ(elsewhere.read("draft.txt"), "the user's");
    const std::string besideDraft = "tarvo3/userLogin.dat.2" + std::string(kDraftSuffix);
    EXPECT_FALSE(data.has(besideDraft)) << "the draft beside is gone";
    // One opened by its draft's own name, as a writer that renames its draft into place opens it, lies there too.
    ASSERT_TRUE(openOwn(root, "tarvo3/userLogin.dat" + std::string(kDraftSuffix), "wb"));
    EXPECT_TRUE(data.has(besideDraft));
    EXPECT_TRUE(removeDrafts(root));
    EXPECT_FALSE(data.has(besideDraft)) << "a start sweeps it as any draft";
    EXPECT_EQ(elsewhere.read("draft.txt"), "the user's");
    // A file that the game clears is gone from beside the mount point too, and never read back from there.
    EXPECT_TRUE(clearUnlessFile(root, "velora.log"));
    EXPECT_TRUE(data.has("velora.log.3")) << "a plain file is kept";
    EXPECT_FALSE(clearPath(root, "velora.log")) << "what is mounted stays";
    EXPECT_FALSE(data.has("velora.log.3"));
    EXPECT_EQ(readWhole(root, "velora.log").bytes, "the user's");
    EXPECT_EQ(elsewhere.read("log.txt"), "the user's");
    for (const char* name : {"velora.log.2", "velora.log", "tarvo3/userLogin.dat.game-draft"}) {
        umount2(data.path(name).c_str(), MNT_DETACH);
    }
}

// A file kept beside a mount point has one place at a time: once nothing is mounted at its name, the newer of the two
// is moved onto the name and the copy goes, so that neither the older file under the mount nor, when the mount comes
// back, a stale copy is read as the player's; a file cleared meanwhile is cleared beside it too.
TEST_F(DataFolderTest, AFileKeptBesideAMountComesBackToItsName) {
    if (!mountDisk("card")) {  // a mount namespace of the test's own, which takes the binds below with it
        GTEST_SKIP() << kNoMountInside;
    }
    elsewhere.write("login.dat", "the user's");
    const std::string name = "tarvo3/userLogin.dat";
    const auto bound = [&](const std::string& at) { return bind("login.dat", at); };
    const auto unbound = [&](const std::string& at) { return umount2(data.path(at).c_str(), MNT_DETACH) == 0; };
    const fs::file_time_type past = fs::file_time_type::clock::now() - std::chrono::hours(1);

    // The copy, written while the mount stood, is newer than what lay under it.
    data.write(name, "under the mount");
    ASSERT_TRUE(bound(name));
    ASSERT_TRUE(writeWhole(root, name, "played beside"));
    ASSERT_TRUE(unbound(name));
    std::string told = loggedBy([&] { EXPECT_EQ(readWhole(root, name).bytes, "played beside"); });
    expectOwnFile(name, "played beside");
    EXPECT_FALSE(data.has(name + ".2"));
    EXPECT_THAT(told, testing::HasSubstr("the copy userLogin.dat.2, the newer, is moved onto it"));

    // What lies at the name is newer: it is kept, and the copy goes.
    ASSERT_TRUE(bound(name));
    ASSERT_TRUE(writeWhole(root, name, "stale beside"));
    ASSERT_TRUE(unbound(name));
    data.write(name, "written since");
    fs::last_write_time(data.path(name + ".2"), past);
    told = loggedBy([&] { EXPECT_EQ(readWhole(root, name).bytes, "written since"); });
    EXPECT_FALSE(data.has(name + ".2"));
    EXPECT_THAT(told, testing::HasSubstr("userLogin.dat is no longer kept beside a mount point: it is newer than the "
                                         "copy userLogin.dat.2, which is removed"));

    // A write at the name once it is free leaves no copy to be read when the mount comes back; neither does a clearing.
    for (const bool cleared : {false, true}) {
        ASSERT_TRUE(bound(name));
        ASSERT_TRUE(writeWhole(root, name, "the secret of a login"));
        ASSERT_TRUE(unbound(name));
        EXPECT_TRUE(cleared ? clearPath(root, name).ok() : writeWhole(root, name, "the next login").ok());
        EXPECT_FALSE(data.has(name + ".2")) << cleared;
        if (cleared) {
            data.write(name, "");
        }
        ASSERT_TRUE(bound(name));
        EXPECT_EQ(readWhole(root, name).bytes, "the user's") << "what is mounted, as it stands, " << cleared;
        ASSERT_TRUE(unbound(name));
        EXPECT_EQ(readWhole(root, name).bytes, cleared ? "" : "the next login");
    }

    // With mounts at the name and at the first name beside it, the copy lies at the next: once the name alone is free,
    // it comes back there, past the mount that stays.
    ASSERT_TRUE(bound(name));
    ASSERT_TRUE(bound(name + ".2"));
    ASSERT_TRUE(writeWhole(root, name, "two mounts away"));
    EXPECT_EQ(data.read(name + ".3"), "two mounts away");
    ASSERT_TRUE(unbound(name));
    EXPECT_EQ(readWhole(root, name).bytes, "two mounts away");
    EXPECT_FALSE(data.has(name + ".3"));
    ASSERT_TRUE(unbound(name + ".2"));

    // A folder read across a mount is read as it stands: a copy there is not moved, nor anything removed.
    elsewhere.write("shared/pack.dat", "the user's older");
    elsewhere.write("shared/pack.dat.2", "the user's newer");
    fs::last_write_time(elsewhere.path("shared/pack.dat"), past);
    ASSERT_TRUE(bind("shared", "tarvo3/shared"));
    EXPECT_EQ(readWhole(root, "tarvo3/shared/pack.dat").bytes, "the user's older");
    EXPECT_EQ(elsewhere.read("shared/pack.dat.2"), "the user's newer");
    ASSERT_TRUE(unbound("tarvo3/shared"));
    EXPECT_EQ(elsewhere.read("login.dat"), "the user's");
}

// Only a file that is made beside a mount point is said to be kept there: a folder mounted at a name that is cleared or
// looked up has nothing made beside it.
TEST_F(DataFolderTest, AMountIsSaidAsKeepingAFileBesideItOnlyWhereOneIsMade) {
    if (!mountDisk("res/030")) {
        GTEST_SKIP() << kNoMountInside;
    }
    std::string told = loggedBy([&] {
        EXPECT_EQ(clearPath(root, "res/030").error, EXDEV);
        EXPECT_FALSE(readWhole(root, "res/030").bytes);
        EXPECT_EQ(keptPath(root, "res/030"), "res/030");
    });
    EXPECT_THAT(told, testing::Not(testing::HasSubstr("030.2"))) << told;
    EXPECT_FALSE(data.has("res/030.2"));
    told = loggedBy([&] { EXPECT_TRUE(writeWhole(root, "res/030", "a file where the folder was")); });
    EXPECT_THAT(told, testing::HasSubstr("030 is a mount point, which is left with all that it holds: the game keeps "
                                         "its file as 030.2"));
    EXPECT_EQ(data.read("res/030.2"), "a file where the folder was");
}

// Copies of a file kept beside mount points at its name and the next come back to it one at a time, the newest of them
// kept: a stop part of the way leaves none past a name left free, where no look would find it again and it would be
// read back, stale, once mounts stood at the names before it again.
TEST_F(DataFolderTest, ACopyKeptBesideMountsComesBackThroughAStop) {
#ifdef SYS_renameat
    constexpr long kRename = SYS_renameat;
#else
    constexpr long kRename = SYS_renameat2;
#endif
    const std::string name = "tarvo3/userLogin.dat";
    const fs::file_time_type now = fs::file_time_type::clock::now();
    data.write(name, "older");
    data.write(name + ".2", "oldest");
    data.write(name + ".3", "played last");
    fs::last_write_time(data.path(name), now - std::chrono::hours(1));
    fs::last_write_time(data.path(name + ".2"), now - std::chrono::hours(2));
    std::fflush(nullptr);
    rig::Child child("a child stopped where a copy is moved",
                     [&] { return rig::killAtCall(kRename) ? (readWhole(root, name), 0) : 77; });
    const std::optional<int> status = child.wait();
    ASSERT_TRUE(status);
    if (rig::exitCodeOf(status) == 77) {
        GTEST_SKIP() << "no filter can be put before a process here";
    }
    ASSERT_TRUE(WIFSIGNALED(*status)) << "stopped where a copy is moved";
    EXPECT_EQ(readWhole(root, name).bytes, "played last");
    EXPECT_FALSE(data.has(name + ".2"));
    EXPECT_FALSE(data.has(name + ".3"));
}

// The game's folder kept beside a mount point comes back to its name once nothing is mounted there, in place of the
// older one that lay under the mount, and a stop at any step of that loses neither: the next start ends the move with
// the folder where the game was played last, never taking the older back for it.
TEST_F(DataFolderTest, AFolderKeptBesideAMountComesBackToItsNameThroughAStop) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped as the older goes" : "not stopped");
        for (const char* name : {"tarvo3", "tarvo3.2", "tarvo3.old"}) {
            fs::remove_all(data.path(name));
        }
        data.write("tarvo3/userLogin.dat", "under the mount");
        data.write("tarvo3/res/pack.dat", "older");
        data.write("tarvo3.2/userLogin.dat", "played last");
        if (stopped) {
            std::fflush(nullptr);
            rig::Child child("a child stopped where the older folder goes",
                             [&] { return rig::killAtCall(SYS_unlinkat) ? (keptFolder(root, "tarvo3"), 0) : 77; });
            const std::optional<int> status = child.wait();
            ASSERT_TRUE(status);
            if (rig::exitCodeOf(status) == 77) {
                GTEST_SKIP() << "no filter can be put before a process here";
            }
            ASSERT_TRUE(WIFSIGNALED(*status)) << "stopped where the older folder goes";
        }
        EXPECT_EQ(keptFolder(root, "tarvo3"), "tarvo3");
        EXPECT_EQ(data.read("tarvo3/userLogin.dat"), "played last");
        EXPECT_FALSE(data.has("tarvo3.2"));
        EXPECT_FALSE(data.has("tarvo3/res/pack.dat"));
        EXPECT_EQ(data.has("tarvo3.old"), stopped) << "what a stop left of the older is only set aside";
        EXPECT_EQ(keptFolder(root, "tarvo3"), "tarvo3");
        EXPECT_EQ(data.read("tarvo3/userLogin.dat"), "played last");
    }
}

// Where the kernel or the file system has no rename that replaces nothing, the older folder goes where it stands, and
// the folder where the game was played last still comes back to its name.
TEST_F(DataFolderTest, AFolderKeptBesideAMountComesBackWithoutTheRenameThatReplacesNothing) {
#ifndef SYS_renameat
    GTEST_SKIP() << "the C library renames through the call refused here";
#else
    data.write("tarvo3/userLogin.dat", "under the mount");
    data.write("tarvo3.2/userLogin.dat", "played last");
    std::fflush(nullptr);
    rig::Child child("a child without the rename that replaces nothing", [&] {
        if (!rig::refuseCall(SYS_renameat2, EINVAL)) {
            return 77;
        }
        return keptFolder(root, "tarvo3") == "tarvo3" ? 0 : 1;
    });
    const std::optional<int> code = rig::exitCodeOf(child.wait());
    if (code == 77) {
        GTEST_SKIP() << "no filter can be put before a process here";
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(data.read("tarvo3/userLogin.dat"), "played last");
    EXPECT_FALSE(data.has("tarvo3.2"));
#endif
}

// A folder of another user's that cannot be listed, where the game keeps a folder (its update folders, the sample
// server's) in a data folder of the player's that anyone may write: it cannot be entered or removed, so it is renamed
// aside under the first number that is free, and the folder is made afresh with what the game puts in it.
TEST_F(DataFolderTest, AnotherUsersFolderWhereAFolderBelongsIsSetAside) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "only root can give a folder to another user and act as this one";
    }
    fs::permissions(root, fs::perms::all);
    ASSERT_EQ(chown(root.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    data.write("tarvo3/inside", "root's");
    data.write("sample-server/inside", "root's");
    data.write("tarvo3.old", "kept");
    for (const char* folder : {"tarvo3", "sample-server"}) {
        fs::permissions(data.path(folder), fs::perms::owner_all);
    }
    // The player is the other user here; the folders are root's.
    EXPECT_EQ(rig::asAnotherUser([&] {
                  int failed = writeWhole(root, "tarvo3/res/updates_etc/all/list.txt", "fetched") ? 0 : 1;
                  failed |= makeFolders(root, "sample-server") ? 0 : 2;
                  failed |= writeWhole(root, "sample-server/realm.json", "world") ? 0 : 4;
                  return failed;
              }),
              0);
    EXPECT_EQ(data.read("tarvo3.old"), "kept");
    EXPECT_EQ(data.read("tarvo3.old.2/inside"), "root's");
    EXPECT_EQ(data.read("sample-server.old/inside"), "root's");
    expectOwnFile("tarvo3/res/updates_etc/all/list.txt", "fetched");
    expectOwnFile("sample-server/realm.json", "world");
    struct stat status{};
    ASSERT_EQ(stat(data.path("tarvo3").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, rig::kOtherUser);

    expectNothingOfAnothersMoved("cache", "cache/clip.amr");
}

// A file that cannot be opened for its own reasons, as an immutable one, says EPERM as a filter that refuses openat2
// does: only the filter's refusal of the call itself leaves the kernel's resolution for the walk.
TEST_F(DataFolderTest, OnlyARefusalOfTheCallItselfLeavesTheKernelsResolution) {
    // The door learns whether the kernel resolves names at its first change, as under an emulator that lacks openat2.
    ASSERT_TRUE(writeWhole(root, "settings.txt", "first"));
    if (!kernelResolvesNames()) {
        GTEST_SKIP() << "the kernel here does not resolve names beneath a folder";
    }
    data.write("velora.log", "kept");
    const int file = ::open(data.path("velora.log").c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const bool immutable = file >= 0 && ioctl(file, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ioctl(file, FS_IOC_SETFLAGS, &flags) == 0);
    if (!immutable) {
        ::close(file);
        GTEST_SKIP() << "no right to make a file immutable here";
    }
    WriteResult opened;
    EXPECT_FALSE(openOwn(root, "velora.log", "ab", &opened));
    EXPECT_EQ(opened.error, EPERM);
    EXPECT_TRUE(kernelResolvesNames()) << "an immutable file is no kernel without openat2";
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(file, FS_IOC_SETFLAGS, &flags);
    ::close(file);
    EXPECT_TRUE(writeWhole(root, "settings.txt", "saved"));
    EXPECT_TRUE(kernelResolvesNames());

    const std::optional<bool> walked = withoutOpenat2(EPERM, [&] {
        EXPECT_TRUE(writeWhole(root, "settings.txt", "the walk's"));
        EXPECT_FALSE(kernelResolvesNames()) << "a filter's EPERM is a refusal of the call";
    });
    if (!walked) {
        GTEST_SKIP() << "no seccomp filter here to play a filter that refuses openat2";
    }
    EXPECT_TRUE(*walked);
    EXPECT_EQ(data.read("settings.txt"), "the walk's");
}

}  // namespace
}  // namespace engine::files
