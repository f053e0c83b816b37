"""The check that only the game's own markup is laid out past the door for the server's and the players' texts."""

import importlib.machinery
import importlib.util
import io
import tempfile
import unittest
from contextlib import redirect_stdout
from pathlib import Path

_TOOL = Path(__file__).resolve().parents[2] / "tools" / "markup-doors"
_loader = importlib.machinery.SourceFileLoader("markup_doors", str(_TOOL))
markup_doors = importlib.util.module_from_spec(importlib.util.spec_from_loader("markup_doors", _loader))
_loader.exec_module(markup_doors)

_WINDOW = """
namespace velora {
namespace {

void showPrice(TextShow& line, uint32_t price) {
    line.setXMLText(GameMarkup(vl::stringFormat("<f>{0%d}</f>", price)));
}

}  // namespace

void LanternUI::showOwner(const std::string& name) {
    // setXMLText(GameMarkup(name)) in a comment lays nothing out
    owner_->setUntrustedText("<f>" + name + "</f>");
}

void LanternUI::showNotice(const vl::XMLNode* notice) {
    notice_->addText(vl::AttributedString::createFromXML(notice), vl::TextAnchor::Left, nullptr, true);
}

void LanternUI::showLog(const std::string& line) {
    log_->setXMLText(GameMarkup{line});
}

void LanternUI::showBanner(const std::string& line) {
    const GameMarkup banner(line);
    banner_->setXMLText(banner);
}

}  // namespace velora
"""

_FILE = "Classes/lanterns/LanternUI.cpp"


class MarkupDoorsTest(unittest.TestCase):
    def check(self, trusted):
        with tempfile.TemporaryDirectory() as scratch:
            root = Path(scratch)
            (root / "Classes" / "lanterns").mkdir(parents=True)
            (root / _FILE).write_text(_WINDOW)
            said = io.StringIO()
            with redirect_stdout(said):
                status = markup_doors.main(["--check", "--in", str(root)], trusted)
            return status, said.getvalue().splitlines()

    def test_markup_past_the_door_fails_until_its_place_is_named_and_a_name_without_a_place_fails(self):
        status, said = self.check({(_FILE, "showPrice"): "numbers"})
        self.assertEqual(status, 1)
        self.assertEqual(
            [line.split(" lays out")[0] for line in said[:-1]],
            [
                f"LanternUI::showNotice in {_FILE}",
                f"LanternUI::showLog in {_FILE}",
                f"LanternUI::showBanner in {_FILE}",
            ],
        )
        self.assertEqual(said[-1], "4 places lay out markup past the door; not named: 3")

        named = {(_FILE, place): "the lanterns' own" for place in ("showPrice", "LanternUI::showNotice")}
        named[(_FILE, "LanternUI::showLog")] = "the lanterns' own"
        named[(_FILE, "LanternUI::showBanner")] = "the lanterns' own"
        self.assertEqual(self.check(named), (0, ["4 places lay out markup past the door; not named: 0"]))

        stale = {**named, (_FILE, "LanternUI::showOwner"): "the owner's name"}
        self.assertEqual(
            self.check(stale),
            (
                1,
                [
                    f"LanternUI::showOwner in {_FILE} is named in tools/markup-doors but lays out no markup",
                    "4 places lay out markup past the door; not named: 0",
                ],
            ),
        )

    def test_every_place_of_the_game_that_lays_out_markup_past_the_door_is_named(self):
        said = io.StringIO()
        with redirect_stdout(said):
            status = markup_doors.main(["--check"])
        self.assertEqual(status, 0, said.getvalue())


if __name__ == "__main__":
    unittest.main()
