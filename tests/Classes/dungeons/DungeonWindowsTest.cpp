#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ranges>
#include <source_location>
#include <span>

#include "Classes/dungeons/UnderCityAddFriend.h"
#include "Classes/dungeons/UnderCityAddedStrength.h"
#include "Classes/dungeons/UnderCityDetailEnter.h"
#include "Classes/dungeons/UnderCityDetailMopUp.h"
#include "Classes/dungeons/UnderCityMainUI.h"
#include "Classes/dungeons/UnderCityResultUI.h"
#include "Classes/dungeons/UnderCityRewardUI.h"
#include "Classes/dungeons/UnderCityStrategyUI.h"
#include "Classes/dungeons/UnderCityUiHp.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/windows/ClosesApart.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/social/friends/SelectFriend.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/services/NotificationCenter.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/ui/UITextureCache.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;

Wire chapter(uint32_t id, bool locked) {
    return Wire().str("").u8(1).u32(id).str("Court").u32(1).u8(0).u32(0).u8(locked).u8(0).str("").u8(0);
}

/// The top-up's stamina reply, with no purchases left and no gifts.
Wire stamina(uint8_t purpose, uint16_t added, uint16_t now, uint16_t most, uint32_t secondsToNext = 0,
             uint32_t secondsToFull = 0) {
    return Wire()
        .u8(purpose)
        .u16(added)
        .u16(now)
        .u16(most)
        .u16(0)
        .u16(5)
        .u16(50)
        .u32(secondsToNext)
        .u32(secondsToFull)
        .u32(0);
}

Wire detail(uint8_t cost, uint32_t mopUpSeconds = 0, uint16_t tickets = 0, bool canHelp = false) {
    Wire body = Wire().u32(7).str("Court").str("").u16(tickets).u16(tickets).u8(1).u8(0).u32(mopUpSeconds);
    return body.u8(0).u8(0).u8(cost).u8(3).u8(0).u32(10).u32(10).u32(0).u32(0).u8(canHelp);
}

/// A guide of `awards` finds with ids from 500 and `members` companions with ids from 3001.
Wire guide(uint8_t element, uint8_t beatenBy, int awards, int members) {
    Wire body = Wire().u8(element).u8(beatenBy).u16(20).u32(awards);
    for (int index = 0; index < awards; ++index) {
        body.u32(500 + index).str("Find").u8(index % 6).u32(1);
    }
    body.u32(members);
    for (int index = 0; index < members; ++index) {
        body.u32(3001 + index).str("Brannoc").str("Warrior");
    }
    return body;
}

class DungeonWindowsTest : public rig::GameTest {
protected:
    /// Of three chapters, the last is locked.
    /// With `stamina` at its most unless told otherwise, and the seconds to its next point of `recovery`.
    UnderCityMainUI* openBook(uint32_t stamina = 2000, std::optional<uint32_t> most = {}, uint32_t recovery = 0) {
        UnderCityMainUI* book = open(UnderCityMainUI::createUnderCityMainUI());
        server.expect(0x4300, Wire().u8(0));
        server.expect(0x4323);
        server.reply(0x4301, Wire().u8(3).add(chapter(6, false)).add(chapter(7, false)).add(chapter(8, true)));
        server.reply(0x4324, Wire().u32(stamina).u32(most.value_or(stamina)).u32(recovery).u32(1));
        settle();
        return book;
    }

    /// With ample stamina.
    void checkMostRuns(uint8_t cost, uint8_t most) {
        openBook();
        openDetail(detail(cost));
        openMopUp(Wire().u32(7).u8(0).u64(0).u8(3));
        tap("btfw");
        server.expect(0x4313, Wire().u32(7).u8(0).u64(0).u8(most));
    }

    void openDetail(const Wire& body) {
        tap("fnk");
        server.expect(0x4302, Wire().u32(7).u8(0));
        server.reply(0x4303, body);
        pass(1);
    }

    /// Opens the detail's sweep, which asks at once what its first count of runs costs (told as `firstCount` when the
    /// case weighs it), and answers that it costs nothing extra.
    UnderCityDetailMopUp* openMopUp(const std::optional<Wire>& firstCount = {},
                                    std::source_location where = std::source_location::current()) {
        tap("sdfb");
        if (firstCount) {
            server.expect(0x4313, *firstCount, where);
        } else {
            server.expect(0x4313, where);
        }
        server.reply(0x4314, Wire().u32(0));
        settle();
        return node<UnderCityDetailMopUp>("UnderCityDetailMopUp");
    }
};

TEST_F(DungeonWindowsTest, TheBookOpensAtTheLastOpenChapterAndRefusesAHighDifficulty) {
    const UnderCityMainUI* book = openBook();
    EXPECT_EQ(text("ys"), "2/3");
    tap("hnd2");
    EXPECT_EQ(warning(), "Hard opens at level 25.");
    EXPECT_EQ(book->getCurrentQuality(), 0);
    server.expectNothing();
}

// The refusal of a difficulty tells of the book's tab: it goes with the book, rather than stay over the town, where it
// tells of nothing that the player sees. A warning that came after it, of something else, stays its time.
TEST_F(DungeonWindowsTest, TheRefusalOfADifficultyGoesWithTheBookButALaterWarningStays) {
    openBook();
    tap("hnd3");
    ASSERT_EQ(warning(), "Nightmare opens at level 90.");
    tap("close");
    pass(0.5f);
    EXPECT_EQ(warning(), "") << "it goes with the book";
    EXPECT_FALSE(sees("TopMessage/\"Nightmare opens\""));

    openBook();
    tap("hnd2");
    ASSERT_EQ(warning(), "Hard opens at level 25.");
    warn("The gate is shut.");
    tap("close");
    pass(0.5f);
    EXPECT_EQ(warning(), "The gate is shut.");
}

TEST_F(DungeonWindowsTest, ARefusedDetailIsNotShownAndIsAskedForAgain) {
    openBook();
    tap("fnk");
    server.expect(0x4302);
    server.refuse(0x4303, "Closed");
    pass(1);
    EXPECT_FALSE(sees("jrfb"));
    openDetail(detail(5));
    EXPECT_TRUE(sees("jrfb"));
}

TEST_F(DungeonWindowsTest, ARefusedFinishTakesTheServersSecondsAndShowsNoError) {
    const UnderCityMainUI* book = openBook();
    openDetail(detail(5, 300));
    EXPECT_EQ(book->getMopUpFee(), 1u);
    tap("wcsd");
    server.expect(0x4311);
    server.reply(0x4312, Wire().u32(1300), 1);
    EXPECT_EQ(book->getMopUpFee(), 3u);
    EXPECT_EQ(warning(), "");
}

TEST_F(DungeonWindowsTest, TooLittleStaminaAsksToBuyMoreAndADungeonShownAgainIsNotAskedForAgain) {
    openBook(4);
    openDetail(detail(5));
    tap("close");
    pass(1);
    EXPECT_FALSE(sees("jrfb"));
    tap("fnk");
    pass(1);
    server.expectNothing();
    tap("jrfb");
    settle();
    EXPECT_TRUE(sees("\"You are too tired. Buy stamina?\""));
    EXPECT_FALSE(sees("UnderCityDetailEnter"));
}

TEST_F(DungeonWindowsTest, EnoughStaminaEntersAndWithoutMopUpTheEntryStandsBesideTheHiddenMopUp) {
    const UnderCityMainUI* book = openBook(5);
    Wire noMopUp = Wire().u32(7).str("Court").str("").u16(0).u16(0).u8(0).u8(0).u32(0);
    openDetail(noMopUp.u8(0).u8(0).u8(5).u8(3).u8(0).u32(10).u32(10).u32(0).u32(0).u8(0));
    EXPECT_FALSE(sees("sdfb"));
    EXPECT_FLOAT_EQ(book->getUENode("jrfb")->getPositionX() - book->getUENode("sdfb")->getPositionX(), 200);
    EXPECT_EQ(text("sj2"), "5/5");
    EXPECT_EQ(text("sj"), "");
    tap("jrfb");
    settle();
    EXPECT_TRUE(sees("UnderCityDetailEnter"));
}

TEST_F(DungeonWindowsTest, TheFriendPickerOfTheFirstEntryHidesItUntilItClosesAndTheFormTellsOfIt) {
    openBook(5);
    openDetail(detail(5, 0, 0, true));
    tap("jrfb");
    settle();
    server.takeRequests();
    auto* entry = node<UnderCityDetailEnter>("UnderCityDetailEnter");
    auto removed = std::make_shared<int>(0);  // the window outlives the test's body
    entry->eventChildRemoved += [removed](ui::VLFormBase*) { ++*removed; };
    const engine::Weak picker = node<UnderCitySelectFriendUI>("UnderCitySelectFriendUI");
    EXPECT_FALSE(entry->getSurface()->isVisible());

    picker->setClosed();
    settle();
    ASSERT_FALSE(picker);
    EXPECT_TRUE(entry->getSurface()->isVisible());
    EXPECT_EQ(*removed, 1);
}

// The experience word is a shorter picture than the coins: each picture stands on the row's middle, as its figure does.
TEST_F(DungeonWindowsTest, TheEntrysAwardPicturesStandOnTheirFiguresLine) {
    openBook(5);
    openDetail(detail(5));
    tap("jrfb");
    settle();
    const engine::Node* row = node("UnderCityDetailEnter/jl");
    for (const int award : {1, 2}) {
        const engine::Node* icon = row->getChildByTag(award);
        const engine::Node* figure = row->getChildByTag(award * 10);
        ASSERT_TRUE(icon && figure) << award;
        EXPECT_FLOAT_EQ(icon->getPositionY() + icon->getContentSize().height / 2, figure->getPositionY()) << award;
    }
}

