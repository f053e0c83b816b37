#include <chrono>

#include "Classes/gameui/text/TextShowParse.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"
#include "tests/support/engine/Logged.h"
#include "tests/support/game/GameTest.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

using testing::ElementsAre;

/// Each run as "[text colour link]".
std::string runsOf(std::string_view markup) {
    std::string all;
    for (const TEXT_LINK& run : parseSpans(markup, 0xaaa)) {
        all += engine::format("[%s %x %s]", run.text.c_str(), run.color, run.getLink().c_str());
    }
    return all;
}

TEST(SpanMarkupTest, CutsTextIntoRuns) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "[plain aaa ]"},
        {"<color=0xFF0000|a<b>c>", "[a ff0000 ][b aaa ][c ff0000 ]"},
        {"<br>a<br>b", "[\n aaa ][a aaa ][\n aaa ][b aaa ]"},
        {"1 < 2 | é", "[1 < 2 | é aaa ]"},
        {"a > <b<c>", "[a > <b aaa ][c aaa ]"},
        {"<color=0x10 |a><color=17px|b>", "[a 10 ][b 11 ]"},
        {"<link=Ann|a>", "[a aaa ann]"},
        {"<id=7|a>", "[a aaa id=7|]"},
        {"<id=1|5|a>", "[a 33ff id=5|]"},
        {"<id=9|link=x|a>", "[a de00 x]"},
        {"<money=5|><items=1|2|3|4|body>", ""},
    };
    for (const auto& [markup, runs] : cases) {
        EXPECT_EQ(runsOf(markup), runs) << markup;
    }
}

TEST(SpanMarkupTest, ReadsRewards) {
    const auto runs = parseSpans("<exp=40|x><items=7|Sword|96|3|2|>", 0);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_THAT(runs[0], testing::FieldsAre(TEXT_LINK::kExp, 0, "x", 0, 0, 0, 40, "", false));
    EXPECT_THAT(runs[1], testing::FieldsAre(TEXT_LINK::kItems, 3, "sword", 7, 96, 0, 2, "", false));
}

TEST(SpanMarkupTest, DeepNestingDoesNotExhaustTheStack) {
    EXPECT_EQ(parseSpans(std::string(30000, '<') + "x" + std::string(30000, '>'), 0).size(), 1);
}

using TextTest = rig::GameTest;

TEST_F(TextTest, EachSpanLogsItsHeader) {
    parseSpans("a<color=0x10|b<link=x|c>>", 0);
    std::vector<std::string> headers;
    for (const std::string& line : rig::logged()) {
        if (line.starts_with("moduleText=")) {
            headers.push_back(line);
        }
    }
    EXPECT_THAT(headers, ElementsAre("moduleText=color=0x10|", "moduleText=link=x|"));
}

TEST_F(TextTest, TheIconsHeldBackFromTheTextAreLogged) {
    // An item whose name is a line break is logged by its place alone.
    TextShowParse::node(400)->parseTxt("<money=50|g>x<items=7|\n|3|4|5|y>", 0x10);
    std::vector<std::string> lines = rig::logged();
    lines.erase(lines.begin(), std::ranges::find(lines, "-------"));
    EXPECT_THAT(lines, ElementsAre("-------", "0:g color=16 id=0 icon=0 type=0 value=50", "1:"));
}

