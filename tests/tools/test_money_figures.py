"""The check that every figure of money that a window shows goes through the door that groups its digits."""

import tempfile
import unittest
from pathlib import Path

import tools_under_test

money_figures = tools_under_test.load("money-figures")

_WINDOW = """
namespace velora {

void LanternUI::updateMoney(int32_t money) {
    setText("sz", money);                                    // 1: outside
    setText("sz0", Money{player.getDiamond()});
    row.setText("je", inDiamonds ? lantern.getNeedDiamond()
                                 : lantern.getNeedMoney());  // 2: outside, over two lines
    const Money cost{lantern.cost};
    setText("hfs", cost);
    setText("mz", lantern.getName());
    label->setString(std::to_string(lantern.getPrice()));    // 3: outside
    confirm(kLightQuestion.format(UtilExt::getDiamondIconForText(), fee), "ok");  // 4: the fee, outside
    confirm(kLightQuestion.format(UtilExt::getDiamondIconForText(), Money{fee}), "ok");
    setText("t1", vl::stringFormat("<f size = {0%d}>{1%d}</f>", kPriceFontSize, oil));
    // setText("sz", money); in a comment shows nothing
    setText("lv", vl::stringFormat("{0%d}", level));
    confirm(kRankReward.format(rank, result.getRewardContri()), "ok");  // 5: a contribution, shortened
    setText("sz1", list_->heldAmount);                      // 6: the gold held beside a cost, outside
    scene.setString(std::to_string(role.infoNumber));       // 7: the hero's figure in the list at login, outside
    write("fight1", std::to_string(fighter.fightPower));  // a fighter's power, plain as his level
    setText("mz1", vl::stringFormat("{0%d}", count));
}

}  // namespace velora
"""


class MoneyFiguresTest(unittest.TestCase):
    def test_a_figure_of_money_is_found_where_it_does_not_go_through_the_door(self):
        found = [(line, call) for line, call, _, _ in money_figures.places(_WINDOW)]
        self.assertEqual(
            found,
            [
                (5, "setText"),
                (7, "row.setText"),
                (12, "std::to_string"),
                (13, "format"),
                (18, "format"),
                (19, "setText"),
                (20, "std::to_string"),
            ],
        )

    def test_a_place_that_is_named_with_its_reason_passes_and_any_other_fails(self):
        with tempfile.TemporaryDirectory() as root:
            source = Path(root) / "Classes" / "login" / "sdk" / "ChannelSdk.cpp"
            source.parent.mkdir(parents=True)
            source.write_text("std::string amount() { return std::to_string(order.getMoney()); }\n")
            self.assertEqual(self.check(root), (0, ["figures of money outside the door: 0"]))
            source.write_text('void show() { setText("sz", player.getMoney()); }\n')
            status, said = self.check(root)
            self.assertEqual(status, 1)
            self.assertEqual(said[-1], "figures of money outside the door: 1")

    def test_every_figure_of_money_of_the_game_goes_through_the_door(self):
        self.assertEqual(self.check(None), (0, ["figures of money outside the door: 0"]))

    @staticmethod
    def check(root):
        return tools_under_test.run(money_figures, ["--check", *(["--in", str(root)] if root else [])])


if __name__ == "__main__":
    unittest.main()