// What an entry gives reads grouped, as every amount beside money: a mop-up's many runs make large ones.
TEST_F(DungeonWindowsTest, TheEntrysAwardsReadGrouped) {
    openBook(5);
    Wire body = Wire().u32(7).str("Court").str("").u16(0).u16(0).u8(1).u8(0).u32(0);
    openDetail(body.u8(0).u8(0).u8(5).u8(3).u8(0).u32(12'400).u32(8'100).u32(1'500).u32(0).u8(0));
    tap("jrfb");
    settle();
    const engine::Node* row = node("UnderCityDetailEnter/jl");
    std::vector<std::string> figures;
    for (const int award : {1, 2, 3}) {
        const auto* figure = dynamic_cast<const engine::Label*>(row->getChildByTag(award * 10));
        ASSERT_TRUE(figure) << award;
        figures.push_back(figure->getString());
    }
    EXPECT_EQ(figures, (std::vector<std::string>{"12,400", "8,100", "1,500"}));
}

TEST_F(DungeonWindowsTest, TheRecoveryTextCountsOnlyBelowTheMostStamina) {
    // Above the most, where a gift or a purchase can take stamina, nothing comes back and nothing is counted.
    for (const auto& [stamina, counted] : {std::pair{119u, true}, {120u, false}, {125u, false}}) {
        SCOPED_TRACE(stamina);
        UnderCityMainUI* book = openBook(stamina, 120, counted ? 299 : 0);
        openDetail(detail(5));
        EXPECT_EQ(text("sj").starts_with("+1 in "), counted) << text("sj");
        EXPECT_EQ(text("sj2"), std::to_string(stamina) + "/120");
        book->setClosed();
        settle();
    }
}

TEST_F(DungeonWindowsTest, TheMostRunsFitAByte) {
    checkMostRuns(1, 255);
}

TEST_F(DungeonWindowsTest, TheMostOfRunsThatCostNothingIsTheCountAsItStands) {
    checkMostRuns(0, 3);
}

TEST_F(DungeonWindowsTest, ARefusedEntryZoomsBackAndAFeeRepeatsTheRequestAsPaid) {
    const auto dungeon = engine::makeRef<UnderCityDetailNetMsg>(7, 0);
    const engine::Weak window = open(UnderCityDetailEnter::createEnterUI(dungeon, {480, 320}));
    const auto enter = [&] {
        tap("ksfb");
        pass(3);
        server.expect(0x4304, Wire().u32(7).u8(0).u32(0).u8(0));
    };
    enter();
    server.refuse(0x4305, "Closed");
    EXPECT_EQ(window->getSurface()->getScaleX(), 1);

    settle();
    enter();
    server.reply(0x4305, Wire().u32(20));
    settle();
    tap("but1");
    server.expect(0x4304, Wire().u32(7).u8(0).u32(0).u8(1));
    server.reply(0x4305, Wire().u32(0));
    settle();
    EXPECT_FALSE(window);
}

// The fee's box is laid over the entry's window, whose cross stood 26 pixels beside its own on the smallest screen: a
// tap meant for one closed the other. The box stands so that its cross is a finger's width from the window's.
TEST_F(DungeonWindowsTest, TheFeesCrossStandsAFingersWidthFromTheCrossOfTheWindowUnderIt) {
    resizeWindow(800, 480);
    settle();
    const auto dungeon = engine::makeRef<UnderCityDetailNetMsg>(7, 0);
    const UnderCityDetailEnter* window = open(UnderCityDetailEnter::createEnterUI(dungeon, {480, 320}));
    tap("ksfb");
    pass(3);
    server.expect(0x4304, Wire().u32(7).u8(0).u32(0).u8(0));
    server.reply(0x4305, Wire().u32(20));
    settle();
    ASSERT_TRUE(sees("UnderCityPowerFeeUI/but1"));
    const auto* fee = node<UnderCityPowerFeeUI>("UnderCityPowerFeeUI");
    ASSERT_TRUE(fee && fee->offeredCloseControl() && window->offeredCloseControl());
    const engine::Rect box = screenBoxOf(*fee->offeredCloseControl());
    const engine::Rect under = screenBoxOf(*window->offeredCloseControl());
    const float across = std::max({box.getMinX() - under.getMaxX(), under.getMinX() - box.getMaxX(), 0.0f});
    const float upOrDown = std::max({box.getMinY() - under.getMaxY(), under.getMinY() - box.getMaxY(), 0.0f});
    EXPECT_GE(std::max(across, upOrDown), kFingerWidth);
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    EXPECT_TRUE(screen.containsPoint(box.origin) && screen.containsPoint({box.getMaxX(), box.getMaxY()}));
}

// A reconnect drops the entry and the wait that would have closed the window: zoomed in, the window's buttons would lie
// off the screen for good.
TEST_F(DungeonWindowsTest, AnEntryDroppedByAReconnectZoomsBackAndMayBeAskedAgain) {
    const auto dungeon = engine::makeRef<UnderCityDetailNetMsg>(7, 0);
    const engine::Weak window = open(UnderCityDetailEnter::createEnterUI(dungeon, {480, 320}));
    tap("ksfb");
    pass(3);
    server.expect(0x4304, Wire().u32(7).u8(0).u32(0).u8(0));
    ASSERT_EQ(window->getSurface()->getScaleX(), 7);
    TopMessage::getInstance()->closeNetWaiting();
    NewSendHandler::cleanAllNetMsg();
    settle();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getSurface()->getScaleX(), 1);

    tap("ksfb");
    pass(3);
    server.expect(0x4304, Wire().u32(7).u8(0).u32(0).u8(0));
}

TEST_F(DungeonWindowsTest, APurchaseClimbsTheBarAPointAFrameAndTellsTheBook) {
    int told = 0;
    const auto subscription =
        engine::NotificationCenter::instance().subscribe("rushtili", [&told](engine::Object*) { ++told; });
    UnderCityAddedStrength* topUp = open(UnderCityAddedStrength::create(UnderCityAddedStrength::kFromDungeons));
    server.expect(0x431B, Wire().u8(0));
    server.reply(0x431C, stamina(0, 0, 20, 120));
    settle();
    EXPECT_FALSE(sees("hnk"));
    EXPECT_EQ(told, 0);

    tap("ksfb");
    server.expect(0x431B, Wire().u8(1));
    server.reply(0x431C, stamina(1, 20, 40, 120));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(text("sj2"), "40/120");
    for (int frame = 0; frame <= 20; ++frame) {
        frames();
        EXPECT_FLOAT_EQ(topUp->getUEGauge("exp1")->getValue(), static_cast<float>(20 + frame)) << frame;
    }
    frames(3);
    EXPECT_FLOAT_EQ(topUp->getUEGauge("exp1")->getValue(), 40);
    EXPECT_FLOAT_EQ(topUp->getUEGauge("exp1")->getMax(), 120);
}

// Below the most the countdowns show their times from the answer on; at the most or above it, where nothing comes
// back, they go rather than read "Next point in" and "Full in" with no time, and leave no empty band behind: the
// purchase's figures stand right under the bar, closer than a line of text.
TEST_F(DungeonWindowsTest, TheCountdownsShowTheirTimesBelowTheMostAndGoAtIt) {
    const auto onScreen = [](std::string_view name) {
        const engine::Node& shown = *node(name);
        return shown.nodeToWorldTransform().apply(engine::Rect({}, shown.getContentSize()));
    };
    const struct {
        uint16_t now;
        uint32_t next, full;
        bool shown;
    } cases[] = {{20, 30, 600, true}, {120, 0, 0, false}, {160, 0, 0, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.now);
        open(UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn));
        server.expect(0x431B, Wire().u8(0));
        server.reply(0x431C, stamina(0, 0, test.now, 120, test.next, test.full));
        settle();
        EXPECT_EQ(sees("djsk"), test.shown);
        EXPECT_EQ(sees("tx6"), test.shown);
        EXPECT_LT(onScreen("exp1").getMinY() - onScreen("tx2").getMaxY(), onScreen("tx2").size.height);
        if (test.shown) {
            EXPECT_EQ(text("tx6"), "00:00:30");
            EXPECT_EQ(text("tx8"), "00:10:00");
        }
        tap("close");
        settle();
        ASSERT_FALSE(sees("djsk"));
    }
}

