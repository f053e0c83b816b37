#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/app/config/GameSetData.h"
#include "desktop/game/Windows.h"
#include "platform/engine/services/DataFolder.h"
#include "platform/engine/services/Files.h"
#include "platform/engine/services/Settings.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/engine/OtherUser.h"
#include "tests/support/engine/TempFolder.h"
#include "tests/support/game/WorldTest.h"

namespace {

using namespace velora;
namespace fs = std::filesystem;

constexpr const char* kSettingsFile = "settings.txt";
constexpr const char* kOutsideBytes = "\"SSetMusicOpen\" \"true\"\n";

/// While it lives, the process keeps its user but not root's right to read, list and change what others own: as
/// root, the game could empty any folder of another user's, which a phone's game never can.
class WithoutRootsFileRights {
public:
    WithoutRootsFileRights() {
        if (syscall(SYS_capget, &header_, kept_) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {kept_[0], kept_[1]};
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            lowered[right / 32].effective &= ~(1u << (right % 32));
        }
        dropped_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutRootsFileRights() {
        if (dropped_) {
            syscall(SYS_capset, &header_, kept_);
        }
    }
    WithoutRootsFileRights(const WithoutRootsFileRights&) = delete;
    WithoutRootsFileRights& operator=(const WithoutRootsFileRights&) = delete;

    bool isDropped() const { return dropped_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct kept_[2]{};
    bool dropped_ = false;
};

/// The settings window of the main menu, played by the player in a data folder whose settings file someone else has
/// been at: the choice is kept over a new start, and nothing outside the data folder changes.
class SettingsScreenTest : public rig::WorldTest {
protected:
    SettingsScreenTest() {
        desktop::offerWindowsToScripts();
        outside.write(kSettingsFile, kOutsideBytes);
    }

    std::string folder() const { return engine::files::getWritableDirectory(); }
    fs::path settingsPath() const { return fs::path(folder()) / kSettingsFile; }

    /// The settings read again from the disk, as at a new start of the game.
    void startAgain() {
        const std::string here = folder();
        engine::files::setWritableDirectory(elsewhere.path() + "/");
        engine::settings::getBool("SSetMusicOpen");
        engine::files::setWritableDirectory(here);
        GameSetData::deleteObject();
    }

    /// Opens the settings from the main menu, turns the music off and saves; then the game starts again.
    void turnTheMusicOffAndStartAgain() {
        startAgain();
        ASSERT_TRUE(GameSetData::getInstance()->isBgSound());
        tap("TouchHeroIcon/nk2");
        pass(1.5f);
        tap("MainMenuUI/9");
        frames(20);
        ASSERT_TRUE(sees("music"));
        tap("music");
        frames(10);
        tap("save");
        frames(20);
        EXPECT_FALSE(sees("music"));
        engine::settings::flush();
        startAgain();
        EXPECT_FALSE(GameSetData::getInstance()->isBgSound()) << "the choice is kept over a new start";
        EXPECT_EQ(outside.read(kSettingsFile), kOutsideBytes);
    }

    rig::TempFolder outside;
    rig::TempFolder elsewhere;
};

TEST_F(SettingsScreenTest, AChoiceIsKeptBesideAFileBoundOverTheSettings) {
    fs::remove(settingsPath());
    outside.write("settings.txt", kOutsideBytes);
    std::ofstream{settingsPath()};
    const rig::SmallDisk namespaceOnly(elsewhere.path(), 1 << 16);  // a mount namespace of the test's own
    if (!namespaceOnly.isMounted()) {
        GTEST_SKIP() << "no right to mount here";
    }
    ASSERT_EQ(mount(outside.path(kSettingsFile).c_str(), settingsPath().c_str(), nullptr, MS_BIND, nullptr), 0);
    turnTheMusicOffAndStartAgain();
    EXPECT_TRUE(fs::is_regular_file(settingsPath().string() + ".2"));
    umount2(settingsPath().c_str(), MNT_DETACH);
}

TEST_F(SettingsScreenTest, AChoiceIsKeptBesideADiskMountedAtTheSettings) {
    fs::remove(settingsPath());
    fs::create_directories(settingsPath());
    const rig::SmallDisk disk(settingsPath(), 1 << 20);
    if (!disk.isMounted()) {
        GTEST_SKIP() << "no right to mount here";
    }
    turnTheMusicOffAndStartAgain();
    EXPECT_TRUE(fs::is_empty(settingsPath())) << "the disk holds nothing of the game's";
}

TEST_F(SettingsScreenTest, AFolderOfAnotherUsersAtTheSettingsIsSetAside) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    fs::remove(settingsPath());
    fs::create_directories(settingsPath());
    std::ofstream(settingsPath() / "theirs") << "theirs";
    ASSERT_EQ(chown(settingsPath().c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    fs::permissions(settingsPath(), fs::perms::owner_all);
    {
        const WithoutRootsFileRights asAPlayer;
        if (!asAPlayer.isDropped()) {
            GTEST_SKIP() << "root's rights over others' files cannot be laid down here";
        }
        turnTheMusicOffAndStartAgain();
    }
    EXPECT_TRUE(fs::is_regular_file(settingsPath()));
    EXPECT_TRUE(fs::is_regular_file(settingsPath().string() + ".old/theirs"));
}

TEST_F(SettingsScreenTest, ALinkAtTheSettingsIsReplacedAndWhatItLedToKept) {
    fs::remove(settingsPath());
    fs::create_symlink(outside.path(kSettingsFile), settingsPath());
    turnTheMusicOffAndStartAgain();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(settingsPath())));
}

}  // namespace
