"""The check that only the game's own markup is laid out past the door for the server's and the players' texts."""

import tempfile
import unittest
from pathlib import Path

import tools_under_test

markup_doors = tools_under_test.load("markup-doors")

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

_BINDING = """
$#include "Classes/lanterns/LanternUI.h"

${
// A text of the script's laid out as it stands.
static bool showRaw(vl::RichTextHolder* holder, const std::string& markup) {
    return holder->initWithXMLText(markup);
}

static std::unique_ptr<vl::AttributedString> untrustedMarkup(const std::string& markup) {
    return velora::buildUntrustedMarkup(markup);
}
$}

namespace vl {

enum class TextAnchor { Left, Center, Right };

class AttributedString {
    static tolua_outside std::unique_ptr<AttributedString> untrustedMarkup @ createFromMarkup(std::string markup);
    static std::unique_ptr<AttributedString> createFromXML(XMLNode* element);
    int length();
};

class SimpleTextLayer : public VLNode {
    tolua_outside bool showRaw @ initWithXMLText(std::string markup);
    SimpleTextLayer* appendXMLText(std::string markup);
    SimpleTextLayer* appendText(std::string text);
};

}

namespace velora {

class LanternUI : public UIBase {
    void showOwner(std::string name);
    void showLog(std::string line);
    static GameMarkup banner(std::string line);
};

}
"""

_BOUND = "bindings/game/Lanterns.pkg"

# Every place of the window's, named.
_NAMED = {
    (_FILE, place): "the lanterns' own"
    for place in ("showPrice", "LanternUI::showNotice", "LanternUI::showLog", "LanternUI::showBanner")
}