// Opened from the dungeons the top-up shows no gifts, and ends under its buttons as it ends under the gifts when it is
// opened on its own: no empty band where they would be. Its frame stays in the middle of the screen, its title and
// close button on its top edge.
TEST_F(DungeonWindowsTest, WithoutItsGiftsTheTopUpEndsUnderItsButtonsInTheMiddleOfTheScreen) {
    const auto onScreen = [](std::string_view name) {
        const engine::Node& shown = *node(name);
        return shown.nodeToWorldTransform().apply(engine::Rect({}, shown.getContentSize()));
    };
    // The gifts' frame, whether the gifts show or not.
    const auto frameOnScreen = [](const UnderCityAddedStrength& topUp) {
        const engine::Node& frame = *topUp.getUENode("hnk")->getParent();
        return frame.nodeToWorldTransform().apply(engine::Rect({}, frame.getContentSize()));
    };
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    float marginUnderTheGifts = 0;
    for (const int mode : {UnderCityAddedStrength::kOnItsOwn, UnderCityAddedStrength::kFromDungeons}) {
        SCOPED_TRACE(mode);
        const UnderCityAddedStrength* topUp = open(UnderCityAddedStrength::create(mode));
        server.expect(0x431B, Wire().u8(0));
        server.reply(0x431C, stamina(0, 0, 20, 120, 30, 600));
        settle();
        const engine::Rect frame = frameOnScreen(*topUp);
        EXPECT_NEAR(frame.getMidY(), screen.getMidY(), 1);
        EXPECT_NEAR(frame.getMidX(), screen.getMidX(), 1);
        EXPECT_NEAR(onScreen("close").getMaxY(), frame.getMaxY(), onScreen("close").size.height);
        if (mode == UnderCityAddedStrength::kOnItsOwn) {
            ASSERT_TRUE(sees("hnk"));
            marginUnderTheGifts = onScreen("hnk").getMinY() - frame.getMinY();
            EXPECT_GT(marginUnderTheGifts, 0);
        } else {
            EXPECT_FALSE(sees("hnk"));
            EXPECT_NEAR(onScreen("ksfb").getMinY() - frame.getMinY(), marginUnderTheGifts, 1);
            EXPECT_NEAR(onScreen("djsk").getMinY() - frame.getMinY(), marginUnderTheGifts,
                        onScreen("ksfb").size.height);
        }
        tap("close");
        settle();
    }
}

TEST_F(DungeonWindowsTest, AFailedFirstStaminaQueryClosesTheTopUpAndALaterOneKeepsIt) {
    const engine::Weak refused = open(UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn));
    server.expect(0x431B, Wire().u8(0));
    server.refuse(0x431C, "Closed");
    settle();
    EXPECT_FALSE(refused);  // it had no layout, and so no button to close it by

    const engine::Weak topUp = open(UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn));
    server.expect(0x431B, Wire().u8(0));
    server.reply(0x431C, stamina(0, 0, 20, 120));
    settle();
    tap("ksfb");
    server.expect(0x431B, Wire().u8(1));
    server.refuse(0x431C, "No purchases left");
    settle();
    ASSERT_TRUE(topUp);
    EXPECT_EQ(text("sj2"), "20/120");
}

TEST_F(DungeonWindowsTest, MoreRunsThanTicketsLeaveNoneRatherThanWrappingRound) {
    UnderCityMainUI* book = openBook();
    openDetail(detail(1, 0, 2));
    book->changeTicketNum(3);
    openMopUp();
    tap("ksfb1");
    server.expectNothing();
    EXPECT_THAT(text("PopUpUI"), testing::HasSubstr("Only 0 runs are left."));
}

TEST_F(DungeonWindowsTest, TheNextPointsCountdownAsksOnceAtItsEndAndTheAnswerKeepsTheLayout) {
    UnderCityAddedStrength* topUp = open(UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn));
    server.expect(0x431B, Wire().u8(0));
    server.reply(0x431C, stamina(0, 0, 20, 120, 1));
    settle();
    EXPECT_TRUE(sees("hnk"));
    const ui::UESurfaceNode* layout = topUp->getSurface();

    pass(1);
    EXPECT_EQ(text("tx6"), "00:00:00");
    server.expect(0x431B, Wire().u8(0));
    server.reply(0x431C, stamina(0, 0, 21, 120, 90000));
    pass(1);
    server.expectNothing();
    EXPECT_EQ(topUp->getSurface(), layout);
    EXPECT_EQ(text("sj2"), "21/120");
    EXPECT_EQ(text("tx6"), "24:59:59");
}

TEST_F(DungeonWindowsTest, APaidMopUpTellsTheBookAndClosesTheFeeAndTheMopUpWindows) {
    const UnderCityMainUI* book = openBook();
    openDetail(detail(1, 0, 5));
    const engine::Weak mopUp = openMopUp(Wire().u32(7).u8(0).u64(0).u8(3));
    std::vector<std::pair<int, int>> results;
    mopUp->eventResult += [&results](int id, int seconds) { results.emplace_back(id, seconds); };

    tap("ksfb1");
    server.expect(0x430F, Wire().u32(7).u8(0).u64(0).u8(3).u8(0));
    server.reply(0x4310, Wire().u32(0).u32(30));
    server.takeRequests();
    settle();
    EXPECT_TRUE(results.empty());
    tap("but1");
    server.expect(0x430F, Wire().u32(7).u8(0).u64(0).u8(3).u8(1));
    server.reply(0x4310, Wire().u32(1500).u32(0));
    settle();

    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{7, 1500}}));
    EXPECT_EQ(book->getMopUpFee(), 3u);  // a diamond for each ten minutes begun, and the book's clock runs
    EXPECT_FALSE(mopUp);
    EXPECT_FALSE(sees("UnderCityPowerFeeUI"));
}

engine::Ref<MercenaryData> mercenaryOfId(uint64_t id) {
    auto mercenary = engine::makeRef<MercenaryData>();
    mercenary->getBaseInfo()->setUId(id);
    mercenary->getBaseInfo()->setName("Brannoc");
    return mercenary;
}

TEST_F(DungeonWindowsTest, AMercenaryChosenAfterTheFirstCountIsKeptAndTheMopUpStillNamesNone) {
    openBook();
    openDetail(detail(1, 0, 5));
    auto* mopUp = openMopUp(Wire().u32(7).u8(0).u64(0).u8(3));
    mopUp->onTouchFromUEComp("tx4", nullptr);  // the sample's layout has no such caption
    settle();
    const engine::Weak picker = node<UnderCitySelectMercenaryUI>("UnderCitySelectMercenaryUI");

    mopUp->mercenarySelected(mercenaryOfId(0x1'0000'002A));
    settle();
    EXPECT_EQ(mopUp->getMercenaryId(), 0x1'0000'002Au);
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(sees("UnderCitySelectNum"));
    server.expectNothing();

    picker->setClosed();
    settle();
    tap("ksfb1");
    server.expect(0x430F, Wire().u32(7).u8(0).u64(0).u8(3).u8(0));
}

/// A mop-up window whose first count is still to come: the game's own chooses three as it opens.
class FirstOpenMopUp : public UnderCityDetailMopUp {
public:
    static FirstOpenMopUp* create(UnderCityDetailNetMsg* detail) {
        return engine::initialised(new FirstOpenMopUp, &UnderCityDetailUI::initWith, detail, engine::Point{480, 320});
    }
    void reopen() { firstOpen_ = true; }
};

TEST_F(DungeonWindowsTest, AMercenaryChosenBeforeTheFirstCountPutsThePickerAsideForTheCount) {
    FirstOpenMopUp* mopUp = open(FirstOpenMopUp::create(engine::makeRef<UnderCityDetailNetMsg>(7, 0).get()));
    server.expect(0x4313, Wire().u32(7).u8(0).u64(0).u8(3));
    server.reply(0x4314, Wire().u32(0));
    settle();
    mopUp->reopen();
    mopUp->onTouchFromUEComp("tx4", nullptr);  // the sample's layout has no such caption
    settle();
    const engine::Weak picker = node<UnderCitySelectMercenaryUI>("UnderCitySelectMercenaryUI");

    mopUp->mercenarySelected(mercenaryOfId(42));
    server.expect(0x4323);
    settle();
    EXPECT_EQ(mopUp->getMercenaryId(), 42u);
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(sees("UnderCitySelectNum"));
}

TEST_F(DungeonWindowsTest, BeforeTheFirstCountNoneAsksForAMercenaryAndThePickerLeftGivesTheWindowBack) {
    FirstOpenMopUp* mopUp = open(FirstOpenMopUp::create(engine::makeRef<UnderCityDetailNetMsg>(7, 0).get()));
    server.expect(0x4313, Wire().u32(7).u8(0).u64(0).u8(3));
    server.reply(0x4314, Wire().u32(0));
    settle();
    auto removed = std::make_shared<int>(0);  // the window outlives the test's body
    mopUp->eventChildRemoved += [removed](ui::VLFormBase*) { ++*removed; };
    mopUp->reopen();
    mopUp->getSurface()->setVisible(false);

    mopUp->underCityNumSelected(0);
    settle();
    const engine::Weak picker = node<UnderCitySelectMercenaryUI>("UnderCitySelectMercenaryUI");
    EXPECT_FALSE(mopUp->getSurface()->isVisible());
    server.expectNothing();

    picker->setClosed();
    settle();
    ASSERT_FALSE(picker);
    EXPECT_EQ(*removed, 1);  // the form's own event still tells of it
    EXPECT_TRUE(mopUp->getSurface()->isVisible());
    mopUp->underCityNumSelected(0);
    settle();
    EXPECT_FALSE(sees("UnderCitySelectMercenaryUI"));
    server.expectNothing();

    // A mercenary chosen keeps the window hidden behind the count that it asks for, which alone gives it back.
    mopUp->reopen();
    mopUp->getSurface()->setVisible(false);
    mopUp->underCityNumSelected(0);
    settle();
    const engine::Weak second = node<UnderCitySelectMercenaryUI>("UnderCitySelectMercenaryUI");
    mopUp->mercenarySelected(mercenaryOfId(42));
    server.expect(0x4323);
    settle();
    second->setClosed();
    settle();
    EXPECT_FALSE(mopUp->getSurface()->isVisible());
    mopUp->underCityNumSelected(4);
    server.expect(0x4313, Wire().u32(7).u8(0).u64(0).u8(4));
    EXPECT_TRUE(mopUp->getSurface()->isVisible());
}

