#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "tests/support/engine/Disk.h"
#include "tests/support/engine/Logged.h"
#include "tests/support/engine/OtherUser.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/velorasoft/core/StorageTest.h"
#include "tests/velorasoft/core/Syncs.h"
#include "velorasoft/core/archive/EntryOutput.h"
#include "velorasoft/core/crypto/MD5.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/files/FileSystemReader.h"
#include "velorasoft/core/files/OwnFiles.h"
#include "velorasoft/core/files/StorageFault.h"

namespace vl {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Files = StorageTest;
using Packs = StorageTest;
using Documents = StorageTest;

TEST_F(Files, WhatIsSavedReadsBackByItsPrefix) {
    EXPECT_EQ(FileControl::saveDataToFile("a/b/c.txt", "a\n\n", 3, false), 0u);
    EXPECT_EQ(FileControl::saveDataToFile("a/b/c.txt", "a\n\n", 3, true), 3u);
    EXPECT_EQ(FileControl::addDataToFile("a/b/c.txt", "b\r\n", 3), 3u);
    std::vector<std::string> lines{"old"};
    EXPECT_EQ(loadAllTextLine("save://a/b/c.txt", lines), 1);
    EXPECT_THAT(lines, ElementsAre("a", "", "b\r"));

    package.write("packaged.txt", "p");
    package.write("empty.txt", "");
    EXPECT_EQ(loadData("res://packaged.txt").text(), "p");
    EXPECT_EQ(loadData("res://" + put("outside.txt", "o")).text(), "o");
    for (const char* missing : {"res://empty.txt", "res://a/b/c.txt", "save://packaged.txt", "save://a", "res://",
                                "packaged.txt", "res:/packaged.txt"}) {
        EXPECT_FALSE(loadData(missing)) << missing;
        EXPECT_FALSE(existData(missing)) << missing;
    }
    EXPECT_FALSE(FileControl::isFileOrDirExist("a/b/c.txt", FileControl::kPackageOrWritable));
}

// A file of the root that is there but cannot be read is told apart from a missing one by the door's reader, and is
// never read as a part of itself by the others, though its first part reads as it should.
TEST_F(Files, AFileOfTheRootThatCannotBeReadIsNoMissingFileAndNoPartOfOne) {
    EXPECT_TRUE(FileControl::readFile("none.txt").isMissing());
    const rig::FailingFile failing(disk.path("root/list.txt"), rig::FailingFile::Fails::PartWay);
    if (!failing.isMounted()) {
        GTEST_SKIP() << failing.whyNot();
    }
    {
        const auto start = FileControl::createFileControl("list.txt", "rb", FileControl::kWritable);
        ASSERT_NE(start, nullptr);
        std::vector<char> first(rig::FailingFile::kReadBeforeFailing);
        EXPECT_EQ(start->getData(first.data(), first.size()), first.size()) << "the file fails part of the way";
    }
    const engine::files::ReadResult read = FileControl::readFile("list.txt");
    EXPECT_EQ(read.bytes, std::nullopt);
    EXPECT_EQ(read.error, EIO);
    EXPECT_EQ(readFaultOf(read.error), StorageFault::NotWritable);
    EXPECT_FALSE(loadData("save://list.txt"));
    const auto opened = FileControl::createFileControl("list.txt", "rb", FileControl::kWritable);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->getFileData()->empty());
}

TEST_F(Files, TheCardOverridesTheLocation) {
    engine::files::setWritableDirectory(disk.path("third/"), 3);
    FileControl::cdUserDirectory(eDirectoryLocation::Caches);
    EXPECT_EQ(FileControl::fullWritePathFromRelative("x"), disk.path("third/x"));

    FileControl::setSDCardData(true, "/first", disk.path("root"));
    syncs::forget();
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game/data"));
    // Each folder made on the card is synced into the one that holds it.
    const std::string card = std::filesystem::canonical(disk.path("root")).string();
    EXPECT_THAT(syncs::folders(), ElementsAre(card, card + "/game"));
    ASSERT_TRUE(FileControl::setRootPath("res"));
    FileControl::setPathConvertFunc([](std::string& path) { path += ".hd"; });
    EXPECT_TRUE(FileControl::touch("x"));
    EXPECT_TRUE(isSaved("game/data/res/x.hd"));
    EXPECT_EQ(std::filesystem::status(disk.path("root/game")).permissions(), std::filesystem::perms::owner_all);

    FileControl::setSDCardData(false, disk.path("no card"), disk.path("root"));
    EXPECT_FALSE(FileControl::setWriteablePathInSD("game"));
    EXPECT_EQ(FileControl::fullWritePathFromRelative("x", true), disk.path("third/x"));
}

TEST_F(Files, NothingIsChangedOutsideTheRoot) {
    disk.write("victim/file", "safe");
    put("a/mine", "mine");
    EXPECT_EQ(FileControl::saveDataToFile("a/../../victim/file", "x", 1, true), 0u);
    EXPECT_EQ(FileControl::addDataToFile("../victim/file", "x", 1), 0u);
    EXPECT_FALSE(FileControl::createDirRecursion("../new/deep"));
    EXPECT_FALSE(FileControl::renameFile("a/mine", "../victim/file"));
    EXPECT_FALSE(FileControl::removeFile("../victim/file"));
    EXPECT_FALSE(FileControl::removeDirRecursion(".."));
    EXPECT_FALSE(FileControl::removeDirRecursion("..\0x"s));

    // A link where a save writes its draft is replaced, not written through.
    std::filesystem::create_symlink(disk.path("victim/file"),
                                    disk.path("root/a/saved" + std::string(engine::files::kDraftSuffix)));
    EXPECT_EQ(FileControl::saveDataToFile("a/saved", "x", 1, false), 1u);
    EXPECT_EQ(saved("a/saved"), "x");

    std::filesystem::create_directory_symlink(disk.path("victim"), disk.path("root/a/link"));
    EXPECT_FALSE(FileControl::removeDirRecursion("a/link/"));
    EXPECT_FALSE(FileControl::removeDirRecursion("a"));
    EXPECT_EQ(disk.read("victim/file"), "safe");
    EXPECT_FALSE(disk.has("new"));
    EXPECT_TRUE(FileControl::touch("..odd../name.."));
}

