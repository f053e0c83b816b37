#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "Classes/login/account/LastLoginSavedData.h"
#include "platform/java/Java.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/OtherUser.h"

namespace {

/// Run once, at the next sync of a folder, after it: what a store does to a file once it stands at its path. An error
/// it returns is the sync's.
std::function<int()> afterFolderSync;

}  // namespace

/// Stands in for the system's own, to play a store that changes or refuses what it was given.
extern "C" int fsync(int fd) {
    const int synced = fdatasync(fd);
    struct stat status{};
    if (synced != 0 || !afterFolderSync || fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode)) {
        return synced;
    }
    const std::function<int()> act = std::exchange(afterFolderSync, nullptr);
    const int error = act();
    errno = error;
    return error ? -1 : 0;
}

namespace {

namespace fs = std::filesystem;

/// The desktop's key store, called as the game calls it.
class KeyStoreTest : public rig::EngineTest {
public:
    static java::Bytes seal(std::string_view plain) {
        return java::call<java::Bytes>(velora::LastLoginSavedData::kKeyStoreClass, "seal",
                                       java::Bytes(plain.begin(), plain.end()));
    }
    static std::string unseal(const java::Bytes& sealed) {
        const auto plain = java::call<java::Bytes>(velora::LastLoginSavedData::kKeyStoreClass, "unseal", sealed);
        return {plain.begin(), plain.end()};
    }

    /// What the data folder holds, by name.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(data.path())) {
            found.push_back(entry.path().filename());
        }
        return found;
    }

    const std::string key = data.path("install.key");
    rig::TempFolder outside;
};

TEST_F(KeyStoreTest, WhateverStandsAtTheKeysPathGivesWayToAKeyOfTheUsersAlone) {
    const rig::FifoWatch watch(data.path());
    const std::string elsewhere = outside.write("elsewhere", std::string(32, 'k'));
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] {}, "nothing"},
        {[&] { data.write("install.key/inner/file", "x"); }, "a folder"},
        {[&] { fs::create_symlink(elsewhere, key); }, "a link to a file of 32 bytes"},
        {[&] { fs::create_symlink(outside.path("missing"), key); }, "a link to nothing"},
        {[&] { ASSERT_EQ(mkfifo(key.c_str(), 0600), 0); }, "a FIFO"},
        {[&] { data.write("install.key", "short"); }, "a short file"},
    };
    for (const auto& [place, what] : cases) {
        fs::remove_all(key);
        place();
        EXPECT_EQ(unseal(java::Bytes(40, 1)), "") << what << ": nothing is waited on or followed";

        const java::Bytes sealed = seal("secret1");
        EXPECT_EQ(unseal(sealed), "secret1") << what;
        EXPECT_EQ(fs::symlink_status(key).type(), fs::file_type::regular) << what;
        EXPECT_EQ(fs::file_size(key), 32u) << what;
        EXPECT_EQ(fs::status(key).permissions(), fs::perms::owner_read | fs::perms::owner_write) << what;
        EXPECT_THAT(names(), testing::ElementsAre("install.key")) << what << ": nothing is left beside it";
        EXPECT_EQ(seal("secret1").size(), sealed.size()) << what << ": the same key serves again";
        EXPECT_EQ(unseal(sealed), "secret1") << what;
    }
    EXPECT_EQ(outside.read("elsewhere"), std::string(32, 'k'));
    EXPECT_FALSE(outside.has("missing"));
}

// A file of the user's alone that is longer than a key is no key that this store wrote: a key of 32 bytes takes its
// place, rather than its first bytes.
TEST_F(KeyStoreTest, AFileLongerThanAKeyIsNoKey) {
    data.write("install.key", std::string(33, 'k'));
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(unseal(seal("secret1")), "secret1");
    EXPECT_EQ(fs::file_size(key), 32u);
    EXPECT_NE(data.read("install.key"), std::string(32, 'k'));
}

