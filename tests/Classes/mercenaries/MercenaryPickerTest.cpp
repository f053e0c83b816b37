#include <cstdio>

#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/trade/MercenaryTradeLists.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/RowLists.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;
using rig::WireMercenary;

constexpr uint32_t kLook = 3001;  // one that the sample has a model for

struct Picks : SelectMercenaryListener {
    void mercenarySelected(MercenaryData* mercenary) override {
        picked.push_back(mercenary ? mercenary->getBaseInfo()->getUId() : 0);
    }
    std::vector<uint64_t> picked;
};

/// Three resting mercenaries, 1 to 3, and 4 in battle.
class MercenaryPickerTest : public rig::GameTest {
protected:
    MercenaryPickerTest() {
        MercenaryList::getInstance();
        std::vector<WireMercenary> roster;
        for (uint64_t id = 1; id <= 4; ++id) {
            roster.push_back({.id = id, .name = "M" + std::to_string(id), .headId = kLook, .state = id == 4});
        }
        server.push(0x6E01, rig::roster(roster));
    }

    void tapRow(const std::string& picker, int row) { tap(picker + "/1[" + std::to_string(row) + "]/nk"); }

    Picks picks;
};

TEST_F(MercenaryPickerTest, AMopUpKeepsTheLastTwoChoicesAndConfirmsTheirIds) {
    auto* picker = open(UnderCitySelectMercenaryUI::createUnderCitySelectMercenaryUI(&picks));
    std::vector<std::pair<std::string, std::string>> confirmed;
    picker->eventUndercitySelectMercenary +=
        [&](std::string first, std::string second) { confirmed.emplace_back(first, second); };
    EXPECT_EQ(picker->getVItemList().size(), 3u);  // not the one in battle

    for (const int row : {0, 1, 2, 1}) {
        tapRow("UnderCitySelectMercenaryUI", row);
    }
    EXPECT_EQ(picks.picked, (std::vector<uint64_t>{1, 2, 3, 2}));
    tap("UnderCitySelectMercenaryUI/fha");
    EXPECT_EQ(confirmed, (std::vector<std::pair<std::string, std::string>>{{"3", ""}}));
    EXPECT_EQ(picks.picked.size(), 4u);  // the confirmation tells only the script
}

TEST_F(MercenaryPickerTest, TheTradeRunHandsOverTheBattleMercenaryAndAnnouncesItFirst) {
    auto* picker = open(TradeSelectMercenaryUI::createTradeSelectMercenaryUI(&picks));
    std::vector<std::string> heard;
    picker->eventTradeSelectMercenary += [&](int chosen, std::string id, std::string name) {
        heard.push_back(std::to_string(chosen) + " " + id + " " + name);
    };
    picker->eventTradeSelectMercenaryEnd += [&](int end) { heard.push_back(std::to_string(end)); };
    tapRow("TradeSelectMercenaryUI", 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"1 4 M4", "0"}));
    EXPECT_EQ(picks.picked, std::vector<uint64_t>{4});
    settle();
    EXPECT_FALSE(sees("TradeSelectMercenaryUI"));
}

TEST_F(MercenaryPickerTest, ThePlainPickerAsksBeforeTakingTheBattleMercenary) {
    open(SelectMercenary::createSelectMercenaryUI(&picks, true));
    tapRow("SelectMercenary", 3);
    tap("PopUpUI/but2");
    EXPECT_TRUE(picks.picked.empty());
    tapRow("SelectMercenary", 3);
    tap("PopUpUI/but1");
    EXPECT_EQ(picks.picked, std::vector<uint64_t>{4});
}

// An entry taken out of the dismiss list leaves the pick at its place: the last one taken out leaves nothing there to
// report, rather than the entry above it, which the player did not choose.
TEST_F(MercenaryPickerTest, TheDismissListPicksWhatNowStandsWhereTheEntryTakenOutStood) {
    auto* list =
        open(MercenaryTradeDismissUIList::createMercenaryTradeDismissUIList(&picks, MercenaryList::getInstance()));
    list->removeSelectItemByIndex(3);
    list->removeSelectItemByIndex(0);
    EXPECT_EQ(picks.picked, (std::vector<uint64_t>{1, 0, 2}));
    EXPECT_EQ(list->getVItemList().size(), 2u);
    EXPECT_EQ(text("MercenaryTradeDismissUIList/1[0]/mz1"), "M2");
}

/// A roster as full as a frame holds, all resting but `inBattle`; the names are "M" and four digits.
class FullRosterPickerTest : public rig::RowListTest {
protected:
    static std::string nameOf(int index) {
        char text[8];
        std::snprintf(text, sizeof text, "M%04d", index);
        return text;
    }

    int pushFullRoster(int inBattle) {
        MercenaryList::getInstance();
        // What follows the entries in `rig::roster`.
        const Wire tail = Wire().u16(1).u16(0).u16(200).u32(0).u32(1).u16(10).u16(20);
        const rig::FullFrame roster = rig::fullFrame(2 + tail.size(), [&](int index) {
            return WireMercenary{.id = static_cast<uint64_t>(index + 1),
                                 .name = nameOf(index),
                                 .headId = kLook,
                                 .state = index == inBattle}
                .wire();
        });
        server.push(0x6E01, Wire().u16(roster.count).add(roster.entries).add(tail));
        settle();
        return roster.count;
    }

