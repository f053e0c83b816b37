
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <utility>
#include "Classes/arena/ArenaUI.h"
#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/achievements/AchieveUI.h"
#include "Classes/quests/activities/ActivityModule.h"
#include "Classes/quests/activities/PhyActivityPopup.h"
#include "Classes/quests/records/ActivityMessages.h"
#include "Classes/quests/rewards/DailyAwardUI.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/quests/rewards/NewFunction.h"
#include "Classes/quests/rewards/OnlineRewardMainUI.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/layout/Geometry.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/Unanswered.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "ui/components/UEPToggleButton.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using rig::Wire;
Wire achievement(uint32_t id, const std::string& name, uint8_t state, const std::string& reward = "");

class RewardsTest : public rig::RowListTest {
protected:
    /// Opens the achievements with the player's count at `count`, on category 6 and its list.
    void openAchievements(int32_t count, const Wire& list) {
        quests::record().setAchieveNum(count);
        open(AchieveUI::create(0, 0));
        server.expect(0x5300);
        server.reply(0x5301, Wire().u32(2).u32(9).u16(1).u32(6).u32(1).u8(1).u32(0).u32(50));
        server.expect(0x5302, Wire().u32(6));
        server.reply(0x5303, list);
    }
    /// Claims "Ripe", the category's first, whose reward the server grants; the category comes again with it claimed
    /// and `claimable` left to claim.
    void claimRipe(uint32_t claimable) {
        tap("tesy5");
        server.expect(0x5304, Wire().u32(6).u32(3));
        server.reply(0x5305, Wire().u32(10).u32(50));
        server.expect(0x5302, Wire().u32(6));
        server.reply(0x5303, Wire().u32(6).u8(0).u32(claimable).u16(1).add(achievement(3, "Ripe", 2)));
    }
};
class HudRewardsTest : public rig::WorldTest {
protected:
    /// A gift that can be claimed now is offered on the HUD, and claimed from its detail.
    void claimGift() {
        hudPart(&MainUI::getRewardIcons)->setVisible(true);
        server.push(0x532A, Wire().u8(1).u32(0).u32(1001).u32(64).u8(0).u32(5).str("Potion").u16(0).u32(0));
        ASSERT_TRUE(passUntil([] { return sees("\"Claim\""); }));
        tap("MainUIRewardIcons/bt1");
        server.expect(0x532D, Wire().u32(1001));
        server.reply(0x532E, Wire().u32(0).add(rig::WireItem{.tempId = 1001}.plainDetail()));
        settle();
        tap("ItemDetail/but1");
        server.expect(0x532B, Wire());
    }

    /// The server opens `function` to the player in the major city, as it does when he earns it: its icon waits hidden
    /// on the bar for the game to announce it, or to show it at once where it has no notice. Gives the bar, two frames
    /// on.
    MainUIShortcutBar* openNewFunction(int function) {
        MainUIShortcutBar* bar = hudPart(&MainUI::getShortCutBar);
        quests::record().setMajorCity(true);
        bar->showCutBar(function, false);
        quests::record().setNewFunctionData(function);
        frames(2);
        return bar;
    }
};

Wire achievement(uint32_t id, const std::string& name, uint8_t state, const std::string& reward) {
    return Wire()
        .u32(id)
        .u32(1001)
        .u32(64)
        .u8(0)
        .u16(1)
        .u8(0)
        .u32(0)
        .str(name)
        .str("")
        .u32(1)
        .u32(2)
        .u8(state)
        .u16(1)
        .u16(1)
        .str(reward);
}

/// On Tuesdays and Wednesdays.
Wire activity(uint32_t id, uint32_t start, uint8_t state, uint32_t kind) {
    return Wire()
        .u32(id)
        .u32(start)
        .u32(start + 3600)
        .u32(1)
        .str("Feast")
        .str("About " + std::to_string(id))
        .u8(state)
        .u8(2)
        .u8(2)
        .u8(3)
        .u32(kind);
}

TEST_F(RewardsTest, AchievementsAreSortedAndAClaimLowersTheBadgeOnce) {
    openAchievements(3, Wire()
                            .u32(6)
                            .u8(1)
                            .u32(2)
                            .u16(4)
                            .add(achievement(1, "Old", 2))
                            .add(achievement(2, "Busy", 0))
                            .add(achievement(3, "Ripe", 1))
                            .add(achievement(4, "Odd", 7)));
    EXPECT_EQ(texts("tesy1"), (std::vector<std::string>{"Ripe", "Busy", "Old"}));

    claimRipe(2);
    EXPECT_EQ(quests::record().getAchieveNum(), 2);
    EXPECT_EQ(text("txt4"), "10/50");
    EXPECT_FALSE(sees("jb"));
}

