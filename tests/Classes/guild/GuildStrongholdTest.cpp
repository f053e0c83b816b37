#include "Classes/guild/LegionStronghold.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/GameTest.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using rig::Wire;

Wire applicants(int count) {
    Wire body = Wire().u8(static_cast<uint8_t>(count));
    for (int index = 0; index < count; ++index) {
        body.str("Guild " + std::to_string(index)).u16(10);
    }
    return body;
}

Wire readyRow(uint32_t id, uint16_t needed, uint32_t cost, uint8_t applyState, int applied) {
    return Wire()
        .u32(id)
        .u32(1)
        .str("Hold " + std::to_string(id))
        .u16(2)
        .str("")
        .u8(0)
        .u16(needed)
        .u32(cost)
        .u8(applyState)
        .add(applicants(applied));
}

Wire fightRow(uint32_t id, uint32_t countdown) {
    return Wire().u32(id).u32(1).u8(0).str("Mill").u16(2).str("Owls").u8(3).u32(4).u32(20).u8(0).u32(countdown).add(
        applicants(2));
}

class GuildStrongholdTest : public rig::GameTest {
protected:
    LegionStronghold* openWith(const Wire& state) {
        auto* window = open(LegionStronghold::create());
        server.expect(0x389C);
        server.reply(0xD091, state);
        settle();
        return window;
    }

    static Wire ready(const std::vector<Wire>& rows, uint16_t guildLevel = 2, uint32_t funds = 5000) {
        Wire body =
            Wire().u8(1).u32(0).u32(1).u32(1).u32(3).u16(guildLevel).u32(funds).u16(static_cast<uint16_t>(rows.size()));
        for (const Wire& row : rows) {
            body.add(row);
        }
        return body;
    }
};

TEST_F(GuildStrongholdTest, AReadyRowShowsThePanelsOfItsFirstMatchingRule) {
    LegionStronghold* window =
        openWith(ready({readyRow(5, 2, 5000, 0, 0), readyRow(6, 2, 5001, 0, 0), readyRow(1, 3, 100, 1, 3),
                        readyRow(2, 2, 100, 1, 3), readyRow(3, 2, 100, 1, 1), readyRow(4, 2, 100, 2, 1)}));
    EXPECT_EQ(text("LegionStronghold/jds1"), "0/1");
    const LegionStrongholdReady& data = *window->getData()->ready;
    ASSERT_EQ(data.strongholds.size(), 6u);
    EXPECT_EQ(text("LegionStronghold/hsms[0]"), "Needs guild level 3");
    EXPECT_FALSE(sees("LegionStronghold/1[2]/nk"));
    EXPECT_TRUE(sees("LegionStronghold/1[3]/nk2"));  // full, whatever its application
    EXPECT_EQ(text("LegionStronghold/1[4]/hsms1"), "Your guild has applied.");
    EXPECT_TRUE(sees("LegionStronghold/1[5]/nk3"));
    EXPECT_EQ(count("LegionStronghold/fh1"), 2u);
    EXPECT_EQ(text("LegionStronghold/1[0]/tx5"), "0/3");

    tap("LegionStronghold/fh1[1]");  // one more than the funds
    EXPECT_EQ(warning(), "The guild's treasury cannot pay for that.");
    server.expectNothing();
    tap("LegionStronghold/fh1[0]");
    server.expect(0x3890, Wire().u32(5));
    server.refuse(0x3891, "Not now.");
    server.expect(0x389C);
}

TEST_F(GuildStrongholdTest, AFightCountdownRunsAndItsEndAsksForTheStateAgain) {
    EXPECT_EQ(LegionStronghold::showCountDown(3661), "01:01:01");
    EXPECT_EQ(LegionStronghold::showCountDown(360000), "100:00:00");
    LegionStronghold* window = openWith(Wire().u8(2).u16(1).add(fightRow(7, 2)).u32(1).u32(1));
    EXPECT_EQ(text("LegionStronghold/djs"), "00:00:02");
    EXPECT_FALSE(sees("LegionStronghold/jds2"));
    window->showFightCountDownTimer(1);
    EXPECT_EQ(text("LegionStronghold/djs"), "00:00:01");
    server.expectNothing();
    window->showFightCountDownTimer(1);
    server.expect(0x389C);
    server.reply(0xD091, Wire().u8(2).u16(1).add(fightRow(7, 0)).u32(1).u32(1));
    settle();
    tap("LegionStronghold/titleshow");
    server.expect(0x3892, Wire().u32(7));
}