// Only the mercenary picker left without a choice gives the window back: the count closed unused leaves it waiting.
TEST_F(DungeonWindowsTest, BeforeTheFirstCountAnotherWindowClosedLeavesTheWindowAsking) {
    FirstOpenMopUp* mopUp = open(FirstOpenMopUp::create(engine::makeRef<UnderCityDetailNetMsg>(7, 0).get()));
    server.expect(0x4313, Wire().u32(7).u8(0).u64(0).u8(3));
    server.reply(0x4314, Wire().u32(0));
    settle();
    mopUp->reopen();
    mopUp->getSurface()->setVisible(false);

    mopUp->onTouchFromUEComp("tx6", nullptr);  // not in the sample
    server.expect(0x4323);
    settle();
    node<UnderCitySelectNum>("UnderCitySelectNum")->setClosed();
    settle();
    EXPECT_FALSE(sees("UnderCitySelectNum"));
    EXPECT_FALSE(mopUp->getSurface()->isVisible());
    mopUp->underCityNumSelected(0);
    settle();
    EXPECT_TRUE(sees("UnderCitySelectMercenaryUI"));
    server.expectNothing();
}

TEST_F(DungeonWindowsTest, TheTopUpClosedOverTheCountAsksTheStaminaAgainAndTheFormTellsOfIt) {
    openBook();
    openDetail(detail(1, 0, 5));
    openMopUp()->onTouchFromUEComp("tx6", nullptr);  // not in the sample
    server.expect(0x4323);
    server.reply(0x4324, Wire().u32(2).u32(120).u32(0).u32(1));
    settle();
    auto* count = node<UnderCitySelectNum>("UnderCitySelectNum");
    auto removed = std::make_shared<int>(0);  // the window outlives the test's body
    count->eventChildRemoved += [removed](ui::VLFormBase*) { ++*removed; };

    tap("titleshow");  // three runs of one point each, with two points
    settle();
    tap("PopUpUI/but1");
    server.expect(0x431B, Wire().u8(0));
    server.reply(0x431C, stamina(0, 0, 2, 120));
    settle();
    node<UnderCityAddedStrength>("UnderCityAddedStrength")->setClosed();
    settle();
    server.expect(0x4323);
    EXPECT_EQ(*removed, 1);
}

TEST_F(DungeonWindowsTest, AFreeMopUpOfTheLongestTimeTellsTheLongest) {
    openBook();
    openDetail(detail(1, 0, 5));
    UnderCityDetailMopUp* mopUp = openMopUp();
    std::vector<std::pair<int, int>> results;
    mopUp->eventResult += [&results](int id, int seconds) { results.emplace_back(id, seconds); };
    tap("ksfb1");
    server.expect(0x430F);
    server.reply(0x4310, Wire().u32(UINT32_MAX).u32(0));
    settle();
    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{7, INT32_MAX}}));
}

TEST_F(DungeonWindowsTest, AMissingGiftCannotBeClaimed) {
    open(UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn));
    server.expect(0x431B, Wire().u8(0));
    server.reply(0x431C, Wire().u8(0).zeros(12).u32(0).u32(0).u32(1).u32(9).u32(1).u32(0).str("Lunch"));
    settle();
    EXPECT_FALSE(sees("ksfb2"));
    tap("ksfb3");
    server.expect(0x3C05, Wire().u32(9));
}

TEST_F(DungeonWindowsTest, CardsIgnoreAWildIndexAndOfferDiamondsForMissingGold) {
    const UnderCityReward reward(60, {0, 1, 2}, {0, 100, 20}, 3, 0);
    open(UnderCityRewardUI::createUnderCityRewardUI(
        engine::makeRef<UnderCityResultAndRewardNetMsg>(1, 0, UnderCityResult(), reward)));
    for (const uint8_t index : {9, 1}) {
        tap("UnderCityCardCon[0]");
        server.expect(0x4309, Wire().u8(1));
        server.reply(0x430A, Wire().u8(index).u8(1).u16(64).u16(1).str("Potion"));
        settle();
    }
    tap("UnderCityCardCon[1]");
    settle();
    server.expectNothing();
    tap("but1");
    server.expect(0x4309, Wire().u8(2));
}

// The cards' way out is their Leave: the back key asks as it does before any card is turned, and then takes the player
// out of the dungeon, never only closing the cards.
TEST_F(DungeonWindowsTest, TheBackKeyLeavesTheCardsAsTheirLeaveDoes) {
    rig::player().setMapType(kMapTypeUndercity);
    const UnderCityReward reward(60, {0, 1, 2}, {0, 100, 20}, 3, 0);
    const engine::Weak<UnderCityRewardUI> cards = open(UnderCityRewardUI::createUnderCityRewardUI(
        engine::makeRef<UnderCityResultAndRewardNetMsg>(1, 0, UnderCityResult(), reward)));
    cards->closeAsThePlayerDoes();
    settle();
    server.expectNothing();
    ASSERT_TRUE(cards && !cards->isLeaving()) << "closed without a word";
    tap("PopUpUI/but1");
    server.expect(0x430B);
    settle();
    EXPECT_FALSE(sees("UnderCityRewardUI"));
}

// The cards leave the dungeon once: a question of theirs still standing when their time has run out and left, to leave
// without a card or to buy diamonds, sends no second exit when answered; the shop is still opened as asked.
TEST_F(DungeonWindowsTest, AQuestionAnsweredAfterTheCardsTimeHasLeftLeavesNoSecondTime) {
    rig::player().setMapType(kMapTypeUndercity);
    for (const bool recharge : {false, true}) {
        SCOPED_TRACE(recharge ? "diamonds to buy" : "leave without a card");
        rig::player().setAutoOpenUiId(0);
        const UnderCityReward reward(4, {0, 2}, {0, 20}, 2, 0);
        const engine::Weak<UnderCityRewardUI> cards = open(UnderCityRewardUI::createUnderCityRewardUI(
            engine::makeRef<UnderCityResultAndRewardNetMsg>(1, 0, UnderCityResult(), reward)));
        if (recharge) {
            tap("UnderCityCardCon[0]");
            server.expect(0x4309, Wire().u8(1));
            server.refuse(0x430A, "Not enough diamonds.", 7);
        } else {
            tap("titleshow");
        }
        settle();
        pass(5);
        server.expect(0x430B);
        tap("PopUpUI/but1");
        settle();
        server.expectNothing();
        EXPECT_EQ(rig::player().getAutoOpenUiId(), recharge ? 2000 : 0);
        cards->removeFromParent();  // as the server's change of map takes the scene
    }
}

// A gold fee beyond what an int holds is more than any purse: diamonds are offered, as for any fee the player lacks.
TEST_F(DungeonWindowsTest, AGoldFeeBeyondAnIntIsMoreThanThePlayerHas) {
    rig::player().setMoney(1000);
    const UnderCityReward reward(60, {1, 2}, {0x80000000u, 20}, 2, 0);
    open(UnderCityRewardUI::createUnderCityRewardUI(
        engine::makeRef<UnderCityResultAndRewardNetMsg>(1, 0, UnderCityResult(), reward)));
    tap("UnderCityCardCon[0]");
    settle();
    server.expectNothing();
    tap("but1");
    server.expect(0x4309, Wire().u8(1));  // the same card, paid in diamonds
}

// Each clock of the dungeons that the server sets, at the longest time it can send.
TEST_F(DungeonWindowsTest, ClocksOfTheLongestTimeShowAsTheLongest) {
    const UnderCityMainUI* book = openBook();
    openDetail(detail(5, UINT32_MAX));
    EXPECT_EQ(book->getMopUpFee(), 6'666'667u);             // a diamond for each ten minutes begun of 4e9 s
    EXPECT_EQ(text("sjkk1"), "Mopping up: 11574:1:46:40");  // 1e9 s
    tap("close");
    pass(1);

    open(UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn));
    server.expect(0x431B, Wire().u8(0));
    server.reply(0x431C, stamina(0, 0, 20, 120, UINT32_MAX));
    pass(1);
    EXPECT_EQ(text("tx6"), "596523:14:08");  // 2^31 s, the float nearest the most an int holds

    const UnderCityReward reward(static_cast<float>(UINT32_MAX), {0}, {0}, 1, 0);
    open(UnderCityRewardUI::createUnderCityRewardUI(
        engine::makeRef<UnderCityResultAndRewardNetMsg>(1, 0, UnderCityResult(), reward)));
    pass(1);
    EXPECT_EQ(text("djs1"), "1000000000");
}

/// The friend list, of Borin and, `withAnn`, Ann.
Wire friendList(bool withAnn) {
    std::vector<std::string> names = {"Borin"};
    if (withAnn) {
        names.push_back("Ann");
    }
    Wire list = Wire().u8(0).u16(static_cast<uint16_t>(names.size()));
    for (const std::string& name : names) {
        list.u32(801).str(name).u8(1).str("").u8(2).u16(42).u8(1).u32(0).u32(0).str("").u8(0).str("");
    }
    return list.u16(100);
}

