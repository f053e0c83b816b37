#include "Classes/guild/LegionDefendersUI.h"
#include "platform/engine/base/Clock.h"
#include "tests/support/game/GameTest.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using rig::Wire;

Wire battleGuild(uint64_t id, const std::string& name, uint8_t side, uint32_t present, uint32_t places,
                 uint8_t closed = 0) {
    return Wire().u64(id).str(name).u16(3).u8(side).u8(2).u32(present).u32(places).u32(4).u32(20).u8(closed);
}

class GuildDefendersTest : public rig::GameTest {
protected:
    LegionDefendersUI* openBattles(const std::vector<Wire>& guilds, uint32_t defenceStart, uint32_t attackStart) {
        auto* window = open(LegionDefendersUI::create());
        server.expect(0x38B3, Wire());
        Wire body = Wire().u16(static_cast<uint16_t>(guilds.size()));
        for (const Wire& guild : guilds) {
            body.add(guild);
        }
        server.reply(0x38B4, body.u32(defenceStart).u32(attackStart));
        settle();
        return window;
    }
};

TEST_F(GuildDefendersTest, TheChosenRowShowsItsButtonByCountAndStart) {
    LegionDefendersUI* window = openBattles(
        {battleGuild(1, "Embers", 0, 3, 20), battleGuild(2, "Owls", 1, 20, 20), battleGuild(3, "Wolves", 1, 19, 20),
         battleGuild(4, "Stags", 1, 5, 20, 1), battleGuild(5, "Falcons", 2, 0, 0)},
        0, 0);
    ASSERT_TRUE(window);
    EXPECT_EQ(text("LegionDefendersUI/ddt1"), "3");
    EXPECT_EQ(text("LegionDefendersUI/tmt1"), "1");
    EXPECT_EQ(window->getSelected()->getLegionID(), 1u);  // the first row is chosen
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow1"));    // defending the own guild
    EXPECT_EQ(LegionDefendersUI::getBattleNum(20, 20), "<f color = \"ffffff00\">20/20</f>");
    EXPECT_EQ(LegionDefendersUI::getBattleNum(19, 20), "<f color = \"ffffffff\">19/20</f>");

    const std::vector<std::pair<int, const char*>> rows = {
        {1, "titleshow2"}, {2, "titleshow"}, {3, "titleshow2"}, {4, "titleshow1"}};
    for (const auto& [row, button] : rows) {
        tap("LegionDefendersUI/an[" + std::to_string(row) + "]");
        frames();
        EXPECT_TRUE(sees(std::string("LegionDefendersUI/") + button)) << row;
    }
    tap("LegionDefendersUI/an[2]");
    frames();
    tap("LegionDefendersUI/titleshow");
    server.expect(0x38B1, Wire().u64(3));
}

TEST_F(GuildDefendersTest, BeforeTheStartTheWaitingButtonWarnsAndTheCountdownRuns) {
    openBattles({battleGuild(3, "Wolves", 1, 1, 20)}, 0, 2);
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow2"));
    EXPECT_TRUE(sees("LegionDefendersUI/djs"));
    tap("LegionDefendersUI/titleshow2");
    EXPECT_EQ(warning(), "The battle has not begun.");
    server.expectNothing();
    pass(3);
    EXPECT_FALSE(sees("LegionDefendersUI/djs"));
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow"));
}

TEST_F(GuildDefendersTest, ARowChosenAgainCountsTheSecondsSinceTheListCame) {
    // The list comes a second before the clock's float value would jump by 128 seconds.
    engine::Clock::set(1'714'996'927'000);
    openBattles({battleGuild(2, "Owls", 1, 1, 20), battleGuild(3, "Wolves", 1, 1, 20)}, 0, 60);
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow2"));
    pass(2);
    tap("LegionDefendersUI/an[1]");
    frames();
    EXPECT_TRUE(sees("LegionDefendersUI/titleshow2"));
    EXPECT_FALSE(sees("LegionDefendersUI/titleshow"));
    EXPECT_TRUE(sees("LegionDefendersUI/djs"));
}

TEST_F(GuildDefendersTest, AFailedListClosesTheWindow) {
    open(LegionDefendersUI::create());
    server.expect(0x38B3);
    server.refuse(0x38B4, "No battles now.");
    settle();
    EXPECT_FALSE(sees("LegionDefendersUI"));
}

}  // namespace
}  // namespace velora
