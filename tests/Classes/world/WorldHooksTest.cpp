#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/arena/ArenaResultUI.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/notices/FeeMessages.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/records/ChatManager.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/world/map/CameraFocusData.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/scene/HostEntry.h"
#include "tests/support/game/WorldTest.h"
#include "ui/components/UEPToggleButton.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/device/AndroidMemInfo.h"
#include "velorasoft/core/text/StringConvert.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

using rig::entity;
using rig::Wire;

class WorldHooksTest : public rig::WorldTest {
protected:
    /// On a device whose budget is 512 megabytes.
    void setFreeMemory(int megabytes) {
        vl::AndroidMemInfo& memory = *vl::AndroidMemInfo::getAndroidMemInfo();
        memory.setProcDirectory(data.path("proc"));
        memory.setPID(7);
        memory.setDevice(vl::DeviceMemory{.total = int64_t{1} << 30, .freeBesideThisProcess = 0, .thisProcess = 0});
        data.write("proc/7/status", "VmRSS: " + std::to_string((512 - megabytes) * 1024) + " kB\n");
    }
};

TEST_F(WorldHooksTest, TheMemoryLevelRisesAtOnceFallsWithAMarginAndIsExplainedOnce) {
    const std::pair<int, int> steps[] = {{100, 0}, {60, 0}, {59, 1}, {99, 1}, {19, 3},
                                         {59, 3},  {60, 2}, {70, 1}, {39, 2}, {100, 0}};
    for (const auto& [free, level] : steps) {
        setFreeMemory(free);
        frames();
        EXPECT_EQ(PublicConst::getInstance()->resLimitedLevel, level) << free << " MB free";
    }
    settle();
    EXPECT_TRUE(sees("\"Memory is running short\""));
    tap("but1");
    setFreeMemory(10);
    settle();
    settle();
    EXPECT_FALSE(sees("PopUpUI"));
}

TEST_F(WorldHooksTest, OnlyFiftyOfTheHerosNationAreShown) {
    ASSERT_NE(spawn({.id = entity(3, 100), .tile = {17, 28}}), nullptr);
    for (int i = 0; i < 49; ++i) {
        EXPECT_TRUE(world().checkNationCounter(0, true));
    }
    EXPECT_EQ(spawn({.id = entity(3, 101), .tile = {17, 28}}), nullptr);
    EXPECT_TRUE(world().checkNationCounter(1, true));
    server.push(0x9007, Wire().u64(entity(3, 100)));
    EXPECT_NE(spawn({.id = entity(3, 101), .tile = {17, 28}}), nullptr);
}