TEST_F(RewardsTest, AFullFrameOfAchievementsBuildsAScreenOfRowsAndAClaimFarDownNamesItsAchievement) {
    const auto nameOf = [](int index) {
        char text[8];
        std::snprintf(text, sizeof text, "A%04d", index);
        return std::string(text);
    };
    // Claimable, then unfinished, then claimed: the order in which the list shows them.
    const auto stateOf = [](int index) -> uint8_t { return index < 500 ? 1 : index < 1000 ? 0 : 2; };
    // A claimed one tells what it gave.
    const auto rewardOf = [&](int index) { return stateOf(index) == 2 ? "Got " + nameOf(index) : std::string(); };
    const rig::FullFrame list = rig::fullFrame(11, [&](int index) {
        return achievement(static_cast<uint32_t>(1 + index), nameOf(index), stateOf(index), rewardOf(index));
    });
    ASSERT_GT(list.count, 1200);
    openAchievements(500, Wire().u32(6).u8(1).u32(0).u16(list.count).add(list.entries));
    const rig::Pane rows = pane(node<ui::UEPScrollPan>("xk3")->getUIScrollView());
    expectAScreenOfRows(rows);
    for (const int entry : {list.count - 1, 750, 0, 1100, 499}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_EQ(row.getText("tesy1"), nameOf(entry)) << entry;
        EXPECT_EQ(row.getText("exp1"), stateOf(entry) == 0 ? "1/2" : "") << entry;
        if (stateOf(entry) == 2) {
            // A row shown before for another claimed achievement holds only this one's reward.
            EXPECT_THAT(desktop::probe::textsIn(row.getUENode("ch1")), testing::ElementsAre(rewardOf(entry))) << entry;
        }
    }
    for (const int entry : {list.count - 2, 1101}) {
        EXPECT_THAT(desktop::probe::textsIn(scrollTo(rows, entry).getUENode("ch1")),
                    testing::ElementsAre(rewardOf(entry)))
            << entry;
    }
    scrollTo(rows, 450);
    tapIn(rows, 451, "nk");
    server.expect(0x5304, Wire().u32(6).u32(452));
}

TEST_F(RewardsTest, AFullFrameOfCategoriesBuildsAScreenOfRowsAndOneTappedFarDownIsAskedFor) {
    const rig::FullFrame categories = rig::fullFrame(
        18, [](int index) { return Wire().u32(static_cast<uint32_t>(10 + index)).u32(1).u8(index % 2); });
    ASSERT_GT(categories.count, 5000);
    open(AchieveUI::create(0, 0));
    server.expect(0x5300);
    server.reply(0x5301, Wire().u32(2).u32(9).u16(categories.count).add(categories.entries).u32(0).u32(50));
    server.expect(0x5302, Wire().u32(10));
    server.reply(0x5303, Wire().u32(10).u8(0).u32(0).u16(1).add(achievement(3, "Ripe", 1)));
    settle();
    const rig::Pane rows = pane(node<ui::UEPScrollPan>("xk1")->getUIScrollView());
    expectAScreenOfRows(rows);
    const int far = categories.count - 2;
    scrollTo(rows, far);
    tapIn(rows, far, "bt");
    server.expect(0x5302, Wire().u32(static_cast<uint32_t>(10 + far)));
}

