#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MercenaryWire.h"

namespace velora {
namespace {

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

}  // namespace
}  // namespace velora
