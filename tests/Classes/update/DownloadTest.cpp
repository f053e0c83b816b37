#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "Classes/player/records/UserData.h"
#include "Classes/update/download/DLPartResources.h"
#include "Classes/update/download/LocalFiles.h"
#include "Classes/update/download/VersionFile.h"
#include "desktop/host/GameLog.h"
#include "tests/Classes/update/UpdateTest.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/engine/OtherUser.h"
#include "tests/support/engine/ReadOnlyFolder.h"
#include "tests/support/engine/TempFolder.h"
#include "velorasoft/core/text/StringUtil.h"

namespace {

using namespace velora;
using testing::HasSubstr;

class DownloadTest : public rig::UpdateTest {
protected:
    void startScene(const std::string& list) {
        plan(list);
        enter(GAMESTATE_DOWN_LOAD);
        answer("center");
    }

    /// Gives the range that was asked for.
    std::string serve(const std::string& content, size_t cutAfter = std::string::npos) {
        rig::HttpRequest request = nextRequest();
        web.replyWithFile(request, content, cutAfter);
        return request.headers["range"];
    }

    /// Gives the range of the first request for a file whose address ends so. Those before it, such as the login
    /// scene's, fail.
    std::string serveOnly(const std::string& ending, const std::string& content, size_t cutAfter = std::string::npos) {
        for (int asked = 0; asked < 10; ++asked) {
            rig::HttpRequest request = nextRequest();
            if (request.target.ends_with(ending)) {
                web.replyWithFile(request, content, cutAfter);
                return request.headers["range"];
            }
            web.reply("", 503);
        }
        return "not asked";
    }

    bool reachesLogin() {
        return passUntil([] { return gameState() == GAMESTATE_LOGIN; });
    }

    /// As after a start that left the part out.
    void wantPart(const Package& wanted) {
        ResourceData::getInstnce()->addResourceData(parseVersionFile(vl::stringSplit(wanted.lines(), "\n")).at(0),
                                                    false);
        MainController::userData->addDownloadResources({30});
    }

    /// Downloads `extra`, once `wantPart(extra)` has left it out, and has the downloader begin to unpack it; false if
    /// the download never finished.
    [[nodiscard]] bool startUnpacking(DLPartResources& downloader) {
        downloader.startDownLoad({"030"});
        downloader.doing(0);
        serve(extra.zip);
        if (!waitFor([&] { return downloader.getDownLoadEvent() == kDownloadReadyToUnzip; })) {
            return false;
        }
        downloader.setDownLoadEvent(kDownloadUnzipping);
        return true;
    }

    const Package base = makePackage("all", "base");
    const Package extra = makePackage("030", "extra");
};

TEST(VersionFile, ReadingStopsAtTheFirstPairThatIsMalformedOrLeavesItsFolder) {
    const std::vector<std::string> good{"x:1:stray.mpq", "x:70:updates_etc\\all\\a.mpq",
                                        "x:30:updates_etc/all/a.mpq.zip"};
    for (const char* bad : {"x:5:../all/b.mpq", "x:5:updates_etc/../b.mpq", "x:5:updates_etc/./b.mpq", "x:5:/all/b.mpq",
                            "x:5:all/b.mpq", "x:5:a/b/c/b.mpq", "x:big:updates_etc/all/b.mpq", "5:b.mpq"}) {
        for (const auto& pair : {std::vector<std::string>{bad, good[2]}, {good[1], bad + std::string(".zip")}}) {
            std::vector<std::string> lines = good;
            lines.insert(lines.end(), {pair[0], pair[1], good[1], good[2]});
            const std::vector<vl::DLoadData> packages = parseVersionFile(lines);
            ASSERT_EQ(packages.size(), 1u) << bad;
            EXPECT_EQ(std::tie(packages[0].mpqPath, packages[0].partName, packages[0].mpqSize, packages[0].zipSize),
                      std::tuple("updates_etc/all/a.mpq", "all", 70, 30));
        }
    }
}

TEST_F(DownloadTest, ANewListRemovesWhatItDoesNotNameAndCountsWhatIsThere) {
    for (const char* path : {"updates_etc/all/old.mpq", "updates_etc/070/old.mpq", "updates_etc_tiny/x", "notes.txt"}) {
        data.write(stored(path), "old");
    }
    data.write(stored(base.path), base.pack);
    data.write(stored(base.path + ".zip"), base.zip);
    data.write(stored(extra.path + ".zip"), extra.zip.substr(0, 10));

    const DownLoadResources* downloader = plan(vl::stringReplace(base.lines() + extra.lines(), "\n", "\r\n"));
    EXPECT_TRUE(downloader->isNeedDownloadRes());
    EXPECT_EQ(downloader->getRemainingSize(), std::ssize(extra.zip) - 10);
    EXPECT_EQ(downloader->getTimeLeft(), 1860);
    for (const std::string& gone : {base.path + ".zip", std::string("updates_etc/all/old.mpq"),
                                    std::string("updates_etc/070"), std::string("updates_etc_tiny")}) {
        EXPECT_FALSE(data.has(stored(gone))) << gone;
    }
    EXPECT_TRUE(data.has(stored("notes.txt")));

    ResourceData::getInstnce()->setISDownLoadAll(false);
    EXPECT_FALSE(plan(base.lines() + extra.lines())->isNeedDownloadRes());
    EXPECT_TRUE(data.has(stored(extra.path + ".zip")));
}

// A folder of the user's bound where the downloads are kept, at the texture folder or at a part's, holds what the new
// list does not name: the tidying goes past it, and everything in it is the user's still.
TEST_F(DownloadTest, ANewListLeavesAFolderBoundAmongTheDownloadsWithAllThatItHolds) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    const rig::TempFolder elsewhere;
    for (const char* at : {"updates_etc", "updates_etc/all", "updates_etc/030"}) {
        SCOPED_TRACE(at);
        std::filesystem::remove_all(data.path("tarvo3"));
        DownLoadResources::destroyInstance();
        elsewhere.write("photo.jpg", "the user's");
        elsewhere.write("album/old.mpq", "the user's");
        std::filesystem::create_directories(data.path(stored(at)));
        ASSERT_EQ(mount(elsewhere.path("").c_str(), data.path(stored(at)).c_str(), nullptr, MS_BIND, nullptr), 0);
        plan(base.lines() + extra.lines());
        umount2(data.path(stored(at)).c_str(), MNT_DETACH);
        EXPECT_EQ(elsewhere.read("photo.jpg"), "the user's");
        EXPECT_EQ(elsewhere.read("album/old.mpq"), "the user's");
    }
}

