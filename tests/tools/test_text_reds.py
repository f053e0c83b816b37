"""The check that the game's texts take the readable red, not pure red."""

import unittest

import tools_under_test

text_reds = tools_under_test.load("text-reds")

_WARNINGS = """
namespace velora {

constexpr uint32_t kWall = 0x00FF0000;  // a bit mask, no colour
constexpr uint32_t kClear = 0xFF0000FF;  // RGBA blue
constexpr uint32_t kBlack = 0xFF000000;
void LanternUI::noOil() {
    setText("tx1", kNoOil.text(), vl::COLOR_RED);
    // setText("tx2", kNoOil.text(), vl::COLOR_RED);
    overlay->setWarning(kNoOil.text(), 0xFF0000, 2);
    setUntrustedText("<a color=ffff0000>Lit</a>");
    setText("tx3", kLit.text(), UtilExt::kTextRed);
    label->setColorCBG(0xFFFF0000, kBlack);
    setText("sxz1", kDown.text(), vl::Color(1, 0, 0, 1));
    setText("sxz2", kDown.text(), vl::Color(1, 0.5f, 0, 1));
    name->setColor(engine::Color3B(255, 0, 0));
}

}  // namespace velora
"""


class TextRedsTest(unittest.TestCase):
    def test_each_pure_red_is_found_and_nothing_else(self):
        self.assertEqual([line for line, _ in text_reds.reds_in(_WARNINGS)], [8, 10, 11, 13, 14, 16])

    def test_a_pure_red_fails_unless_it_is_named_and_the_readable_red_passes(self):
        passing = {"Classes/gameui/dialogs/TopMessage.cpp": "constexpr int kPureRed = 0xff0000;\n"}
        self.assertEqual(
            tools_under_test.check_tree(text_reds, passing), (0, ["1 pure reds in the game's code; not named: 0"])
        )
        status, said = tools_under_test.check_tree(text_reds, {**passing, "Classes/guild/LanternUI.cpp": _WARNINGS})
        self.assertEqual(status, 1)
        self.assertEqual(
            said[0], "Classes/guild/LanternUI.cpp:8: pure red sinks into a text's dark outline: take UtilExt::kTextRed"
        )
        self.assertEqual(said[-1], "7 pure reds in the game's code; not named: 6")