class DungeonResultTest : public rig::WorldTest {
protected:
    /// In the dungeon with Ann, no friend when she was picked, as his helper: turns a card of a reward of `seconds`,
    /// then leaves the cards, and the friend list is asked.
    void leaveTheCards(float seconds) {
        rig::player().setMapType(kMapTypeUndercity);
        UnderCityAddFriend::GetInstance()->setData("Ann", 0);
        open(UnderCityRewardUI::createUnderCityRewardUI(engine::makeRef<UnderCityResultAndRewardNetMsg>(
            1, 0, UnderCityResult(), UnderCityReward(seconds, {0}, {0}, 1, 0))));
        tap("UnderCityCardCon[0]");
        server.expect(0x4309, Wire().u8(1));
        server.reply(0x430A, Wire().u8(1).u8(1).u16(64).u16(1).str("Potion"));
        pass(2);
        tap("titleshow");
        server.expect(0xD004, Wire().u8(0).u8(1));
        server.expectNothing();
    }

    /// For a hero of that level, with the list of the easiest difficulty answered; unless `opened`, it is still
    /// sliding in.
    UnderCityMainUI* openBook(uint16_t level, bool opened = true) {
        hero().setLevel(level);
        UnderCityMainUI* book = open(UnderCityMainUI::createUnderCityMainUI());
        server.expectAmongOthers(0x4300);
        server.reply(0x4301, Wire().u8(3).add(chapter(6, false)).add(chapter(7, false)).add(chapter(8, true)));
        server.reply(0x4324, Wire().u32(2000).u32(2000).u32(0).u32(0));
        if (!opened) {
            return book;
        }
        settle();
        server.takeRequests();
        return book;
    }

    /// Where, beside the book's frame, its root as the screen shows it, the screen is black, or else, with `black`,
    /// where it is not: the first such pixel, none when there is none.
    std::optional<std::pair<int, int>> besideTheBook(const UnderCityMainUI& book, bool black) {
        return besideTheBookWhere(book, [&](uint32_t colour) { return (colour == 0) != black; });
    }

    /// The first pixel beside the book's frame of a colour that is `wrong`, none when there is none.
    template <class Wrong>
    std::optional<std::pair<int, int>> besideTheBookWhere(const UnderCityMainUI& book, const Wrong& wrong) {
        const vl::UICompoment* frame = book.getSurface()->getMainRoot();
        const engine::Rect box = frame->nodeToWorldTransform().apply(engine::Rect({}, frame->getContentSize()));
        const engine::Director& director = engine::Director::instance();
        const engine::Point topLeft = director.convertToUI({box.getMinX(), box.getMaxY()});
        const engine::Point bottomRight = director.convertToUI({box.getMaxX(), box.getMinY()});
        const desktop::Screenshot shot = screenshot();
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const bool beside =
                    x < topLeft.x - 1 || x > bottomRight.x + 1 || y < topLeft.y - 1 || y > bottomRight.y + 1;
                if (beside && wrong(shot.at(x, y))) {
                    return std::pair{x, y};
                }
            }
        }
        return std::nullopt;
    }
};

// The tab of a difficulty whose dungeons never come would stand over the dungeons of another, which it cannot open.
TEST_F(DungeonResultTest, ADifficultyLeftUnansweredGivesItsTabBackToTheDungeonsListed) {
    UnderCityMainUI* book = openBook(30);
    tap("hnd2");
    server.expect(0x4300, Wire().u8(1));
    EXPECT_EQ(book->getCurrentQuality(), 1);
    pass(10.5f);
    settle();
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    EXPECT_EQ(book->getCurrentQuality(), 0);
    tap("fnk");  // of the chapter shown first at this level
    server.expect(0x4302, Wire().u32(6).u8(0));
}

// One link answers in order: the late dungeons of a difficulty given up are not stored or drawn as those of the
// difficulty checked after it, whose own list comes next.
TEST_F(DungeonResultTest, ALateListOfADifficultyGivenUpIsNotTakenForTheNextDifficultys) {
    UnderCityMainUI* book = openBook(90);
    tap("hnd2");
    server.expect(0x4300, Wire().u8(1));
    pass(10.5f);
    settle();
    tap("hnd3");
    server.expect(0x4300, Wire().u8(2));
    server.reply(0x4301, Wire().u8(1).add(chapter(16, false)));
    settle();
    EXPECT_EQ(book->getCurrentQuality(), 2) << "its own list is still to come";
    server.reply(0x4301, Wire().u8(1).add(chapter(26, false)));
    settle();
    ASSERT_EQ(book->getCurrentQuality(), 2);
    const UnderCityListNetMsg* list = book->getCurrentList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getChapterList().size(), 1U);
    ASSERT_EQ(list->getChapterList()[0].getChapterItemList().size(), 1U);
    EXPECT_EQ(list->getChapterList()[0].getChapterItemList()[0].getId(), 26U);
    tap("fnk");
    server.expect(0x4302, Wire().u32(26).u8(2));
}

// The book hides the world behind it, and its ground reaches every edge of the screen, whatever the screen's shape:
// the window, of one shape, leaves bands beside it on most screens, where plain black was drawn. Closed, it gives the
// world back.
TEST_F(DungeonResultTest, TheBookStandsOnItsGroundToTheScreensEdgesAndGivesTheWorldBack) {
    for (const auto& [width, height] : {std::pair{800, 480}, {960, 640}, {1280, 720}, {2400, 1080}}) {
        resizeWindow(width, height);
        openBook(30);
        ASSERT_FALSE(world().isVisible()) << width << "x" << height;
        const desktop::Screenshot shot = screenshot();
        for (const auto& [x, y] :
             {std::pair{1, height / 2}, {width - 2, height / 2}, {width / 2, 1}, {width / 2, height - 2}}) {
            EXPECT_NE(shot.at(x, y), 0u) << "black at " << x << "," << y << " of " << width << "x" << height;
        }
        tap("close");
        settle();
        ASSERT_FALSE(sees("UnderCityMainUI"));
        EXPECT_TRUE(world().isVisible()) << width << "x" << height;
    }
}

// A screen that changes its shape while the book is open, as a phone's fold or split screen does, leaves no edge of it
// where the ground is not: the world and the HUD stay hidden behind the whole of it. The ground is the game's picture,
// or plain black where it has none, which showed the HUD through a band at the edge of the new screen.
TEST_F(DungeonResultTest, TheBooksGroundFollowsTheScreenToItsNewEdges) {
    for (const bool black : {false, true}) {
        if (black) {
            ui::UESurfaceNode::setBackBlackImgPath("");
        }
        resizeWindow(1280, 720);
        const UnderCityMainUI* book = openBook(30);
        for (const auto& [width, height] : {std::pair{2400, 1080}, {800, 480}, {960, 640}, {1280, 720}}) {
            resizeWindow(width, height);
            settle();
            ASSERT_TRUE(book->getSurface()->getMainRoot());
            // The picture is dark, but nowhere black.
            const std::optional<std::pair<int, int>> wrong = besideTheBook(*book, black);
            EXPECT_FALSE(wrong) << (black ? "lit" : "black") << " beside the book, first at " << wrong->first << ","
                                << wrong->second << " of " << width << "x" << height;
            EXPECT_FALSE(world().isVisible()) << width << "x" << height;
        }
        tap("close");
        settle();
        ASSERT_FALSE(sees("UnderCityMainUI"));
        ASSERT_TRUE(world().isVisible());
    }
}

// A screen that changes its shape while the book still slides in lays the ground out on the new screen, as one that
// changes once it is open does, not against the corner of the old screen.
TEST_F(DungeonResultTest, TheBooksGroundMadeAsTheScreenChangesWhileItOpensLiesOnTheNewScreen) {
    for (const auto& [width, height] : {std::pair{2400, 1080}, {800, 480}}) {
        resizeWindow(1280, 720);
        const UnderCityMainUI* book = openBook(30, false);
        pass(0.1f);
        ASSERT_FALSE(book->getSurface()->getIsBackBlack()) << "the ground comes once the book has opened";
        resizeWindow(width, height);
        settle();
        ASSERT_TRUE(book->getSurface()->getIsBackBlack());
        const std::optional<std::pair<int, int>> black = besideTheBook(*book, false);
        EXPECT_FALSE(black) << "black beside the book, first at " << black->first << "," << black->second << " of "
                            << width << "x" << height;
        tap("close");
        settle();
        ASSERT_FALSE(sees("UnderCityMainUI"));
    }
}

// Where the game's resources have no picture for the ground, the book stands on a plain ground of the colour of its
// window's body, opaque, to the screen's edges: not on black bands beside it, nor on its own frame spread over the
// screen, a second rim whose corners the screen cut.
TEST_F(DungeonResultTest, WithoutAPictureForTheGroundTheBookStandsOnItsOwnColour) {
    std::filesystem::remove(package.path("ui_edit/res/theme/ground.png"));
    const std::unique_ptr<engine::Image> window = vl::UITextureCache::createImage("ui_edit/res/theme/window.png");
    ASSERT_TRUE(window && window->hasAlpha());
    const std::span<const uint8_t> middle =
        window->getData().subspan((window->getHeight() / 2 * window->getWidth() + window->getWidth() / 2) * 4, 4);
    ASSERT_EQ(middle[3], 255) << "the window's body is opaque";
    // Not the book's colour, or not opaque over the black behind it.
    const auto wrong = [&](uint32_t colour) {
        const int channels[] = {static_cast<int>(colour >> 16), static_cast<int>(colour >> 8 & 0xff),
                                static_cast<int>(colour & 0xff)};
        return std::ranges::any_of(std::views::iota(0, 3),
                                   [&](int at) { return std::abs(channels[at] - middle[at]) > 2; });
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, {2400, 1080}, {800, 480}}) {
        resizeWindow(width, height);
        const UnderCityMainUI* book = openBook(30);
        ASSERT_FALSE(world().isVisible());
        saveScreenshot("dungeons-own-back-" + std::to_string(width) + "x" + std::to_string(height));
        const std::optional<std::pair<int, int>> other = besideTheBookWhere(*book, wrong);
        EXPECT_FALSE(other) << "another colour beside the book, first at " << other->first << "," << other->second
                            << " of " << width << "x" << height;
        resizeWindow(1280, 720);
        settle();
        EXPECT_FALSE(besideTheBookWhere(*book, wrong))
            << "once the screen has changed, from " << width << "x" << height;
        tap("close");
        settle();
        ASSERT_FALSE(sees("UnderCityMainUI"));
        EXPECT_TRUE(world().isVisible());
    }
}