// An invitation whose name was 65,000 characters of spans kept its dialog busy for minutes: each "<" looked for its ">"
// through the rest of the text, and each run laid the whole text out again.
TEST_F(TextTest, AFramesLengthOfSpansCostsInProportionToItsLength) {
    const auto repeated = [](std::string_view piece, size_t size) {
        std::string text;
        while (text.size() + piece.size() <= size) {
            text += piece;
        }
        return text;
    };
    const auto cost = [](const std::string& text) {
        const auto start = std::chrono::steady_clock::now();
        TextShowParse* label = TextShowParse::node(400);
        label->parseTxt(text, 0xffffff);
        EXPECT_LE(label->getLayer()->getTextLength(), TextShow::kMostAdded);
        return std::chrono::steady_clock::now() - start;
    };
    for (const char* piece : {"<a>", "<a", "<", "<underline=t|a>"}) {
        auto small = cost(repeated(piece, 6'500));
        for (int again = 0; again < 2; ++again) {
            small = std::min(small, cost(repeated(piece, 6'500)));
        }
        // Ten times the text: a cost that grows with its square is a hundred times as long.
        EXPECT_LT(cost(repeated(piece, 65'000)), small * 40) << piece;
    }

    desktop::StandIns::instance().startRecording();
    TextShowParse::node(400)->parseTxt(repeated("<a>", 65'000), 0xffffff);
    EXPECT_EQ(desktop::StandIns::instance().calls("createTextBitmapWithBG").size(), 1u) << "each run drew its glyphs";
}

// An item's description of 5,909 money or experience spans opened its detail in seconds and held 50 MB: an icon and a
// rendered label for each.
TEST_F(TextTest, ADescriptionHoldsBackTheMostIconsAndBuildsNoMore) {
    std::string description = "Rewards:";
    for (int span = 0; span < 5'909; ++span) {
        description += span % 2 == 0 ? "<money=50|g>" : "<exp=120|x>";
    }
    TextShowParse* text = TextShowParse::node(400);
    text->parseTxt(description, 0xffffff);
    const ui::UIComponent* icons = text->createOtherData(nullptr);
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->getChildren().size(), TextShowParse::kMostIcons);
    EXPECT_EQ(text->getString(), "Rewards:");

    // A description of the game's own shows each of its rewards.
    text->parseTxt("<money=5|g><exp=7|x><items=7|Sword|96|3|2|>", 0);
    EXPECT_EQ(text->createOtherData(nullptr)->getChildren().size(), 3u);
}

// A description or an invitation of 1,200 line breaks, as spans or as typed, was laid out whole: a text 26 times as
// tall as one of letters as long, in one picture. What follows the most breaks is not laid out, as in the markup of
// others.
TEST_F(TextTest, ATextInSpansLaysOutTheMostLineBreaks) {
    const auto repeated = []<typename Letter>(const Letter* piece, size_t count) {
        std::basic_string<Letter> text;
        for (size_t time = 0; time < count; ++time) {
            text += piece;
        }
        return text;
    };
    const std::pair<std::string, std::u32string> cases[] = {
        {repeated("a<br>", 1'200) + "tail", repeated(U"a\n", kMostLineBreaks) + U"a"},
        {repeated("\n", 1'200) + "tail", repeated(U"\n", kMostLineBreaks)},
        {"<color=0xff0000|" + repeated("b\n", 100) + ">", repeated(U"b\n", kMostLineBreaks) + U"b"},
        {"one<br>two\nthree<money=5|g>", U"one\ntwo\nthree"},
    };
    for (const auto& [written, laidOut] : cases) {
        TextShowParse* text = TextShowParse::node(400);
        text->parseTxt(written, 0xffffff);
        EXPECT_EQ(text->getLayer()->getText().toWString(), laidOut) << written.substr(0, 30);
    }
}

TEST_F(TextTest, AppendsParagraphsAndGrows) {
    TextShow* label = TextShow::node(200);
    label->setText("one", 0x00ff00);
    const float oneLine = label->getContentSize().height;
    label->setText("two\n", 0);
    label->setXMLText(GameMarkup("no markup"));
    EXPECT_EQ(label->getString(), "one\ntwo\n");
    EXPECT_EQ(label->getContentSize(), engine::Size(200, 2 * oneLine));
    EXPECT_EQ(label->getLayer()->getText().getAttributes()[0].color, vl::COLOR_GREEN);

    label->clearText();
    label->setText("\n", 0);
    EXPECT_EQ(label->getString(), "\n\n");
    EXPECT_EQ(TextShow::node(0)->getWidth(), 960);
}

TEST_F(TextTest, OnlyASteadyTapOnALinkIsAClick) {
    TextShowParse* label = TextShowParse::node(400);
    label->parseTxt("<link=map|underline=true|MMMMMM> MMMMMM", 0xffffff);
    std::vector<std::string> clicks;
    label->linkDelegate += [&](std::string link) { clicks.push_back(link); };
    label->setTouch(nullptr);
    open(label);

    drag({8, 630}, {24, 630});
    tapAt({160, 630});
    EXPECT_THAT(clicks, ElementsAre());
    drag({8, 630}, {16, 630});
    EXPECT_THAT(clicks, ElementsAre("map"));
}

TEST_F(TextTest, RevealsSectionsOneByOneWithTheirIcons) {
    TextShowFullParse* page = open(TextShowFullParse::create(400));
    page->parseTxtByFrames("Slay <color=0xff6060|five wolves>.[end]Rewards:<money=50|g><exp=120|x>[end]<br>Good luck",
                           0xffffff, 10);
    frames(5);
    EXPECT_EQ(count("TextShowParse"), 1);
    frames(4);
    EXPECT_EQ(count("TextShowParse"), 3);
    EXPECT_EQ(page->getItemArray().size(), 2);
    EXPECT_TRUE(sees("\"120\""));
    EXPECT_FALSE(page->isParseOk());
    frames(3);
    EXPECT_TRUE(page->isParseOk());
    saveScreenshot("sections");
}

}  // namespace
}  // namespace velora
