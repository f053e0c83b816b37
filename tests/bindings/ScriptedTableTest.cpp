#include "Classes/app/script/LuaCodeExecutor.h"
#include "tests/support/game/GameTest.h"
#include "ui/forms/VLFormBase.h"
#include "ui/scroll/UEPTableControl.h"

namespace {

constexpr const char* kNoAnswer = "The server does not answer. Please try again.";
constexpr float kPastTheWait = 10.5f;

class ScriptedTableTest : public rig::GameTest {
protected:
    /// Opens the sample's form, which asks for its heroes.
    void openHallOfFame() {
        velora::LuaCodeExecutor::runFunction("HallOfFame.showUIForm", open(ui::VLFormBase::create()));
        settle();
        server.expect(0x7F00, rig::Wire());
    }
};

TEST_F(ScriptedTableTest, TheSamplesFormShowsAThousandRowsWithAFewCells) {
    velora::LuaCodeExecutor::runFunction("HallOfFame.showUIForm", open(ui::VLFormBase::create()));
    settle();
    server.expect(0x7F00, rig::Wire());
    rig::Wire heroes = rig::Wire().u16(1000);
    for (int rank = 1; rank <= 1000; ++rank) {
        heroes.str("Hero " + std::to_string(rank)).u16(50);
    }
    server.reply(0x7F01, heroes);

    auto* table = node<ui::UEPTableControl>("list");
    tap("\"Hero 3\"");
    EXPECT_EQ(table->getSelectIndex(), 2u);
    saveScreenshot("hall-of-fame");
    table->setSelectIndex(899, true);
    frames(1);
    EXPECT_TRUE(sees("\"Hero 900\""));
    EXPECT_EQ(count("chosen"), 1u);
    EXPECT_LT(table->getComponentCount(), 12);

    const engine::Weak<ui::UEPTableCell> cell = table->getCellAt(899);
    tap("close");
    settle();
    EXPECT_FALSE(sees("list"));
    EXPECT_TRUE(cell.expired());
}

// The script's window waits for its reply as the game's own do: should none come, it closes and says why, and a
// reply that comes late finds no window to fill.
TEST_F(ScriptedTableTest, TheSamplesFormClosesAndSaysSoWhenItsHeroesDoNotCome) {
    openHallOfFame();
    ASSERT_TRUE(sees("list"));
    pass(kPastTheWait);
    settle();
    EXPECT_FALSE(sees("list"));
    EXPECT_EQ(warning(), kNoAnswer);

    server.reply(0x7F01, rig::Wire().u16(1).str("Hero 1").u16(50));
    settle();
    EXPECT_FALSE(sees("\"Hero 1\""));
}

TEST_F(ScriptedTableTest, TheSamplesFormClosesAndSaysSoWhenTheLinkIsLostWhileItWaits) {
    openHallOfFame();
    server.hangUp();
    pass(kPastTheWait);
    settle();
    EXPECT_FALSE(sees("list"));
    EXPECT_EQ(warning(), kNoAnswer);
}

// The first request was lost for good: it costs itself alone, and the reply to the second fills the second window.
TEST_F(ScriptedTableTest, TheSamplesFormOpenedAgainAfterALostRequestIsFilledByItsOwnReply) {
    openHallOfFame();
    pass(kPastTheWait);
    settle();
    ASSERT_FALSE(sees("list"));

    openHallOfFame();
    server.reply(0x7F01, rig::Wire().u16(1).str("Hero 1").u16(50));
    settle();
    EXPECT_TRUE(sees("\"Hero 1\""));
}

TEST_F(ScriptedTableTest, TheSamplesFormStaysWhenItsHeroesCome) {
    openHallOfFame();
    server.reply(0x7F01, rig::Wire().u16(1).str("Hero 1").u16(50));
    pass(kPastTheWait);
    EXPECT_TRUE(sees("\"Hero 1\""));
    EXPECT_EQ(warning(), "");
}

}  // namespace