TEST_F(DungeonResultTest, AResultWinsInTheMiddleFillsInAtATouchAndHandsOverToTheCards) {
    engine::Director& director = engine::Director::instance();
    director.setFrameSize({director.getUISize().width * 1.5f, director.getUISize().height});
    const UnderCityResult result(6, 120, 300, 9, 75, false);
    open(UnderCityResultUI::createUnderCityResultUI(
        engine::makeRef<UnderCityResultAndRewardNetMsg>(1, 0, result, UnderCityReward(60, {0}, {0}, 0, 0))));
    pass(2.1f);
    const engine::Node* win = node<PlayEffectData>("PlayEffectData")->getloadFileNode();
    const float middle = win->convertToWorldSpace({win->getContentSize().width / 2, 0}).x;
    EXPECT_NEAR(middle, director.getScreenRect().getMidX(), 1);

    ASSERT_TRUE(passUntil([] { return sees("jl5"); }));
    settle();
    // The box takes every touch on the screen: a shade lies under it over the HUD, whose party frame its edge crosses.
    EXPECT_TRUE(sees("UnderCityResultUI/WindowShade"));
    EXPECT_EQ(std::tuple(text("jl5"), text("jl6")), std::tuple("300", "120"));
    EXPECT_FALSE(sees("jl2"));  // no diamonds but on a first clear
    EXPECT_FALSE(sees("pf"));
    tap("canvas3");
    EXPECT_TRUE(sees("pf"));
    tap("canvas3");  // while the stamp drops
    settle();
    EXPECT_TRUE(sees("UnderCityResultUI"));
    pass(0.6f);
    tap("canvas3");
    settle();
    EXPECT_FALSE(sees("UnderCityResultUI"));
    EXPECT_TRUE(sees("UnderCityRewardUI"));
}

// The result and the cards after it take every touch on the screen, beside their boxes too, where the HUD's party
// frame and buttons show at their sides and their edges cross them: each lays a shade over the whole screen that dims
// what it holds back, so that no half-shown button of the HUD reads as one still there to tap.
TEST_F(DungeonResultTest, TheResultAndItsCardsShadeTheWholeScreenWhoseTouchesTheyTake) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const auto shadesWhatItHolds = [&](const char* name) {
        SCOPED_TRACE(name);
        const engine::Node* window = node(name);
        ASSERT_NE(window, nullptr);
        const auto shade = std::ranges::find_if(window->getChildren(), [](const engine::Ref<engine::Node>& child) {
            return dynamic_cast<const WindowShade*>(child.get()) != nullptr;
        });
        ASSERT_NE(shade, window->getChildren().end()) << "no shade under the window";
        EXPECT_GE(dynamic_cast<const WindowShade&>(**shade).getDisplayedOpacity(), WindowShade::kDim);
        const engine::Rect shaded = screenBoxOf(**shade);
        for (const engine::Point corner : {engine::Point{screen.getMinX() + 2, screen.getMinY() + 2},
                                           engine::Point{screen.getMaxX() - 2, screen.getMaxY() - 2}}) {
            EXPECT_TRUE(shaded.containsPoint(corner)) << "the shade leaves " << corner.x << "," << corner.y;
            // The shade's word is true: a touch there goes to the window, not to what lies behind.
            const engine::Node* taker = engine::TouchDispatcher::instance().takerAt(corner);
            while (taker && taker != window) {
                taker = taker->getParent();
            }
            EXPECT_EQ(taker, window) << "a touch at " << corner.x << "," << corner.y << " passes the window";
        }
    };
    open(UnderCityResultUI::createUnderCityResultUI(engine::makeRef<UnderCityResultAndRewardNetMsg>(
        1, 0, UnderCityResult(6, 120, 300, 9, 75, false), UnderCityReward(60, {0}, {0}, 0, 0))));
    ASSERT_TRUE(passUntil([] { return sees("jl5"); }));
    settle();
    shadesWhatItHolds("UnderCityResultUI");
    tap("canvas3");
    pass(0.6f);
    tap("canvas3");
    settle();
    ASSERT_TRUE(sees("UnderCityRewardUI"));
    shadesWhatItHolds("UnderCityRewardUI");
}

// The helper remembered as no friend when she was picked is asked about at the cards' Leave, once, unless the friend
// list says that she has become one since: then nothing is asked, and the dungeon is left as when the player declines.
// A list refused or one that never comes asks her all the same, rather than leave the player with neither cards nor
// question; should it come after all, late, it changes nothing more: the question stands until he answers it. The list
// is the game's question, not his: neither its refusal nor its wait running out is told. A list whose body does not
// hold what it claims names nobody.
TEST_F(DungeonResultTest, TheCardsLeaveAsksOfTheHelperOnlyWhileSheIsNoFriendNow) {
    enum class List { kWithoutHer, kWithHer, kRefused, kLost, kLate, kBroken };
    for (const auto& [list, trace] : {std::pair{List::kWithoutHer, "no friend yet"},
                                      {List::kWithHer, "a friend now"},
                                      {List::kRefused, "the list refused"},
                                      {List::kLost, "the list lost, the link standing"},
                                      {List::kLate, "the list late, after its wait ran out"},
                                      {List::kBroken, "a list of thousands that its body does not hold"}}) {
        SCOPED_TRACE(trace);
        const UnderCityAddFriend& invitation = *UnderCityAddFriend::GetInstance();
        leaveTheCards(60);
        if (list == List::kRefused) {
            server.refuse(0xD005, "Try again later.");
            settle();
            EXPECT_EQ(warning(), "") << "a refusal of what the player never asked";
        } else if (list == List::kLost) {
            rig::leaveUnanswered(rig::Unanswered::agesOut);
        } else if (list == List::kLate) {
            rig::leaveUnanswered();
            settle();
            server.reply(0xD005, friendList(true));
        } else if (list == List::kBroken) {
            server.reply(0xD005, Wire().u8(0).u16(30'000).u32(801).u16(60'000).str("Ann"));
            settle();
            EXPECT_THAT(faults.take(), testing::ElementsAre("reply 0xD005 was read past its end"));
        } else {
            server.reply(0xD005, friendList(list == List::kWithHer));
        }
        settle();
        if (list == List::kLost || list == List::kLate) {
            EXPECT_NE(warning(), (TextId{TextTable::LoadingRes, 16}.text())) << "a wait that the player never asked";
        }
        if (list == List::kWithHer) {
            server.expect(0x430B);
            EXPECT_FALSE(sees("\"Ask Ann to be your friend?\""));
            EXPECT_EQ(invitation.getFriendState(), -1);
            pass(1);
            EXPECT_FALSE(sees("UnderCityRewardUI")) << "the cards back while the server moves him";
            continue;
        }
        ASSERT_TRUE(sees("\"Ask Ann to be your friend?\""));
        EXPECT_EQ(invitation.getFriendState(), 4);
        server.expectNothing();
        tap("PopUpUI/but2");
        server.expect(0x430B);
        settle();
        EXPECT_FALSE(invitation.getParent());
        pass(1);
        EXPECT_FALSE(sees("UnderCityRewardUI")) << "the cards back after the question";
    }
}

// The cards hide when they are left, with nobody to ask about, and stay hidden while the server moves the player out
// of the dungeon, however long it takes.
TEST_F(DungeonResultTest, TheCardsLeftStayHiddenUntilTheMapChanges) {
    rig::player().setMapType(kMapTypeUndercity);
    UnderCityAddFriend::GetInstance()->setData("", -1);
    open(UnderCityRewardUI::createUnderCityRewardUI(
        engine::makeRef<UnderCityResultAndRewardNetMsg>(1, 0, UnderCityResult(), UnderCityReward(60, {0}, {0}, 1, 0))));
    tap("UnderCityCardCon[0]");
    server.expect(0x4309, Wire().u8(1));
    server.reply(0x430A, Wire().u8(1).u8(1).u16(64).u16(1).str("Potion"));
    pass(2);
    tap("titleshow");
    server.expect(0x430B);
    pass(10);
    EXPECT_FALSE(sees("UnderCityRewardUI"));
    travel(rig::WireMap());
}

