#include "platform/engine/services/DataFolder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <vector>

#include "tests/support/engine/Disk.h"
#include "tests/support/engine/OtherUser.h"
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
using rig::Obstacle;

constexpr std::string_view kOutsideBytes = "outside bytes";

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
        EXPECT_FALSE(fs::exists(fs::symlink_status(data.path(name + ".new")))) << name;
    }

    rig::TempFolder outside;
    rig::TempFolder data;
    const std::string root = data.path();
    const std::string outsideFile = outside.write("kept.txt", kOutsideBytes);
    const fs::file_time_type outsideTime = fs::file_time_type() + std::chrono::hours(24 * 365 * 30);
};

TEST_F(DataFolderTest, AWholeWriteClearsWhatStandsThereAndLeavesOnlyTheFile) {
    for (const Obstacle obstacle : kObstacles) {
        const std::string name = "at/" + std::to_string(static_cast<int>(obstacle)) + ".dat";
        put(obstacle, name);
        EXPECT_TRUE(writeWhole(root, name, "saved"));
        expectOwnFile(name, "saved");
        // A draft that a kill left, whatever it is, is no way out either.
        const std::string draftAt = "draft/" + std::to_string(static_cast<int>(obstacle)) + ".dat";
        put(obstacle, draftAt + ".new");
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
    const OwnFile file = openOwn(root, "linked.txt", "rb");
    ASSERT_NE(file, nullptr);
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
        // A hard link is a plain file: only a secret asks for more.
        const bool plain = obstacle == Obstacle::HardLink;
        EXPECT_EQ(readWhole(root, name), plain ? std::optional<std::string>(kOutsideBytes) : std::nullopt) << name;
        EXPECT_EQ(openOwn(root, name, "rb") != nullptr, plain) << name;
        EXPECT_EQ(readWhole(root, name, Access::OwnerOnly), std::nullopt) << name;
    }
    put(Obstacle::LinkToFolder, "through");
    EXPECT_EQ(readWhole(root, "through/inner.txt"), std::nullopt) << "a link on the way is not followed either";
    data.write("own.txt", "own bytes");
    fs::permissions(data.path("own.txt"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readWhole(root, "own.txt", Access::OwnerOnly), "own bytes");
    fs::permissions(data.path("own.txt"), fs::perms::group_read, fs::perm_options::add);
    EXPECT_EQ(readWhole(root, "own.txt", Access::OwnerOnly), std::nullopt) << "another may read it";
    EXPECT_EQ(readWhole(root, "own.txt"), "own bytes");
    expectOutsideUntouched();
}

TEST_F(DataFolderTest, ASecretOfAnotherUserIsNotRead) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    data.write("key", "their bytes");
    fs::permissions(data.path("key"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(chown(data.path("key").c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    EXPECT_EQ(readWhole(root, "key", Access::OwnerOnly), std::nullopt);
    EXPECT_EQ(readWhole(root, "key"), "their bytes");
}

TEST_F(DataFolderTest, WhatAWholeWriteAMoveAndAFolderMadeChangeIsSyncedIntoTheirFolders) {
    const std::string real = fs::canonical(root).string();
    ASSERT_TRUE(writeWhole(root, "game/login.dat", "saved"));
    // The folder made, into the root; the file renamed, into its folder, last.
    EXPECT_THAT(syncedFolders, testing::ElementsAre(real, real + "/game"));

    syncedFolders.clear();
    data.write("recording.amr", "voice");
    ASSERT_TRUE(moveWithin(root, "recording.amr", "game/clip.amr"));
    EXPECT_THAT(syncedFolders, testing::UnorderedElementsAre(real, real + "/game"));

    syncedFolders.clear();
    ASSERT_TRUE(makeFolders(root, "game/album/old"));
    EXPECT_THAT(syncedFolders, testing::ElementsAre(real + "/game", real + "/game/album"));

    // A sync that fails is a write that failed.
    folderSyncError = EIO;
    EXPECT_EQ(writeWhole(root, "game/login.dat", "again").error, EIO);
    EXPECT_EQ(moveWithin(root, "game/clip.amr", "clip.amr").error, EIO);
    EXPECT_EQ(makeFolders(root, "game/pictures").error, EIO);
    folderSyncError = 0;
    EXPECT_FALSE(data.has("game/login.dat.new"));
}

TEST_F(DataFolderTest, AFileThatAnotherUserLeftIsMadeAfresh) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "only root can leave a file of another user";
    }
    // The data folder is the other user's; a run as root left files in it.
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec);
    ASSERT_EQ(chown(root.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    data.write("part.zip", "root's bytes");
    data.write(".in-use", "");
    const std::optional<int> done = rig::asAnotherUser([&] {
        const OwnFile part = openOwn(root, "part.zip", "ab");
        const OwnFile lock = openOwn(root, ".in-use", "r+b");
        const bool written = part && std::fputs("mine", part.get()) >= 0 && std::fflush(part.get()) == 0;
        return written && !lock ? 0 : 1;
    });
    ASSERT_EQ(done, 0);
    expectOwnFile("part.zip", "mine");
    struct stat status{};
    ASSERT_EQ(stat(data.path("part.zip").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, rig::kOtherUser);
    EXPECT_FALSE(data.has(".in-use")) << "removed, and not made again by a mode that makes nothing";

    // A file of another user's in a folder of someone else's stays as it is.
    data.write("kept/theirs.txt", "root's bytes");
    EXPECT_EQ(rig::asAnotherUser([&] { return openOwn(root, "kept/theirs.txt", "ab") ? 1 : 0; }), 0);
    EXPECT_EQ(data.read("kept/theirs.txt"), "root's bytes");
}

// A draft is only ever made as a plain file: a folder so named (as an archive may unpack one) keeps what it holds.
TEST_F(DataFolderTest, RemovingDraftsTakesEveryDraftAndFollowsNoLink) {
    data.write("settings.txt.new", "half");
    data.write("game/userLogin.dat.new", "half");
    data.write("game/album/screen-001.png.new", "half");
    data.write("game/unpacked.new/inside", "kept");
    data.write("game/unpacked.new/a.crc.new", "half");
    put(Obstacle::LinkToFile, "game/kdata.ini.new");
    outside.write("elsewhere/theirs.new", "not the game's");
    fs::create_directory_symlink(outside.path("elsewhere"), data.path("game/linked"));
    data.write("game/settings.txt", "kept");
    data.write("game/new", "kept");
    data.write("game/album/screen-001.png", "kept");

    EXPECT_TRUE(removeDrafts(root));
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        left.push_back(entry.path().string().substr(root.size()));
    }
    EXPECT_THAT(left, testing::UnorderedElementsAre("game", "game/settings.txt", "game/new", "game/album",
                                                    "game/album/screen-001.png", "game/unpacked.new",
                                                    "game/unpacked.new/inside", "game/linked"));
    EXPECT_EQ(outside.read("elsewhere/theirs.new"), "not the game's");
    EXPECT_EQ(outside.read("kept.txt"), kOutsideBytes);
}

}  // namespace
}  // namespace engine::files
