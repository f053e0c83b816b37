#include "platform/engine/services/DataFolder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/engine/Disk.h"
#include "tests/support/engine/TempFolder.h"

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

}  // namespace
}  // namespace engine::files