class MarkupDoorsTest(unittest.TestCase):
    def check(self, trusted, binding=None):
        with tempfile.TemporaryDirectory() as scratch:
            root = Path(scratch)
            (root / "Classes" / "lanterns").mkdir(parents=True)
            (root / _FILE).write_text(_WINDOW)
            if binding:
                (root / _BOUND).parent.mkdir(parents=True)
                (root / _BOUND).write_text(binding)
            return tools_under_test.run(markup_doors, ["--check", "--in", str(root)], trusted)

    def assertUnnamed(self, trusted, binding, places, summary):
        """That the check fails on those places, named as `Class::function in file`, and sums up so."""
        status, said = self.check(trusted, binding)
        self.assertEqual(status, 1)
        self.assertEqual([line.split(" lays out")[0] for line in said[:-1]], places)
        self.assertEqual(said[-1], summary)

    def test_markup_past_the_door_fails_until_its_place_is_named_and_a_name_without_a_place_fails(self):
        self.assertUnnamed(
            {(_FILE, "showPrice"): "numbers"},
            None,
            [
                f"LanternUI::showNotice in {_FILE}",
                f"LanternUI::showLog in {_FILE}",
                f"LanternUI::showBanner in {_FILE}",
            ],
            "4 places lay out markup past the door; not named: 3",
        )
        self.assertEqual(self.check(_NAMED), (0, ["4 places lay out markup past the door; not named: 0"]))

        stale = {**_NAMED, (_FILE, "LanternUI::showOwner"): "the owner's name"}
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

    def test_a_binding_that_gives_scripts_a_layout_past_the_door_fails_and_one_through_the_door_does_not(self):
        self.assertUnnamed(
            _NAMED,
            _BINDING,
            [
                f"showRaw in {_BOUND}",
                f"AttributedString::createFromXML in {_BOUND}",
                f"SimpleTextLayer::appendXMLText in {_BOUND}",
                f"LanternUI::showLog in {_BOUND}",
                f"LanternUI::banner in {_BOUND}",
            ],
            "9 places lay out markup past the door; not named: 5",
        )

        through_the_door = _BINDING.replace("return holder->initWithXMLText(markup);", "return false;")
        for line in (
            "    static std::unique_ptr<AttributedString> createFromXML(XMLNode* element);\n",
            "    SimpleTextLayer* appendXMLText(std::string markup);\n",
            "    void showLog(std::string line);\n",
            "    static GameMarkup banner(std::string line);\n",
        ):
            through_the_door = through_the_door.replace(line, "")
        self.assertEqual(
            self.check(_NAMED, through_the_door), (0, ["4 places lay out markup past the door; not named: 0"])
        )

    def test_a_layout_given_to_scripts_under_another_name_or_class_or_over_lines_fails(self):
        code = """
void showBannerOf(LanternUI* window, const std::string& line) {
    window->banner_->setXMLText(GameMarkup(line));
}

void LanternBox::showLine(const std::string& line) {
    appendXMLText(line);
}
"""
        binding = """
namespace velora {

class LanternUI : public UIBase {
    tolua_outside void showBannerOf @ showBanner(std::string line);
    static GameMarkup
        banner(std::string line);
};

class LanternTab : public LanternUI {
    void showLog(std::string line);
};

}
"""
        trusted = {**_NAMED, ("Classes/lanterns/LanternBox.cpp", "showBannerOf"): "the lanterns' own"}
        with tempfile.TemporaryDirectory() as scratch:
            root = Path(scratch)
            (root / "Classes" / "lanterns").mkdir(parents=True)
            (root / _FILE).write_text(_WINDOW)
            (root / "Classes" / "lanterns" / "LanternBox.cpp").write_text(code)
            (root / _BOUND).parent.mkdir(parents=True)
            (root / _BOUND).write_text(binding)
            status, said = tools_under_test.run(markup_doors, ["--check", "--in", str(root)], trusted)
        self.assertEqual(status, 1)
        self.assertEqual(
            [line.split(" lays out")[0] for line in said[:-1]],
            [
                "LanternBox::showLine in Classes/lanterns/LanternBox.cpp",
                f"LanternUI::showBannerOf in {_BOUND}",
                f"LanternUI::banner in {_BOUND}",
                f"LanternTab::showLog in {_BOUND}",
            ],
        )

    def test_an_outside_text_laid_into_the_games_markup_by_hand_fails_and_one_through_its_door_does_not(self):
        by_hand = """
void LanternUI::invite(const std::string& name) {
    PopUpNodeWithLink::createPopUpUI("ok", "no", kInvitation.format(name), this, this);
}

void LanternUI::describe(TextShowParse& text, const std::string& name) {
    text.parseTxt(
        vl::stringFormat(kWelcome.text(), name), 0);
}

std::string ownerOf(const std::string& name) {
    return "<f>" + vl::AttributedString::escapeMarkup(name) + "</f>";
}
"""
        through_doors = """
void LanternUI::invite(const std::string& name) {
    PopUpNodeWithLink::createPopUpUI("ok", "no", formatSpans(kInvitation, OutsideText{name}), this, this);
    text_->parseTxt(description_, 0);
}

std::string ownerOf(const std::string& name) {
    return formatMarkup("<f>{0%s}</f>", OutsideText{name});
}
"""
        status, said = tools_under_test.check_tree(markup_doors, {_FILE: by_hand}, {})
        self.assertEqual(status, 1)
        self.assertEqual(
            [line.split(": lay")[0] for line in said[:-1]],
            [
                f"ownerOf in {_FILE} escapes an outside text by hand",
                f"LanternUI::invite in {_FILE} fills span markup in where it lays it out",
                f"LanternUI::describe in {_FILE} fills span markup in where it lays it out",
            ],
        )
        named = {(_FILE, "LanternUI::describe"): "the lanterns' own welcome"}
        self.assertEqual(tools_under_test.check_tree(markup_doors, {_FILE: by_hand}, {}, named)[0], 1)
        self.assertEqual(tools_under_test.check_tree(markup_doors, {_FILE: through_doors}, {})[0], 0)
        # A name whose place fills in nothing any more fails.
        status, said = tools_under_test.check_tree(markup_doors, {_FILE: through_doors}, {}, named)
        self.assertEqual(
            said[0], f"LanternUI::describe in {_FILE} is named in tools/markup-doors but fills in no span markup"
        )

    def test_a_text_of_the_tables_that_holds_markup_fails_until_it_is_declared_a_markup_text(self):
        tables = "enum class TextTable {\n    Shop = 4,\n    Friend = 29,\n    Legion = 33,\n};\n"
        kit = "namespace velora::guild {\nconstexpr TextId text(int id) {\n    return {TextTable::Legion, id};\n}\n}\n"
        texts = {
            (4, 1): "<f>Buy\xa0</f>{0%s}<f>?</f>",
            (4, 2): "Buy {0%d} of them?",
            (4, 5): "<Instant> and <Passive> are words, not markup",
            (4, 6): '<f size="20">{0%s}: none</f>',
            (29, 71): "<color=0x6AA4EE|link=addfriend|{0%s}> would like to be your friend.",
            (33, 48): 'Declare war with <f color="{0%X}">{1%s}</f>?',
            (33, 60): "<br/>",
        }
        declared_plainly = """
constexpr TextId kBuyQuestion{TextTable::Shop, 1};
constexpr TextId kBuyMany{TextTable::Shop, 2};
constexpr TextId kWords{TextTable::Shop, 5};
constexpr MarkupTextId kNone{TextTable{4}, 6};
constexpr MarkupTextId kInvitation{TextTable::Friend, 71};
constexpr TextId kWarQuestion = guild::text(48);
const std::string gap = guild::text(60).text();
const std::string none = (kBuyMany + 4).text();
const std::string twice = (kWarQuestion + 12).text();
const std::string unread = (kBuyMany + 1 + count).text();
"""
        declared_as_markup = """
constexpr MarkupTextId kBuyQuestion{TextTable::Shop, 1};
constexpr TextId kBuyMany{TextTable::Shop, 2};
constexpr TextId kWords{TextTable::Shop, 5};
constexpr MarkupTextId kNone{TextTable{4}, 6};
constexpr SpanTextId kInvitation{TextTable::Friend, 71};
constexpr MarkupTextId kWarQuestion{TextTable::Legion, 48};
const GameMarkup gap = MarkupTextId{TextTable::Legion, 60}.format();
const GameMarkup none = (kBuyQuestion + 5).format();
const std::string many = (kBuyMany + 3).text();
"""

        def check(code):
            files = {"Classes/app/config/TextId.h": tables, "Classes/guild/GuildKit.h": kit, _FILE: code}
            return tools_under_test.check_tree(markup_doors, files, {}, {}, texts)

        status, said = check(declared_plainly)
        self.assertEqual(status, 1)
        self.assertEqual(
            said[:-1],
            [
                f"{_FILE} names the text Shop 1, which holds markup, as a TextId: declare it a MarkupTextId",
                f"{_FILE} names the text Friend 71, which holds span markup, as a MarkupTextId: declare it a SpanTextId",
                f"{_FILE} names the text Legion 48, which holds markup, as a TextId: declare it a MarkupTextId",
                f"{_FILE} names the text Legion 60, which holds markup, as a TextId: declare it a MarkupTextId",
                f"{_FILE} names the text Shop 6, which holds markup, as a TextId: declare it a MarkupTextId",
                f"{_FILE} names the text Legion 60, which holds markup, as a TextId: declare it a MarkupTextId",
            ],
        )
        self.assertEqual(check(declared_as_markup), (0, ["0 places lay out markup past the door; not named: 0"]))

    def test_every_place_of_the_game_that_lays_out_markup_past_the_door_is_named(self):
        tools_under_test.assert_the_game_passes(self, markup_doors)


if __name__ == "__main__":
    unittest.main()