// What a claimed achievement gave is the server's markup: the alphabet at 3,000 took 45 MB.
TEST_F(RewardsTest, AClaimedRewardShowsNoLargerThanAChatLineBesideTheListsOwnStyle) {
    openAchievements(0, Wire().u32(6).u8(1).u32(0).u16(1).add(
                            achievement(3, "Ripe", 2, "Gold:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>")));
    EXPECT_EQ(rig::letterSizes(*node("ch1")), (std::set<float>{22, 32}));
    EXPECT_EQ(text("ch1"), "Gold:ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(RewardsTest, AClaimLowersAnAchievementCountOfNoneToNoneAndNotBelow) {
    openAchievements(0, Wire().u32(6).u8(1).u32(0).u16(1).add(achievement(3, "Ripe", 1)));
    claimRipe(1);
    EXPECT_EQ(quests::record().getAchieveNum(), 0);
    EXPECT_EQ(quests::record().getCornerInfo(104), 0);
}

// A category is switched by its reply: one left unanswered leaves the list, its check and what a claim names all of
// the category shown.
TEST_F(RewardsTest, ACategoryLeftUnansweredLeavesTheListItsCheckAndItsClaimsOfOneCategory) {
    const auto isChecked = [](const char* toggle) { return node<ui::UEPToggleButton>(toggle)->getIsChecked(); };
    open(AchieveUI::create(0, 0));
    server.expect(0x5300);
    server.reply(0x5301, Wire().u32(2).u32(9).u16(2).u32(6).u32(1).u8(1).u32(7).u32(1).u8(0).u32(0).u32(50));
    server.expect(0x5302, Wire().u32(6));
    server.reply(0x5303, Wire().u32(6).u8(1).u32(2).u16(1).add(achievement(3, "Ripe", 1)));

    tap("bt[1]");
    server.expect(0x5302, Wire().u32(7));
    pass(10.5f);
    settle();
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    EXPECT_TRUE(isChecked("bt[0]"));
    EXPECT_FALSE(isChecked("bt[1]"));
    tap("tesy5");
    server.expect(0x5304, Wire().u32(6).u32(3));
    server.refuse(0x5305, "Not yet");

    // Asked again, the other category comes, and is checked with its list. The server answers in order: the late
    // reply to the first asking comes first, and reaches nobody.
    tap("bt[1]");
    server.expect(0x5302, Wire().u32(7));
    server.reply(0x5303, Wire().u32(7).u8(0).u32(2).u16(1).add(achievement(4, "Late", 1)));
    server.reply(0x5303, Wire().u32(7).u8(0).u32(2).u16(1).add(achievement(5, "Far", 1)));
    EXPECT_TRUE(isChecked("bt[1]"));
    EXPECT_FALSE(isChecked("bt[0]"));
    EXPECT_EQ(texts("tesy1"), (std::vector<std::string>{"Far"}));
}

TEST_F(RewardsTest, TodayUnfoldsTheNextActivityAndAnEarlierDayIsOver) {
    open(ActivityModule::create());
    server.expect(0x3C00);
    server.reply(0x3C01, Wire().u32(3725).u32(3).u32(2).add(activity(1, 0, 2, 3)).add(activity(2, 7200, 0, 5)));
    frames(3);
    pass(1);
    EXPECT_FALSE(sees("\"About 1\""));
    EXPECT_TRUE(sees("\"About 2\""));
    EXPECT_TRUE(sees("xqan"));
    EXPECT_EQ(texts("tx6"), (std::vector<std::string>{"Over", "Not started"}));
    EXPECT_TRUE(sees("zz7"));

    tap("cn[0]");
    frames();
    tap("zz2");
    frames(3);
    pass(1);
    EXPECT_EQ(texts("tx6"), (std::vector<std::string>{"Over", "Over"}));
    tap("cn[0]");
    pass(1);
    EXPECT_TRUE(sees("\"About 1\""));
    EXPECT_FALSE(sees("an1"));
    EXPECT_EQ(ActivityModule::secondToATime(86700, false), "24 05");
}

// Rows that fold and unfold take each height on the way, and those after them follow at once, with no gap or overlap.
TEST_F(RewardsTest, ActivitiesFoldAndUnfoldAHundredAStepWithTheRowsAfterThemFollowing) {
    open(ActivityModule::create());
    server.expect(0x3C00);
    server.reply(0x3C01, Wire()
                             .u32(3725)
                             .u32(3)
                             .u32(4)
                             .add(activity(1, 0, 1, 5))
                             .add(activity(2, 0, 1, 5))
                             .add(activity(3, 0, 1, 5))
                             .add(activity(4, 0, 1, 5)));
    settle();
    vl::UIScrollView* list = node<vl_uiedit::UEScrollPan>("hdk")->getUIScrollView();
    const auto heightOf = [&](int index) { return list->getComponentByTag(index)->getContentSize().height; };
    const float unfolded = heightOf(0);
    const float folded = heightOf(1);
    ASSERT_GT(unfolded, folded + 100) << "the way takes more than one step";
    const auto expectRowsFollow = [&](int step) {
        for (int index = 0; index < 3; ++index) {
            const engine::Node* row = list->getComponentByTag(index);
            const engine::Node* next = list->getComponentByTag(index + 1);
            ASSERT_TRUE(row && next) << step;
            EXPECT_FLOAT_EQ(next->getPositionY(), row->getPositionY() + row->getContentSize().height)
                << step << ": row " << index + 1;
        }
    };

    tapAt(desktop::probe::centreOf(ui::Descendants(list->getComponentByTag(2)).getUENode("cn")));
    std::vector<std::pair<float, float>> way{{heightOf(0), heightOf(2)}};
    for (int step = 0; step < 40 && (heightOf(0) != folded || heightOf(2) != unfolded); ++step) {
        pass(0.05f);
        expectRowsFollow(step);
        if (way.back() != std::pair{heightOf(0), heightOf(2)}) {
            way.emplace_back(heightOf(0), heightOf(2));
        }
    }
    ASSERT_GT(way.size(), 2u);
    for (size_t step = 1; step < way.size(); ++step) {
        const auto [foldingBefore, unfoldingBefore] = way[step - 1];
        const auto [folding, unfolding] = way[step];
        EXPECT_EQ(folding, std::max(foldingBefore - 100, folded)) << step;
        EXPECT_EQ(unfolding, std::min(unfoldingBefore + 100, unfolded)) << step;
    }
    settle();
    EXPECT_EQ(heightOf(0), folded);
    EXPECT_EQ(heightOf(2), unfolded);
    EXPECT_TRUE(sees("\"About 3\""));
    EXPECT_FALSE(sees("\"About 1\""));
    expectRowsFollow(-1);
}

// A full list of today's activities took a row for each, one a frame, for most of a minute.
TEST_F(RewardsTest, AFullDayOfActivitiesBuildsTheRowsInViewUnfoldsTheOneUnderWayAndATapFarDownJoinsItsOwn) {
    constexpr int kUnderWay = 900;
    const auto nameOf = [](int index) { return "A" + std::to_string(10'000 + index); };
    int far = 0;
    const auto unit = [&](int index) {
        const bool underWay = index == kUnderWay || index == far;
        return Wire()
            .u32(static_cast<uint32_t>(index + 1))
            .u32(7200)
            .u32(10'800)
            .u32(1)
            .str(nameOf(index))
            .str("About " + std::to_string(index))
            .u8(underWay ? 1 : 0)
            .u8(1)
            .u8(3)
            .u32(5);
    };
    const int count = rig::fullFrame(12, unit).count;
    ASSERT_GT(count, 1000);
    far = count - 3;
    const rig::FullFrame units = rig::fullFrame(12, unit);
    ASSERT_EQ(units.count, count);
    open(ActivityModule::create());
    server.expect(0x3C00);
    server.reply(0x3C01, Wire().u32(3725).u32(3).u32(static_cast<uint32_t>(count)).add(units.entries));
    pass(1);
    frames(60);
    vl::UIScrollView* list = node<vl_uiedit::UEScrollPan>("hdk")->getUIScrollView();
    const int inView = list->getComponentCount();
    EXPECT_LT(inView, 20);
    engine::Node* expanded = list->getComponentByTag(kUnderWay);
    ASSERT_NE(expanded, nullptr) << "the list went to the one under way";
    EXPECT_TRUE(sees("\"About 900\""));
    EXPECT_THAT(desktop::probe::textsIn(expanded), testing::Contains(nameOf(kUnderWay)));
    const float folded = list->getComponentByTag(kUnderWay + 1)->getContentSize().height;
    EXPECT_LT(folded, expanded->getContentSize().height);

    // Above and below the one unfolded, every row is folded.
    const float below = expanded->getPositionY() + expanded->getContentSize().height;
    for (const int index : {far, 300, far}) {
        const auto place = static_cast<float>(index) * folded;
        list->lookAt(0, index < kUnderWay ? place : below + place - static_cast<float>(kUnderWay + 1) * folded, false);
        settle();
        EXPECT_LT(list->getComponentCount(), 20) << index;
        engine::Node* row = list->getComponentByTag(index);
        ASSERT_NE(row, nullptr) << index;
        EXPECT_THAT(desktop::probe::textsIn(row), testing::Contains(nameOf(index))) << index;
        EXPECT_FALSE(sees("\"About " + std::to_string(index) + "\"")) << index << " is folded";
    }
    tapAt(desktop::probe::centreOf(ui::Descendants(list->getComponentByTag(far)).getUENode("cn")));
    pass(1);
    EXPECT_TRUE(sees("\"About " + std::to_string(far) + "\""));
    EXPECT_FALSE(sees("\"About 900\""));
    tapAt(desktop::probe::centreOf(ui::Descendants(list->getComponentByTag(far)).getUENode("an1")));
    EXPECT_EQ(server.expectAmongOthers(0x3C02).body, Wire().u32(static_cast<uint32_t>(far + 1)));
}

TEST_F(RewardsTest, TheActivitiesClockFromTheLatestTimeStaysThere) {
    open(ActivityModule::create());
    server.expect(0x3C00);
    server.reply(0x3C01, Wire().u32(UINT32_MAX).u32(3).u32(0));
    pass(11);
    EXPECT_EQ(text("sjd"), "1193046:28");
}

// A join that the player was told went unanswered opens nothing when the server wakes and accepts it; one answered in
// time opens the screen that the server names.
TEST_F(RewardsTest, AJoinOpensItsScreenOnlyWhileThePlayerStillWaitsForIt) {
    open(ActivityModule::create());
    server.expect(0x3C00);
    server.reply(0x3C01, Wire().u32(3725).u32(3).u32(1).add(activity(1, 0, 1, 5)));
    frames(3);
    pass(1);
    for (const bool late : {true, false}) {
        tap("an1");
        server.expect(0x3C02, Wire().u32(1));
        if (late) {
            pass(10.5f);
            settle();
            EXPECT_EQ(warning(), "The server does not answer. Please try again.");
        }
        server.reply(0x3C03);
        server.push(0x3C04, Wire().u32(ArenaUI::kFunction).u32(0));
        settle();
        if (late) {
            server.expectNothing();
        } else {
            server.expectAmongOthers(ArenaNetMessage::kRequest);
        }
    }
}

TEST_F(RewardsTest, TheStaminaPopupFillsItsBarsFromTheOldValueAfterAPause) {
    struct Case {
        uint8_t added, now, most;
        const char* title;
        const char* firstTip;
        const char* lastTip;
        float before, after;
    };
    const Case cases[] = {
        {20, 60, 100, "20 stamina gained", "You now have 60.", "Spend it well.", 40, 59.5f},
        {0, 50, 120, "You have eaten", "You have 50.", "Come back later.", 50, 49.5f},
        {10, 140, 120, "10 stamina gained", "You now have 140.", "Spend it well.", 120, 119.5f},  // past the top
    };
    for (const Case& test : cases) {
        const auto reply = rig::decode<PhyPowerActiveNetMsg>(Wire().u8(test.added).u8(test.now).u8(test.most), 7u);
        PhyActivityPopup* popup = PhyActivityPopup::create(reply.get());
        ASSERT_NE(popup, nullptr);
        auto* front = popup->getUEGauge("exp2");
        ASSERT_NE(front, nullptr);
        EXPECT_FLOAT_EQ(front->getValue(), test.before);
        EXPECT_FLOAT_EQ(front->getMax(), test.most);
        open(popup);
        EXPECT_EQ(text("ms"), test.title);
        EXPECT_EQ(text("ms1"), test.firstTip);
        EXPECT_EQ(text("ms2"), test.lastTip);
        EXPECT_EQ(text("exp1"), std::to_string(test.now) + "/" + std::to_string(test.most));
        pass(1.1f);
        EXPECT_FLOAT_EQ(front->getValue(), test.after);
        EXPECT_FLOAT_EQ(popup->getUEGauge("exp")->getValue(), test.after);
        popup->setClosedNoAppear();
        settle();
    }
}

TEST_F(RewardsTest, AFailedClaimOfTheDailyGiftAsksForItsStateAgain) {
    const Wire item = Wire().u32(1001).u32(64).u8(0).u32(1).u8(0).str("");
    open(DailyAwardUI::create());
    server.expect(0x5312);
    server.reply(0x5313, Wire().u16(3).u8(0).u32(0).u16(2).u16(0).add(item).add(item));
    EXPECT_EQ(text("tx1"), "Days claimed: 2");
    tap("bt1");
    server.expect(0x5314);
    server.refuse(0x5315, "Taken");
    server.expect(0x5312);
    server.reply(0x5313, Wire().u16(3).u8(1).u32(0).u16(1).u16(0).add(item));
    EXPECT_EQ(text("tx1"), "Days claimed: 3");
    EXPECT_EQ(count("ItemShow"), 1u);
    EXPECT_FALSE(sees("bt1"));
}

// The tier's row holds five cells and nothing scrolls it: a full frame of items builds those five, each its own item.
TEST_F(RewardsTest, AFullFrameOfATiersItemsBuildsTheCellsItsRowHolds) {
    open(DailyAwardUI::create());
    server.expect(0x5312);
    server.reply(0x5313, Wire().u16(3).u8(0).u32(0).u16(0).u16(1).u32(2).str("").u32(0));
    tap("lht1");
    server.expect(0x5321, Wire().u32(2));
    const rig::FullFrame items = rig::fullFrame(
        2,
        [](int index) {
            return Wire().u32(static_cast<uint32_t>(7'000 + index)).u32(64).u8(0).u32(100 + index).u8(0).str("");
        },
        0xFFFF);
    ASSERT_GT(items.count, 3'000);
    server.reply(0x5322, Wire().u16(static_cast<uint16_t>(items.count)).add(items.entries));
    settle();
    EXPECT_THAT(texts("DailyAwardDetailUI/ItemShow"), testing::ElementsAre("100", "101", "102", "103", "104"));
    tap("DailyAwardDetailUI/ItemShow[4]");
    server.expect(0x2B56, Wire().u32(7'004));
}

// A claim whose reply was lost may have been made: the state is asked again beside the bag, and the open window shows
// what the server holds. A claim refused is the server's word, and one answered closes the window.
TEST_F(RewardsTest, ALostClaimOfTheDailyGiftShowsTheStateThatTheServerHolds) {
    const Wire item = Wire().u32(1001).u32(64).u8(0).u32(1).u8(0).str("");
    open(DailyAwardUI::create());
    server.expect(0x5312);
    server.reply(0x5313, Wire().u16(3).u8(0).u32(0).u16(2).u16(0).add(item).add(item));
    tap("bt1");
    server.expect(0x5314);
    rig::leaveUnanswered();
    server.expectAmongOthers(0x5312);
    server.expectAmongOthers(0x2500);
    server.takeRequests();
    server.reply(0x5313, Wire().u16(3).u8(1).u32(0).u16(1).u16(0).add(item));
    settle();
    EXPECT_EQ(text("tx1"), "Days claimed: 3");
    EXPECT_FALSE(sees("bt1"));
}

// A claim of an online gift or of an achievement whose reply was lost may have been made: the window's lists are asked
// again beside the bag and show what the server holds; the badge loses the achievement once its category's count falls.
TEST_F(RewardsTest, ALostClaimOfAnOnlineGiftOrAnAchievementShowsWhatTheServerHolds) {
    const auto online = [](uint8_t status) {
        return Wire().u32(62).u32(0).u16(1).u32(1001).u32(64).u8(0).u32(1).u8(0).str("Potion").str("1 min").u8(status);
    };
    open(OnlineRewardMainUI::create());
    server.expect(0x530B);
    server.reply(0x530C, online(2));
    tap("getbt1");
    server.expect(0x530D);
    rig::leaveUnanswered();
    server.expectAmongOthers(0x530B);
    server.expectAmongOthers(0x2500);
    server.takeRequests();
    server.reply(0x530C, online(1));
    settle();
    EXPECT_FALSE(sees("getbt1"));
    EXPECT_TRUE(sees("getbt2"));
    pass(7);

    openAchievements(3, Wire().u32(6).u8(1).u32(1).u16(1).add(achievement(3, "Ripe", 1)));
    tap("tesy5");
    server.expect(0x5304, Wire().u32(6).u32(3));
    rig::leaveUnanswered();
    EXPECT_EQ(server.expectAmongOthers(0x5302).body, Wire().u32(6)) << "the category listed";
    server.expectAmongOthers(0x5300);
    server.takeRequests();
    server.reply(0x5303, Wire().u32(6).u8(0).u32(0).u16(1).add(achievement(3, "Ripe", 2)));
    server.reply(0x5301, Wire().u32(2).u32(9).u16(1).u32(6).u32(0).u8(1).u32(0).u32(50));
    settle();
    EXPECT_EQ(quests::record().getAchieveNum(), 2);
    EXPECT_FALSE(sees("tesy5"));
}

// A count of 2^31 or more, negative as an int, would show no count at all, as if one item were given.
TEST_F(RewardsTest, AnAwardOfMoreItemsThanAnIntHoldsShowsTheMostThatACellShows) {
    open(DailyAwardUI::create());
    server.expect(0x5312);
    const Wire item = Wire().u32(1001).u32(64).u8(0).u32(0x80000000).u8(0).str("");
    server.reply(0x5313, Wire().u16(3).u8(0).u32(0).u16(1).u16(0).add(item));
    EXPECT_EQ(text("DailyAwardUI/ItemShow"), "2147483647");

    open(OnlineRewardMainUI::create());
    server.expect(0x530B);
    const Wire reward = Wire().u32(1001).u32(64).u8(0).u32(UINT32_MAX).u8(0).str("Potion").str("1 min").u8(2);
    server.reply(0x530C, Wire().u32(58).u32(2).u16(1).add(reward));
    EXPECT_EQ(text("OnlineRewardMainUI/ItemShow"), "2147483647");
}

// The count of days is today's included: a server's 0 before the claim is no day claimed, not -1.
TEST_F(RewardsTest, ADayCountOfNoneBeforeTheClaimShowsNoDayClaimed) {
    open(DailyAwardUI::create());
    server.expect(0x5312);
    server.reply(0x5313, Wire().u16(0).u8(0).u32(0).u16(0).u16(0));
    EXPECT_EQ(text("tx1"), "Days claimed: 0");
}

TEST_F(RewardsTest, AnOnlineRewardCanBeClaimedOnlyOnceItsCountdownHasRunOut) {
    const Wire claimable = Wire().u16(1).u32(1001).u32(64).u8(0).u32(1).u8(0).str("Potion").str("1 min").u8(2);
    open(OnlineRewardMainUI::create());
    server.expect(0x530B);
    server.reply(0x530C, Wire().u32(58).u32(2).add(claimable));
    EXPECT_FALSE(sees("getbt1"));
    pass(4.5f);
    server.expect(0x530B);
    server.reply(0x530C, Wire().u32(62).u32(0).add(claimable));
    EXPECT_EQ(text("ljzx1"), "00:01:02");
    EXPECT_TRUE(sees("getbt1"));
}

// A full list of online gifts took a cell, and an item's cell in it, for each.
TEST_F(RewardsTest, AFullFrameOfOnlineGiftsBuildsTheCellsInViewAndATapFarAlongShowsThatGift) {
    const auto nameOf = [](int index) { return "G" + std::to_string(10'000 + index); };
    // One far along is claimable, and every fifth is claimed.
    constexpr int kClaimable = 2001;
    const auto statusOf = [](int index) { return index == kClaimable ? 2 : index % 5 == 0 ? 1 : 0; };
    const rig::FullFrame gifts = rig::fullFrame(
        10,
        [&](int index) {
            return Wire()
                .u32(static_cast<uint32_t>(50'000 + index))
                .u32(64)
                .u8(0)
                .u32(1)
                .u8(0)
                .str(nameOf(index))
                .str("1 min")
                .u8(static_cast<uint8_t>(statusOf(index)));
        },
        0xFFFF);
    ASSERT_GT(gifts.count, 2000);
    open(OnlineRewardMainUI::create());
    server.expect(0x530B);
    server.reply(0x530C, Wire().u32(62).u32(0).u16(static_cast<uint16_t>(gifts.count)).add(gifts.entries));
    vl::UIScrollView* row = node<ui::UEPScrollPan>("hd")->getUIScrollView();
    const int inView = row->getComponentCount();
    EXPECT_LT(inView, 12);
    EXPECT_TRUE(sees("getbt1")) << "one out of view is claimable";

    const float width = row->getComponentByTag(0)->getContentSize().width;
    ASSERT_GT(width, 0);
    const int far = gifts.count - 3;
    for (const int index : {far, gifts.count / 2, 0, far}) {
        row->lookAt(static_cast<float>(index) * width, 0, false);
        settle();
        EXPECT_LE(row->getComponentCount(), inView + 1) << index;
        const ui::Descendants cell(row->getComponentByTag(index));
        EXPECT_EQ(cell.getText("tx1"), nameOf(index)) << index;
        EXPECT_EQ(cell.getUENode("lq")->isVisible(), index % 5 == 0) << index;
        EXPECT_EQ(cell.getUENode("wp")->getChildrenCount(), 1) << index << ": one item's cell, not one a fill";
    }
    tapIn(pane(row), far, "nk");
    EXPECT_EQ(server.expectAmongOthers(0x5306).body, Wire().u32(static_cast<uint32_t>(50'000 + far)).u8(0));
}

// The clock stands while a refresh is asked: one that goes unanswered must not stop it, and its refreshes, for good.
TEST_F(RewardsTest, AnOnlineRewardRefreshLeftUnansweredLetsTheClockRunAndAsksAgain) {
    const Wire claimable = Wire().u16(1).u32(1001).u32(64).u8(0).u32(1).u8(0).str("Potion").str("1 min").u8(2);
    open(OnlineRewardMainUI::create());
    server.expect(0x530B);
    server.reply(0x530C, Wire().u32(58).u32(2).add(claimable));
    pass(4.5f);
    server.expect(0x530B);
    pass(10.5f);
    settle();
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    server.expect(0x530B);
}

TEST_F(HudRewardsTest, TheTimedGiftRipensByItselfAndGoesWhenThereIsNoMore) {
    const auto gift = [](uint8_t state) {
        return Wire().u8(state).u32(2).u32(1001).u32(64).u8(0).u32(5).str("Potion").u16(1).u32(30);
    };
    hudPart(&MainUI::getRewardIcons)->setVisible(true);
    server.push(0x532A, gift(0));
    ASSERT_TRUE(passUntil([] { return sees("\"Level 30\""); }));
    pass(3);
    EXPECT_EQ(text("MainUIRewardIcons/mms"), "Claim");
    server.push(0x532A, gift(2));
    pass(0.5f);
    EXPECT_FALSE(sees("MainUIRewardIcons/mk"));
    EXPECT_EQ(quests::record().getTimeRewardInfo(), nullptr);
}

// The gift's word under its icon is the gift's: it stands clear of the reward list's icon below, not on its picture.
TEST_F(HudRewardsTest, TheTimedGiftsWordStandsClearOfTheIconBelow) {
    MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons);
    icons->setVisible(true);
    icons->showJiaNianHua(true);
    server.push(0x532A, Wire().u8(1).u32(0).u32(1001).u32(64).u8(0).u32(5).str("Potion").u16(0).u32(0));
    ASSERT_TRUE(passUntil([] { return sees("\"Claim\""); }));
    const engine::Rect word = desktop::layout::boundsOf(*node("MainUIRewardIcons/mms"));
    const engine::Rect below = desktop::layout::boundsOf(*node("MainUIRewardIcons/bt3"));
    EXPECT_GE(word.getMinY() - below.getMaxY(), 4)
        << "the word's foot " << word.getMinY() << ", the icon's top " << below.getMaxY();
}

TEST_F(HudRewardsTest, ATimedGiftIsClaimedFromItsDetailOnlyOnceUnlocked) {
    MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons);
    icons->setVisible(true);
    server.push(0x532A, Wire().u8(1).u32(0).u32(1001).u32(64).u8(0).u32(5).str("Potion").u16(0).u32(0));
    ASSERT_TRUE(passUntil([] { return sees("\"Claim\""); }));
    const engine::Node* gift = node("MainUIRewardIcons/mk");
    ASSERT_NE(gift->getChildByTag(511), nullptr);
    EXPECT_EQ(gift->getChildByTag(511)->getScaleY(), -1);

    for (const uint32_t lock : {7u, 0u}) {
        tap("MainUIRewardIcons/bt1");
        server.expect(0x532D, Wire().u32(1001));
        server.reply(0x532E, Wire().u32(lock).add(rig::WireItem{.tempId = 1001}.plainDetail()));
        settle();
        EXPECT_EQ(sees("ItemDetail/but1"), lock == 0) << lock;
        EXPECT_EQ(sees("ItemDetail/aabut2"), lock != 0) << lock;
        if (lock != 0) {
            tap("ItemDetail/aabut2");
            server.expectNothing();
            node<ItemDetail>("ItemDetail")->setClosed();
            settle();
        }
    }
    tap("ItemDetail/but1");
    server.expect(0x532B, Wire());
    EXPECT_EQ(gift->getChildByTag(511), nullptr);
    settle();
    EXPECT_FALSE(sees("ItemDetail"));
}

// The gift loses its glow as it is claimed, and the window that claimed it closes: when the claim is lost or refused,
// the gift still stands and glows again. A change of map replaces the world that sent the claim: the world and HUD
// shown then hear its end, and the player is told.
TEST_F(HudRewardsTest, ATimedGiftWhoseClaimGoesUnansweredOrIsRefusedGlowsAgain) {
    // Refused first: a claim left unanswered keeps its place, and would take the refusal of the next.
    for (const bool refused : {true, false}) {
        for (const bool travels : {false, true}) {
            SCOPED_TRACE(std::string(refused ? "refused" : "unanswered") + (travels ? " on a new map" : ""));
            claimGift();
            ASSERT_EQ(node("MainUIRewardIcons/mk")->getChildByTag(511), nullptr);
            if (travels) {
                travel({});
                hudPart(&MainUI::getRewardIcons)->setVisible(true);
            }
            if (refused) {
                server.refuse(0x532C, "Your bag is full");
                settle();
                EXPECT_EQ(warning(), "Your bag is full");
            } else {
                pass(10.5f);
                settle();
                EXPECT_EQ(warning(), "The server does not answer. Please try again.");
                // The bag, where the gift lands, is asked again: the server may have given it.
                server.expect(0x2500);
                server.expect(0x6800);
                server.reply(0x2501, rig::fullBag(40, 40, {}));
                server.reply(0x6801, rig::fullBag(40, 40, {}));
                settle();
                server.takeRequests();  // what the bag's answer asks of its own
            }
            EXPECT_NE(node("MainUIRewardIcons/mk")->getChildByTag(511), nullptr);
            EXPECT_EQ(text("MainUIRewardIcons/mms"), "Claim");
            pass(7.5f);
        }
    }
}

// Granted after a change of map: the new world keeps the next gift, so the HUD does not offer the one taken.
TEST_F(HudRewardsTest, ATimedGiftGrantedAfterAChangeOfMapIsGoneFromTheRecord) {
    claimGift();
    travel({});
    hudPart(&MainUI::getRewardIcons)->setVisible(true);
    server.reply(0x532C, Wire().u8(0).u32(600).u32(1002).u32(64).u8(0).u32(1).str("Elixir").u16(0).u32(0));
    settle();
    ASSERT_NE(quests::record().getTimeRewardInfo(), nullptr);
    EXPECT_EQ(quests::record().getTimeRewardInfo()->getRewardItemId(), 1002U);
    EXPECT_NE(text("MainUIRewardIcons/mms"), "Claim");
}

// The push that says there is no gift leaves no gift in the player's record, also after a refused claim.
TEST_F(HudRewardsTest, ThePushThatSaysThereIsNoGiftDropsTheRecordAfterARefusedClaim) {
    claimGift();
    server.refuse(0x532C, "There is no gift");
    settle();
    server.push(0x532A, Wire().u8(2).u32(0).u32(0).u32(0).u8(0).u32(0).str("").u16(0).u32(0));
    settle();
    EXPECT_FALSE(sees("MainUIRewardIcons/mk"));
    EXPECT_EQ(quests::record().getTimeRewardInfo(), nullptr);
}

TEST_F(HudRewardsTest, OfTwoNewFunctionsOnlyTheFirstIsAnnouncedAndBothGetTheirIcons) {
    MainUIShortcutBar* bar = hudPart(&MainUI::getShortCutBar);
    quests::record().setMajorCity(true);
    for (const int function : {1200, 1100}) {
        bar->showCutBar(function, false);
        quests::record().setNewFunctionData(function);
    }
    frames(2);
    EXPECT_EQ(text("kmd1"), "Activities");
    EXPECT_TRUE(bar->isVisibleCutBar(1100));
    EXPECT_FALSE(bar->isVisibleCutBar(1200));
    pass(3.6f);
    EXPECT_TRUE(bar->isVisibleCutBar(1200));
    EXPECT_FALSE(gameScene().isOpenUI());
    EXPECT_EQ(quests::record().getNewFunctionID(), 0);
}

// The icon stays hidden while its picture flies to it, and comes once the bounce ends: never before, never taken back.
TEST_F(HudRewardsTest, ANewFunctionsIconComesOnceItsFlightEnds) {
    MainUIShortcutBar* bar = openNewFunction(1200);
    ASSERT_TRUE(sees("NewFunction"));
    int shownAt = -1;
    for (int frame = 0; frame < 240; ++frame) {
        frames(1);
        const bool shown = bar->isVisibleCutBar(1200);
        if (shownAt < 0 && shown) {
            shownAt = frame;
        }
        EXPECT_EQ(shown, shownAt >= 0) << "at frame " << frame;
    }
    // The bounce ends about 3.3 s after the notice opens, at 45 frames a second.
    EXPECT_GT(shownAt, 130);
    EXPECT_LT(shownAt, 160);
    EXPECT_FALSE(sees("NewFunction"));
    EXPECT_EQ(quests::record().getNewFunctionID(), 0);
}

// However a notice leaves before its flight ends, the icon it announces is in the bar, and the next can be announced.
TEST_F(HudRewardsTest, ANewFunctionNoticeClosedEarlyLeavesItsIconShown) {
    const std::pair<const char*, std::function<void(HudRewardsTest&)>> closers[] = {
        {"every window closed, as the quest's offer box does",
         [](HudRewardsTest&) { gameScene().removeAllUIComponent(); }},
        {"the back key", [](HudRewardsTest& test) { test.pressBack(); }},
    };
    for (const auto& [way, close] : closers) {
        SCOPED_TRACE(way);
        MainUIShortcutBar* bar = openNewFunction(1200);
        ASSERT_TRUE(sees("NewFunction"));
        pass(1.2f);  // the picture is on its way
        ASSERT_FALSE(bar->isVisibleCutBar(1200));
        close(*this);
        frames(2);
        EXPECT_FALSE(sees("NewFunction"));
        EXPECT_TRUE(bar->isVisibleCutBar(1200));
        EXPECT_EQ(quests::record().getNewFunctionID(), 0);
        pass(3);
        EXPECT_TRUE(bar->isVisibleCutBar(1200));
    }
}

TEST_F(HudRewardsTest, TheStaminaFunctionGetsNoNoticeButShowsItsIconAtOnce) {
    MainUIShortcutBar* bar = openNewFunction(1153);
    EXPECT_TRUE(bar->isVisibleCutBar(1153));
    EXPECT_FALSE(sees("NewFunction"));
    EXPECT_EQ(quests::record().getNewFunctionID(), 0);
}

}  // namespace
}  // namespace velora