// While the friend list is awaited the cards stay in view under the spinner, their time running (their Leave touched
// again does nothing more), and whichever comes first leaves the dungeon, once: the time's end while the list is
// awaited (whose answer then asks nothing), or the answer, whether it leaves at once or asks the question, whose own
// answer leaves.
TEST_F(DungeonResultTest, TheCardsLeaveTheDungeonOnceWhetherTheirTimeOrTheFriendListComesFirst) {
    enum class First { kTime, kListWithoutHer, kListWithHer };
    for (const auto& [first, trace] : {std::pair{First::kTime, "the time runs out while the list is awaited"},
                                       {First::kListWithoutHer, "the list, then the time"},
                                       {First::kListWithHer, "the list naming her a friend, then the time"}}) {
        SCOPED_TRACE(trace);
        leaveTheCards(8);  // 6 s left
        EXPECT_TRUE(sees("UnderCityRewardUI"));
        EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting());
        node<UnderCityRewardUI>("UnderCityRewardUI")->closeAsThePlayerDoes();  // the back key, or Leave again
        settle();
        server.expectNothing();
        if (first == First::kTime) {
            pass(4);
            server.expectNothing();
            pass(3);
            server.expect(0x430B);
            EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting()) << "the list is awaited no more";
            server.reply(0xD005, friendList(false));
            settle();
            EXPECT_FALSE(sees("\"Ask Ann to be your friend?\""));
        } else {
            server.reply(0xD005, friendList(first == First::kListWithHer));
            settle();
            if (first == First::kListWithHer) {
                server.expect(0x430B);
            }
            pass(8);
            server.expectNothing();
            if (first == First::kListWithoutHer) {
                ASSERT_TRUE(sees("\"Ask Ann to be your friend?\""));
                tap("PopUpUI/but2");
                server.expect(0x430B);
            }
        }
        pass(1);
        server.expectNothing();
        travel(rig::WireMap());  // out of the dungeon, as the server takes him
    }
}

// A link lost while the helper is asked about, her list awaited or her question shown, leaves the lost link's box over
// the cards as the player left them: no question, no black screen, and no exit sent on the dead link when their time
// runs out. After the reconnect nothing of it is left half done: the cards' Leave asks again, on the new link, and the
// dungeon is left once.
TEST_F(DungeonResultTest, ALinkLostWhileTheHelperIsAskedAboutGivesTheCardsBack) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "her question shown" : "her list awaited");
        const UnderCityAddFriend& invitation = *UnderCityAddFriend::GetInstance();
        leaveTheCards(30);
        if (asked) {
            server.reply(0xD005, friendList(false));
            settle();
            ASSERT_TRUE(sees("\"Ask Ann to be your friend?\""));
        }
        rig::player().getTaskData()->setCreateNewDetail(false);
        server.hangUp();
        settle();
        ASSERT_TRUE(sees("\"The connection to the server was lost.\""));
        EXPECT_TRUE(sees("UnderCityRewardUI"));
        EXPECT_FALSE(sees("\"Ask Ann to be your friend?\""));
        EXPECT_FALSE(invitation.getParent()) << "its black screen";
        pass(40);  // past the cards' time and the list's wait
        EXPECT_FALSE(sees("\"Ask Ann to be your friend?\""));
        EXPECT_FALSE(rig::player().getTaskData()->getCreateNewDetail()) << "left on the dead link";

        reconnectUntilEntering();
        server.reply(0x2007);
        settle();
        pass(1);
        for (const rig::ClientFrame& request : server.takeRequests()) {
            EXPECT_NE(request.type, 0x430B);
        }
        EXPECT_FALSE(sees("\"Ask Ann to be your friend?\""));
        EXPECT_TRUE(sees("UnderCityRewardUI"));
        EXPECT_EQ(invitation.getFriendState(), 0);
        tap("titleshow");
        server.expect(0xD004, Wire().u8(0).u8(1));
        server.reply(0xD005, friendList(false));
        settle();
        ASSERT_TRUE(sees("\"Ask Ann to be your friend?\""));
        tap("PopUpUI/but2");
        server.expect(0x430B);
        pass(1);
        server.expectNothing();
        travel(rig::WireMap());
    }
}

