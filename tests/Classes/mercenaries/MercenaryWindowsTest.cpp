#include "Classes/mercenaries/MercenaryMainUI.h"
#include "Classes/mercenaries/MercenaryReborn.h"
#include "Classes/mercenaries/equipment/MercenarySmeltMainUI.h"
#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using rig::Wire;

class MercenaryWindowsTest : public rig::GameTest {
protected:
    static MercenaryBaseInfo* enlist(uint64_t id, uint32_t state) {
        const auto data = engine::makeRef<MercenaryData>();
        data->getBaseInfo()->setUId(id);
        data->getBaseInfo()->setHeadId(1);
        data->getBaseInfo()->setMercenaryState(state);
        MercenaryList::getInstance()->addMember(data);
        return data->getBaseInfo();
    }
};

TEST_F(MercenaryWindowsTest, TheMainWindowNeedsAMercenary) {
    EXPECT_EQ(MercenaryMainUI::createMercenaryMainUI(MercenaryMainUI::kAttributes), nullptr);
}

class MercenaryScriptTest : public rig::WorldTest {};

// The sample's script meets an empty roster as the window does: it opens nothing, and raises no error.
TEST_F(MercenaryScriptTest, TheSamplesScriptOpensNothingWithoutAMercenary) {
    EXPECT_EQ(rig::runLua(R"(require "MercenaryMainUI"
                             MercenaryMainUI.showMainUIForm()
                             return "asked")"),
              "asked");
    settle();
    EXPECT_FALSE(sees("MercenaryMainUI"));
}

TEST_F(MercenaryWindowsTest, ABusyMercenaryIsCalledBackAfterAQuestion) {
    const MercenaryBaseInfo* busy = enlist(7, MercenaryBaseInfo::kOccupied);
    SelectMercenary* picker = SelectMercenary::createSelectMercenaryUI(nullptr, true);
    open(picker);
    picker->selectItem(0);
    server.expect(0x6E95, Wire().u64(7));
    server.reply(0x6E96, Wire().u64(7).str("Call it back?"));
    frames();
    tap("but1");
    server.expect(0x6E97, Wire().u64(7));
    server.reply(0x6E98, Wire().u64(7).u8(0).u32(0));
    EXPECT_EQ(busy->getMercenaryState(), MercenaryBaseInfo::kFree);
}

TEST_F(MercenaryWindowsTest, TheMopUpLeavesOutTheBattleMercenaryWhichTheTradeRunOffers) {
    enlist(1, MercenaryBaseInfo::kInBattle);
    enlist(2, MercenaryBaseInfo::kFree);
    EXPECT_EQ(UnderCitySelectMercenaryUI::createUnderCitySelectMercenaryUI(nullptr)->selectItemII(0), "2");
    EXPECT_EQ(TradeSelectMercenaryUI::createTradeSelectMercenaryUI(nullptr)->getVItemList().size(), 2u);
}

TEST_F(MercenaryWindowsTest, RevivalFollowsTheCountdownAndNamesNoDungeon) {
    MercenaryRebornFromMainUI* window = MercenaryRebornFromMainUI::create(5, 7, 3);
    open(window);
    NotificationMercenaryRebornUpdated::create(100000.0f)->post();
    EXPECT_EQ(window->getText("tx5"), "27:46:40");
    tap("fh");
    server.expect(0x437A, Wire().u64(7));
}

TEST_F(MercenaryWindowsTest, AMissingPreviewValueCountsAsUnchanged) {
    EXPECT_EQ(MercenarySmeltMainUI::getItemEffectCompareStr("2|4", "3.5"),
              (std::vector<std::string>{"3.5 (+1.5)", "4 (+0)"}));
}

}  // namespace
}  // namespace velora
