#include "Classes/app/MainController.h"
#include "Classes/app/config/TextParse.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/records/Pack.h"
#include "Classes/mercenaries/MercenaryMainUI.h"
#include "Classes/mercenaries/MercenaryReborn.h"
#include "Classes/mercenaries/equipment/MercenarySmeltMainUI.h"
#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using rig::Wire;

/// One that the sample has a figure for.
constexpr uint32_t kHead = 3001;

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

/// The sample's script, which opens the mercenary window and puts the equipment page under its equipment tab. The
/// equipment slots open at levels 1, 1, 1, 20 and 30, and the sixth never.
class MercenaryScriptTest : public rig::WorldTest {
protected:
    /// Bran at level 12, on whose page the fourth slot is locked, then Wren at level 25, on whose page it is open.
    void enlist(uint8_t wrensState = 0) {
        MercenaryList::getInstance();
        server.push(0x6E01,
                    rig::roster({{.id = 1, .headId = kHead},
                                 {.id = 2, .name = "Wren", .level = 25, .headId = kHead, .state = wrensState}}));
        std::vector<MercenaryUnlockEquipCondition> conditions;
        for (const auto& [slot, level] : {std::pair{1, 1u}, {2, 1u}, {3, 1u}, {4, 20u}, {5, 30u}}) {
            conditions.push_back({.slot = slot, .level = level});
        }
        MainController::userData->setMercenaryUnlockEquipCondition(conditions);
        MainController::userData->setMercenaryPacksack(engine::makeRef<Pack>(16, tEPackBagType::MercenaryBag));
    }
    /// Every function open, or the equipment tab's shut until level 99.
    void openFunctions(bool equipment = true) {
        rig::mountFiles({{"newtxt/limitalert.txt", "0=Opens at level {0%d}.\n202=Gear opens at level {0%d}.\n"}});
        TextParse::release();
        constexpr uint32_t kEquipmentTab = 202;
        constexpr uint32_t kOutOfReach = 99;
        server.push(0x341C,
                    equipment ? Wire().u32(0) : Wire().u32(1).u32(kEquipmentTab).u32(kOutOfReach).u8(0).str("").u8(0));
    }
    /// The attribute page waits for a mercenary's details.
    void answerDetails(uint64_t id) {
        server.expect(0x6E10, Wire().u64(id));
        server.reply(0x6E11, Wire().u64(id).add(rig::combatValues()));
    }
    static bool isChecked(const std::string& tab) { return node<ui::UEPToggleButton>(tab)->getSelected(); }
    /// Whether the equipment page stands in the window, and shows Wren's fourth slot open, and whose name it shows.
    std::tuple<bool, bool, std::string> equipmentShown() const {
        const bool open = sees("MercenaryMainUI/MercenaryEquipUI");
        return {open, open && !sees("MercenaryEquipUI/a4/nk"), open ? text("MercenaryEquipUI/ybmz") : ""};
    }
};

// The player picks Wren in the attributes' roster strip, then the equipment tab: its page shows her, not Bran, who
// stands first in the roster.
TEST_F(MercenaryScriptTest, TheEquipmentPageShowsTheMercenaryPickedInAnotherTab) {
    enlist();
    openFunctions();
    ASSERT_EQ(GotoUI::withMainAndSubIndex(200), 1);
    settle();
    answerDetails(1);
    tap("MercenaryAttributeUI/txbq[1]");
    answerDetails(2);
    tap("MercenaryMainUI/hufu");
    settle();
    EXPECT_EQ(equipmentShown(), std::tuple(true, true, std::string("Wren")));
    EXPECT_EQ(text("MercenaryEquipUI/a5/kkx"), "Lv 30");

    tap("MercenaryMainUI/shuxing");
    settle();
    EXPECT_EQ(std::tuple(sees("MercenaryEquipUI"), isChecked("MercenaryAttributeUI/txbq[1]")), std::tuple(false, true));
}

// Whatever tab the router asks for, the window opens on it, the equipment's with its page; before anyone was picked,
// that page shows the mercenary at the hero's side.
TEST_F(MercenaryScriptTest, TheWindowOpensOnTheTabThatTheRouterAsksFor) {
    enlist(static_cast<uint8_t>(MercenaryBaseInfo::kInBattle));
    openFunctions();
    const std::tuple<int, int, const char*, const char*> cases[] = {
        {202, 0, "hufu", "MercenaryEquipUI"},        {200, 202, "hufu", "MercenaryEquipUI"},
        {203, 0, "jineng", "MercenarySkillUI"},      {200, 204, "peiyang", "MercenaryTrainedUI"},
        {201, 0, "shuxing", "MercenaryAttributeUI"},
    };
    for (const auto& [main, sub, tab, page] : cases) {
        ASSERT_EQ(GotoUI::withMainAndSubIndex(main, sub), 1) << main << " " << sub;
        settle();
        EXPECT_EQ(std::tuple(isChecked(std::string("MercenaryMainUI/") + tab), sees(page)), std::tuple(true, true))
            << main << " " << sub;
        if (std::string_view(page) == "MercenaryEquipUI") {
            EXPECT_EQ(equipmentShown(), std::tuple(true, true, std::string("Wren"))) << main << " " << sub;
        }
        gameScene().removeAllUIComponent();
        settle();
    }
}

// While the equipment's function is shut, its tab shows no page: picked from another tab, which stays with its page,
// nor when the window opens on it, picked there again or not.
TEST_F(MercenaryScriptTest, AShutEquipmentTabShowsNoPage) {
    enlist();
    openFunctions(false);
    ASSERT_EQ(GotoUI::withMainAndSubIndex(200), 1);
    settle();
    answerDetails(1);
    tap("MercenaryMainUI/hufu");
    settle();
    EXPECT_EQ(text("PopUpUI/neikuang"), "Gear opens at level 99.");
    tap("PopUpUI/but1");
    EXPECT_EQ(std::tuple(isChecked("MercenaryMainUI/shuxing"), sees("MercenaryAttributeUI"), sees("MercenaryEquipUI")),
              std::tuple(true, true, false));
    gameScene().removeAllUIComponent();
    settle();

    ASSERT_EQ(GotoUI::withMainAndSubIndex(202), 1);
    settle();
    EXPECT_EQ(std::tuple(isChecked("MercenaryMainUI/hufu"), sees("MercenaryEquipUI")), std::tuple(true, false));
    tap("PopUpUI/but1");
    tap("MercenaryMainUI/hufu");
    settle();
    EXPECT_EQ(std::tuple(isChecked("MercenaryMainUI/hufu"), sees("MercenaryEquipUI")), std::tuple(true, false));
}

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