// The zip that unpacking removed is not looked for again at every start, which filled the log with failures.
TEST_F(DownloadTest, AnUnpackedPackWhoseZipIsGoneIsCountedWithoutRemovingTheZip) {
    const rig::TempFolder logs;
    std::string error;
    ASSERT_TRUE(desktop::GameLog::keepIn(logs.path(), "log", error)) << error;
    data.write(stored(base.path), base.pack);
    plan(base.lines());
    desktop::GameLog::flush();
    const std::string log = logs.read("log");
    EXPECT_THAT(log, HasSubstr(base.path + ".zip"));  // the package was counted
    EXPECT_THAT(log, testing::Not(HasSubstr("Remove file")));
}

TEST_F(DownloadTest, AnInterruptedDownloadResumesAndEndsMounted) {
    rig::mountFiles({{"sound/soundlist.txt", "0:4:sound\\new.mp3\n"}, {"sound/new.mp3", "ding"}});
    data.write(stored(base.path + ".zip"), base.zip.substr(0, 10));
    package.write("res/" + extra.path, extra.pack);
    startScene(base.lines() + extra.lines());
    EXPECT_EQ(DownLoadResources::getDownLoadState(), -1);

    EXPECT_EQ(serve(base.zip, 20), "bytes=10-");
    saveScreenshot("update-download");
    EXPECT_EQ(serve(base.zip), "bytes=30-");
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(vl::loadData("all/base.txt").text(), "base");
    EXPECT_EQ(data.read(stored(extra.path)), extra.pack);
    EXPECT_EQ(data.read("tarvo3/sound/new.mp3"), "ding");
    EXPECT_FALSE(data.has(stored(base.path + ".zip")));
    EXPECT_TRUE(ResourceData::getInstnce()->isFinishDownLoad("030"));
}

