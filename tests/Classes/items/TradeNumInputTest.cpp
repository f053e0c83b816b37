/*
 * Opens the number dialog, types and taps in it by control name, and checks the total shown and
 * what the listener is told.
 */
#include "Classes/items/TradeNumInput.h"

#include "tests/support/game/GameTest.h"

namespace velora {
namespace {

struct Seller : TradeNumInputListener {
    // Keeps each answer with its mode, so a test also sees if one came twice.
    void getInputNum(int number, int mode) override { chosen.emplace_back(number, mode); }
    void inputUIClosed() override { ++closings; }

    std::vector<std::pair<int, int>> chosen;
    int closings = 0;
};

class TradeNumInputTest : public rig::GameTest {
protected:
    Seller seller;
};

TEST_F(TradeNumInputTest, ATypedNumberIsCutToTheMaximumAndTheTotalFollowsIt) {
    // The arguments after the listener are the maximum, the unit price and the mode; the dialog
    // starts at 1, so the total is 3.
    open(TradeNumInput::create(&seller, 5, 3, 2));
    settle();
    EXPECT_EQ(text("sjr2"), "3");
    type("nr", "12");
    EXPECT_EQ(text("nr"), "5");
    EXPECT_EQ(text("sjr2"), "15");
    tap("an1");
    EXPECT_EQ(seller.chosen, (std::vector<std::pair<int, int>>{{5, 2}}));
}

TEST_F(TradeNumInputTest, WithoutAMaximumAllIsTheLargestNumberAndClosingIsTold) {
    open(TradeNumInput::create(&seller, 0, 7, 1));
    settle();
    tap("bt1");
    EXPECT_EQ(text("nr"), "999999999");
    // 999,999,999 times 7 does not fit in 32 bits, so the total has to be computed in a wider
    // type.
    EXPECT_EQ(text("sjr2"), "6,999,999,993");
    tap("close");
    settle();
    EXPECT_EQ(seller.closings, 1);
    EXPECT_TRUE(seller.chosen.empty());
}

TEST_F(TradeNumInputTest, ASingleItemInTheFullLayoutHasNoNumberToType) {
    open(TradeNumInput::createWithFullUI(&seller, 1, 40, 4));
    settle();
    EXPECT_FALSE(sees("nr"));
    EXPECT_EQ(text("sjr2"), "40");
    tap("an1");
    EXPECT_EQ(seller.chosen, (std::vector<std::pair<int, int>>{{1, 4}}));
}

}  // namespace
}  // namespace velora