// What stands where a file is written gives way to it, and nothing outside the root is written through a link.
TEST_F(Files, WhatStandsWhereAFileIsWrittenGivesWay) {
    const std::string victim = disk.write("victim/file", "safe");
    for (const rig::Obstacle obstacle : rig::kObstacles) {
        const std::string at = std::to_string(static_cast<int>(obstacle));
        for (const std::string& name : {"saved" + at, "added" + at, "opened" + at, "renamed" + at}) {
            rig::putObstacle(obstacle, disk.path("root/" + name), victim);
        }
        EXPECT_EQ(FileControl::saveDataToFile("saved" + at, "s", 1, false), 1u);
        EXPECT_EQ(FileControl::addDataToFile("added" + at, "a", 1), 1u);
        EXPECT_NE(FileControl::createFileControl("opened" + at, "wb", FileControl::kWritable), nullptr);
        put("recording", "r");
        EXPECT_TRUE(FileControl::renameFile("recording", "renamed" + at));
        EXPECT_EQ(saved("saved" + at) + saved("added" + at) + saved("opened" + at) + saved("renamed" + at), "sar")
            << at;
        EXPECT_FALSE(isSaved("saved" + at + std::string(engine::files::kDraftSuffix)));
    }
    EXPECT_EQ(disk.read("victim/file"), "safe");
    EXPECT_EQ(std::filesystem::hard_link_count(victim), 1u);
    // A plain file of its own is added to.
    EXPECT_EQ(FileControl::addDataToFile("added0", "b", 1), 1u);
    EXPECT_EQ(saved("added0"), "ab");
}

// A file of the root is read only when it is a plain file there: a link leads to what is not the game's, and a FIFO
// would keep the reader waiting.
TEST_F(Files, AReadOfTheRootFollowsNoLinkAndWaitsOnNothing) {
    const rig::FifoWatch watchTheRoot(disk.path());
    const rig::FifoWatch watchThePackage(package.path());
    const std::string victim = disk.write("victim/file", "outside");
    for (const rig::Obstacle obstacle : rig::kObstacles) {
        const std::string name = "read/" + std::to_string(static_cast<int>(obstacle));
        rig::putObstacle(obstacle, disk.path("root/" + name), victim);
        // A hard link is a plain file, but one that its other link changes too.
        EXPECT_EQ(loadData("save://" + name).text(), "") << name;
        EXPECT_EQ(FileControl::createFileControl(name, "rb", FileControl::kPackageOrWritable), nullptr) << name;
    }
    std::filesystem::create_directory_symlink(disk.path("victim"), disk.path("root/through"));
    EXPECT_FALSE(loadData("save://through/file"));
    // The package is the host's, and may be laid out with links.
    std::filesystem::create_symlink(victim, package.path("linked.txt"));
    EXPECT_EQ(loadData("res://linked.txt").text(), "outside");
    ASSERT_EQ(mkfifo(package.path("fifo.txt").c_str(), 0600), 0);
    EXPECT_FALSE(loadData("res://fifo.txt"));
}

// A file opened to be written afresh is written beside the old one, which stays until the new is whole on the disk.
TEST_F(Files, AFileWrittenAfreshReplacesTheOldOnlyOnceWhole) {
    const std::string draft = "saved.txt" + std::string(engine::files::kDraftSuffix);
    ASSERT_EQ(FileControl::saveDataToFile("saved.txt", "old", 3, false), 3u);
    {
        const auto file = FileControl::createFileControl("saved.txt", "wb", FileControl::kWritable);
        ASSERT_NE(file, nullptr);
        file->writeString("new");
        EXPECT_TRUE(file->refresh());
        EXPECT_EQ(saved("saved.txt"), "old") << "a kill now leaves the old file";
    }
    EXPECT_EQ(saved("saved.txt"), std::string("\x03\0\0\0new", 7));
    EXPECT_FALSE(isSaved(draft));
    {
        const rig::FileSizeLimit full(4);
        const auto file = FileControl::createFileControl("saved.txt", "wb", FileControl::kWritable);
        ASSERT_NE(file, nullptr);
        file->writeData("longer than the disk takes", 26);
    }
    EXPECT_EQ(saved("saved.txt"), std::string("\x03\0\0\0new", 7)) << "a failed write keeps the old file";
    EXPECT_FALSE(isSaved(draft));
}

// The readers that are given full paths (archives, digests) open a file of the data folder as its other files
// are opened, following no link there; a file of the application's own tree may be reached through its links.
TEST_F(Files, ReadersOfFullPathsFollowNoLinkInTheDataFolder) {
    const std::string victim = disk.write("victim/file", "outside");
    const std::string digest = getMd5WithString("outside");
    std::filesystem::create_symlink(victim, disk.path("root/linked"));
    EXPECT_EQ(getMd5WithFilePath(FileControl::fullWritePathFromRelative("linked")), "");
    EXPECT_EQ(FileControl::openFullPathToRead(FileControl::fullWritePathFromRelative("linked")), nullptr);

    disk.write("root/own", "outside");
    EXPECT_EQ(getMd5WithFilePath(FileControl::fullWritePathFromRelative("own")), digest);
    std::filesystem::create_symlink(victim, disk.path("bundle-link"));
    EXPECT_EQ(getMd5WithFilePath(disk.path("bundle-link")), digest);
}

