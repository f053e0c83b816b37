/*
 * Feeds the player's record with hand-built server messages and reads the results back through its
 * getters. Role records and map entries go in through two fixture helpers, while badges, guides,
 * listeners and mercenary conditions are set by direct calls. Requests that the record sends in
 * return are taken from a scripted server, so the tests cover both what is stored and what is
 * reported. The steps within a test share one player and build on each other: many expectations
 * hold only because of what an earlier step left behind, so their order matters.
 */
#include "Classes/app/script/ScriptModules.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/player/records/MapPortalData.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "Classes/story/guide/PlayerHelpScriptExecutor.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/NetTest.h"
#include "tests/support/game/RoleWire.h"

namespace velora {
namespace {

using rig::Wire;
using testing::ElementsAre;

class UserDataTest : public rig::NetTest {
protected:
    // Encodes the role, reads it back as a package and passes that to the record's own parser, so
    // the byte layout is tested along with the values.
    void receive(const rig::WireRole& role) {
        rig::readWhole(role.wire(), [this](NetPackage* package) { player.fileProcess(package); });
        // Reading a role record sends 0x5908. Taking the request here keeps it from meeting
        // whatever a test expects next.
        server.expect(0x5908);
    }
    void enter(const rig::WireMap& map) { player.enterMapProcess(rig::decode<EnterMapNetMsg>(map.wire())); }