// A client that gives up a request it has only just begun hangs up before its first word; the test's server passes
// over that call, as a web server does, rather than failing the test on it.
TEST_F(DownloadTest, ACallGivenUpBeforeItsFirstWordIsPassedOver) {
    const int caller = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(web.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(caller, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    close(caller);
    startScene(base.lines());
    EXPECT_EQ(serve(base.zip), "");
    EXPECT_TRUE(reachesLogin());
}

TEST_F(DownloadTest, TheEleventhFailureAsksAndAFileOfTheWrongSizeIsOne) {
    startScene(base.lines());
    EXPECT_EQ(serve(base.zip + "more"), "");
    EXPECT_EQ(serve(base.zip.substr(1)), "");
    for (int failure = 3; failure <= 11; ++failure) {
        nextRequest();
        EXPECT_FALSE(sees("msgbox_leftbtn"));
        web.reply("", 503);
    }
    ASSERT_TRUE(shows("\"keeps failing\""));
    EXPECT_EQ(DownLoadResources::getInstance(false)->getDownLoadFileSize(), 0);
    saveScreenshot("update-failed");
    answer("left");
    serve(base.zip);
    EXPECT_TRUE(reachesLogin());
}

TEST_F(DownloadTest, APackageThatDoesNotUnpackToItsPackIsFetchedAgain) {
    std::string flipped = base.zip;
    flipped[45] ^= 0x10;
    const std::string otherName = vl::stringReplace(base.zip, "base.mpq", "else.mpq");

    startScene(base.lines());
    for (const std::string& damaged : {std::string(base.zip.size(), 'x'), flipped, otherName}) {
        serve(damaged);
        ASSERT_TRUE(shows("\"damaged\""));
        EXPECT_FALSE(vl::existData("all/base.txt"));
        answer("left");
    }
    serve(base.zip);
    EXPECT_TRUE(reachesLogin());
}

TEST_F(DownloadTest, AStoredPackCountsOnlyWithTheBytesItWasInstalledWith) {
    std::string flipped = base.pack;
    flipped[flipped.size() - 5] ^= 1;  // in the data, where the pack's frame does not notice it
    const std::string record = stored(base.path + ".crc");
    struct Case {
        std::string pack;
        std::optional<std::string> record;
        bool kept;
        bool linked = false;
    };
    for (const auto& [pack, checksum, kept, linked] : std::vector<Case>{
             {base.pack, checksumRecord(base.pack), true},
             {flipped, checksumRecord(base.pack), false},
             {base.pack, "0badf00d\n", false},
             // Installed before checksums were kept: it must open, and is given its record.
             {base.pack, std::nullopt, true},
             {std::string(base.pack.size(), 'x'), std::nullopt, false},
             // A record that is a link is none: the pack is read again rather than fetched, and recorded anew.
             {base.pack, "0badf00d\n", true, true},
         }) {
        data.write(stored(base.path), pack);
        std::filesystem::remove(data.path(record));
        if (checksum && linked) {
            std::filesystem::create_symlink(data.write("elsewhere.crc", *checksum), data.path(record));
        } else if (checksum) {
            data.write(record, *checksum);
        }
        DownLoadResources::destroyInstance();
        EXPECT_EQ(plan(base.lines())->isNeedDownloadRes(), !kept) << checksum.value_or("no record");
        EXPECT_EQ(data.has(stored(base.path)), kept);
        EXPECT_EQ(data.read(record), kept ? checksumRecord(base.pack) : "");
    }
    EXPECT_EQ(data.read("elsewhere.crc"), "0badf00d\n");
}

// A start reads a pack whole only when its size or time of change are not those kept in its record, once they have
// settled: a write in the same tick as the last one could keep the time.
TEST_F(DownloadTest, APackIsReadWholeAgainOnlyOnceItHasBeenWritten) {
    const std::string pack = stored(base.path);
    const std::string record = pack + ".crc";
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto writeSettled = [&](const std::string& bytes, std::filesystem::file_time_type changed) {
        data.write(pack, bytes);
        std::filesystem::last_write_time(data.path(pack), changed);
    };
    const auto kept = [&] {
        DownLoadResources::destroyInstance();
        return !plan(base.lines())->isNeedDownloadRes() && data.has(pack);
    };
    const std::string digits = checksumRecord(base.pack).substr(0, 8);

    data.write(pack, base.pack);
    data.write(record, checksumRecord(base.pack));
    ASSERT_TRUE(kept());
    EXPECT_EQ(data.read(record), checksumRecord(base.pack)) << "a fresh pack is not stamped";

    writeSettled(base.pack, now - std::chrono::hours(1));
    ASSERT_TRUE(kept());
    const std::string stamped = data.read(record);
    ASSERT_THAT(stamped, testing::StartsWith(digits + " "));

    // With its stamp the record is trusted: a checksum it no longer matches is not even computed.
    data.write(record, "00000000" + stamped.substr(8));
    EXPECT_TRUE(kept());
    data.write(record, stamped);

    std::string damaged = base.pack;
    damaged[damaged.size() / 2] ^= 0x40;
    for (const auto age : {std::chrono::hours(0), std::chrono::hours(2)}) {
        writeSettled(damaged, std::filesystem::file_time_type::clock::now() - age);
        EXPECT_FALSE(kept()) << age.count();
        data.write(record, stamped);
    }

    // Damage that kept the size and the time is seen once something read from the packs made no sense.
    writeSettled(damaged, now - std::chrono::hours(1));
    ASSERT_TRUE(kept());
    local_files::doubtPacks();
    EXPECT_FALSE(kept());
    EXPECT_FALSE(local_files::arePacksDoubted());
}

TEST_F(DownloadTest, APackDamagedAfterItsInstallationIsFetchedAgainAfterAsking) {
    startScene(base.lines());
    serve(base.zip);
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(data.read(stored(base.path + ".crc")), checksumRecord(base.pack));

    for (const size_t at : {size_t{0}, base.pack.size() / 2, base.pack.size() - 1}) {
        std::string damaged = base.pack;
        damaged[at] ^= 0x40;
        data.write(stored(base.path), damaged);
        // The login scene's own look at the list finds it, and a login would then go to the download scene.
        serveOnly("update_version.txt", base.lines());
        ASSERT_TRUE(waitFor([] { return DownLoadResources::getInstance(true)->isNeedDownloadRes(); })) << at;
        enter(GAMESTATE_DOWN_LOAD);
        ASSERT_TRUE(shows("\"of new data\""));
        answer("center");
        serveOnly(".zip", base.zip);
        ASSERT_TRUE(reachesLogin());
        EXPECT_EQ(data.read(stored(base.path)), base.pack);
    }
}

// A pack that is there but cannot be read is not known to be damaged: deleted, it would be fetched again as new data,
// and the storage would fail again. The failure is told apart from damage.
TEST_F(DownloadTest, APackThatCannotBeReadIsNotTakenForADamagedOne) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "root reads any file";
    }
    startScene(base.lines());
    serve(base.zip);
    ASSERT_TRUE(reachesLogin());
    // The data folder is the other user's, who has shut the pack to everyone, itself included.
    std::filesystem::permissions(data.path(""),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path("tarvo3"))) {
        ASSERT_EQ(lchown(entry.path().c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    }
    ASSERT_EQ(chown(data.path("tarvo3").c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    std::filesystem::permissions(data.path(stored(base.path)), std::filesystem::perms::none);
    EXPECT_EQ(rig::asAnotherUser([&] {
                  int readError = 0;
                  const bool intact = local_files::isIntact("res/" + base.path, true, &readError);
                  return intact ? -1 : readError;
              }),
              EACCES);
    std::filesystem::permissions(data.path(stored(base.path)), std::filesystem::perms::owner_read);
    EXPECT_EQ(data.read(stored(base.path)), base.pack);
}

// The stored list says what is installed. Read as empty when it cannot be read, it had every pack removed; now nothing
// is touched, and the start goes no further than telling the player that the storage fails.
TEST_F(DownloadTest, AStoredListThatCannotBeReadRemovesNothingAndTellsTheStorageFails) {
    data.write(stored(base.path), base.pack);
    data.write(stored(base.path + ".crc"), checksumRecord(base.pack));
    data.write(stored("updates_etc/030/other.mpq"), "other");
    const rig::FailingFile failing(data.path(stored("update_version.txt")));
    if (!failing.isMounted()) {
        GTEST_SKIP() << "no right to mount a failing file here";
    }
    DownLoadResources* downloader = DownLoadResources::getInstance(true);
    downloader->initDownload();
    EXPECT_EQ(downloader->getStorageFault(), vl::StorageFault::NotWritable);
    EXPECT_TRUE(downloader->isNeedDownloadRes());  // nothing is mounted by a list that was not read
    EXPECT_EQ(data.read(stored(base.path)), base.pack);
    EXPECT_EQ(data.read(stored("updates_etc/030/other.mpq")), "other");

    enter(GAMESTATE_DOWN_LOAD);
    EXPECT_TRUE(shows("\"cannot write its data\""));
    EXPECT_FALSE(sees("\"of new data\""));
    EXPECT_FALSE(sees("msgbox_leftbtn"));
    EXPECT_FALSE(ResourceData::getInstnce()->isFinishDownLoad("all"));
    EXPECT_TRUE(data.has(stored(base.path)));
    enter(GAMESTATE_UPDATE);
}

// A pack's record that cannot be read tells nothing of the pack: it is neither deleted as damaged nor mounted as whole.
// Nor is a pack without a record that cannot be read taken for one that does not open.
TEST_F(DownloadTest, APackWhoseRecordOrBytesCannotBeReadIsKeptAndTheStorageIsBlamed) {
    data.write(stored(base.path), base.pack);
    {
        const rig::FailingFile failing(data.path(stored(base.path + ".crc")));
        if (!failing.isMounted()) {
            GTEST_SKIP() << "no right to mount a failing file here";
        }
        int readError = 0;
        EXPECT_FALSE(local_files::isIntact("res/" + base.path, false, &readError));
        EXPECT_EQ(readError, EIO);
        const DownLoadResources* downloader = plan(base.lines());
        EXPECT_EQ(downloader->getStorageFault(), vl::StorageFault::NotWritable);
        EXPECT_TRUE(downloader->isNeedDownloadRes());  // to the scene that tells it, not to the mount
        EXPECT_EQ(data.read(stored(base.path)), base.pack);
        enter(GAMESTATE_DOWN_LOAD);
        EXPECT_TRUE(shows("\"cannot write its data\""));
        EXPECT_FALSE(sees("\"of new data\""));
        enter(GAMESTATE_UPDATE);
    }
    std::filesystem::remove(data.path(stored(base.path + ".crc")));
    const rig::FailingFile failing(data.path(stored(base.path)));
    int readError = 0;
    EXPECT_FALSE(local_files::isIntact("res/" + base.path, false, &readError));
    EXPECT_EQ(readError, EIO);
    EXPECT_FALSE(data.has(stored(base.path + ".crc")));
}

TEST_F(DownloadTest, AResumedDownloadThatWillNotUnpackIsFetchedWholeOnceWithoutAsking) {
    const std::function<void()> atStart = [&] { startScene(base.lines()); };
    const std::function<void()> inTheGame = [&] {
        wantPart(extra);
        enter(GAMESTATE_SLICED_DOWNLOAD);
    };
    for (const auto& [package, start] : {std::pair{base, atStart}, {extra, inTheGame}}) {
        // The start of an earlier download, since damaged.
        data.write(stored(package.path + ".zip"), std::string(10, 'x'));
        start();
        EXPECT_EQ(serveOnly(".zip", package.zip), "bytes=10-");
        EXPECT_EQ(serveOnly(".zip", std::string(package.zip.size(), 'x')), "");
        ASSERT_TRUE(shows("\"damaged\""));  // a whole download that is damaged asks
        answer("left");
        EXPECT_EQ(serveOnly(".zip", package.zip), "");
        EXPECT_TRUE(reachesLogin());
        serveOnly("update_version.txt", base.lines() + extra.lines());  // the login scene's look at the list
    }
}

// The task takes stock again when a resumed download will not unpack: a pack damaged meanwhile that it cannot remove
// is noted there, and the scene on the GL thread still counts it as missing and tells why. `./check threads` runs this.
TEST_F(DownloadTest, APackThatTheTaskCannotRemoveStaysMissing) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    const std::string pack = stored(extra.path);
    data.write(pack, extra.pack);
    data.write(pack + ".crc", checksumRecord(extra.pack));
    data.write(stored(base.path + ".zip"), std::string(10, 'x'));
    startScene(base.lines() + extra.lines());
    rig::HttpRequest request = nextRequest();
    while (!request.target.ends_with(".zip")) {
        web.reply("", 503);
        request = nextRequest();
    }
    std::string damaged = extra.pack;
    damaged[damaged.size() / 2] ^= 1;
    data.write(pack, damaged);
    const rig::ReadOnlyFolder readOnly(std::filesystem::path(data.path(pack)).parent_path());
    EXPECT_EQ(request.headers["range"], "bytes=10-");
    web.replyWithFile(request, base.zip);
    EXPECT_EQ(serveOnly("base.mpq.zip", base.zip), "");  // fetched again whole, unasked
    ASSERT_TRUE(passUntil([&] {
        if (web.hasCaller()) {
            web.reply("", 503);
        }
        return sees("\"cannot write its data\"");
    }));
    EXPECT_EQ(data.read(pack), damaged);
    enter(GAMESTATE_UPDATE);
}

TEST_F(DownloadTest, ADownloadIsFetchedAgainUnaskedOnlyOnce) {
    data.write(stored(base.path + ".zip"), std::string(10, 'x'));
    startScene(base.lines());
    EXPECT_EQ(serveOnly(".zip", base.zip), "bytes=10-");
    const std::string damaged(base.zip.size(), 'x');
    EXPECT_EQ(serveOnly(".zip", damaged, 20), "");
    EXPECT_EQ(serveOnly(".zip", damaged), "bytes=20-");  // resumed again
    EXPECT_TRUE(shows("\"damaged\""));
}

// Folders and links where the game writes its files: each is cleared, and what a link leads to outside the data
// folder stays as it was.
TEST_F(DownloadTest, WhateverStandsWhereAFileIsWrittenIsClearedFirst) {
    rig::mountFiles({{"sound/soundlist.txt", "0:4:sound/new.mp3\n"}, {"sound/new.mp3", "ding"}});
    const std::string outside = data.write("outside.txt", "keep");
    data.write("outside/kept.txt", "keep");
    const auto folderAt = [&](const std::string& path) { data.write(path + "/inside", "in a folder"); };
    const auto linkAt = [&](const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(data.path(path)).parent_path());
        std::filesystem::create_symlink(outside, data.path(path));
    };
    const std::string pack = stored(base.path);
    const std::vector<std::function<void()>> cases{
        [&] { folderAt(pack); },
        [&] { folderAt(pack + ".zip"); },
        [&] { folderAt(pack + ".crc"); },
        [&] { folderAt("tarvo3/sound/new.mp3"); },
        [&] { data.write(stored("updates_etc/all"), "a file"); },
        [&] { linkAt(pack); },
        [&] { linkAt(pack + ".zip"); },
        [&] { linkAt(pack + ".crc"); },
        // A link inside a folder in the way goes with the folder; what it leads to stays.
        [&] {
            linkAt(pack + "/file");
            std::filesystem::create_directory_symlink(data.path("outside"), data.path(pack + "/folder"));
        },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::filesystem::remove_all(data.path("tarvo3"));
        DownLoadResources::destroyInstance();
        cases[i]();
        startScene(base.lines());
        EXPECT_EQ(serveOnly(".zip", base.zip), "") << i;
        ASSERT_TRUE(reachesLogin()) << i;
        EXPECT_EQ(data.read(pack), base.pack) << i;
        EXPECT_EQ(data.read(pack + ".crc"), checksumRecord(base.pack)) << i;
        EXPECT_EQ(data.read("tarvo3/sound/new.mp3"), "ding") << i;
        EXPECT_EQ(data.read("outside.txt"), "keep") << i;
        EXPECT_EQ(data.read("outside/kept.txt"), "keep") << i;
        serveOnly("update_version.txt", base.lines());  // the login scene's look at the list
        ASSERT_TRUE(
            waitFor([] { return DownLoadResources::getInstance(true)->getDownLoadEvent() == kDownloadPlanned; }));
    }
}

// A full disk makes the writes fail, and the storage box says so rather than blame the network or the data. The pack
// is said to be large, so that what it needs comes to a kilobyte.
TEST_F(DownloadTest, ADownloadThatFailsOnAFullDiskTellsOfTheSpace) {
    startScene(vl::stringReplace(base.lines(), ":" + std::to_string(base.pack.size()) + ":", ":2097152:"));
    setFreeKilobytes(0);
    for (int failure = 1; failure <= 11; ++failure) {
        nextRequest();
        web.reply("", 503);
    }
    ASSERT_TRUE(shows("\"needs 3 MB\""));
    EXPECT_FALSE(sees("\"keeps failing\""));
}

TEST_F(DownloadTest, AnUnpackingThatFailsOnAFullDiskTellsOfTheSpace) {
    startScene(vl::stringReplace(base.lines(), ":" + std::to_string(base.pack.size()) + ":", ":2097152:"));
    setFreeKilobytes(0);
    serve(std::string(base.zip.size(), 'x'));
    ASSERT_TRUE(shows("\"needs 3 MB\""));
    EXPECT_FALSE(sees("\"damaged\""));
}

TEST_F(DownloadTest, APackThatCouldNotBeStoredTellsOfTheSpaceEvenWithRoomAgain) {
    const Package big = makePackage("all", "big", std::string(200'000, 'b'));
    startScene(big.lines());
    {
        const rig::FileSizeLimit full(100'000);
        serve(big.zip);
        ASSERT_TRUE(shows("\"needs 1 MB\""));
    }
    EXPECT_FALSE(sees("\"damaged\""));
    EXPECT_FALSE(data.has(stored(big.path)));
}

TEST_F(DownloadTest, APartThatCouldNotBeStoredTellsOfTheSpace) {
    const Package big = makePackage("030", "big", std::string(200'000, 'b'));
    wantPart(big);
    enter(GAMESTATE_SLICED_DOWNLOAD);
    {
        const rig::FileSizeLimit full(100'000);
        serve(big.zip);
        ASSERT_TRUE(shows("\"needs 1 MB\""));
    }
    EXPECT_FALSE(sees("\"damaged\""));
}

// A store that refuses writes for another reason than room is neither a network fault nor damaged data. Each case
// leaves the download scene one thing to do: fetch a zip, unpack one, replace a damaged pack that cannot be removed, or
// copy one out of the application.
TEST_F(DownloadTest, AStoreThatCannotBeWrittenIsToldSoWhateverTheStage) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    const std::string pack = stored(base.path);
    std::string damaged = base.pack;
    damaged[damaged.size() / 2] ^= 1;
    const std::vector<std::function<void()>> cases{
        [] {},
        [&] { data.write(pack + ".zip", base.zip); },
        [&] {
            data.write(pack, damaged);
            data.write(pack + ".crc", checksumRecord(base.pack));
        },
        [&] { package.write("res/" + base.path, base.pack); },
        [&] { data.write(pack + ".zip", base.zip + "longer than listed"); },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::filesystem::remove_all(data.path("tarvo3"));
        DownLoadResources::destroyInstance();
        data.write(stored("update_version.txt"), base.lines());
        cases[i]();
        const rig::ReadOnlyFolder readOnly(data.path("tarvo3"));
        DownLoadResources::getInstance(true)->initDownload();
        EXPECT_TRUE(DownLoadResources::getInstance(true)->isNeedDownloadRes()) << i;  // nothing is mounted as it is
        enter(GAMESTATE_DOWN_LOAD);
        ASSERT_TRUE(passUntil([&] {
            if (sees("msgbox_centerbtn") && sees("\"of new data\"")) {
                answer("center");
            }
            if (web.hasCaller()) {
                web.reply("", 503);
            }
            return sees("\"cannot write its data\"");
        })) << i;
        EXPECT_FALSE(sees("\"keeps failing\"")) << i;
        EXPECT_FALSE(sees("\"damaged\"")) << i;
        EXPECT_FALSE(sees("\"not enough free space\"")) << i;
        EXPECT_EQ(data.read(pack), i == 2 ? damaged : "") << i;
        EXPECT_FALSE(ResourceData::getInstnce()->isFinishDownLoad("all")) << i;
        EXPECT_FALSE(sees("msgbox_leftbtn")) << i;  // its one button quits
        enter(GAMESTATE_UPDATE);                    // before the downloader goes, with the scene that holds it
    }
}

TEST_F(DownloadTest, APartOnAStoreThatCannotBeWrittenIsToldSo) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    wantPart(extra);
    const rig::ReadOnlyFolder readOnly(data.path("tarvo3"));
    enter(GAMESTATE_SLICED_DOWNLOAD);
    ASSERT_TRUE(passUntil([&] {
        if (web.hasCaller()) {
            web.reply("", 503);
        }
        return sees("\"cannot write its data\"");
    }));
    EXPECT_FALSE(sees("\"has failed\""));
}

// A game stopped while it unpacked leaves whole zips beside packs that are missing or cut short: the next start
// unpacks them without asking for a download of nothing.
TEST_F(DownloadTest, WhatWasDownloadedButNotUnpackedIsUnpackedWithoutAsking) {
    const std::string pack = stored(base.path);
    const std::vector<std::function<void()>> cases{
        [&] { data.write(pack + ".zip", base.zip); },
        [&] {
            data.write(pack + ".zip", base.zip);
            data.write(pack, base.pack.substr(0, base.pack.size() / 2));
        },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::filesystem::remove_all(data.path("tarvo3"));
        DownLoadResources::destroyInstance();
        cases[i]();
        ASSERT_TRUE(plan(base.lines())->isNeedDownloadRes()) << i;
        enter(GAMESTATE_DOWN_LOAD);
        EXPECT_FALSE(sees("\"of new data\"")) << i;
        ASSERT_TRUE(reachesLogin()) << i;  // with no zip served
        EXPECT_EQ(data.read(pack), base.pack) << i;
        EXPECT_FALSE(data.has(stored(base.path + ".zip"))) << i;
        serveOnly("update_version.txt", base.lines());  // the login scene's look at the list
        ASSERT_TRUE(
            waitFor([] { return DownLoadResources::getInstance(true)->getDownLoadEvent() == kDownloadPlanned; }));
    }
    // Unpacked but for the zip's removal: nothing is left to do.
    data.write(stored(base.path + ".zip"), base.zip);
    EXPECT_FALSE(plan(base.lines())->isNeedDownloadRes());
    EXPECT_FALSE(data.has(stored(base.path + ".zip")));
}

// What is left to fetch, never "0K" while something is.
TEST_F(DownloadTest, TheQuestionCountsWhatIsLeftInKilobytesOrMegabytes) {
    const std::string path = "updates_etc/all/big.mpq";
    constexpr int64_t kZip = 3 << 20;
    const std::vector<std::pair<int64_t, std::string>> cases{
        {kZip, "needs 3M of"}, {(1 << 20) - 1, "needs 1023K of"}, {2048, "needs 2K of"}, {500, "needs 1K of"}};
    for (const auto& [left, told] : cases) {
        std::filesystem::remove_all(data.path("tarvo3"));
        DownLoadResources::destroyInstance();
        if (left < kZip) {
            data.write(stored(path + ".zip"), std::string(kZip - left, 'z'));
        }
        plan("0:4096:" + path + "\n0:" + std::to_string(kZip) + ":" + path + ".zip\n");
        enter(GAMESTATE_DOWN_LOAD);
        EXPECT_THAT(text("neikuang"), HasSubstr(told)) << left;
        enter(GAMESTATE_UPDATE);
    }
}

TEST_F(DownloadTest, TheListIsStoredWholeOrNotAtAllAndPlansTheDownloadEitherWay) {
    data.write(stored("update_version.txt"), base.lines());
    DownLoadResources* downloader = DownLoadResources::getInstance(true);
    {
        const rig::FileSizeLimit full(16);
        downloader->initConfig(false);
        serve(base.lines() + extra.lines());
        ASSERT_TRUE(waitFor([&] { return downloader->getDownLoadEvent() == kDownloadPlanned; }));
    }
    EXPECT_EQ(data.read(stored("update_version.txt")), base.lines());
    EXPECT_EQ(downloader->getTotalFileSize(), std::ssize(base.zip) + std::ssize(extra.zip));

    downloader->initConfig(false);
    serve(extra.lines());
    ASSERT_TRUE(waitFor([&] { return downloader->getTotalFileSize() == std::ssize(extra.zip); }));
    EXPECT_EQ(data.read(stored("update_version.txt")), extra.lines());
}

TEST_F(DownloadTest, TooLittleSpaceIsToldInMegabytes) {
    setFreeKilobytes(3 * 1024);
    EXPECT_EQ(plan("0:2097152:updates_etc/all/a.mpq\n0:1048576:updates_etc/all/a.mpq.zip")->getNeedDirMem().missing, 0);
    setFreeKilobytes(3 * 1024 - 1);
    enter(GAMESTATE_DOWN_LOAD);
    EXPECT_THAT(text("neikuang"), HasSubstr("needs 4 MB"));
}

TEST_F(DownloadTest, APackThatCameWithTheApplicationNeedsSpaceToBeCopiedOut) {
    const std::string path = "updates_etc/all/big.mpq";
    package.write("res/" + path, std::string(4096, 'p'));
    setFreeKilobytes(3);
    plan("0:4096:" + path + "\n0:10:" + path + ".zip\n");
    enter(GAMESTATE_DOWN_LOAD);  // nothing is to be downloaded, so nothing is asked
    ASSERT_TRUE(shows("\"needs 1 MB\""));
    EXPECT_EQ(DownLoadResources::getInstance(false)->getDownLoadEvent(), kDownloadCopying);
    EXPECT_FALSE(data.has(stored(path)));
}

// A zip that came with the application is copied out to be unpacked: a disk too full to take it is lack of room, not
// damaged data. The pack's bytes are random, so that its zip is as large.
TEST_F(DownloadTest, AZipThatCameWithTheApplicationNeedsSpaceToBeCopiedOut) {
    std::mt19937 random(7);
    std::string bytes(200'000, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    const Package big = makePackage("all", "big", bytes);
    package.write("res/" + big.path + ".zip", big.zip);
    plan(big.lines());
    const rig::FileSizeLimit full(100'000);
    enter(GAMESTATE_DOWN_LOAD);  // nothing is to be downloaded, so nothing is asked
    ASSERT_TRUE(shows("\"needs 1 MB\""));
    EXPECT_FALSE(sees("\"damaged\""));
    EXPECT_FALSE(data.has(stored(big.path)));
}

// A game stopped while it copied a pack out of the application leaves it cut short: the next start copies it again,
// without asking for a download of its zip.
TEST_F(DownloadTest, APackCutShortWhileItWasCopiedOutIsCopiedAgainWithoutAsking) {
    package.write("res/" + base.path, base.pack);
    data.write(stored(base.path), base.pack.substr(0, base.pack.size() / 2));
    ASSERT_TRUE(plan(base.lines())->isNeedDownloadRes());
    EXPECT_EQ(DownLoadResources::getInstance(true)->getRemainingSize(), 0);
    enter(GAMESTATE_DOWN_LOAD);
    EXPECT_FALSE(sees("\"of new data\""));
    ASSERT_TRUE(reachesLogin());  // with no zip served
    EXPECT_EQ(data.read(stored(base.path)), base.pack);
}

TEST_F(DownloadTest, TheBackKeyAsksOnceAndTheSceneWaitsForItsVideo) {
    VideoPlay::getInstance()->setPlaySkip(false);
    desktop::StandIns::instance().set(VideoPlayAndroid::kActivityClass, "videoPlayStart", [](const std::string&) {});
    plan(base.lines());
    enter(GAMESTATE_DOWN_LOAD);
    pressBack();
    EXPECT_EQ(count("neikuang"), 1u);
    answer("center");
    serve(base.zip);
    ASSERT_TRUE(passUntil([] { return !DownLoadResources::getInstance(false); }));
    pressBack();
    pressBack();
    EXPECT_EQ(count("neikuang"), 1u);
    EXPECT_EQ(gameState(), GAMESTATE_DOWN_LOAD);

    VideoPlay::getInstance()->onTouchCallBack("movie/op.mp4");
    EXPECT_EQ(desktop::StandIns::instance().calls("showMessage").size(), 1u);
    EXPECT_TRUE(reachesLogin());
}

TEST_F(DownloadTest, TheQuietRequestForTheListGivesUpAfterFourFailures) {
    DownLoadResources* downloader = DownLoadResources::getInstance(true);
    downloader->initConfig(false);
    for (int attempt = 0; attempt < 4; ++attempt) {
        EXPECT_EQ(web.expect().target, "/updates_etc/update_version.txt");
        web.reply("", 503);
    }
    ASSERT_TRUE(waitFor([] { return !vl::NHttpClient::isBusy(); }));
    EXPECT_EQ(downloader->getDownLoadEvent(), kDownloadAwaitingListQuietly);

    downloader->initConfig(false);
    serve(base.lines());
    EXPECT_TRUE(waitFor([&] { return downloader->isNeedDownloadRes(); }));
}

TEST_F(DownloadTest, APartIsFetchedRetriedAfterDamageAndRegistered) {
    wantPart(extra);
    enter(GAMESTATE_SLICED_DOWNLOAD);
    const rig::HttpRequest request = nextRequest();
    pass(9);
    saveScreenshot("update-part-tips");
    pass(22);
    saveScreenshot("update-part-portrait");
    web.replyWithFile(request, std::string(extra.zip.size(), 'x'));
    ASSERT_TRUE(shows("\"damaged\""));
    answer("left");
    serve(extra.zip);
    ASSERT_TRUE(reachesLogin());
    EXPECT_TRUE(ResourceData::getInstnce()->isFinishDownLoad("030"));
    EXPECT_EQ(vl::loadData("030/extra.txt").text(), "extra");
}

TEST_F(DownloadTest, WhatTheTaskUnpackedIsMountedOnlyByTheNextFrame) {
    wantPart(extra);
    DLPartResources downloader;
    ASSERT_TRUE(startUnpacking(downloader));
    ASSERT_TRUE(waitFor(
        [&] { return downloader.getDownLoadEvent() == kDownloadMounting && !PackageDownloader::isAnyTaskRunning(); }));
    EXPECT_FALSE(ResourceData::getInstnce()->isFinishDownLoad("030"));
    downloader.doing(0);
    EXPECT_TRUE(downloader.isFileSystemReady());
    EXPECT_TRUE(ResourceData::getInstnce()->isFinishDownLoad("030"));
}

TEST_F(DownloadTest, TheUnpackingPercentageHoldsPastTwentyOneMegabytes) {
    constexpr int64_t kBig = 22 << 20;
    const std::string big = "updates_etc/030/big.mpq";
    data.write(stored(big), std::string(kBig, 'b'));
    data.write(stored(big + ".crc"), checksumRecord(std::string(kBig, 'b')));
    ResourceData::getInstnce()->addResourceData({1, kBig, big + ".zip", big, "030"}, false);
    wantPart(extra);
    DLPartResources downloader;
    ASSERT_TRUE(startUnpacking(downloader));
    ASSERT_TRUE(waitFor([&] { return downloader.getDownLoadEvent() == kDownloadMounting; }));
    EXPECT_EQ(downloader.getUnzipPercent(), 99u);
}

TEST_F(DownloadTest, ThePartDownloaderRetriesButItsSceneStopsAtTheFirstFailure) {
    wantPart(extra);
    {
        DLPartResources downloader;
        downloader.startDownLoad({"030"});
        downloader.doing(0);
        serve(extra.zip, 20);
        ASSERT_TRUE(waitFor([&] { return downloader.getDownLoadEvent() == kDownloadFailed; }));
        downloader.downloadPercent(1);
        EXPECT_EQ(downloader.getDownLoadEvent(), kDownloadFailed);
        downloader.downloadPercent(0);
        EXPECT_EQ(web.expect().headers["range"], "bytes=20-");
        web.hangUp();
    }
    enter(GAMESTATE_SLICED_DOWNLOAD);
    serve(extra.zip, 5);
    ASSERT_TRUE(shows("\"has failed\""));
    pass(3);
    EXPECT_FALSE(web.hasCaller());
}

}  // namespace
