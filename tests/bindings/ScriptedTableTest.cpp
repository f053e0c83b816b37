#include "Classes/app/script/LuaCodeExecutor.h"
#include "tests/support/game/GameTest.h"
#include "ui/forms/VLFormBase.h"
#include "ui/scroll/UEPTableControl.h"

namespace {

using ScriptedTableTest = rig::GameTest;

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

}  // namespace