    rig::Pane openPicker(bool checkStates) {
        open(SelectMercenary::createSelectMercenaryUI(&picks, checkStates));
        return pane(node<vl_uiedit::UEScrollPan>("SelectMercenary/xznk")->getUIScrollView());
    }

    Picks picks;
};

TEST_F(FullRosterPickerTest, AFullRosterBuildsAScreenOfRowsThatShowTheEntriesScrolledToAndATapFarDownPicksItsEntry) {
    const int count = pushFullRoster(-1);
    ASSERT_GT(count, 100);
    const rig::Pane rows = openPicker(false);
    expectAScreenOfRows(rows);
    for (const int entry : {count - 1, count / 2, 0}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_EQ(row.getText("mz1"), nameOf(entry));
        ASSERT_NE(row.getUENode("nk"), nullptr) << entry;
        EXPECT_EQ(row.getUENode("nk")->getTag(), entry);
    }
    scrollTo(rows, count - 2);
    tapIn(rows, count - 2, "nk");
    EXPECT_EQ(picks.picked, std::vector<uint64_t>{static_cast<uint64_t>(count - 1)});
}

TEST_F(FullRosterPickerTest, TheRowOfACancelledPickStaysCheckedWithItsEntryAndATapOnItAsksAgain) {
    const int count = pushFullRoster(150);
    ASSERT_GT(count, 151);
    const rig::Pane rows = openPicker(true);
    scrollTo(rows, 150);
    tapIn(rows, 150, "nk");
    tap("PopUpUI/but2");
    EXPECT_TRUE(ui::Descendants(rows.view->getComponentByTag(150)).isChecked("nk"));

    EXPECT_FALSE(scrollTo(rows, 0).isChecked("nk"));
    EXPECT_FALSE(scrollTo(rows, count - 1).isChecked("nk"));
    EXPECT_TRUE(scrollTo(rows, 150).isChecked("nk"));

    tapIn(rows, 150, "nk");
    tap("PopUpUI/but1");
    EXPECT_EQ(picks.picked, std::vector<uint64_t>{151});
}

// The rows filled from the entries as read when the picker opened: a roster sent anew freed them, and the next row to
// scroll in was filled from freed memory.
TEST_F(FullRosterPickerTest, ARosterSentAnewWhileThePickerIsOpenLeavesTheRowsShowingTheRosterAsRead) {
    const int count = pushFullRoster(-1);
    const rig::Pane rows = openPicker(false);
    server.push(0x6E01, rig::roster({{.id = 1, .name = "Alone", .headId = kLook}}));
    settle();
    EXPECT_EQ(scrollTo(rows, count - 1).getText("mz1"), nameOf(count - 1));
    EXPECT_EQ(scrollTo(rows, 0).getText("mz1"), nameOf(0));

    node<SelectMercenary>("SelectMercenary")->refreshALL();
    EXPECT_EQ(scrollTo(rows, 0).getText("mz1"), "Alone");
}

// The mop-up's checks stayed with the rows: a row scrolled away took its check to the mercenary it showed next, and a
// tap on that one let the first choice go.
TEST_F(FullRosterPickerTest, TheMopUpsChecksStayWithTheirMercenariesAsTheListScrolls) {
    const int count = pushFullRoster(-1);
    auto* picker = open(UnderCitySelectMercenaryUI::createUnderCitySelectMercenaryUI(&picks));
    std::vector<std::pair<std::string, std::string>> confirmed;
    picker->eventUndercitySelectMercenary +=
        [&](std::string first, std::string second) { confirmed.emplace_back(first, second); };
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("UnderCitySelectMercenaryUI/xznk")->getUIScrollView());
    tapIn(rows, 0, "nk");
    EXPECT_TRUE(scrollTo(rows, 0).isChecked("nk"));
    for (const int entry : {count / 2, count - 1}) {
        EXPECT_FALSE(scrollTo(rows, entry).isChecked("nk")) << entry;
    }
    tapIn(rows, count - 1, "nk");
    EXPECT_TRUE(scrollTo(rows, count - 1).isChecked("nk"));
    EXPECT_TRUE(scrollTo(rows, 0).isChecked("nk"));
    EXPECT_FALSE(scrollTo(rows, 1).isChecked("nk"));

    // A third gives the oldest's place, wherever its row is.
    scrollTo(rows, count / 2);
    tapIn(rows, count / 2, "nk");
    EXPECT_FALSE(scrollTo(rows, 0).isChecked("nk"));
    // The confirmation follows the last row, within reach.
    scrollTo(rows, count - 1);
    tap("UnderCitySelectMercenaryUI/fha");
    EXPECT_EQ(
        confirmed,
        (std::vector<std::pair<std::string, std::string>>{{std::to_string(count), std::to_string(count / 2 + 1)}}));
}

}  // namespace
}  // namespace velora
