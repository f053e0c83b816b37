/*
 * Plays the guild windows against a scripted server: a test opens a window, expects its request by
 * number, feeds a reply or a push and reads the nodes' texts back. Three builders write the bodies
 * of skills, wares and offers, and the fixture's openers use them to bring a window up to its
 * first list. The war targets go into their panel directly, and pushes then change its rows.
 * Bodies carry no field names, so the order of the calls on Wire is the format itself.
 */
#include <set>

#include "Classes/guild/GVGTaskPanel.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/LegionLog.h"
#include "Classes/guild/LegionShopUI.h"
#include "Classes/guild/LegionSkill.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "desktop/probe/Probe.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/LetterSizes.h"
#include "ui/components/UEPCanvas.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;

// The two bytes that vary lie apart: the level comes before the description, and the status closes
// the record. In these tests a status of 3 marks a skill that the guild's level holds back, and 0
// one that may rise.
Wire skill(uint32_t id, uint8_t level, uint8_t status, const std::string& description = "Sharp") {
    return Wire()
        .u32(id)
        .u32(1)
        .str("Skill " + std::to_string(id))
        .u8(level)
        .u8(0)
        .u8(0)
        .str(description)
        .u32(100)
        .u8(status);
}

Wire ware(uint16_t index, const std::string& name, bool bought = false) {
    return Wire().u16(index).u32(2951).u32(84).u8(1).u16(1).u8(0).str(name).u8(bought).u8(1).u32(2000);
}

// After the leading byte come the seconds until the renewal, the contribution needed (100), the
// one held (40) and the count of wares. Only the first ware's name can be chosen, which is enough
// to tell two offers apart.
Wire offer(uint32_t seconds, int wares, const std::string& first = "Potion") {
    Wire body = Wire().u8(2).u32(seconds).u32(100).u32(40).u16(wares);
    for (int index = 0; index < wares; ++index) {
        body.add(ware(index, index == 0 ? first : "Ware " + std::to_string(index)));
    }
    return body;
}

class GuildWorkshopTest : public rig::GameTest {
protected:
    LegionSkill* openSkills(const Wire& skills, int count) {
        auto* window = open(LegionSkill::create());
        server.expect(0x3852);
        server.reply(0x3853, Wire().u32(500).u8(count).add(skills));
        settle();
        return window;
    }

    LegionShopUI* openShop(uint32_t seconds, int wares = 8) {
        auto* shop = open(LegionShopUI::create(77));
        server.expect(0x387B);
        server.reply(0x387C, offer(seconds, wares));
        settle();
        return shop;
    }
};