TEST_F(GuildStrongholdTest, TheHeldListOffersGivingUpByRightAndReloadsItsLayoutBetweenPhases) {
    rig::player().setLegionRight(0x400);
    Wire manage = Wire().u8(3).u32(2).u16(1).u32(31).u32(1).str("Old Mill").u16(2).u32(1600).u32(80).u32(200);
    manage.u16(1).u32(32).u32(2).str("Crag Keep").u16(3).u32(900).u32(120).u32(300).str("").u8(0).u8(0);
    LegionStronghold* window = openWith(manage);
    EXPECT_EQ(text("LegionStronghold/zl3"), "Strongholds held: 1 of 2");
    EXPECT_EQ(count("LegionStronghold/bt"), 1u);  // never on another's stronghold
    EXPECT_EQ(texts("LegionStronghold/fbmz"), (std::vector<std::string>{"Old Mill", "Crag Keep"}));
    EXPECT_EQ(texts("LegionStronghold/tx2"),
              (std::vector<std::string>{"Yields 1,600 gold a day", "Yields 900 gold a day"}));
    tap("LegionStronghold/bt");
    frames(2);
    tap("but1");
    server.expect(0x3894, Wire().u32(31));
    server.reply(0x3895);
    server.expect(0x389C);
    server.reply(0xD091, ready({readyRow(1, 2, 100, 0, 0)}));
    settle();
    EXPECT_TRUE(sees("LegionStronghold/fh1"));
    EXPECT_TRUE(window->getData()->ready.has_value());
}

TEST_F(GuildStrongholdTest, AFailedStateClosesAWindowWithoutLayoutAndLeavesADrawnOneAsItWas) {
    open(LegionStronghold::create());
    server.expect(0x389C);
    server.refuse(0xD091, "Strongholds are closed.");
    settle();
    EXPECT_FALSE(sees("LegionStronghold"));

    openWith(ready({readyRow(5, 2, 100, 0, 0)}));
    tap("LegionStronghold/fh1");
    server.expect(0x3890, Wire().u32(5));
    server.reply(0x3891);
    server.expect(0x389C);
    server.refuse(0xD091, "Strongholds are closed.");
    settle();
    EXPECT_TRUE(sees("LegionStronghold/fh1"));
}

TEST_F(GuildStrongholdTest, AShorterHeldListLeavesNoOldRowBelowTheOthers) {
    rig::player().setLegionRight(0x400);
    const auto held = [](const std::vector<std::string>& own, const std::vector<std::string>& others) {
        Wire body = Wire().u8(3).u32(3).u16(static_cast<uint16_t>(own.size()));
        for (const std::string& name : own) {
            body.u32(1).u32(1).str(name).u16(2).u32(600).u32(80).u32(200);
        }
        body.u16(static_cast<uint16_t>(others.size()));
        for (const std::string& name : others) {
            body.u32(9).u32(2).str(name).u16(3).u32(900).u32(120).u32(300).str("Owls").u8(0);
        }
        return body.u8(0);
    };
    openWith(held({"Old Mill", "Crag Keep"}, {"Sunken Chapel", "Iron Gate"}));
    EXPECT_EQ(texts("LegionStronghold/fbmz"),
              (std::vector<std::string>{"Old Mill", "Crag Keep", "Sunken Chapel", "Iron Gate"}));

    tap("LegionStronghold/bt[1]");
    frames(2);
    tap("but1");
    server.expect(0x3894, Wire().u32(1));
    server.reply(0x3895);
    server.expect(0x389C);
    server.reply(0xD091, held({"Old Mill"}, {"Sunken Chapel", "Iron Gate"}));
    settle();
    // The row that took the first other place is new, so it comes last among the children.
    EXPECT_THAT(texts("LegionStronghold/fbmz"),
                testing::UnorderedElementsAre("Old Mill", "Sunken Chapel", "Iron Gate"));
}

}  // namespace
}  // namespace velora