TEST_F(DungeonResultTest, TheClearingTimeShowsAsADurationUpToTheLongest) {
    for (const auto& [seconds, shown] :
         {std::pair{75u, "01m 15s "}, {86'400u * 3 + 59, "3d 59s "}, {UINT32_MAX, "24855d 3h 14m 07s "}}) {
        open(UnderCityResultUI::createUnderCityResultUI(engine::makeRef<UnderCityResultAndRewardNetMsg>(
            1, 0, UnderCityResult(1, 120, 300, 0, seconds, false), UnderCityReward())));
        ASSERT_TRUE(passUntil([] { return sees("tgsj1"); }));
        settle();
        EXPECT_EQ(text("tgsj1"), shown) << seconds;
        tap("canvas3");
        pass(0.6f);
        tap("canvas3");
        settle();
    }
}

TEST_F(DungeonWindowsTest, TheHelperIsAskedByNameAndTheDungeonIsLeftAfterEvenARefusal) {
    UnderCityAddFriend& invitation = *UnderCityAddFriend::GetInstance();
    invitation.setData("Ann", 0);
    open(UnderCityAddFriend::create());
    tap("but1");
    server.expect(0x2200, Wire().u8(1).u32(0).str("Ann").u8(0));
    server.expectNothing();
    server.refuse(0x2201, "There is no such player.");
    settle();
    EXPECT_EQ(warning(), "There is no such player.") << "the player's own question";
    server.expect(0x430B);
    EXPECT_EQ(invitation.getFriendState(), -1);
    EXPECT_FALSE(invitation.getParent());
}

// An invitation whose reply never comes leaves the dungeon as a refused one does, rather than leave the player on the
// question's black screen.
TEST_F(DungeonWindowsTest, AnInvitationLeftUnansweredLeavesTheDungeonAsARefusalDoes) {
    const UnderCityAddFriend& invitation = *UnderCityAddFriend::GetInstance();
    UnderCityAddFriend::GetInstance()->setData("Ann", 0);
    open(UnderCityAddFriend::create());
    tap("but1");
    server.expect(0x2200, Wire().u8(1).u32(0).str("Ann").u8(0));
    rig::leaveUnanswered();
    settle();
    server.expect(0x430B);
    EXPECT_FALSE(invitation.getParent());
}

// A helper's name that holds markup is asked about as he wrote it, and asked by it whole.
TEST_F(DungeonWindowsTest, AHelpersNameHoldingMarkupIsAskedAboutAsWritten) {
    const std::string name = "<f size=\"40\">An</f>n";
    UnderCityAddFriend::GetInstance()->setData(name, 0);
    open(UnderCityAddFriend::create());
    ASSERT_TRUE(sees("\"Ask " + name + " to be your friend?\""));
    tap("but1");
    server.expect(0x2200, Wire().u8(1).u32(0).str(name).u8(0));
}

TEST_F(DungeonWindowsTest, AStrategyFillsTwoFindsAndThreeCompanionsARowAndOpensAFindsDetail) {
    UnderCityStrategyUI* window = open(UnderCityStrategyUI::createUnderCityStrategyUI(7, 3, 1, {100, 100}));
    server.expect(0x4306, Wire().u32(7).u8(1));
    server.reply(0x4307, guide(0, 0, 5, 7));
    settle();

    EXPECT_EQ(count("k1"), 5u);  // the finds' buttons, without the element section
    const float rowHeight = window->getUEFileNode("1")->getContentSize().height;
    EXPECT_EQ(window->getUENode("k3")->getContentSize().height, 3 * rowHeight);
    ASSERT_EQ(count("a1"), 7u);
    const engine::Node* first = node("a1[0]");
    const engine::Size cell = first->getContentSize();
    for (const auto [index, column, row] : {std::tuple(2, 2, 0), std::tuple(3, 0, 1), std::tuple(6, 0, 2)}) {
        const engine::Node* member = node("a1[" + std::to_string(index) + "]");
        EXPECT_EQ(member->getPosition(), first->getPosition() + engine::Point(column * cell.width, row * cell.height))
            << index;
    }

    tap("k1[3]");
    server.expect(0x2B56, Wire().u32(503));
    window->setQualityUI(1);
    server.expectNothing();
}

// A guide of a full frame of finds, or of companions, shows the first ones at once: the grids build every cell they
// show.
TEST_F(DungeonWindowsTest, AStrategyOfAFullFrameShowsItsFirstFindsAndCompanionsAtOnce) {
    for (const bool finds : {true, false}) {
        SCOPED_TRACE(finds ? "finds" : "companions");
        // A find takes 16 bytes, a companion 24, beside 12 of the guide's own.
        const int most = static_cast<int>(rig::kLargestBody - 12) / (finds ? 16 : 24);
        UnderCityStrategyUI* window = open(UnderCityStrategyUI::createUnderCityStrategyUI(7, 3, 1, {100, 100}));
        server.expect(0x4306, Wire().u32(7).u8(1));
        server.reply(0x4307, finds ? guide(0, 0, most, 0) : guide(0, 0, 0, most));
        settle();
        EXPECT_GT(count(finds ? "k1" : "a1"), 0u);
        EXPECT_LE(count(finds ? "k1" : "a1"), 61u);
        if (finds) {
            tap("k1[1]");
            server.expect(0x2B56, Wire().u32(501));
        }
        window->removeFromParent();
        settle();
    }
}

TEST_F(DungeonWindowsTest, AStrategyWithAnElementLengthensTheFindsByItsSection) {
    UnderCityStrategyUI* window = open(UnderCityStrategyUI::createUnderCityStrategyUI(7, 3, 0, {100, 100}));
    server.expect(0x4306, Wire().u32(7).u8(0));
    server.reply(0x4307, guide(3, 4, 1, 0));
    settle();

    EXPECT_EQ(std::tuple(text("sx"), text("ysms"), text("ysms1"), text("shms")),
              std::tuple("Element: Dark", "Holy", "Dark", "+20% damage"));
    ASSERT_EQ(count("k1"), 2u);
    const engine::Node* section = node("k1[0]");
    EXPECT_THAT(text("k1[0]"), testing::HasSubstr("Element: Dark"));
    // One row of finds is shorter than the pane, which the layout makes 130 high.
    EXPECT_EQ(window->getUENode("k3")->getContentSize().height, 130 + section->getContentSize().height);
}

TEST_F(DungeonWindowsTest, ARefusedStrategyLeavesTheWindowWaitingUnseenAndSilent) {
    UnderCityStrategyUI* window = open(UnderCityStrategyUI::createUnderCityStrategyUI(7, 3, 2, {100, 100}));
    server.expect(0x4306, Wire().u32(7).u8(2));
    server.refuse(0x4307, "No guide.");
    settle();
    EXPECT_TRUE(window->getParent());
    EXPECT_FALSE(window->getSurface());
    EXPECT_EQ(warning(), "");
    EXPECT_FALSE(window->getQualityStrategy(2));
}

TEST_F(DungeonWindowsTest, TheSecondHeadFollowsTheListAndNoMaximumEmptiesABar) {
    UnderCityUiHp* panel = UnderCityUiHp::create();
    scene()->addChild(panel);
    for (const uint32_t size : {1, 2}) {
        Wire party = Wire().u32(size);
        for (uint32_t id = 1; id <= size; ++id) {
            party.u64(id).str("Brannoc").u32(1).u32(30).u32(50).u32(100).u32(5);
        }
        panel->updataUI(rig::decode<UnderCityeHeroMerMsg>(party));
        EXPECT_EQ(sees("hb1"), size == 2);
    }
    panel->updataHP(rig::decode<UnderCityeHeroMerHpMsg>(Wire().u64(2).u32(10).u32(0)));
    EXPECT_EQ(panel->getUENode("xue3")->getContentSize().width, 65);
    EXPECT_EQ(panel->getUENode("xue4")->getContentSize().width, 0);
    // An HP with its top bit set is below none, as the head's touch that offers a rebirth reads it: the bar is empty.
    panel->updataHP(rig::decode<UnderCityeHeroMerHpMsg>(Wire().u64(1).u32(0xFFFFFFFF).u32(100)));
    EXPECT_EQ(panel->getUENode("xue3")->getContentSize().width, 0);
}

TEST_F(DungeonResultTest, TheServersResultOfAClearedDungeonIsShownWithItsFiguresAndThenItsCards) {
    // The dungeon's id, the cards' style, the result (grade 3, 3,000 gold, 12,400 experience, 10 diamonds, 95 s, a
    // first clear), then the cards: 60 s to turn them, two cards, free and for 500 gold, of which the VIP level allows
    // both.
    Wire cleared = Wire().u32(1).u8(0).u8(3).u32(3000).u32(12400).u32(10).u32(95).u8(1);
    server.push(0x4308, cleared.u8(1).u32(60).u32(0).u8(2).u8(0).u32(0).u8(1).u32(500).u8(2).u8(2));
    pass(0.1f);
    ASSERT_TRUE(sees("UnderCityResultUI"));
    for (int frame = 0; frame < 600 && !sees("UnderCityResultUI/tgsj1"); ++frame) {
        pass(0.05f);
    }
    pass(4.5f);
    EXPECT_EQ(text("tgsj1"), "01m 35s ");
    EXPECT_EQ(text("jl6"), "3,000");
    EXPECT_EQ(text("jl5"), "12,400");
    EXPECT_EQ(text("jl4"), "10");
    EXPECT_EQ(text("tgpf1"), "Great");
    tap("UnderCityResultUI/tgpf1");
    settle();
    EXPECT_FALSE(sees("UnderCityResultUI"));
    EXPECT_TRUE(sees("UnderCityRewardUI"));
}

TEST_F(DungeonResultTest, TheCompanionsPanelShowsTwoOfThreeHeadsAndOffersToReviveADeadOne) {
    Wire party = Wire().u32(3);
    for (const auto [id, hp, diamonds] :
         {std::tuple(11u, 100u, 5u), std::tuple(12u, 0u, 12u), std::tuple(13u, 0u, 7u)}) {
        party.u64(id).str("Brannoc").u32(1).u32(30).u32(hp).u32(100).u32(diamonds);
    }
    server.push(0x4379, party);
    pass(0.1f);
    ASSERT_TRUE(sees("hb1"));
    const UnderCityUiHp& panel = *gameScene().getMainUI()->getUnderCityHp();
    const auto widths = [&panel] {
        return std::pair(panel.getUENode("xue3")->getContentSize().width,
                         panel.getUENode("xue4")->getContentSize().width);
    };

    server.push(0x4378, Wire().u64(13).u32(50).u32(100));
    server.push(0x4378, Wire().u64(11).u32(100).u32(100));
    pass(0.1f);
    EXPECT_EQ(widths(), std::pair(130.0f, 0.0f));  // the full width of the layout's bar

    tap("hb");
    settle();
    EXPECT_FALSE(sees("MercenaryRebornFromMainUI"));
    tap("hb1");
    settle();
    ASSERT_TRUE(sees("MercenaryRebornFromMainUI"));
    EXPECT_EQ(text("hfs"), "12");
    tap("fh");
    server.expect(0x437A, Wire().u64(12));
}

/// A chapter of as many dungeons as its count can say, two a line.
class DungeonListTest : public rig::RowListTest {
protected:
    static constexpr int kEntries = 255;

    static std::string entryName(int index) {
        char text[8];
        std::snprintf(text, sizeof text, "D%04d", index);
        return text;
    }

    /// Every seventh from the fourth opens at level 99; every tenth is being mopped up; the grades go round from none
    /// to the third.
    UnderCityMainUI* openFullChapter() {
        UnderCityMainUI* book = open(UnderCityMainUI::createUnderCityMainUI());
        server.expect(0x4300, Wire().u8(0));
        server.expect(0x4323);
        Wire body = Wire().u8(1).str("").u8(kEntries);
        for (int index = 0; index < kEntries; ++index) {
            body.u32(static_cast<uint32_t>(100 + index)).str(entryName(index)).u32(1).u8(0);
            body.u32(index % 10 == 0 ? 600 : 0).u8(locked(index)).u8(locked(index) ? 99 : 0).str("");
            body.u8(static_cast<uint8_t>(index % 4));
        }
        server.reply(0x4301, body);
        server.reply(0x4324, Wire().u32(20).u32(20).u32(0).u32(0));
        settle();
        return book;
    }

    static bool locked(int index) { return index % 7 == 3; }

    rig::Pane lines() { return pane(node<vl_uiedit::UEScrollPan>("xnk")->getUIScrollView()); }

    /// The entry's place in its line, which must be in view.
    static ui::Descendants entryIn(const rig::Pane& lines, int entry) {
        engine::Node* line = lines.view->getComponentByTag(entry / 2);
        return ui::Descendants(line ? line->getChildByTag(entry) : nullptr);
    }
};

// The dungeons of a full chapter stand two a line, and only the lines in view are built: each shows its own entries as
// the list scrolls, and a tap far down opens the dungeon shown there.
TEST_F(DungeonListTest, AFullChapterBuildsAScreenOfLinesAndATapFarDownOpensItsDungeon) {
    UnderCityMainUI* book = openFullChapter();
    const rig::Pane rows = lines();
    expectAScreenOfRows(rows);
    EXPECT_NE(book->getPlayerHelpNode("1"), nullptr);
    EXPECT_EQ(book->getPlayerHelpNode("1"), entryIn(rows, 1).getUENode("fnk"));
    EXPECT_EQ(book->getPlayerHelpNode("254"), nullptr);
    const size_t pieces = entryIn(rows, 0).getUENode("fnk")->getChildrenCount();

    for (const int line : {kEntries / 2, 70, 20, 0}) {
        scrollTo(rows, line);
        for (const int entry : {2 * line, 2 * line + 1}) {
            SCOPED_TRACE(entry);
            const ui::Descendants shown = entryIn(rows, entry);
            if (entry >= kEntries) {
                EXPECT_EQ(shown.getUENode("fnk"), nullptr);
                continue;
            }
            ASSERT_NE(shown.getUENode("fnk"), nullptr);
            EXPECT_EQ(shown.getText("fbmz"), entryName(entry));
            EXPECT_EQ(shown.getText("tswz"), locked(entry) ? "Level 99" : "");
            EXPECT_EQ(shown.getUENode("nd")->getLayerRect() != nullptr, entry % 4 != 0);
            EXPECT_EQ(shown.getUENode("sysj")->isVisible(), entry % 10 == 0 && !locked(entry));
            EXPECT_EQ(shown.getUENode("fnk")->getTag(), entry);
            EXPECT_EQ(shown.getUENode("fnk")->getChildrenCount(), pieces);
        }
    }

    scrollTo(rows, 100);
    const engine::Node* far = entryIn(rows, 201).getUENode("fnk");
    ASSERT_NE(far, nullptr);
    tapAt(desktop::probe::centreOf(far));
    server.expect(0x4302, Wire().u32(301).u8(0));
}

}  // namespace
}  // namespace velora