// The description is the server's markup: the alphabet at 3,000 took 45 MB.
TEST_F(GuildWorkshopTest, ASkillsDescriptionShowsNoLargerThanAChatLine) {
    openSkills(skill(1, 4, 0, "<f size=\"24\">Sharp:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f></f>"), 1);
    tap("LegionSkill/jnq[0]");
    // Comparing the whole set covers both sizes: 24 is kept as sent, 3000 comes down to 32, and no
    // letter has another.
    EXPECT_EQ(rig::letterSizes(*node("LegionSkill/kg1")), (std::set<float>{24, 32}));
    EXPECT_THAT(text("LegionSkill/kg1"), testing::HasSubstr("Sharp:ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

TEST_F(GuildWorkshopTest, ASkillRisesOnlyOnceChosenAndATooLowGuildIsTold) {
    LegionSkill* window = openSkills(skill(1, 4, 3).add(skill(2, 1, 0)), 2);
    window->doUpgrade(-1);  // nothing is chosen yet
    server.expectNothing();
    tap("LegionSkill/jnq[0]");
    EXPECT_EQ(text("LegionSkill/jndj"), "LV.4");
    tap("LegionSkill/jnsj1");
    EXPECT_EQ(warning(), guild::text(42).format(5));
    server.expectNothing();

    tap("LegionSkill/jnq[1]");
    tap("LegionSkill/jnsj");
    // The tap was on index 1, yet the request carries the skill's id, 2.
    server.expect(0x3866, Wire().u32(2));
    // In order: the contribution left (400), the skill's id, two bytes, the new level, the
    // description, the status and the cost (600). The level goes from 1 to 5, so a window that
    // merely added one to its own would fail.
    server.reply(0x3867, Wire().u32(400).u32(2).u8(0).u8(0).u8(5).str("Sharper").u8(0).u32(600));
    EXPECT_EQ(text("LegionSkill/jndj"), "LV.5");
    EXPECT_EQ(text("LegionSkill/tlsl1"), "600");
    EXPECT_EQ(text("LegionSkill/sz[0]"), "400");
    // Every other skill stands above the first now, which may therefore rise.
    EXPECT_EQ(window->getListData()[0].status, LegionSkillData::kRaisable);
}

// The guild's level that a skill waits for is told while the skills show, and goes with them.
TEST_F(GuildWorkshopTest, TheGuildsTooLowLevelGoesWithTheSkills) {
    LegionSkill* window = openSkills(skill(1, 4, 3), 1);
    tap("LegionSkill/jnq[0]");
    tap("LegionSkill/jnsj1");
    // The message must still stand after half a second, so that its absence at the end can be laid
    // to the closing and not to its time running out.
    pass(0.5f);
    ASSERT_EQ(warning(), guild::text(42).format(5));
    window->onTouchFromUEComp("close", nullptr);  // the guild's frame holds the close
    settle();
    ASSERT_FALSE(sees("LegionSkill"));
    EXPECT_EQ(warning(), "");
}

TEST_F(GuildWorkshopTest, TheListShowsNoMoreSkillsThanItHasRows) {
    Wire skills;
    for (uint32_t id = 1; id <= 6; ++id) {
        skills.add(skill(id, 1, 0));
    }
    LegionSkill* window = openSkills(skills, 6);
    EXPECT_EQ(window->getListData().size(), 6u);
    EXPECT_EQ(count("LegionSkill/jnq"), 4u);
}

// A float of 2^32 seconds cast to an int was undefined: the clock shows the longest that it can.
TEST_F(GuildWorkshopTest, ARenewalBeyondWhatAnIntHoldsShowsAsTheLongest) {
    // The most that an int holds is 2,147,483,647 s: 596,523 whole hours make 2,147,482,800 s, and
    // the 847 s left are 14 min 7 s.
    openShop(0xFFFF'FFFF);
    EXPECT_EQ(text("LegionShopUI/ms2"), "596523:14:07");
    pass(1);
    EXPECT_EQ(text("LegionShopUI/ms2"), "596523:14:07");
    server.expectNothing();
}

TEST_F(GuildWorkshopTest, TheShopShowsThePurseTheContributionAndThePricesGrouped) {
    rig::player().setMoney(2'000'200);
    rig::player().setDiamond(12'000);
    open(LegionShopUI::create(77));
    server.expect(0x387B);
    server.reply(0x387C, Wire().u8(2).u32(600).u32(1'500).u32(40'000).u16(1).add(ware(0, "Potion")));
    settle();
    EXPECT_EQ(text("LegionShopUI/sz"), "2,000,200");
    EXPECT_EQ(text("LegionShopUI/sz0"), "12,000");
    EXPECT_EQ(text("LegionShopUI/hfs1"), "1,500");
    EXPECT_EQ(text("LegionShopUI/sz3"), "40,000");
    EXPECT_EQ(text("LegionShopUI/tx2"), "2,000");
}

// A ware's detail offers Exchange with its price in the currency that it costs, grouped as every price is.
TEST_F(GuildWorkshopTest, AWaresExchangeButtonShowsItsPriceGrouped) {
    openShop(600);
    tap("LegionShopUI/bt1[0]");
    server.expect(0x387D, Wire().u16(0));
    constexpr uint8_t kDiamonds = 2;
    // The button takes its price from this reply, 12,500 in the currency named by the byte before
    // it, and not the 2,000 that the list gave for the same ware.
    server.reply(0x387E, rig::WireItem{}.detailHead().zeros(9).u8(3).u8(kDiamonds).u32(12'500));
    settle();
    EXPECT_THAT(text("but1"), testing::HasSubstr("12,500"));
    EXPECT_THAT(text("but1"), testing::Not(testing::HasSubstr("{")));
}

TEST_F(GuildWorkshopTest, TheCountdownRunsOutIntoOneRenewal) {
    // 3725 s is 1:02:05, but the clock is already below that once the window has settled, so it
    // reads 1:02:04.
    LegionShopUI* shop = openShop(3725);
    EXPECT_EQ(text("LegionShopUI/ms2"), "1:02:04");
    pass(1);
    EXPECT_EQ(text("LegionShopUI/ms2"), "1:02:03");

    // One step of 3800 s overshoots the 3723 or so that remain: the clock has to stop at zero and
    // not go below it.
    shop->update(3800);
    EXPECT_EQ(text("LegionShopUI/ms2"), "0:00:00");
    // The first byte is 0 when the time runs out and 1 when the player taps for a new offer. No
    // reply is given here, so the two seconds that follow show that waiting at zero doesn't ask
    // again.
    server.expect(0x3881, Wire().u8(0).u64(77));
    pass(2);
    server.expectNothing();
}

TEST_F(GuildWorkshopTest, ARefreshTurnsTheCardsAndIgnoresTouchesMeanwhile) {
    LegionShopUI* shop = openShop(600);
    tap("LegionShopUI/fh1");
    server.expect(0x3881, Wire().u8(1).u64(77));
    tap("LegionShopUI/fh1");
    server.expectNothing();
    // The new offer arrives at once but is swapped in halfway through the turn of the cards, so
    // the old name still holds straight after the reply. The 1.2 s below outlast the turn.
    server.reply(0x387C, offer(900, 8, "Elixir"));
    EXPECT_EQ(shop->getShownItems()->at(0).itemName, "Potion");  // until the half turn
    pass(1.2f);
    EXPECT_EQ(shop->getShownItems()->at(0).itemName, "Elixir");
    EXPECT_FALSE(shop->isRefreshing());
}

TEST_F(GuildWorkshopTest, APurchaseMarksItsCardSoldAndAShortOfferHidesTheRest) {
    LegionShopUI* shop = openShop(600, 3);
    EXPECT_EQ(count("LegionShopUI/bt1"), 3u);
    tap("LegionShopUI/bt1[2]");
    server.expect(0x387D, Wire().u16(2));
    NewSendHandler::sendNetMsg(new LegionShopBuyNetMsg(2, 0));
    server.expect(0x387F, Wire().u16(2).u64(0));
    server.reply(0x3880, Wire().u16(2).u32(15));
    EXPECT_TRUE(shop->getShownItems()->at(2).hasBought);
    EXPECT_EQ(text("LegionShopUI/sz3"), "15");
    EXPECT_EQ(count("LegionShopUI/sk"), 1u);
}

// The window writes the contribution as an int: one of 2^31 or more is the most that it holds, not a negative one. The
// contribution needed is written whole.
TEST_F(GuildWorkshopTest, AContributionBeyondWhatAnIntHoldsShowsTheMostThatTheWindowWrites) {
    open(LegionShopUI::create(77));
    server.expect(0x387B);
    server.reply(0x387C, Wire().u8(2).u32(600).u32(3'000'000'000).u32(0x80000000).u16(1).add(ware(0, "Potion")));
    settle();
    EXPECT_EQ(text("LegionShopUI/hfs1"), "3,000,000,000");
    EXPECT_EQ(text("LegionShopUI/sz3"), "2,147,483,647");

    NewSendHandler::sendNetMsg(new LegionShopBuyNetMsg(0, 0));
    server.expect(0x387F, Wire().u16(0).u64(0));
    // A purchase writes the contribution again from its own reply, so the limit has to hold there
    // as well as for the offer.
    server.reply(0x3880, Wire().u16(0).u32(UINT32_MAX));
    EXPECT_EQ(text("LegionShopUI/sz3"), "2,147,483,647");
}

TEST_F(GuildWorkshopTest, AFailedRenewalKeepsTheOffer) {
    LegionShopUI* shop = openShop(600);
    tap("LegionShopUI/fh1");
    server.expect(0x3881);
    // The refusal comes under the number of the offer itself. It has to end the refreshing, as
    // taps are ignored while that lasts, and must leave the wares in place.
    server.refuse(0x387C, "The workshop is closed");
    EXPECT_FALSE(shop->isRefreshing());
    EXPECT_EQ(shop->getShownItems()->at(0).itemName, "Potion");
}

// A full log of long events laid out all its rows, ten a frame, for seconds.
TEST_F(GuildWorkshopTest, AFullLogLaysOutTheRowsInViewNewestFirstAndScrollingShowsTheirEvents) {
    auto* log = open(LegionLog::createLegionLog());
    server.expect(0x389E);
    Wire events = Wire().u8(255);
    for (int event = 0; event < 255; ++event) {
        events.u8(7).str("Day " + std::to_string(event)).str("Lune" + std::to_string(event) + std::string(150, 'x'));
    }
    server.reply(0xD09A, events);
    // Ten rows a frame would make 300 in these 30 frames, enough for all 255, so a small count
    // here shows that rows out of view aren't built.
    frames(30);
    const int inView = log->getBuiltRows();
    EXPECT_GT(inView, 1);
    EXPECT_LT(inView, 20);
    EXPECT_THAT(texts("LegionLog/kk").at(0), testing::StartsWith("Day 254"));

    vl::UIScrollView* view = node<vl_uiedit::UEScrollPan>("LegionLog/kk")->getUIScrollView();
    const float height = view->getComponentByTag(0)->getContentSize().height;
    for (const int row : {250, 120, 0, 254}) {
        view->lookAt(0, static_cast<float>(row) * height, false);
        frames(1);
        EXPECT_LE(log->getBuiltRows(), inView + 1) << row;
        engine::Node* shown = view->getComponentByTag(row);
        ASSERT_NE(shown, nullptr) << row;
        EXPECT_EQ(shown->getChildrenCount(), 1) << row << ": one text, not one a fill";
        const std::string event = std::to_string(254 - row);
        EXPECT_THAT(desktop::probe::textsIn(shown).at(0), testing::StartsWith("Day " + event)) << row;
        // The letters after the number matter: "Day 4" also begins "Day 42", while "Lune4xxx" fits
        // event 4 alone.
        EXPECT_THAT(desktop::probe::textsIn(shown).at(0), testing::HasSubstr("Lune" + event + "xxx")) << row;
    }
}

class WarTargetsTest : public rig::GameTest {
protected:
    // The targets are handed straight to the panel, without an exchange with the server. Later
    // pushes address them by their types, 1 and 2, not by their places in the list.
    GVGTaskPanel* openPanel() {
        auto* panel = GVGTaskPanel::create();
        show(panel);
        std::vector<GVGTargetData> targets(2);
        targets[0].setTargetType(1);
        targets[0].setTargetDesc("Take the bridge");
        targets[0].setTargetMaxNum(3);
        targets[1].setTargetType(2);
        targets[1].setTargetDesc("Hold the mill");
        targets[1].setTargetMaxNum(1);
        panel->initTaskList(targets);
        frames();
        return panel;
    }

    static std::string row(int index) { return text("GVGTaskPanel/t" + std::to_string(index + 1)); }
};

TEST_F(WarTargetsTest, ProgressRewritesItsRowAndAFinishedTargetSaysSo) {
    openPanel();
    EXPECT_EQ(row(0), "Take the bridge 0/3\n");
    EXPECT_EQ(row(1), "Hold the mill 0/1\n");
    EXPECT_EQ(row(2), "");
    server.push(0x38A1, Wire().u32(2).u32(1).u32(1));
    EXPECT_EQ(row(1), "Hold the mill (done)\n");
    server.push(0x38A1, Wire().u32(9).u32(1).u32(1));  // no such target
    EXPECT_EQ(row(0), "Take the bridge 0/3\n");
}

TEST_F(WarTargetsTest, TheNextTargetFadesInAndKeepsItsOwnWordsForLaterProgress) {
    openPanel();
    server.push(0x38A2, Wire().u32(1).str("Hold the bridge").u32(0).u32(2).u8(0).str("Well done").u32(1).u32(5));
    // This comes before the new words are in place and must not be lost when they appear: 1/2 has
    // to show, not the 0/2 sent with them.
    server.push(0x38A1, Wire().u32(1).u32(1).u32(2));  // while the row changes
    pass(2);
    EXPECT_EQ(row(0), "Hold the bridge 1/2\n");
    server.push(0x38A1, Wire().u32(1).u32(2).u32(3));
    EXPECT_EQ(row(0), "Hold the bridge 2/3\n");
}

TEST_F(WarTargetsTest, AFailedTargetFadesAtOnceAndAFinishedOneIsStruckThroughFirst) {
    GVGTaskPanel* panel = openPanel();
    const auto line = [&](int index) {
        return panel->getRow(index)->getChildByTag(GVGTaskPanel::kTextTag)->getChildByTag(GVGTaskPanel::kLineTag);
    };
    // The next words come once the old ones have faded out for 0.6 s, after a stroke of 0.5 s through them.
    server.push(0x38A2, Wire().u32(1).str("Hold the gate").u32(0).u32(2).u8(1).str("Lost").u32(1).u32(5));
    EXPECT_FALSE(line(0));
    pass(0.8f);
    EXPECT_EQ(row(0), "Hold the gate 0/2\n");

    server.push(0x38A2, Wire().u32(2).str("Burn the mill").u32(0).u32(4).u8(0).str("Well done").u32(1).u32(5));
    EXPECT_TRUE(line(1));
    // At 0.8 s the stroke of 0.5 s is over and the fade only half done, so the old words still
    // stand. Another 0.5 s make 1.3 s, past the 1.1 s that both take.
    pass(0.8f);
    EXPECT_EQ(row(1), "Hold the mill 0/1\n");
    EXPECT_FALSE(line(1));
    pass(0.5f);
    EXPECT_EQ(row(1), "Burn the mill 0/4\n");
}

TEST_F(WarTargetsTest, TheWayIsAskedByTheKindOfMap) {
    openPanel();
    tap("GVGTaskPanel/bt");
    server.expect(0x38A3);
    // The map changes after the panel is opened, and the same button then sends another request,
    // so the kind of map has to be read at the tap.
    rig::player().setMapType(kMapTypeLegionDefender);
    tap("GVGTaskPanel/bt");
    server.expect(0x38B9);
}

}  // namespace
}  // namespace velora