// A game folder on the card that another user made, or may change, holds files that someone else placed: it is made
// afresh, the user's alone, rather than used as it stands.
TEST_F(Files, AGameFolderOnTheCardThatIsNotTheUsersAloneIsMadeAfresh) {
    FileControl::setSDCardData(true, "/first", disk.path("card"));
    disk.write("card/game/userLogin.dat", "placed");
    disk.write("card/other/notes.txt", "the user's");
    std::filesystem::permissions(disk.path("card/game"), std::filesystem::perms::all);
    std::filesystem::permissions(disk.path("card/game/userLogin.dat"),
                                 std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                                     ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec);
    if (rig::canActAsAnotherUser()) {
        ASSERT_EQ(chown(disk.path("card/game").c_str(), rig::kOtherUser, rig::kOtherUser), 0);
        ASSERT_EQ(chown(disk.path("card/game/userLogin.dat").c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    }
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game"));
    struct stat status{};
    ASSERT_EQ(lstat(disk.path("card/game").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_FALSE(disk.has("card/game/userLogin.dat"));
    EXPECT_EQ(disk.read("card/other/notes.txt"), "the user's");
    // Once the user's alone, it is used as it stands.
    disk.write("card/game/userLogin.dat", "saved");
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game"));
    EXPECT_EQ(disk.read("card/game/userLogin.dat"), "saved");
}

// The game's folder on the card is one that it keeps as any other: where another folder is mounted there, nothing is
// written through it, and the game keeps its folder beside it, said in the log; a mount made there while it plays
// refuses every change; and once nothing is mounted there again, the folder where the game was played last comes back
// to its name.
TEST_F(Files, NothingIsWrittenThroughAFolderMountedAtTheGamesOwnFolder) {
    std::filesystem::create_directories(disk.path("namespace"));
    const rig::SmallDisk namespaceOnly(disk.path("namespace"), 1 << 16);  // a mount namespace of the test's own
    if (!namespaceOnly.isMounted()) {
        GTEST_SKIP() << "no right to mount a disk here";
    }
    const auto bind = [&](const std::string& at) {
        std::filesystem::create_directories(disk.path(at));
        return mount(disk.path("outside").c_str(), disk.path(at).c_str(), nullptr, MS_BIND, nullptr) == 0;
    };
    // A folder of the user's own on the same file system, as the game would make its own.
    disk.write("outside/userLogin.dat", "the user's");
    std::filesystem::permissions(disk.path("outside"), std::filesystem::perms::owner_all);
    disk.write("card/game/userLogin.dat", "under the mount");
    FileControl::setSDCardData(true, "/first", disk.path("card"));
    ASSERT_TRUE(bind("card/game"));
    std::string told = rig::loggedBy([] { ASSERT_TRUE(FileControl::setWriteablePathInSD("game")); });
    EXPECT_THAT(told, testing::HasSubstr("game is a mount point, which is left with all that it holds: the game "
                                         "keeps its folder as game.2"));
    EXPECT_EQ(FileControl::getWriteablePathInSD(), disk.path("card") + "/game.2/");
    ASSERT_TRUE(FileControl::writeFile("userLogin.dat", "played beside"));
    ASSERT_TRUE(FileControl::writeFile("res/update_version.txt", "listed"));
    EXPECT_EQ(disk.read("card/game.2/userLogin.dat"), "played beside");

    // Mounted while the game plays, at the folder that it keeps beside: every change is refused, and said once.
    ASSERT_TRUE(bind("card/game.2"));
    told = rig::loggedBy([] {
        EXPECT_EQ(FileControl::writeFile("userLogin.dat", "through").error, EXDEV);
        EXPECT_EQ(FileControl::writeFile("res/update_version.txt", "through").error, EXDEV);
        EXPECT_FALSE(FileControl::saveDataToFile("res/pack.dat", const_cast<char*>("x"), 1, true));
    });
    EXPECT_THAT(told, testing::HasSubstr("game.2 is another file system mounted in the data folder, and is left with "
                                         "all that it holds: nothing is changed through it"));
    EXPECT_EQ(told.find("nothing is changed through it"), told.rfind("nothing is changed through it")) << "once";
    EXPECT_EQ(disk.read("outside/userLogin.dat"), "the user's");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.path("outside")), {}), 1);
    ASSERT_EQ(umount2(disk.path("card/game.2").c_str(), MNT_DETACH), 0);
    ASSERT_EQ(umount2(disk.path("card/game").c_str(), MNT_DETACH), 0);

    // Free again: the folder kept beside it, where the game was played last, takes the place of the older one.
    told = rig::loggedBy([] { ASSERT_TRUE(FileControl::setWriteablePathInSD("game")); });
    EXPECT_THAT(told, testing::HasSubstr("game is no longer a mount point: the folder game.2, where the game was "
                                         "played last, is moved onto it"));
    EXPECT_EQ(FileControl::getWriteablePathInSD(), disk.path("card") + "/game/");
    EXPECT_EQ(disk.read("card/game/userLogin.dat"), "played beside");
    EXPECT_EQ(disk.read("card/game/res/update_version.txt"), "listed");
    EXPECT_FALSE(disk.has("card/game.2"));
    EXPECT_EQ(disk.read("outside/userLogin.dat"), "the user's");
}

// A memory card's file system gives every folder and file the mount's owner and mode, often with group write: there the
// game's folder and a plain file of one link in it are used as they stand, or each download would go at every start.
TEST_F(Files, OnACardThatKeepsNoOwnersTheGameFolderAndItsPlainFilesAreUsedAsTheyStand) {
    FileControl::setSDCardData(true, "/first", disk.path("card"));
    disk.write("card/game/settings.txt", "kept");
    const std::string outside = disk.write("card/notes.txt", "the user's");
    std::filesystem::create_hard_link(outside, disk.path("card/game/linked.txt"));
    std::filesystem::permissions(disk.path("card/game"), std::filesystem::perms::all);
    std::filesystem::permissions(disk.path("card/game/settings.txt"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::group_write);
    engine::files::setOwnersKept(false);
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game"));
    EXPECT_EQ(FileControl::readFile("settings.txt").bytes, "kept");
    EXPECT_TRUE(FileControl::readFile("linked.txt").isMissing()) << "a file of another link is not kept";
    engine::files::setOwnersKept(std::nullopt);
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game"));
    EXPECT_FALSE(disk.has("card/game/settings.txt")) << "a disk that keeps owners has the folder made afresh";
    EXPECT_EQ(disk.read("card/notes.txt"), "the user's");
}

// The same on a real card, exFAT through FUSE with one owner and mode 0777: found by what it does, not by its type.
TEST_F(Files, TheGamesFolderOnACardThroughFuseKeepsWhatTheGameWrote) {
    const rig::CardMount card(disk.path("card"));
    if (!card.isMounted()) {
        GTEST_SKIP() << card.whyNot();
    }
    FileControl::setSDCardData(true, "/first", disk.path("card"));
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game"));
    ASSERT_TRUE(own_files::write(own_files::Place::Caches, "res/update_version.txt", "listed"));
    ASSERT_TRUE(own_files::append(own_files::Place::Caches, "velora.log", "a line\n"));
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game")) << "as at the next start";
    EXPECT_EQ(own_files::read(own_files::Place::Caches, "res/update_version.txt").bytes, "listed");
    EXPECT_EQ(own_files::read(own_files::Place::Caches, "velora.log").bytes, "a line\n");

    // A start on the card once it takes no file, read-only as a damaged card is mounted again, where nothing can be
    // made to ask it: what the game keeps there is still the game's.
    ASSERT_EQ(mount(nullptr, disk.path("card").c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    engine::files::setOwnersKept(std::nullopt);
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game")) << "on a card that takes no file";
    EXPECT_EQ(own_files::read(own_files::Place::Caches, "res/update_version.txt").bytes, "listed");
}

// The card is shared with other programs and the user: only the game's own folder on it is swept.
TEST_F(Files, AStartRemovesTheDraftsOfEveryWritableFolderAndTheGamesFolderOnTheCard) {
    engine::files::setWritableDirectory(disk.path("third/"), 3);
    FileControl::setSDCardData(true, "/first", disk.path("card"));
    const std::string draft(engine::files::kDraftSuffix);
    for (const std::string& name :
         {"root/settings.txt" + draft, "root/album/screen-001.png" + draft, "third/res/a.crc" + draft,
          "card/game/voice/clip.amr" + draft, "card/game/userLogin.dat"s, "card/Documents/report.odt" + draft,
          "card/notes" + draft}) {
        disk.write(name, "left");
    }
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game"));
    FileControl::removeDrafts();
    EXPECT_FALSE(disk.has("root/settings.txt" + draft));
    EXPECT_FALSE(disk.has("root/album/screen-001.png" + draft));
    EXPECT_FALSE(disk.has("third/res/a.crc" + draft));
    EXPECT_FALSE(disk.has("card/game/voice/clip.amr" + draft));
    EXPECT_TRUE(disk.has("card/game/userLogin.dat"));
    EXPECT_EQ(disk.read("card/Documents/report.odt" + draft), "left") << "another program's";
    EXPECT_EQ(disk.read("card/notes" + draft), "left") << "the user's";
    FileControl::setSDCardData(true, "", "");
    EXPECT_FALSE(FileControl::setWriteablePathInSD("game")) << "the writable root is the engine's again";
}

// A folder is made only where none stands: a plain file there is kept and told as a failure. Under a link to a folder
// nothing is the root's own, and nothing there is removed.
TEST_F(Files, AFolderIsMadeAndAFileRemovedOnlyWhereTheyAreTheRootsOwn) {
    put("plain", "kept");
    EXPECT_FALSE(FileControl::createDir("plain"));
    EXPECT_FALSE(FileControl::createDirRecursion("plain/deeper"));
    EXPECT_EQ(saved("plain"), "kept");

    disk.write("victim/file", "safe");
    disk.write("victim/empty/.keep", "");
    std::filesystem::remove(disk.path("victim/empty/.keep"));
    std::filesystem::create_directory_symlink(disk.path("victim"), disk.path("root/link"));
    EXPECT_FALSE(FileControl::removeFile("link/file"));
    EXPECT_FALSE(FileControl::removeFile("link/empty"));
    EXPECT_FALSE(FileControl::removeDir("link/empty"));
    EXPECT_EQ(disk.read("victim/file"), "safe");
    EXPECT_TRUE(disk.has("victim/empty"));
}

TEST_F(Files, ListsRenamesAndRemovesTrees) {
    put("tree/a", "1");
    put("tree/deep/b", "2");
    EXPECT_TRUE(FileControl::renameFile("tree/a", "tree/c"));
    std::vector<std::string> names{"kept"};
    EXPECT_EQ(FileControl::searchAllFile("tree", names), 2);
    EXPECT_EQ(FileControl::searchAllFile("missing", names), 0);
    EXPECT_THAT(names, testing::UnorderedElementsAre("kept", "c", "deep"));
    EXPECT_FALSE(FileControl::removeDir("tree"));
    EXPECT_TRUE(FileControl::removeDirRecursion("tree"));
    EXPECT_FALSE(isSaved("tree"));
}

// A tree whose paths are longer than the system takes whole is still removed: it is walked a folder at a time.
TEST_F(Files, ATreeDeeperThanAPathCanNameIsRemoved) {
    constexpr int kDepth = 2100;  // "/d" each: past the longest path that the system accepts
    put("deep/.keep", "");
    int folder = ::open(disk.path("root/deep").c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < kDepth && folder >= 0; ++level) {
        const int inner = mkdirat(folder, "d", 0700) == 0 ? openat(folder, "d", O_RDONLY | O_DIRECTORY) : -1;
        ::close(folder);
        folder = inner;
    }
    ASSERT_GE(folder, 0);
    const int leaf = openat(folder, "leaf", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(leaf, 0);
    ::close(leaf);
    ::close(folder);
    EXPECT_TRUE(FileControl::removeDirRecursion("deep"));
    EXPECT_FALSE(isSaved("deep"));
}

// A file written afresh that cannot be put in its place is not taken for written: its folder went while it was
// written, so the draft can no longer replace the file.
TEST_F(Files, AFileThatCannotTakeItsPlaceIsNotReportedWritten) {
    const auto file = FileControl::createFileControl("gone/file", "wb", FileControl::kWritable, true);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->writeData("x", 1), 1u);
    EntryOutput entry("gone/entry");
    EXPECT_TRUE(entry.write("y", 1));
    std::filesystem::remove_all(disk.path("root/gone"));
    EXPECT_FALSE(file->finish());
    EXPECT_FALSE(entry.finish());
    EXPECT_FALSE(isSaved("gone"));

    const auto written = FileControl::createFileControl("kept", "wb", FileControl::kWritable, true);
    EXPECT_EQ(written->writeData("z", 1), 1u);
    EXPECT_TRUE(written->finish());
    EXPECT_EQ(saved("kept"), "z");
}

TEST_F(Files, AnOpenFileReadsAndWritesValuesAndLines) {
    auto file = FileControl::createFileControl("values", "wb", FileControl::kWritable);
    file->writeBool(true);
    file->writeShort(-2);
    file->writeString("abc");
    file->writeInt(-1);
    file->writeChar('z');
    EXPECT_EQ(file->getFileData(), nullptr);
    file = nullptr;
    EXPECT_EQ(saved("values"), "\x01\xFE\xFF\x03\0\0\0abc\xFF\xFF\xFF\xFFz"s);

    file = FileControl::createFileControl("values", "rb", FileControl::kPackageOrWritable);
    EXPECT_TRUE(file->readBool());
    EXPECT_EQ(file->readShort(), -2);
    EXPECT_EQ(file->readString(), "abc");
    EXPECT_EQ(file->readString(), "z");
    EXPECT_FALSE(file->saveToFile("values", false));

    package.write("lines", "one\r\n\r\ntwo\nrest");
    file = FileControl::createFileControl("lines", "rb", FileControl::kPackageOrWritable);
    std::vector<std::string> lines;
    for (std::string line; file->getLineTextWithAllData(line);) {
        lines.push_back(line);
    }
    EXPECT_THAT(lines, ElementsAre("one", "two", "rest"));
    EXPECT_TRUE(file->saveToFile("copy/lines", true));
    EXPECT_EQ(saved("copy/lines"), package.read("lines"));
}

TEST_F(Files, ASaveThatCannotBeWrittenWholeLeavesTheOldFile) {
    put("full", "old");
    {
        const rig::FileSizeLimit full(4);
        EXPECT_EQ(FileControl::saveDataToFile("full", "the new text", 12, false), 0u);
        IniSimpleToolA ini;
        ini.SetValue("Mercenary", "MercenaryAI", "1");
        EXPECT_EQ(ini.SaveFile("full"), SI_FILE);
    }
    EXPECT_EQ(saved("full"), "old");
    EXPECT_FALSE(isSaved("full" + std::string(engine::files::kDraftSuffix)));
}

// Room can be made; a store that refuses must be mended outside the game; anything else is no fault of the storage.
TEST(StorageFault, OneRuleTellsTheFaultFromTheErrno) {
    using enum vl::StorageFault;
    const std::pair<int, vl::StorageFault> cases[] = {
        {ENOSPC, NoRoom},     {EDQUOT, NoRoom},   {EFBIG, NoRoom}, {EROFS, NotWritable}, {EACCES, NotWritable},
        {EPERM, NotWritable}, {EIO, NotWritable}, {0, None},       {ENOENT, None},       {EISDIR, None},
        {EINVAL, None},       {ENOTDIR, None},    {12345, None},
    };
    for (const auto& [error, fault] : cases) {
        EXPECT_EQ(vl::storageFaultOf(error), fault) << error;
    }
}

TEST_F(Files, AKillWhileSavingLeavesTheOldFileOrTheNew) {
    const std::string padding(64 * 1024, '.');  // so that a kill finds a save under way
    rig::expectWholeAfterKills(
        [](const std::string& text) { FileControl::saveDataToFile("whole", text.data(), text.size(), false); },
        [&] { return saved("whole"); }, "old" + padding, "new" + padding);
    rig::expectWholeAfterKills(
        [](const std::string& value) {
            IniSimpleToolA ini;
            ini.SetValue("first", "key", value.c_str());
            ini.SetValue("second", "key", value.c_str());
            ini.SaveFile("kdata.ini");
        },
        [] {
            IniSimpleToolA ini;
            ini.LoadFile("save://kdata.ini");
            const std::string first = ini.GetString("first", "key", "");
            return first == ini.GetString("second", "key", "") ? first : "a mix";
        },
        "old" + padding, "new" + padding);
}

TEST_F(Packs, OnlyAHigherVersionReplacesAnEntry) {
    EXPECT_EQ(FileSystemReader::hashString("abc"), 0x9C996865A7FD4928);
    EXPECT_EQ(FileSystemReader::hashString(""), 0x842E7C7C99E4D47F);
    package.write("base.mpq", rig::packOf({{"ui/a.png", "a3"}, {"b", "b3"}}, 3));
    package.write("patch.mpq", "hidden by the downloaded one");
    put("patch.mpq", rig::packOf({{"b", "b5"}}, 5));
    put("same.mpq", rig::packOf({{"ui/a.png", "late"}, {"b", "late"}}, 3));
    for (const char* pack : {"base.mpq", "patch.mpq", "same.mpq"}) {
        EXPECT_TRUE(loadFileSystem(pack)) << pack;
    }
    EXPECT_FALSE(loadFileSystem("missing.mpq"));

    for (const char* path : {"ui/a.png", "/ui/a.png", "mpq://ui/a.png", "ui\\a.png"}) {
        EXPECT_EQ(loadData(path).text(), "a3") << path;
    }
    EXPECT_EQ(loadData("b").text(), "b5");
    EXPECT_TRUE(existData("b"));
    EXPECT_FALSE(existData("B"));
    EXPECT_EQ(getFileSystem()->getEntryCount(), 5);
    EXPECT_TRUE(getFileSystem()->validate());
}

// In a pack whose first name is "/a".
constexpr size_t kLengthAt = 8, kCountAt = 20, kOffsetAt = 46, kSizeAt = 50;

TEST_F(Packs, ADamagedPackIsRefusedWhole) {
    const std::string pack = rig::packOf({{"a", "first"}}, 1);
    FileSystemReader reader;
    for (size_t size = 0; size < pack.size(); ++size) {
        EXPECT_FALSE(reader.load(put("cut", pack.substr(0, size)))) << size;
    }
    for (const size_t at : {size_t{0}, kLengthAt, kCountAt, pack.size() - 4}) {
        for (const char* bytes : {"\xFF\xFF\xFF\x7F", "\xFF\xFF\xFF\xFF"}) {
            EXPECT_FALSE(reader.load(put("bad", std::string(pack).replace(at, 4, bytes)))) << at;
        }
    }
    EXPECT_FALSE(reader.exist("/a"));
    EXPECT_TRUE(reader.load(put("empty", rig::packOf({}, 1))));
}

TEST_F(Packs, ABadEntryOrReadSpoilsNoOther) {
    const std::string pack = rig::packOf({{"a", "first"}, {"b", "second"}, {"c", noise(50'000)}}, 1);
    for (const size_t at : {kOffsetAt, kSizeAt}) {
        for (const char* bytes : {"\xFF\xFF\xFF\x7F", "\xFF\xFF\xFF\xFF"}) {
            FileSystemReader reader;
            ASSERT_TRUE(reader.load(put("pack", std::string(pack).replace(at, 4, bytes))));
            EXPECT_FALSE(reader.getData("/a"));
            std::filesystem::resize_file(disk.path("root/pack"), 1000);
            EXPECT_FALSE(reader.getData("/c"));
            EXPECT_EQ(reader.getData("/b").text(), "second");
        }
    }
}

// A pack of the data folder is mounted as its other files are read: a plain file of its own, never through a link.
TEST_F(Packs, APackOfTheDataFolderIsMountedOnlyAsAFileOfItsOwn) {
    const std::string bytes = rig::packOf({{"a", "first"}}, 1);
    disk.write("outside.mpq", bytes);
    std::filesystem::create_symlink(disk.path("outside.mpq"), disk.path("root/linked.mpq"));
    put("shared.mpq", bytes);
    std::filesystem::create_hard_link(disk.path("root/shared.mpq"), disk.path("other.mpq"));
    FileSystemReader reader;
    EXPECT_FALSE(reader.load(disk.path("root/linked.mpq")));
    EXPECT_FALSE(reader.load(disk.path("root/shared.mpq")));
    EXPECT_TRUE(reader.load(put("own.mpq", bytes)));
    EXPECT_TRUE(reader.load(disk.path("outside.mpq")));  // a path that the caller gives outside the data folder
    EXPECT_EQ(reader.getEntryCount(), 2);
}

TEST_F(Packs, EntriesThatShareAHashAreFoundByName) {
    FileSystemReader reader;
    ASSERT_TRUE(reader.load(put("pack", rig::packOf({{"a", "first"}, {"b", "second"}, {"c", "third"}}, 1))));
    const FileEntry* b = reader.findEntry("/b");
    ASSERT_NE(b, nullptr);
    // The packing tool never writes two names of one hash; an entry added by hand under another name's hash can be.
    FileEntry twin = *b;
    twin.name = "/twin";
    twin.hash = FileSystemReader::hashString("/a");
    reader.insertEntry(twin);

    EXPECT_EQ(reader.findEntry("/a")->name, "/a");
    EXPECT_EQ(reader.getData("/a").text(), "first");
    EXPECT_EQ(reader.findEntry("/twin"), nullptr);  // its own name hashes elsewhere
    EXPECT_EQ(reader.getData("/c").text(), "third");
    EXPECT_FALSE(reader.exist("/d"));
    std::vector<const FileEntry*> entries;
    reader.getEntrys(entries);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(std::ranges::is_sorted(entries, {}, &FileEntry::hash));
    EXPECT_FALSE(reader.validate());
}

TEST_F(Packs, TheReaderPrintsWhatItLoadsReplacesAndUnloads) {
    const std::string path = put("pack", rig::packOf({{"a", "first"}, {"b", "second"}}, 1));
    testing::internal::CaptureStdout();
    {
        FileSystemReader reader;
        ASSERT_TRUE(reader.load(path));
        FileEntry newer = *reader.findEntry("/b");
        newer.version = 7;
        reader.insertEntry(newer);
        FileEntry twin = newer;
        twin.name = "/twin";
        twin.hash = 0xAB;
        reader.insertEntry(twin);
        twin.name = "/other";
        reader.insertEntry(twin);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "FileSystem : [" + path + "] init...\n" + "FileSystem : [" + path + "] (2 files) loaded!\n" +
                  "FileSystem update version : /b - 1 -> 7 \n" + "FileSystem hash conflict : /other <-> /twin : AB\n" +
                  "FileSystem : [" + path + "] unload!\n" + "FileSystem : destory\n");
}

/// How many of this process's open files are the file at `path`.
int openDescriptorsOf(const std::string& path) {
    const std::filesystem::path file = std::filesystem::canonical(path);
    int count = 0;
    std::error_code error;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        count += std::filesystem::read_symlink(descriptor.path(), error) == file ? 1 : 0;
    }
    return count;
}

// An unload lets go of the packs' files, as a new start would: the tests' rig unloads between tests, and a pack of a
// folder that is then removed would otherwise keep its room on the disk for as long as the program runs. An entry found
// before stays safe to read, and reads nothing.
TEST_F(Packs, AnUnloadClosesEveryPackAndAnEntryFoundBeforeReadsNothing) {
    const std::string path = put("pack", rig::packOf({{"a", "first"}, {"b", "second"}}, 1));
    FileSystemReader reader;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(reader.load(path));
        const FileEntry* found = reader.findEntry("/a");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(reader.getData(found).text(), "first");
        EXPECT_EQ(openDescriptorsOf(path), 1) << round;

        reader.unloadAll();
        EXPECT_EQ(openDescriptorsOf(path), 0) << round;
        EXPECT_FALSE(reader.exist("/b"));
        EXPECT_FALSE(reader.getData(found));
        EXPECT_EQ(reader.getEntryCount(), 0);
    }
}

TEST_F(Packs, ThreadsReadOnePackAtOnce) {
    const std::map<std::string, std::string> files{{"a", noise(9000)}, {"b", noise(9001)}};
    rig::mountFiles(files);
    std::vector<std::jthread> readers;
    for (const auto& file : files) {
        readers.emplace_back([&file] {
            for (int i = 0; i < 500; ++i) {
                ASSERT_TRUE(loadData(file.first).text() == file.second);
            }
        });
    }
}

TEST_F(Documents, IniFilesLoadSaveAndShowWhatIsMissing) {
    package.write("a.ini", "\xEF\xBB\xBF[Switch]\nabc = é\n");
    IniSimpleToolA ini;
    EXPECT_EQ(ini.LoadFile("res://missing.ini"), -3);
    ASSERT_EQ(ini.LoadFile("res://a.ini"), 0);
    EXPECT_EQ(ini.GetString("switch", "ABC"), "é");
    EXPECT_EQ(ini.GetString("Switch", "DebugInfo"), "[Switch-DebugInfo]");
    EXPECT_EQ(ini.GetString("Switch", "DebugInfo", "0"), "0");
    EXPECT_EQ(ini.GetString("Switch", "DebugInfo", nullptr), "");
    EXPECT_EQ(ini.SaveFile("../b.ini"), -3);
    ASSERT_EQ(ini.SaveFile("b.ini"), 0);

    IniSimpleToolCaseA exact;
    ASSERT_EQ(exact.LoadFile("b.ini"), 0);
    EXPECT_EQ(exact.GetString("Switch", "abc"), "é");
    EXPECT_EQ(exact.GetString("Switch", "ABC"), "{Section: Switch, Key: ABC Not Find");
}

TEST_F(Documents, XmlKeepsOnlyTheTextThatComesFirst) {
    package.write("a.xml", "<a y='abc' x='0x1F'> hello   you <b><!--c-->lost</b> tail <b>2</b></a>");
    XmlNodeManage cache;
    EXPECT_EQ(cache.addXmlNode("res://missing.xml"), nullptr);
    const XMLNode* root = cache.addXmlNode("res://a.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->toString(), "<a x=\"0x1F\" y=\"abc\">\n\thello you\n\t<b>\n\t</b>\n\t<b>\n\t\t2\n\t</b>\n</a>\n");
    EXPECT_EQ(root->getAttributeAsHexU32("x"), 31u);
    EXPECT_EQ(root->getAttributeAsInt("y"), -1);
    EXPECT_EQ(root->getAttributeAsInt("absent"), 0);
    EXPECT_EQ(root->findChild("b")->getParent(), root);

    EXPECT_EQ(cache.addXmlNode("res://a.xml"), root);
    cache.removeXmlNode(root);
    EXPECT_EQ(cache.XmlNodeForKey("res://a.xml"), nullptr);
}

TEST_F(Documents, MalformedXmlGivesWhatCameBeforeTheError) {
    const std::string text = "<?xml version='1.0' encoding='UTF-8'?><a><b k='中&amp;'>中</b><![CDATA[x]]><c/></a>";
    for (size_t size = 0; size < text.size(); ++size) {
        EXPECT_EQ(XMLNode::parseFromText(text.substr(0, size)) != nullptr, size > text.find("<a>") + 1) << size;
    }
    EXPECT_EQ(XMLNode::parseFromText("<a><b>1</b><c></a>")->findChild("b")->getValueAsInt(), 1);
}

TEST_F(Documents, ElementsNestedDeeperThanADocumentMayBeAreRefusedAsTheParserMeetsThem) {
    const auto nested = [](int depth) {
        std::string text;
        for (int level = 0; level < depth; ++level) {
            text += "<a>";
        }
        for (int level = 0; level < depth; ++level) {
            text += "</a>";
        }
        return text;
    };
    // Where the link leaves the parser's element parse unwrapped, nothing counts the levels and every reader refuses
    // every document rather than recurse without a bound.
    ASSERT_TRUE(engine::XmlNesting::inEffect()) << "the parser's elements bypass the bound in this build";
    EXPECT_NE(XMLNode::parseFromText(nested(XMLNode::kDeepestNesting)), nullptr);
    EXPECT_EQ(XMLNode::parseFromText(nested(XMLNode::kDeepestNesting + 1)), nullptr);
    EXPECT_EQ(XMLNode::parseFromText(nested(10'000)), nullptr) << "overflowed the stack";
    std::string unclosed;
    for (int level = 0; level < 15'000; ++level) {
        unclosed += "<a>";
    }
    EXPECT_EQ(XMLNode::parseFromText(unclosed), nullptr);

    // The depth is the parser's own, so what it reads whole hides from it what it hides from the parser, and no more.
    const std::pair<const char*, int> texts[] = {
        {"<a><b/><b /><b></b></a>", 2},
        {"<a><b><c/></b></a>", 3},
        {"<a x='<b><c>' y=\"/>\">t</a>", 1},
        {"<a><!-- <b><c> --></a>", 1},
        {"<a><![CDATA[<b><c>]]></a>", 1},
        {"<?xml version='1.0 <b><c>'?><a/>", 1},
        {"<a/><b><c><d/></c></b>", 3},
        {"<a x='</a></a>'><b><c/></b></a>", 3},
        {"<a><?xml version='</a></a>'?><b><c/></b></a>", 3},
        // What a reading of its own beside the parser's took for the end of a comment or a declaration's setting.
        {"<!--><![CDATA[--><a><b><c>]]>", 3},
        {"\xEF\xBB\xBF<?xml \xEF\xBB\xBFversion=\"><![CDATA[\"?><a><b><c>]]>", 3},
    };
    for (const auto& [text, depth] : texts) {
        const XMLNode::Parsed parsed = XMLNode::parse(text);
        EXPECT_EQ(parsed.deepest, depth) << text;
        EXPECT_EQ(parsed.built, depth) << text;
    }
}

// Where a reading of the text beside the parser's took a comment or a declaration to end before the parser did, the
// elements after it nested as deep as the text went, two hundred thousand levels in 600 KB, and overflowed the stack.
TEST_F(Documents, ACommentOrADeclarationThatHidesElementsHidesThemFromNoBound) {
    std::string levels;
    for (int level = 0; level < 200'000; ++level) {
        levels += "<a>";
    }
    for (const std::string head : {"<!--><![CDATA[-->", "\xEF\xBB\xBF<?xml \xEF\xBB\xBFversion=\"><![CDATA[\"?>"}) {
        const XMLNode::Parsed parsed = XMLNode::parse((head + levels + "]]>").c_str());
        EXPECT_EQ(parsed.root, nullptr) << head;
        EXPECT_EQ(parsed.deepest, XMLNode::kDeepestNesting + 1) << head;
        EXPECT_EQ(parsed.built, XMLNode::kDeepestNesting + 1) << head;
    }
}

// The parser reads a character reference on to the next ";", and in a text that it takes for UTF-8 it reads a lead
// byte's whole sequence, whatever bytes follow: a closing tag inside either closes nothing.
TEST_F(Documents, WhatTheParserReadsAsOneCharacterHidesNoClosingTagFromTheDepth) {
    const auto repeated = [](std::string_view head, std::string_view level, int depth) {
        std::string text(head);
        for (int index = 0; index < depth; ++index) {
            text += level;
        }
        return text;
    };
    const std::pair<std::string_view, std::string_view> hidingLevels[] = {
        {"", "<a>&#</&#;"},
        {"", "<a>&#x</a>&#x;"},
        {"", "<a x='&#'/>'#;'>"},
        {"<?xml version='1.0'?>", "<a>\xE0</"},
        {"\xEF\xBB\xBF", "<a x='\xE0' '>"},
        {"<?xml encoding='UTF&#45;8'?>", "<a>\xE0</"},
    };
    for (const auto& [head, level] : hidingLevels) {
        EXPECT_EQ(XMLNode::parse(repeated(head, level, 3).c_str()).deepest, 3) << head << level;
        const XMLNode::Parsed deep = XMLNode::parse(repeated(head, level, 10'000).c_str());
        EXPECT_EQ(deep.root, nullptr) << "ten thousand levels deep";
        EXPECT_EQ(deep.deepest, XMLNode::kDeepestNesting + 1);
    }

    // Where the parser reads bytes one at a time, or a reference ends where it should, the closing tags count; a
    // reference without its ";" ends the parse.
    const std::pair<const char*, int> texts[] = {
        {"<a>&#1;<b>&#x41;</b><b>&amp;</b></a>", 2},
        {"<a>&#</a><b><c/></b>", 1},
        {"<a>\xE0</a><b><c/></b>", 2},
        {"<?xml encoding='gbk'?><a>\xE0</a><b><c/></b>", 2},
        {"<?xml encoding='gbk'?><?xml?><a>\xE0</a><b><c/></b>", 2},
        {"<a>\xC3\xA9</a><b>\xE4\xB8\xAD</b><b><c/></b>", 2},
        {"<?xml?><a>\xE4\xB8\xAD</a><b><c/></b>", 2},
    };
    for (const auto& [text, depth] : texts) {
        EXPECT_EQ(XMLNode::parse(text).deepest, depth) << text;
    }
}

// The door of a feature's own files says what each read found, and names the place of each file: the game's folder on
// the card when there is one, whatever the location in use, or else the place's own writable directory.
TEST_F(Files, TheDoorOfAFeaturesOwnFilesSaysWhatAReadFoundAndWhereTheFileIs) {
    using own_files::Found;
    using own_files::Place;
    engine::files::setWritableDirectory(disk.path("caches/"), 3);
    ASSERT_TRUE(own_files::write(Place::Caches, "res/list.txt", "listed"));
    EXPECT_EQ(disk.read("caches/res/list.txt"), "listed");
    EXPECT_EQ(own_files::read(Place::Caches, "res/list.txt").bytes, "listed");
    EXPECT_EQ(own_files::read(Place::Documents, "res/list.txt").found, Found::Missing) << "another place";
    ASSERT_TRUE(own_files::append(Place::Caches, "res/list.txt", "+"));
    EXPECT_EQ(own_files::pathOf(Place::Caches, "res/list.txt"), disk.path("caches/res/list.txt"));
    EXPECT_EQ(own_files::pathOf(Place::Caches, "../list.txt"), "");
    EXPECT_TRUE(own_files::exists(Place::Caches, "res/list.txt"));
    EXPECT_TRUE(own_files::exists(Place::Caches, "res"));
    EXPECT_FALSE(own_files::exists(Place::Documents, "res/list.txt")) << "another place";
    EXPECT_FALSE(own_files::exists(Place::Caches, "../caches/res/list.txt")) << "a path that leaves the place";

    put("linked.txt", "");
    std::filesystem::create_symlink(disk.path("caches/res/list.txt"), disk.path("root/link.txt"));
    put("shared.txt", "theirs");
    std::filesystem::permissions(disk.path("root/shared.txt"), std::filesystem::perms::all);
    put("folder.txt/inner", "x");
    put("huge.txt", "");
    std::filesystem::resize_file(disk.path("root/huge.txt"), engine::files::kSmallFileLimit + 1);
    const struct {
        const char* name;
        Found found;
    } cases[] = {
        {"none.txt", Found::Missing},   {"none/inside.txt", Found::Missing}, {"linked.txt", Found::Bytes},
        {"link.txt", Found::NotOurs},   {"shared.txt", Found::NotOurs},      {"folder.txt", Found::NotOurs},
        {"link.txt/x", Found::NotOurs}, {"huge.txt", Found::TooLarge},
    };
    for (const auto& one : cases) {
        const own_files::ReadResult read = own_files::read(Place::Documents, one.name);
        EXPECT_EQ(read.found, one.found) << one.name << ": " << read.reason();
        EXPECT_EQ(read.isAbsent(), one.found == Found::Missing || one.found == Found::NotOurs) << one.name;
    }
    EXPECT_EQ(disk.read("caches/res/list.txt"), "listed+") << "nothing read through the link is changed";
    {
        const rig::FailingFile failing(disk.path("root/failing.txt"));
        if (failing.isMounted()) {
            const own_files::ReadResult read = own_files::read(Place::Documents, "failing.txt");
            EXPECT_EQ(read.found, Found::Unreadable);
            EXPECT_EQ(read.error, EIO);
            EXPECT_EQ(read.reason(), std::strerror(EIO));
        }
    }

    std::filesystem::create_directories(disk.path("card"));
    FileControl::setSDCardData(true, "/first", disk.path("card"));
    ASSERT_TRUE(FileControl::setWriteablePathInSD("game"));
    for (const Place place : {Place::Documents, Place::Library, Place::Caches}) {
        EXPECT_EQ(own_files::folderOf(place), disk.path("card/game/"));
    }
    EXPECT_EQ(own_files::move(Place::Library, "none.txt", "moved.txt").error, ENOENT);
    ASSERT_TRUE(own_files::write(Place::Library, "a/b.txt", "b"));
    ASSERT_TRUE(own_files::move(Place::Library, "a/b.txt", "c.txt"));
    EXPECT_EQ(disk.read("card/game/c.txt"), "b");
    EXPECT_TRUE(own_files::remove(Place::Library, "a"));
    EXPECT_FALSE(disk.has("card/game/a"));
}

}  // namespace
}  // namespace vl