TEST_F(WorldHooksTest, PushesRaiseTheLevelAndCountBadgesAndMail) {
    server.push(0x3502, Wire().u16(12).u32(900).u32(950).u32(80).u32(90).u32(5).u32(4000));
    EXPECT_EQ(hero().getLevel(), 12);
    EXPECT_EQ(hero().getHP(), 900);

    // Set, raise, lower, and a change that does not exist.
    for (const auto& [change, count] : {std::pair{0, 5}, {1, 3}, {2, 1}, {3, 9}}) {
        server.push(0x3417, Wire().u8(104).u8(change).u32(count));
    }
    EXPECT_EQ(MainController::userData->getCornerInfo(104), 7);
    // Beyond what a badge holds, and below none.
    for (const auto& [change, count, shown] : {std::tuple{1, 0xFFFF'FFFFu, 0x7FFF'FFFF},
                                               {1, 9u, 0x7FFF'FFFF},
                                               {2, 0xFFFF'FFFFu, 0},
                                               {2, 1u, 0},
                                               {0, 0x8000'0000u, 0x7FFF'FFFF}}) {
        server.push(0x3417, Wire().u8(104).u8(change).u32(count));
        EXPECT_EQ(MainController::userData->getCornerInfo(104), shown) << change << " by " << count;
    }

    for (const int unread : {2, 0}) {
        server.push(0x4A04, Wire().u16(unread));
        frames();
        EXPECT_EQ(sees("TouchSmallMap/xdc"), unread > 0);
    }
}

TEST_F(WorldHooksTest, MailRingsOnlyWhenItAddsToWhatWasUnreadAndAFeeReplacesTheLastOne) {
    const auto rings = [] { return desktop::StandIns::instance().calls("playEffect").size(); };
    for (const auto& [unread, ringsNow] : {std::pair{5, true}, {3, false}, {6, true}}) {
        const size_t before = rings();
        server.push(0x4A04, Wire().u16(unread));
        EXPECT_EQ(rings() > before, ringsNow) << unread << " unread";
        EXPECT_EQ(MainController::userData->getCornerInfo(41), unread);
    }

    for (const char* question : {"Pay 5 gems?", "Pay 9 gems?"}) {
        server.push(0x4C16, Wire().u16(1).u32(5).u16(0).u16(0).str(question));
    }
    EXPECT_EQ(MainController::userData->getFeeInfo()->getInfo(), "Pay 9 gems?");
}

TEST_F(WorldHooksTest, AFailedReplyLeavesWhatWasKnown) {
    UserData& record = *MainController::userData;
    server.push(0x3518, Wire().u32(1200));
    record.setMailPrice(15);
    GameSetData::getInstance()->setNotifyConfigValue(5);

    for (const uint16_t type : {0x3518, 0x4801, 0x341E}) {
        server.refuse(type, "Busy");
    }
    EXPECT_EQ(record.getGs(), 1200);
    EXPECT_EQ(hero().getGS(), 1200);
    EXPECT_EQ(record.getMailPrice(), 15);
    EXPECT_EQ(GameSetData::getInstance()->getNotifyConfigValue(), 5);
}

TEST_F(WorldHooksTest, APromptToVisitSomebodyWalksThereOnceConfirmed) {
    server.push(0x4C18, Wire()
                            .str("Brandt can mend that.")
                            .u16(2500)
                            .u32(0)
                            .str("Go")
                            .u32(0)
                            .str("")
                            .u8(1)
                            .u32(1001)
                            .u32(1)
                            .u16(40)
                            .u16(29));
    settle();
    EXPECT_TRUE(sees("\"Brandt can mend that.\""));
    EXPECT_FALSE(sees("but2"));
    tap("but1");
    server.expect(0x9300, Wire().u16(1).u8(1).u16(40).u16(29));
    EXPECT_EQ(hero().getAutoRunMapId(), 1);
}

TEST_F(WorldHooksTest, AnAnswerThatNamesAScreenOpensItBeforeAnyWalkAndOnlyANumberNamesOne) {
    UtilExt::setFunctionLimitInfo(&*rig::decode<GameFunctionLimitNetMsg>(Wire().u32(0))->getFunctionLimitInfo());
    const auto answer = [&](const char* name) {
        ui::Action action(name);
        ui::ActionEvent event{nullptr, &action};
        world().messageAction(nullptr, &event);
        settle();
        return gameScene().getGameMenu()->getChildrenCount();
    };
    const int none = gameScene().getGameMenu()->getChildrenCount();
    for (const char* name : {"gotoUI0", "gotoUI", "gotoUIsoon", "autoRun7", "autoRun"}) {
        EXPECT_EQ(answer(name), none) << name;
    }
    EXPECT_EQ(hero().getAutoRunMapId(), 0);
    EXPECT_EQ(answer("autoRun2gotoUI600"), none + 1);
    EXPECT_TRUE(sees("AchieveUI"));
    EXPECT_EQ(hero().getAutoRunMapId(), 0);
}

TEST_F(WorldHooksTest, TheRaidCountdownWarnsEachSecondAndEndsSilently) {
    server.push(0x3885, Wire().u32(3).str("").u8(1).u8(2));
    for (const char* left : {"2 seconds left", "1 seconds left"}) {
        pass(1);
        EXPECT_EQ(warning(), left);
    }
    // At 0 the clock stops without a word.
    for (int second = 0; second < 2; ++second) {
        pass(1);
        EXPECT_NE(warning(), "0 seconds left");
        EXPECT_NE(warning(), "-1 seconds left");
    }
}

TEST_F(WorldHooksTest, FiguresBeyondWhatAnIntHoldsAreHeldAtItsMost) {
    const UserData& record = *MainController::userData;
    server.push(0x5320, Wire().u32(0xFFFF'FFFF));
    EXPECT_EQ(record.getAchieveNum(), INT32_MAX);
    server.push(0x4801, Wire().u32(0x8000'0000));
    EXPECT_EQ(record.getMailPrice(), INT32_MAX);
    server.push(0x3831, Wire().u32(0xFFFF'FFFF));
    EXPECT_EQ(text("rym3"), "2147483647");
    server.push(0x38C1, Wire().u32(0xFFFF'FFFF));
    pass(1);
    EXPECT_EQ(warning(), "2147483646 seconds left");
}

TEST_F(WorldHooksTest, ARobberyOfTheLongestTimeCountsDownFromTheLongest) {
    server.push(0x6A0B, Wire().u32(UINT32_MAX));
    pass(1);
    EXPECT_EQ(text("TradeMapInfo"), "Time left: 596523:14:07");  // 2^31 - 1 s
}

TEST_F(WorldHooksTest, RewardsAreAnnouncedOutsideDungeonsAndGoldEverywhere) {
    const Wire rewards = Wire().u16(1).u32(77).u32(1203).u8(2).u32(3).u8(0).str("Goblin Fang");
    const Wire gold = Wire().u32(78).u16(1).u8(0).u64(250);
    server.push(0x5323, rewards);
    settle();
    EXPECT_TRUE(sees("\"Goblin Fang\""));
    travel({.mapType = kMapTypeUndercity});
    server.push(0x5323, rewards);
    settle();
    EXPECT_FALSE(sees("\"Goblin Fang\""));
    server.push(0x2518, gold);
    settle();
    EXPECT_TRUE(sees("\"250 gold\""));
}

TEST_F(WorldHooksTest, ARewardOfMoreThanAnIntHoldsIsAnnouncedAsTheMost) {
    server.push(0x5323, Wire().u16(1).u32(77).u32(1203).u8(2).u32(0xFFFF'FFFF).u8(0).str("Goblin Fang"));
    settle();
    EXPECT_THAT(text("ItemObtain"), testing::HasSubstr("2147483647"));
}

TEST_F(WorldHooksTest, GoldBeyondWhatACountHoldsIsAnnouncedWithTheMost) {
    server.push(0x2518, Wire().u32(78).u16(1).u8(0).u64(0x1'0000'0005));
    settle();
    EXPECT_EQ(text("ItemObtain"), "2147483647 4,294,967,301 gold");
}

// A reward's name as long as its frame: its notice drew the name whole, then drew it again for its colour.
TEST_F(WorldHooksTest, ARewardsLongNameIsDrawnOnceInItsColour) {
    std::string name;
    while (name.size() < 60'000) {
        name += "Fang ";
    }
    desktop::StandIns::instance().startRecording();
    server.push(0x5323, Wire().u16(1).u32(77).u32(1203).u8(2).u32(3).u8(0).str(name));
    settle();
    size_t drawn = 0;
    for (const auto& call : desktop::StandIns::instance().calls("createTextBitmapWithBG")) {
        drawn += std::get<std::string>(call.arguments.front()).starts_with("Fang Fang") ? 1 : 0;
    }
    EXPECT_EQ(drawn, 1u);
    EXPECT_THAT(text("ItemObtain"), testing::HasSubstr("Fang Fang"));
}

// Every rune's window was made at once, each waiting for its turn: 1,200 runes made 1,200 windows, all drawn in every
// frame. Each is made as its turn comes.
TEST_F(WorldHooksTest, RunesAreAnnouncedInTurnAndOnlyTheNoticeShownIsAWindow) {
    Wire runes = Wire().u32(0).u32(0).u32(0).u32(0).u16(1200);
    for (int rune = 0; rune < 1200; ++rune) {
        runes.u32(rune).str("Rune " + std::to_string(rune));
    }
    server.push(0x3317, runes.u16(0).u16(0));
    settle();
    EXPECT_TRUE(sees("\"Rune 0\""));
    EXPECT_LE(count("ItemObtain"), 1u);
    pass(2);
    EXPECT_TRUE(sees("\"Rune 1\""));
    EXPECT_LE(count("ItemObtain"), 2u);
}

// A tip as long as its frame was laid out whole, a picture for each character: 18 s under the sanitizers.
TEST_F(WorldHooksTest, ATipAsLongAsItsFrameShowsItsBeginningAtOnce) {
    std::string tip;
    while (tip.size() < 60'000) {
        tip += "Beware the wolves. ";
    }
    server.push(0x4408, Wire().u8(0).u16(0).str(tip));
    settle();
    EXPECT_THAT(warning(), testing::StartsWith("Beware the wolves."));
    EXPECT_LE(warning().size(), 4096u);
}

// A new title as long as its frame was laid out whole in its notice, a picture for each character.
TEST_F(WorldHooksTest, ATitleAsLongAsItsFrameShowsItsBeginningAtOnce) {
    std::string title;
    while (title.size() < 60'000) {
        title += "Wolfbane ";
    }
    server.push(0x6404, Wire().str(title));
    settle();
    EXPECT_EQ(count("ItemObtain"), 1u);
    EXPECT_THAT(text("ItemObtain"), testing::HasSubstr("Wolfbane Wolfbane"));
    EXPECT_LE(text("ItemObtain").size(), 4096u);
}

// An item's name is a name: its notice shows the markup's signs that it holds as written.
TEST_F(WorldHooksTest, AnItemsNameHoldingMarkupIsAnnouncedAsWritten) {
    server.push(0x250F, Wire().u64(5).str("<b>Fang|</f>").u8(2).u16(3).u16(1203).u16(0).u8(0).u32(77));
    settle();
    EXPECT_TRUE(sees("ItemObtain/\"<b>Fang|</f>\""));
}

TEST_F(WorldHooksTest, AnItemIsAnnouncedUnlessTheForgeOrTheTerritoryShowsIt) {
    const Wire fang = Wire().u64(5).str("Goblin Fang").u8(2).u16(3).u16(1203).u16(0).u8(0).u32(77);
    const auto announced = [&] {
        server.push(0x250F, fang);
        settle();
        const bool shown = sees("\"Goblin Fang\"");
        gameScene().removeAllUIComponent();
        settle();
        return shown;
    };
    EXPECT_TRUE(announced());
    ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
    const engine::Ref<ui::UESurfaceNode> forge = decoder.createFromFile("qianghua/ui_zhuangbei_k.gui.xml");
    EXPECT_FALSE(announced()) << "while it is not evolving";
    forge->getUEToggleButton("jinhua")->setSelected(true);
    EXPECT_TRUE(announced());
    const engine::Ref<ui::UESurfaceNode> territory = decoder.createFromFile("lingdi/ui_ld.gui.xml");
    EXPECT_FALSE(announced());
}

TEST_F(WorldHooksTest, AGuildAlertGoesToTheGuildsChatToADialogOrToBoth) {
    const struct {
        const char* text;
        uint8_t type;
        bool inChat;
        bool inDialog;
    } alerts[] = {
        {"Gather at the gate.", 0, true, false},
        {"The keep is burning.", 1, false, true},
        {"Hold the bridge.", 2, true, true},
        {"", 2, false, true},
        {"", 0, false, false},
        {"Ignored.", 3, false, false},
    };
    for (const auto& [text, type, inChat, inDialog] : alerts) {
        const size_t lines = ChatManager::getInstance()->getMessage().size();
        server.push(0x3826, Wire().str(text).u8(type));
        settle();
        EXPECT_EQ(ChatManager::getInstance()->getMessage().size(), lines + (inChat ? 1 : 0)) << int{type} << text;
        EXPECT_EQ(sees("PopUpUI"), inDialog) << int{type} << text;
        if (inDialog) {
            tap("but1");
            settle();
        }
    }
}

/// Words in 10,000 nested elements, 30 KB: the parser and the tree recursed once a level and overflowed the stack.
std::string nestedTenThousandDeep(const std::string& words) {
    std::string markup;
    for (int level = 0; level < 10'000; ++level) {
        markup += "<a>";
    }
    return markup + words;
}

std::string headLine(const Unit& unit, int tag) {
    const auto* line = unit.getChildByTag<TextShow>(tag);
    return line ? vl::StringConvert::wsToUTF8(line->getLayer()->getText().toWString()) : "";
}

TEST_F(WorldHooksTest, ATipABroadcastAGuildAlertAndATitleNestedTenThousandDeepShowAsPlainText) {
    server.push(0x4408, Wire().u8(0).u16(0).str(nestedTenThousandDeep("Beware")));
    settle();
    EXPECT_EQ(warning(), "Beware");

    server.push(0x6C12, Wire().str(nestedTenThousandDeep("Hear ye")));
    frames();
    EXPECT_TRUE(sees("RollingNotice/\"Hear ye\""));

    const size_t lines = ChatManager::getInstance()->getMessage().size();
    server.push(0x3826, Wire().str(nestedTenThousandDeep("Rally")).u8(2));
    settle();
    EXPECT_EQ(ChatManager::getInstance()->getMessage().size(), lines + 1);
    EXPECT_TRUE(sees("PopUpUI/\"Rally\""));
    tap("but1");
    settle();

    const auto* bob = spawn<Player>({.id = entity(3, 9), .tile = {17, 28}, .name = "Bob"});
    ASSERT_NE(bob, nullptr);
    server.push(0x6405, Wire().u32(9).str(nestedTenThousandDeep("Slayer")));
    frames();
    EXPECT_THAT(headLine(*bob, Unit::kTitleTag), testing::StartsWith("Slayer"));
}

// A title's markup is the server's own, and asked for letters of any size: the alphabet at 3,000 took 2.5 s and 45 MB.
TEST_F(WorldHooksTest, ATitlesLettersAreNoLargerThanAChatLines) {
    const auto* bob = spawn<Player>({.id = entity(3, 9), .tile = {17, 28}, .name = "Bob"});
    ASSERT_NE(bob, nullptr);
    desktop::StandIns::instance().startRecording();
    server.push(0x6405, Wire().u32(9).str("<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>"));
    frames();
    EXPECT_THAT(headLine(*bob, Unit::kTitleTag), testing::StartsWith("ABC"));
    int largest = 0;
    for (const auto& call : desktop::StandIns::instance().calls("createTextBitmapWithBG")) {
        largest = std::max(largest, std::get<int32_t>(call.arguments[2]));
    }
    EXPECT_EQ(largest, 32);
}

TEST_F(WorldHooksTest, TheGuideArrowsHideAfterTwoSecondsOutsideDungeonsOnly) {
    const auto pointer = [] { return GameWayArrow::GetInstance()->getChildren().back().get(); };
    server.push(0x433C, Wire().u16(3).u16(4));
    pass(1.8f);
    EXPECT_TRUE(pointer()->isVisible());
    pass(0.4f);
    EXPECT_FALSE(pointer()->isVisible());
    travel({.mapType = kMapTypeUndercity});
    server.push(0x433C, Wire().u16(3).u16(4));
    pass(3);
    EXPECT_TRUE(pointer()->isVisible());
}

TEST_F(WorldHooksTest, APlayersNewNameTitleElementAndKillsReachItsUnitAndItsTemplate) {
    const auto* bob = spawn<Player>({.id = entity(3, 9), .tile = {17, 28}, .name = "Bob"});
    ASSERT_NE(bob, nullptr);
    for (const uint32_t role : {9u, 55u}) {
        server.push(0x3521, Wire().u32(role).u8(4));
        server.push(0x3524, Wire().u32(role).u32(17).u8(1));
        server.push(0x5615, Wire().u32(role).str("Robert"));
        server.push(0x6405, Wire().u32(role).str("Slayer"));
    }
    const PlayerInfo* look = world().getPlayerModeByRoleId(9);
    EXPECT_EQ(look->getEleType(), 4);
    EXPECT_EQ(look->getShowKillingCount(), 17);
    EXPECT_TRUE(look->getIsScaleKillingCount());
    EXPECT_EQ(look->getName(), "Robert");
    EXPECT_EQ(look->getFirstTitle(), "Slayer");
    EXPECT_EQ(bob->getEleType(), 4);
    EXPECT_EQ(bob->getUnitName(), "Robert");
    EXPECT_EQ(bob->getTitle(), "Slayer");
    EXPECT_NE(MainController::userData->getEleType(), 4);

    server.push(0x3521, Wire().u32(hero().getRoleId()).u8(3));
    EXPECT_EQ(MainController::userData->getEleType(), 3);
}

TEST_F(WorldHooksTest, AFightBannerReplacesTheOneBeforeAndAFailedUnlockTipCountsNothing) {
    server.push(0x3525, Wire().u32(0).str(""));
    server.push(0x3525, Wire().u32(1).str(""));
    int banners = 0;
    gameScene().forEachChild([&](const engine::Node* child) { banners += child->getTag() == 3525; });
    EXPECT_EQ(banners, 1);
    pass(3.2f);
    EXPECT_EQ(gameScene().getChildByTag(3525), nullptr);

    UserData& record = *MainController::userData;
    server.push(0x6EB2, Wire().u64(1).u32(2));
    server.push(0x6EB2, Wire().u64(1).u32(5), 1);
    EXPECT_EQ(record.getMercenaryUnlockCornerInfo(1), 2u);
    server.push(0x6EB2, Wire().u64(1).u32(3));
    EXPECT_EQ(record.getMercenaryUnlockCornerInfo(1), 5u);
    // Tips that add up beyond 32 bits leave the most that the badge counts, not a few.
    server.push(0x6EB2, Wire().u64(1).u32(UINT32_MAX));
    EXPECT_EQ(record.getMercenaryUnlockCornerInfo(1), UINT32_MAX);
}

TEST_F(WorldHooksTest, ADungeonShowsTheTimeSpentInItAndStopsAtTheRunsTimeBehindItsResult) {
    travel({.mapType = kMapTypeUndercity});
    pass(2.1f);
    EXPECT_TRUE(sees("\"Time: 00:00:02\""));
    // Cleared in 95 s as the server timed the run, whose word holds where the game's count has run apart from it, as
    // in a frame's lag: the clock shows the run's time, and no more while the result and its cards are shown.
    server.push(0x4308, Wire().u32(1).u8(0).u8(3).u32(300).u32(400).u32(0).u32(95).u8(0).u8(0));
    pass(0.1f);
    EXPECT_TRUE(sees("\"Time: 00:01:35\""));
    pass(5);
    EXPECT_TRUE(sees("\"Time: 00:01:35\""));
    EXPECT_TRUE(sees("UnderCityResultUI"));
    // The next run, of a hero's dungeon, is timed afresh.
    travel({.mapType = kMapTypeUndercityHero});
    pass(2.1f);
    EXPECT_TRUE(sees("\"Time: 00:00:02\""));
}

// The dungeon's clock keeps its place below the top right corner, whatever the window's size when the run began.
TEST_F(WorldHooksTest, ADungeonsClockStaysBelowTheTopRightCornerAsTheWindowChangesSize) {
    engine::host::surfaceResized(2400, 1080);
    frames(2);
    travel({.mapType = kMapTypeUndercity});
    for (const auto& [width, height] :
         {std::pair(2400, 1080), std::pair(800, 480), std::pair(1280, 720), std::pair(960, 640)}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        engine::host::surfaceResized(width, height);
        pass(1);
        ASSERT_TRUE(sees("\"Time: \""));
        const engine::Node& clock = *node("\"Time: \"");
        const engine::Rect box = clock.nodeToWorldTransform().apply(engine::Rect({}, clock.getContentSize()));
        const engine::Rect screen = ui::seenScreen();
        EXPECT_NEAR(box.getMaxX(), screen.getMaxX() - 220, 1);
        EXPECT_NEAR(box.getMaxY(), screen.getMaxY() - 20, 1);
        EXPECT_GT(box.getMinX(), screen.getMinX());
    }
}

// A count-down on screen and the banner of a fight begun stand in the middle of the screen's width, a fifth and a half
// of its height up, as the window is when they come and as it is after each change of its size: the screen reaches past
// the design area above and below on a window taller than it, and left where the first size put them, they would stand
// too high or too low.
TEST_F(WorldHooksTest, ACountDownAndAFightBannerKeepTheirPlacesOnTheScreenAsTheWindowChangesSize) {
    const auto placeOf = [](const engine::Node& node) {
        return node.getParent()->convertToWorldSpace(node.getPosition());
    };
    const auto expectPlaced = [&](const engine::Node& dial, const engine::Node& banner) {
        const engine::Rect screen = ui::seenScreen();
        EXPECT_NEAR(placeOf(dial).x, screen.getMidX(), 1);
        EXPECT_NEAR(placeOf(dial).y, screen.getMinY() + screen.size.height / 5, 1);
        EXPECT_NEAR(placeOf(banner).x, screen.getMidX(), 1);
        EXPECT_NEAR(placeOf(banner).y, screen.getMidY(), 1);
    };
    engine::host::surfaceResized(1024, 768);
    frames(2);
    ASSERT_LT(ui::seenScreen().getMinY(), -20);
    // No type of the game's asks for the count-down: it comes to the world only if something names the world for it.
    NewSendHandler::addNetMsgListener(0x4344, &world());
    server.push(0x4344, Wire().u8(5));
    server.push(0x3525, Wire().u32(0).str(""));
    const engine::Node* dial = gameScene().getChildByTag(GameScene::kCountDownTag);
    const engine::Node* banner = gameScene().getChildByTag(3525);
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(banner, nullptr);
    expectPlaced(*dial, *banner);
    for (const auto& [width, height] :
         {std::pair(2400, 1080), std::pair(800, 480), std::pair(1024, 768), std::pair(960, 640)}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        engine::host::surfaceResized(width, height);
        frames(2);
        expectPlaced(*dial, *banner);
    }
    // On the design area itself, where the screen starts at its corner.
    EXPECT_NEAR(placeOf(*dial).x, 480, 1);
    EXPECT_NEAR(placeOf(*dial).y, 128, 1);
}

TEST_F(WorldHooksTest, TheCameraStaysOnAnotherUnitUntilItMayReturn) {
    Unit* far = spawn({.id = entity(0, 1), .tile = {45, 28}});
    world().cameraFocusFollowTarget(far, 2000, 0.5f);
    pass(2);
    EXPECT_NEAR(world().gameMap->getCameraMiddle().x, far->getPositionX(), 2);
    EXPECT_FALSE(world().isCameraMove());

    world().setIsCameraAutoToUser(true);
    pass(0.6f);
    EXPECT_EQ(world().getCameraFocus()->getFocusUnit(), &hero());
    EXPECT_TRUE(world().isCameraMove());
}

TEST_F(WorldHooksTest, AHeldCameraStillGivesTheHeroBackAndARepeatedShakeOutlastsOne) {
    Unit* far = spawn({.id = entity(0, 1), .tile = {45, 28}});
    world().setPosition(&hero(), {1400, 900});
    pass(2);
    const engine::Point rest = world().gameMap->getCameraMiddle();
    world().cameraFocusFollowTarget(far, 2000, 0.5f);
    world().setIsCameraAutoToUser(true);
    world().setAutoCamera(false);
    pass(1);
    EXPECT_EQ(world().getCameraFocus()->getFocusUnit(), &hero());
    EXPECT_FLOAT_EQ(world().gameMap->getCameraMiddle().distanceTo(rest), 0);
    EXPECT_FALSE(world().isCameraMove());

    // Six shakes of 20 pixels, not the configured 10, 0.1 s apart; one alone would have faded by 0.8 s.
    world().setAutoCamera(true);
    world().cameraEarthQuick(0.1f, 5, 0);
    float widest = 0;
    for (int frame = 0; frame < 9; ++frame) {
        frames();
        widest = std::max(widest, world().gameMap->getCameraMiddle().distanceTo(rest));
    }
    EXPECT_NEAR(widest, 20, 1);
    pass(0.8f);
    EXPECT_TRUE(world().isCameraMove());
    EXPECT_TRUE(passUntil([] { return !world().isCameraMove(); }, 1));
}

TEST_F(WorldHooksTest, AGuildWarsTargetsTakeThePlaceOfTheTasksPointTheWayAndCelebrateProgress) {
    server.push(0x38A0, Wire().u8(1).u32(1).str("Take the bridge").u32(0).u32(3));
    EXPECT_TRUE(sees("GVGTaskPanel"));
    EXPECT_FALSE(sees("TaskFrame"));
    EXPECT_EQ(text("GVGTaskPanel/t1"), "Take the bridge 0/3\n");

    // The reply is in tiles of 32 map pixels: the arrow turns as it would towards (96, 160).
    tap("GVGTaskPanel/bt");
    server.expect(0x38A3);
    server.reply(0x38A4, Wire().u32(3).u32(5));
    frames();
    GameWayArrow& arrows = *GameWayArrow::GetInstance();
    const float turned = arrows.getChildren().back()->getRotation();
    arrows.setArrows({96, 160}, false, 0);
    frames();
    EXPECT_FLOAT_EQ(arrows.getChildren().back()->getRotation(), turned);

    server.push(0x38A2, Wire().u32(1).str("Hold the bridge").u32(0).u32(2).u8(0).str("Well done").u32(1).u32(5));
    EXPECT_TRUE(sees("PvpAchieve"));
}

// Each arena result stays until the player leaves or queues from it: pushed again and again, they stacked on the
// screen, each drawn in every frame.
TEST_F(WorldHooksTest, ANewerArenaResultTakesThePlaceOfTheOneShown) {
    for (int push = 0; push < 6; ++push) {
        const std::string opponent = "Brannoc " + std::to_string(push);
        server.push(0xD099,
                    Wire().u32(1200).u32(12).u32(201).str("Gold").u32(200).str("Silver").u8(1).str(opponent).u32(9));
        pass(1);
    }
    pass(8);
    EXPECT_EQ(count("ArenaResultUI"), 1u);
    EXPECT_EQ(text("ArenaResultUI/bcd2"), "Brannoc 5");
    server.expectNothing();
}

// The back key is the touch on the result's close button, which takes the player off the arena's map and leaves the
// screen until he is moved: before the result is told there is none, and the key leaves it; under the wait for the
// answer it asks nothing again.
TEST_F(WorldHooksTest, TheBackKeyLeavesTheArenaOnlyOnceTheResultIsTold) {
    server.push(0xD099, Wire().u32(1200).u32(12).u32(201).str("Gold").u32(200).str("Silver").u8(1).str("Ann").u32(9));
    for (const float seconds : {1.0f, 3.5f}) {
        pass(seconds);
        ASSERT_FALSE(node<ArenaResultUI>("ArenaResultUI")->isReady());
        pressBack();
        settle();
        server.expectNothing();
        ASSERT_TRUE(sees("ArenaResultUI"));
    }
    ASSERT_TRUE(passUntil([] { return node<ArenaResultUI>("ArenaResultUI")->isReady(); }, 8));
    pressBack();
    frames(2);
    pressBack();
    server.expect(0x5C2B);
    server.expectNothing();
    EXPECT_TRUE(sees("ArenaResultUI")) << "until the server moves the player";
}

TEST_F(WorldHooksTest, AnArenaScoreBeyondWhatAnIntHoldsShowsAsTheMost) {
    server.push(0xD099,
                Wire().u32(0xFFFF'FFFF).u32(12).u32(201).str("Gold").u32(200).str("Silver").u8(1).str("Ann").u32(9));
    pass(8);
    EXPECT_NE(text("ArenaResultUI/msdf1").find("2147483647"), std::string::npos) << text("ArenaResultUI/msdf1");
}

TEST_F(WorldHooksTest, AMapWhoseSceneIsMissingLeadsBackToTheLogin) {
    server.push(0x9001, rig::WireMap{.mapId = 77, .resourceId = 77}.wire());
    EXPECT_TRUE(passUntil([] { return MainController::getInstance()->getGameSceneIndex() == GAMESTATE_LOGIN; }));
    pass(2);
    EXPECT_THAT(faults.take(), testing::Contains(testing::HasSubstr("scene_000077/output/scene.xml.bin")));
}

}  // namespace
}  // namespace velora