// A key that another user could read, or that stands in a file of theirs, keeps nothing secret: the saved password is
// lost, as with a garbled key, and a new key of the user's alone seals the next one.
TEST_F(KeyStoreTest, AKeyThatIsNotTheUsersAloneIsNoKey) {
    const std::string elsewhere = outside.write("elsewhere", std::string(32, 'k'));
    fs::permissions(elsewhere,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { fs::create_hard_link(elsewhere, key); }, "a hard link to a file that anyone can read"},
        {[&] {
             data.write("install.key", std::string(32, 'k'));
             fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         },
         "a key that the group can read"},
        {[&] {
             data.write("install.key", std::string(32, 'k'));
             fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
             fs::create_hard_link(key, outside.path("second"));
         },
         "a private key with a second link"},
    };
    data.write("install.key", std::string(32, 'k'));
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
    const java::Bytes sealedWithIt = seal("secret1");
    ASSERT_EQ(unseal(sealedWithIt), "secret1");
    for (const auto& [place, what] : cases) {
        fs::remove_all(key);
        fs::remove(outside.path("second"));
        place();
        EXPECT_EQ(unseal(sealedWithIt), "") << what << ": what it sealed is not opened";
        const java::Bytes sealed = seal("secret2");
        EXPECT_EQ(unseal(sealed), "secret2") << what;
        EXPECT_EQ(fs::hard_link_count(key), 1u) << what;
        EXPECT_EQ(fs::status(key).permissions(), fs::perms::owner_read | fs::perms::owner_write) << what;
        EXPECT_NE(data.read("install.key"), std::string(32, 'k')) << what << ": a new key";
    }
    EXPECT_EQ(outside.read("elsewhere"), std::string(32, 'k'));
    EXPECT_EQ(fs::hard_link_count(elsewhere), 1u);
}

TEST_F(KeyStoreTest, AKeyOfAnotherUserIsNoKey) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    const java::Bytes sealed = seal("secret1");
    ASSERT_EQ(chown(key.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    EXPECT_EQ(unseal(sealed), "");
    EXPECT_EQ(unseal(seal("secret2")), "secret2");
    struct stat status{};
    ASSERT_EQ(stat(key.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, geteuid());
}

// A key that is there but cannot be read still opens what it sealed: no new key replaces it, and nothing is sealed with
// one that would be lost once the storage mends.
TEST_F(KeyStoreTest, AKeyThatCannotBeReadIsNotReplaced) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "root reads any file";
    }
    // The data folder and the key are the other user's, who has shut the key to everyone, itself included.
    data.write("install.key", std::string(32, 'k'));
    fs::permissions(data.path(), fs::perms::owner_all);
    fs::permissions(key, fs::perms::none);
    ASSERT_EQ(chown(data.path().c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    ASSERT_EQ(chown(key.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    EXPECT_EQ(rig::asAnotherUser([] { return seal("secret2").empty() ? 0 : 1; }), 0);
    EXPECT_EQ(data.read("install.key"), std::string(32, 'k'));
}

// Made in a file of its own, for the user alone from the start: one who could read what stood at the path, or the new
// file before its mode was set, and kept it open, reads no key through it.
TEST_F(KeyStoreTest, AReaderOfWhatStoodAtTheKeysPathNeverSeesTheKey) {
    data.write("install.key", "short");
    fs::permissions(key,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const int held = open(key.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);

    const java::Bytes sealed = seal("secret1");
    EXPECT_EQ(unseal(sealed), "secret1");
    std::string seen(64, '\0');
    seen.resize(std::max<ssize_t>(0, pread(held, seen.data(), seen.size(), 0)));
    close(held);
    EXPECT_EQ(seen, "short");
    EXPECT_EQ(fs::status(key).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(KeyStoreTest, AKeyThatCannotBeStoredSealsNothingAndLeavesNothing) {
    {
        rig::FileSizeLimit full(0);
        EXPECT_THAT(seal("secret1"), testing::IsEmpty());
    }
    EXPECT_THAT(names(), testing::IsEmpty());
    EXPECT_EQ(unseal(seal("secret1")), "secret1") << "once there is room the key is made";
}

// The key is read back once stored: a key that the next start would not read as it was made would lose what it
// sealed. Nothing of a key that failed is left to be taken for one.
TEST_F(KeyStoreTest, AKeyThatIsNotStoredAsItWasMadeSealsNothingAndLeavesNothing) {
    const std::pair<std::function<int()>, std::string> cases[] = {
        {[] { return EIO; }, "the folder's sync fails once the key stands at its path"},
        {[&] { return chmod(key.c_str(), 0644) == 0 ? 0 : errno; },
         "a store that shows every file as readable by all, as one that knows no modes does"},
        {[&] {
             std::filesystem::resize_file(key, 0);
             std::filesystem::resize_file(key, 32);
             return 0;
         },
         "a store that keeps other bytes than it was given"},
    };
    for (const auto& [store, what] : cases) {
        fs::remove_all(key);
        afterFolderSync = store;
        EXPECT_THAT(seal("secret1"), testing::IsEmpty()) << what;
        EXPECT_FALSE(afterFolderSync) << what << ": the key was stored";
        afterFolderSync = nullptr;
        EXPECT_THAT(names(), testing::IsEmpty()) << what;
        EXPECT_EQ(unseal(seal("secret1")), "secret1") << what << ": a store that keeps it serves";
    }
}

}  // namespace