    // A reference to the rig's player, not a copy: what the helpers change is what the rig's other
    // parts see.
    UserData& player = rig::player();
};

// Each shortcut entry has its slot in the second byte: the potion's 4 puts item 77 in slot 4. The
// entries for slots 1 and 2 carry no usable shortcut and leave those slots empty, and the one for
// slot 24 lies past the last slot, 23, and is dropped. The special skill 1004 lands in slot 22
// although it was sent with 9, and the normal attack 1001 takes slot 23.
TEST_F(UserDataTest, TheRoleRecordFillsNumbersLooksAndSlots) {
    const Wire potion = Wire().u8(2).u8(4).u8(1).u32(77).u64(9).u16(3).u32(0).u32(0).u32(0).u32(12);
    receive({.legionId = 5,
             .legionRight = 0x80,
             .equipment = {{1, 11}, {18, 12}, {19, 13}},
             .shortcuts = {rig::WireSkill{.id = 1002}.inSlot(0), Wire().u8(3).u8(1).zeros(3), Wire().u8(4).u8(2),
                           rig::WireSkill{.id = 1003}.inSlot(24), potion},
             .specialSkills = rig::WireSkill{.id = 1004}.inSlot(9).u8(4).u8(0).add(rig::WireSkill().wire()),
             .power = 900});

    EXPECT_EQ(std::tuple(player.getName(), player.getLevel(), player.getMoney(), player.getDiamond()),
              std::tuple("Ann", 10, 5000, 300));
    // 0x80 must come back as 128: read as a signed byte it would be -128.
    EXPECT_EQ(std::tuple(player.getLegionName(), player.getLegionRight()), std::tuple("Lanterns", 128u));
    EXPECT_EQ(std::tuple(player.getEquipArray()[1], player.getEquipArray()[18]), std::tuple(11, 12));
    EXPECT_EQ(std::tuple(player.getNormalAttackSkillId(), player.getMaxSoulEnergy()), std::tuple(1001u, 100u));
    std::map<size_t, uint32_t> filled;
    for (size_t slot = 0; slot < kFastSlotCount; ++slot) {
        // After a role record an empty slot still holds an object whose isNull() is true, so the
        // loop may dereference each slot without a check.
        if (!player.getAllFast()[slot]->isNull()) {
            filled[slot] = player.getAllFast()[slot]->getId();
        }
    }
    EXPECT_EQ(filled, (std::map<size_t, uint32_t>{{0, 1002}, {4, 77}, {22, 1004}, {23, 1001}}));
    EXPECT_EQ(dynamic_cast<SkillFast&>(*player.getAllFast()[23]).getSkillType(), SkillFast::kNormalAttack);

    // A second record replaces the first instead of merging with it: slot 0 and equipment place 1,
    // both filled above, must be empty again.
    receive({.equipment = {}});
    EXPECT_TRUE(player.getAllFast()[0]->isNull());
    EXPECT_EQ(player.getEquipArray()[1], 0);
}

TEST_F(UserDataTest, AStoryBorrowsTheSlotsAndGivesThemBack) {
    receive({});
    // Weak, so that the test does not keep the shortcut alive itself. The last check can then tell
    // whether the record has let go of it, in its slots and in its backup.
    const engine::Weak<Fast> attack = player.getAllFast()[23];
    player.backupAllFast();
    EXPECT_TRUE(player.getAllFast()[23]->isNull());

    const auto lent = engine::makeRef<SkillFast>();
    lent->setPlayerOwned(false);
    player.setFast(lent, 0);
    player.removeAllFastInSkillServer();
    // Removing the lent skill leaves slot 0 with no object at all, while slot 1 still holds the
    // empty placeholder from the backup. After this call a slot's pointer has to be checked before
    // isNull() is asked.
    EXPECT_FALSE(player.getAllFast()[0]);
    EXPECT_TRUE(player.getAllFast()[1]);

    player.restoreAllFast();
    EXPECT_EQ(player.getAllFast()[23].get(), attack.get());

    // A skipped story restores again, with nothing backed up: the player's own shortcuts stay.
    player.restoreAllFast();
    EXPECT_EQ(player.getAllFast()[23].get(), attack.get());
    player.resetAllFast();
    EXPECT_FALSE(attack);
}

std::string sceneFile(const std::string& content) {
    return "<root><com.tessel.rpg.scene.Scene>" + content + "</com.tessel.rpg.scene.Scene></root>";
}

// Builds one scene unit with two abilities: the display function, which decides whether the portal
// needs showing, and the transport, which names the target scene. The content is inserted as raw
// XML, so it must be well formed.
std::string portal(const std::string& content, const std::string& function, int target) {
    return "<com.tessel.rpg.scene.Immutable>" + content +
           "<abilities><com.tessel.rpg.scene.ability.ImmutableDisplay><functionText>" + function +
           "</functionText></com.tessel.rpg.scene.ability.ImmutableDisplay>"
           "<com.tessel.rpg.scene.ability.ActorTransport><next__scene__id>" +
           std::to_string(target) +
           "</next__scene__id></com.tessel.rpg.scene.ability.ActorTransport></abilities>"
           "</com.tessel.rpg.scene.Immutable>";
}

TEST_F(UserDataTest, EnteringAMapListsThePortalsOfItsSceneFile) {
    // Ends with the closing bracket so that the same text completes both the opening tag, after
    // "<", and the end tag, after "</".
    const std::string properties = "com.tarvo3.vista2d.Tarvo3SceneAbilityManager_-TarvoIIIProp>";
    rig::mountFiles({
        {"vista2d/project.vista2d.save/scenes/2.xml",
         sceneFile("<scene__node><cpj__project__name>other</cpj__project__name><cpj__object__id>000123"
                   "</cpj__object__id></scene__node><scene__units>" +
                   portal("<x>100.9</x><y>-3.7</y><name>gate</name>", "VISIBLE_FALSE", 1) + "<tree/>" +
                   portal("", "visible_false", 99) + portal("", "", 3) + "</scene__units>")},
        {"vista2d/project.vista2d.save/scenes/1.xml",
         sceneFile("<name>Town</name><abilities><" + properties + "<is__safe>true</is__safe></" + properties +
                   "</abilities>")},
        {"vista2d/project.vista2d.save/scenes/3.xml",
         sceneFile("<abilities><" + properties + "<is__safe>true</is__safe></" + properties + "</abilities>")},
    });
    player.setBattlefieldFlag(true);
    enter({.x = 7, .y = 9, .resourceId = 123});
    // Entering twice shows that the portal list is rebuilt: appending would give 6 entries instead
    // of 3. The `<tree/>` unit between the portals is skipped and adds none.
    enter({.x = 7, .y = 9, .resourceId = 123});

    // The resource number 123 is padded to six digits in both strings.
    EXPECT_EQ(std::tuple(player.getSceneResource(), player.getSceneId()), std::tuple("scene_000123", "000123"));
    EXPECT_EQ(player.getBornPosition(), engine::Point(7, 9));
    EXPECT_FALSE(player.isInBattlefield());
    ASSERT_EQ(player.getMapPortal().size(), 3u);
    const auto facts = [this](size_t index) {
        const MapPortalData& data = *player.getMapPortal()[index];
        return std::tuple(data.getIdName(), data.getMapId(), data.getMapName(), data.getMapCanPK(),
                          data.getNeedVisible());
    };
    // The target's file supplies the name and, through is__safe, the ban on PK. The display
    // function is compared by case: "VISIBLE_FALSE" leaves the portal visible, and only the
    // lower-case form on the next portal hides it.
    EXPECT_EQ(facts(0), std::tuple("gate", 1, "Town", false, true));
    // Scene 99 has no file, so the defaults stand: the unknown name, and PK allowed. Scene 3 below
    // is marked safe but has no name, and keeps both defaults too.
    EXPECT_EQ(facts(1), std::tuple("", 99, "UnknowName", true, false));
    EXPECT_EQ(facts(2), std::tuple("", 3, "UnknowName", true, true));  // a target without a name stays unknown
    // Coordinates are cut towards zero: 100.9 gives 100 and -3.7 gives -3, where rounding down
    // would give -4.
    EXPECT_THAT(player.getMapPortal()[0]->getPortalCoord(), ElementsAre(engine::Point(100, -3)));

    // No scene file is mounted for map 50, and the portals of the map before must not linger.
    enter({.mapId = 50});
    EXPECT_TRUE(player.getMapPortal().empty());
}

TEST_F(UserDataTest, ThePromptFollowsItsType) {
    rig::mountFiles({{"newtxt/common.txt", "101=held\n103={0%s}: {1%s}\n105=hard\n106=other\n107=fortress"}});
    const Wire dungeon = Wire().u32(3).str("Depths").str("Crypt");
    // All rows run on one player, so each also checks that the previous prompt is cleared: the
    // icon 6 of type 100 falls back to -1 in the next row, and the "hard" of type 12 is gone for
    // type 13. Type 50 is unknown and leaves the texts empty.
    const struct {
        uint16_t type;
        Wire fields;
        std::tuple<std::string, std::string, std::string, int32_t> prompt;
    } cases[] = {
        {100, Wire().u32(6).str("Keep").u8(1), {"fortress", "Keep", "", 6}},
        {2, Wire().str("Lanterns").u8(4), {"Field", "held", "", -1}},
        {10, dungeon, {"3: Depths", "Crypt", "", -1}},
        {12, dungeon, {"3: Depths", "Crypt", "hard", -1}},
        {13, {}, {"Field", "other", "", -1}},
        {50, {}, {"", "", "", -1}},
    };
    for (const auto& [type, fields, prompt] : cases) {
        enter({.promptType = type, .prompt = fields});
        EXPECT_EQ(std::tuple(player.getMapPromptStr1(), player.getMapPromptStr2(), player.getMapPromptStr3(),
                             player.getMapPromptLegionIconId()),
                  prompt);
    }
}

// Packs are listed up to the higher level, inclusive. Hero 29 gets none; map 57 against hero 29
// gives 030 and 050; hero 60 against map 10 adds 060.
TEST_F(UserDataTest, OptionalPacksFollowTheHigherOfTheMapsAndTheHerosLevel) {
    receive({.level = 29});
    enter({});
    EXPECT_THAT(player.getDownloadResources(), ElementsAre());
    enter({.downloadLevel = 57});
    EXPECT_THAT(player.getDownloadResources(), ElementsAre("030", "050"));
    receive({.level = 60});
    enter({.downloadLevel = 10});
    EXPECT_THAT(player.getDownloadResources(), ElementsAre("030", "050", "060"));
}

TEST_F(UserDataTest, TheServerHearsOfTheEndOfStoriesAndGuides) {
    enter({.story = "demo"});
    server.expect(0x9022);
    // The end of a demo story is not reported. The mark lasts for that one story, so the next end
    // sends 0x9022 again.
    player.setDemoStory(true);
    player.setStoryOver();
    player.goStoryOver(false);
    server.expectNothing();
    player.setStoryOver();
    server.expect(0x9022);

    // Without a script the guide never becomes active, yet its id is kept, so that ending it can
    // still report 77 to the server.
    player.setPlayerHelpExecutor(77, 0);  // has no script
    EXPECT_FALSE(player.isPlayerHelpMode());
    player.setPlayerHelpOver(true);
    server.expect(0x341A, Wire().u32(77));
}

TEST_F(UserDataTest, AGuideAnswersForItsForceAndItsType) {
    // Does nothing when run, so the guide stays active until the test ends it.
    struct Silent : PlayerHelpScriptExecutor {
        void run(std::string, PlayerHelpInterface*) override {}
    };
    // The id decides the force: 49999 is still forced and 50000 is the first optional one. The
    // type narrows the answer only when the caller asks for one, as the second row shows with type
    // 1 against 2.
    const struct {
        uint32_t helpId;
        uint8_t helpType;
        std::array<bool, 4> answers;  // any, forced of any type, forced of type 2, optional of any type
    } cases[] = {
        {49999, 2, {true, true, true, false}},
        {49999, 1, {true, true, false, false}},
        {50000, 2, {true, false, false, true}},
    };
    for (const auto& guide : cases) {
        player.setPlayerHelpExecutor(guide.helpId, guide.helpType, std::make_unique<Silent>());
        EXPECT_EQ((std::array{player.isPlayerHelpMode(), player.isPlayerHelpMode(UserData::kForcedHelp),
                              player.isPlayerHelpMode(UserData::kForcedHelp, 2),
                              player.isPlayerHelpMode(UserData::kOptionalHelp)}),
                  guide.answers)
            << guide.helpId << " of type " << int{guide.helpType};
        player.setPlayerHelpOver(false);
    }
    EXPECT_FALSE(player.isPlayerHelpMode());
}

TEST_F(UserDataTest, PurseListenersHearOnceAndMayJustGo) {
    struct Purse : engine::Object, UserUpdateListener {
        void updateMoney(int32_t money) override { heard.push_back(money); }
        // Diamonds are noted as negatives so that one list keeps both kinds of update apart and in
        // order.
        void updateDiamond(int32_t diamond) override { heard.push_back(-diamond); }
        std::vector<int32_t> heard;
    } purse;
    player.registeredUserUpdateListener(&purse);
    player.registeredUserUpdateListener(&purse);
    // The temporary reference ends with this statement, so the updates below must cope with a
    // listener that went without cancelling its registration.
    player.registeredUserUpdateListener(engine::makeRef<Purse>());
    player.setMoney(5);
    player.setDiamond(6);
    player.cancellationUserUpdateListener(&purse);
    player.setMoney(7);
    EXPECT_THAT(purse.heard, ElementsAre(5, -6));
}

TEST_F(UserDataTest, BadgesAreClampedSummedAndAnnounced) {
    std::vector<std::pair<int32_t, int32_t>> announced;
    player.cornerInfoChanged += [&](int32_t id, int32_t value) { announced.emplace_back(id, value); };
    // The rows are applied in sequence, and a result depends on the row before: the same -2 for
    // badge 9 stores -2 first and 0 the second time.
    for (const auto& [id, value, stored] : {std::array{8, 3, 10}, {8, -5, 0}, {9, -2, -2}, {9, -2, 0}, {9, 3, 3}}) {
        player.setCornerInfo(id, value, false);
        EXPECT_EQ(player.getCornerInfo(id), stored);
    }
    // Badge 300 is the sum over mercenaries, each call replacing one mercenary's share: 2, then 2
    // + 3 = 5, then 0 + 3 = 3.
    player.setMercenaryUnlockCornerInfo(1, 2);
    player.setMercenaryUnlockCornerInfoforLua("2", 3);
    player.setMercenaryUnlockCornerInfo(1, 0);

    // Three pairs of which two have a nonzero second number. The 9 counts once like the 1, so two
    // such lists make 4.
    const Wire twoReady = Wire().u32(3).u32(1).u32(1).u32(2).u32(0).u32(3).u32(9);
    player.setStrengthEquipCornerInfo(
        rig::decode<StrengthCornerTipNetMsg>(Wire().u32(2).u64(1).add(twoReady).u64(2).add(twoReady)));
    EXPECT_EQ(player.getCornerInfo(105), 4);
    player.delStrengthEquipInfo(1);
    player.delStrengthEquipInfo(2);
    EXPECT_EQ(announced, (decltype(announced){{300, 2}, {300, 5}, {300, 3}, {105, 0}, {105, 2}}));
}

TEST_F(UserDataTest, AMercenarySlotStaysOpenWhileItIsTheOneLastAskedAbout) {
    player.setMercenaryUnlockEquipCondition({{2, 40, 0}});
    // Despite the method's name, true is the answer for a slot still closed: level 39 falls short
    // of the required 40, and level 40 gives false.
    EXPECT_TRUE(player.mercenaryEquipIsUnlock(2, 8, 39, 0));
    EXPECT_FALSE(player.mercenaryEquipIsUnlock(2, 8, 40, 0));
    EXPECT_FALSE(player.mercenaryEquipIsUnlock(2, 9, 50, 0));
    // Level 30 is too low, but the same slot of the same mercenary was found open just before, and
    // that answer is kept. Asking about slot 3 next replaces what is remembered, so the identical
    // question at the end gives true.
    EXPECT_FALSE(player.mercenaryEquipIsUnlock(2, 9, 30, 0));
    EXPECT_TRUE(player.mercenaryEquipIsUnlock(3, 9, 99, 0));
    EXPECT_TRUE(player.mercenaryEquipIsUnlock(2, 9, 30, 0));
}

TEST_F(UserDataTest, AFailedVipReplyLeavesTheStanding) {
    player.setVipInfo(rig::decode<VipLvChangeNotify>(Wire().u8(10).u8(3).u32(5).u32(900).u32(0)));
    rig::Inbox inbox;
    NewSendHandler::sendNetMsg(new VipMainInfoNetMsg, &inbox);
    server.refuse(0x5601, "Busy");
    // The refused reply carries no standing, so the level 3 and the 900 from the notification must
    // survive it.
    player.setVipInfo(inbox.last<VipMainInfoNetMsg>());
    EXPECT_EQ(std::tuple(player.getVipInfo().m_nVipLv, player.getVipInfo().m_nNextLvExp), std::tuple(3, 900u));
}

TEST_F(UserDataTest, ScriptsReachTheRecord) {
    startScripting();
    receive({});
    enter({.mapType = 10});
    // The mercenary id goes in as a string because it equals 27 * 2^56 + 1: a Lua number held as a
    // double is exact only up to 2^53 and would lose the final 1. The new nickname joins "Ann",
    // the length 0 of the NPC list and the VIP value 1 into "Ann01".
    rig::runLua(R"(
        local player = MainController.userData
        player:setCornerInfo(kCornerTypeChatMail, player:checkMap(false, false, false, false, false), true)
        player:setCurBattleMercenaryIDByStr("1945555039024054273")
        player:setChangeNickName(player:getName() .. #player:getNpcInfo() .. player:getVipInfo().m_nNextLvExp)
    )");
    EXPECT_EQ(player.getCornerInfo(41), 254);
    EXPECT_EQ(player.getCurBattleMercenaryID(), rig::entity(27, 1));
    EXPECT_EQ(player.getName(), "Ann01");
}

}  // namespace
}  // namespace velora
