/*
 * Checks which settings outlive the settings object and which changes the server is told of. The
 * tests change values, save one group or all of them, delete the singleton and read from the
 * instance that is built next, with a temporary folder as the writable directory. The last test
 * counts how often a notification reaches a LocalCookie.
 */
#include "Classes/app/config/GameSetData.h"

#include "Classes/app/NotificationMsg.h"
#include "Classes/app/config/CookiePool.h"
#include "platform/engine/services/Files.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/services/Settings.h"
#include "tests/support/engine/TempFolder.h"
#include "tests/support/game/NetTest.h"

namespace {

using namespace velora;
using rig::Wire;

class GameSetDataTest : public rig::NetTest {
protected:
    GameSetDataTest() { engine::files::setWritableDirectory(data.path()); }

    // Asks for the instance each time, since a reference kept over deleteObject() would dangle.
    static GameSetData& settings() { return *GameSetData::getInstance(); }

    rig::TempFolder data;
};

TEST_F(GameSetDataTest, OnlySavedGroupsAndLastingChangesComeBack) {
    settings().setHeadInfoShowState(GameSetData::kNamesOnly);
    settings().setPetShowLevel(GameSetData::kShowNobody);
    settings().saveGameSetData(GameSetData::kDisplayGroup);
    GameSetData::deleteObject();
    EXPECT_EQ(settings().getPetShowLevel(), 1);
    EXPECT_EQ(settings().getHeadInfoState(), 3);
    EXPECT_TRUE(engine::settings::getBool("SUserChangeConfig"));

    settings().setHeadInfoShowState(GameSetData::kNamesOnly);
    // The second argument makes a change temporary: the background sound is on again after the
    // reload, while the effects, switched off with false, stay off.
    settings().setBgSound(false, true);
    settings().setEffectSound(false, false);
    settings().saveGameSetData(GameSetData::kGeneralGroup);
    GameSetData::deleteObject();
    EXPECT_TRUE(settings().isBgSound());
    EXPECT_FALSE(settings().isEffectSound());
    EXPECT_TRUE(settings().isShowRoleInfoName());
    EXPECT_FALSE(settings().isShowRoleLegionName());
    server.expectNothing();
}

TEST_F(GameSetDataTest, TheServerHearsOfChangesButNotOfLoading) {
    // The repeated value sends nothing more: a single 0x2030 follows, and it carries 0 for level
    // 1.
    settings().setSyncPlayerLevel(1);
    settings().setSyncPlayerLevel(1);
    server.expect(0x2030, Wire().u8(0));

    EXPECT_FALSE(settings().getIsNotifySwitchON(6));
    settings().setNotifySwitchStatus(true, 3);
    settings().setNotifySwitchStatus(false, 6);
    settings().saveGameSetData(GameSetData::kAllGroups);
    server.expect(0x341F, Wire().u32(36));

    GameSetData::deleteObject();
    EXPECT_EQ(settings().getSyncPlayerLevel(), 1);
    EXPECT_TRUE(settings().getIsNotifySwitchON(3));
    server.expectNothing();
}

using CookieTest = rig::NetTest;

TEST_F(CookieTest, ACookieHearsNotificationsUntilItIsGone) {
    // Static because a member function of a local class cannot use the automatic variables around
    // it.
    static int heard;
    heard = 0;  // a repeated run counts anew
    struct Cookie : LocalCookie {
        void onNotificated(engine::Object*) override { ++heard; }
    };
    {
        Cookie cookie;
        engine::NotificationCenter::instance().post(kObserverNotification);
    }
    engine::NotificationCenter::instance().post(kObserverNotification);
    EXPECT_EQ(heard, 1);
}

}  // namespace
