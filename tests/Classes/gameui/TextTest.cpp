#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Classes/gameui/text/TextShowParse.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/engine/Logged.h"
#include "tests/support/game/GameTest.h"
#include "ui/controls/UIComponent.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/ui/UILayerRect.h"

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

// An outside text laid in by its door is shown as its letters, in the span that the game's markup opened for it; the
// door's own letters that it held are not read as the signs.
TEST(SpanMarkupTest, AnOutsideTextIsShownAsItsLettersInsideItsSpan) {
    const std::pair<std::string, std::string> cases[] = {
        {"<b>A|n>", "[<b>A|n> 6aa4ee addfriend][ asks. aaa ]"},
        {"<link=x|B<br>", "[<link=x|B<br> 6aa4ee addfriend][ asks. aaa ]"},
        {"\uE0F0x\uE0F2", "[\uFFFDx\uFFFD 6aa4ee addfriend][ asks. aaa ]"},
    };
    for (const auto& [name, runs] : cases) {
        EXPECT_EQ(runsOf("<color=0x6AA4EE|link=addfriend|" + spanLetters(name) + "> asks."), runs) << name;
    }
    // In a link and an item's name, which a header holds (and lowers), the letters are the signs too.
    const auto item = parseSpans("<items=7|" + spanLetters("S<w>") + "|96|3|2|><link=" + spanLetters("a|b") + "|x>", 0);
    ASSERT_EQ(item.size(), 2u);
    EXPECT_EQ(item[0].text, "s<w>");
    EXPECT_EQ(item[1].link, "a|b");
}

// A pattern written in the code takes what a text of the tables that holds markup takes: an outside text as its
// letters, an amount of money grouped, the game's own markup and its texts as they stand. (A plain string does not
// compile.)
TEST(SpanMarkupTest, APatternInTheCodeLaysInOutsideTextAsLettersAndMoneyGrouped) {
    const GameMarkup icon = GameMarkup::format("<a img=\"{0%s}\">1</a>", OutsideText{"a\"b.png"});
    EXPECT_EQ(icon.text(), "<a img=\"a&quot;b.png\">1</a>");
    EXPECT_EQ(GameMarkup::format("<f>{0%s}{1%s}</f><f>{2%d} {3%s}</f>", icon, Money{2000200}, 7,
                                 OutsideText{"<f size=\"3000\">&</f>"})
                  .text(),
              "<f><a img=\"a&quot;b.png\">1</a>2,000,200</f><f>7 &lt;f size=&quot;3000&quot;&gt;&amp;&lt;/f&gt;</f>");
    EXPECT_EQ(formatMarkup("{0%s}:", OutsideText{"<Ann>"}), "&lt;Ann&gt;:");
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

// However a text's colour reaches a label, by the span markup, the rich text's own tags or a script's call, one that
// sinks into what its letters are drawn on (their outline, their backing, else the one-coloured panel that holds them)
// is drawn in the readable form of its hue, as pure red in the game's readable red; one that can be read keeps the
// colour it was sent in, and the span markup's records keep what was written. Where what lies beneath is not known, a
// picture or nothing yet, the colour is drawn as sent: a dark text meant for light stone is not lightened.
TEST_F(TextTest, AColourThatCannotBeReadOnItsGroundIsDrawnInItsReadableFormAndAnyOtherAsSent) {
    enum class Under { Nothing, DarkPanel, LightPanel, Picture };
    struct Case {
        const char* name;
        int border;
        std::optional<vl::Color> backing;
        Under under;
        std::function<void(TextShow&)> write;
        uint32_t shown;
    };
    const auto spans = [](const char* markup) {
        return [markup](TextShow& label) { static_cast<TextShowParse&>(label).parseTxt(markup, 0xFFFFFF); };
    };
    const auto rich = [](const char* markup) { return [markup](TextShow& label) { label.setUntrustedText(markup); }; };
    const auto script = [](int colour) { return [colour](TextShow& label) { label.setText("Busy", colour); }; };
    const uint32_t red = UtilExt::kTextRed.rgb;
    const Case cases[] = {
        {"a span's pure red in an outline", 1, {}, Under::Nothing, spans("<color=0xff0000|Foe>"), red},
        {"a span's pure red on a dark panel", 0, {}, Under::DarkPanel, spans("<color=0xff0000|Foe>"), red},
        {"a tag's pure red", 8, {}, Under::Nothing, rich("<f color=\"ffff0000\">Foe</f>"), red},
        {"a script's pure red on a dark panel", 0, {}, Under::DarkPanel, script(0xFF0000), red},
        {"a span's green", 1, {}, Under::Nothing, spans("<color=0x97ED00|Ann>"), 0x97ED00},
        {"an item's blue", 0, {}, Under::DarkPanel, spans("<color=0x6AA4EE|Blade>"), 0x6AA4EE},
        {"the readable red", 1, {}, Under::Nothing, rich("<f color=\"ffff7070\">Foe</f>"), red},
        {"pure red on a light backing", 0, vl::COLOR_WHITE, Under::DarkPanel, script(0xFF0000), 0xFF0000},
        {"black on a light backing", 0, vl::COLOR_WHITE, Under::Nothing, script(0x000000), 0x000000},
        {"a dark red on a light panel", 0, {}, Under::LightPanel, script(0x6B1010), 0x6B1010},
        {"a dark red on a picture", 0, {}, Under::Picture, script(0x6B1010), 0x6B1010},
        {"a dark red on nothing yet", 0, {}, Under::Nothing, script(0x6B1010), 0x6B1010},
        {"pure red on a picture", 0, {}, Under::Picture, script(0xFF0000), 0xFF0000},
    };
    const auto panel = [](Under under) -> ui::UIComponent* {
        if (under == Under::Nothing) {
            return nullptr;
        }
        auto* holder = engine::make<ui::UIComponent>();
        if (under == Under::Picture) {
            holder->setLayerRect(std::make_unique<vl::UILayerRect>(vl::UILAYER_STYLE_IMAGE_BACK_4));
        } else {
            const vl::Color face = under == Under::DarkPanel ? vl::COLOR_BLACK : vl::COLOR_WHITE;
            holder->setLayerRect(vl::UILayerRect::createWithColor(face, face));
        }
        return holder;
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TextShowParse* label = TextShowParse::node(300, each.border);
        if (ui::UIComponent* holder = panel(each.under)) {
            holder->addChild(label);
        }
        if (each.backing) {
            label->setBG(*each.backing);
        }
        each.write(*label);
        EXPECT_EQ(label->getLayer()->getText().getAttributes().at(0).color.toARGB() & 0xFFFFFF, each.shown);
    }
    // The deep blue of the span markup's fifth colour sinks into a black outline: it is drawn lighter, still blue.
    TextShowParse* blue = TextShowParse::node(300, 1);
    blue->parseTxt("<id=1|5|Wolf>", 0xFFFFFF);
    const uint32_t shown = blue->getLayer()->getText().getAttributes().at(0).color.toARGB() & 0xFFFFFF;
    EXPECT_GE(vl::readingContrast(shown, 0), vl::kLeastReadingContrast) << std::hex << shown;
    EXPECT_GT(shown & 0xFF, shown >> 16 & 0xFF) << std::hex << shown;
    // Yellow on a white panel is drawn darker, still yellow.
    TextShowParse* yellow = TextShowParse::node(300);
    panel(Under::LightPanel)->addChild(yellow);
    yellow->setText("Gold", 0xFFFF00);
    const uint32_t darker = yellow->getLayer()->getText().getAttributes().at(0).color.toARGB() & 0xFFFFFF;
    EXPECT_GE(vl::readingContrast(darker, 0xFFFFFF), vl::kLeastReadingContrast) << std::hex << darker;
    EXPECT_EQ(darker >> 16 & 0xFF, darker >> 8 & 0xFF) << std::hex << darker;
    EXPECT_EQ(runsOf("<color=0xff0000|Foe>"), "[Foe ff0000 ]");
}

// A text is mostly written before it is laid on its panel: once it is shown there, a colour that sinks into a panel of
// one colour is drawn in its readable form, as if it had been written there, and one on a picture still as sent. So
// too where the panel is on the screen before the text is laid on it.
TEST_F(TextTest, AColourWrittenBeforeTheTextLiesOnAPanelIsJudgedOnThatPanelOnceShown) {
    struct Case {
        const char* name;
        std::unique_ptr<vl::UILayerRect> face;
        uint32_t sent;
        bool panelShownFirst;
        uint32_t shown;
    };
    const auto fill = [](const vl::Color& face) { return vl::UILayerRect::createWithColor(face, face); };
    const auto picture = [] { return std::make_unique<vl::UILayerRect>(vl::UILAYER_STYLE_IMAGE_BACK_4); };
    Case cases[] = {
        {"pure red on a dark panel", fill(vl::COLOR_BLACK), 0xFF0000, false, UtilExt::kTextRed.rgb},
        {"pure red laid on a dark panel shown", fill(vl::COLOR_BLACK), 0xFF0000, true, UtilExt::kTextRed.rgb},
        {"pure red on a picture", picture(), 0xFF0000, false, 0xFF0000},
        {"a dark red on a light panel", fill(vl::COLOR_WHITE), 0x6B1010, false, 0x6B1010},
    };
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    for (Case& each : cases) {
        SCOPED_TRACE(each.name);
        TextShow* label = TextShow::node(300);
        label->setText("Foe", static_cast<int>(each.sent));
        EXPECT_EQ(label->getLayer()->getText().getAttributes().at(0).color.toARGB() & 0xFFFFFF, each.sent)
            << "judged before it lay on anything";
        auto* holder = engine::make<ui::UIComponent>();
        holder->setLayerRect(std::move(each.face));
        if (each.panelShownFirst) {
            scene->addChild(holder);
            holder->addChild(label);
        } else {
            holder->addChild(label);
            scene->addChild(holder);
        }
        EXPECT_EQ(label->getLayer()->getText().getAttributes().at(0).color.toARGB() & 0xFFFFFF, each.shown);
        EXPECT_EQ(label->getString(), "Foe\n");
        holder->removeFromParent();
    }
}

// Whenever the ground under a text changes, as when it is moved from a dark panel onto a pale one or its panel's face
// turns pale, each colour is judged again from the one that it was given, never from one that the door drew: it stands
// as if written on the new ground, and on a picture as given.
TEST_F(TextTest, AColourIsJudgedAgainFromTheOneGivenWheneverTheGroundUnderTheTextChanges) {
    enum class Change { MovedTo, FaceTurns };
    struct Step {
        Change change;
        std::optional<vl::Color> face;
    };
    struct Case {
        const char* name;
        uint32_t given;
        std::vector<Step> steps;
        std::optional<uint32_t> shown;
    };
    const std::optional<vl::Color> dark = vl::COLOR_BLACK, pale = vl::COLOR_WHITE, picture;
    const Case cases[] = {
        {"yellow moved from a dark panel onto a pale one", 0xFFFF00, {{Change::MovedTo, pale}}, std::nullopt},
        {"yellow on a panel whose face turns pale", 0xFFFF00, {{Change::FaceTurns, pale}}, std::nullopt},
        {"a dark red moved from a dark panel onto a pale one", 0x6B1010, {{Change::MovedTo, pale}}, 0x6B1010},
        {"a dark red on a panel whose face turns pale", 0x6B1010, {{Change::FaceTurns, pale}}, 0x6B1010},
        {"pure red moved from a dark panel onto a picture", 0xFF0000, {{Change::MovedTo, picture}}, 0xFF0000},
        {"pure red moved onto a pale panel and back",
         0xFF0000,
         {{Change::MovedTo, pale}, {Change::MovedTo, dark}},
         UtilExt::kTextRed.rgb},
        {"pure red whose panel turns pale and dark again",
         0xFF0000,
         {{Change::FaceTurns, pale}, {Change::FaceTurns, dark}},
         UtilExt::kTextRed.rgb},
    };
    const auto faced = [](const std::optional<vl::Color>& face) {
        return face ? vl::UILayerRect::createWithColor(*face, *face)
                    : std::make_unique<vl::UILayerRect>(vl::UILAYER_STYLE_IMAGE_BACK_4);
    };
    std::vector<engine::Node*> panels;
    const auto panel = [&](const std::optional<vl::Color>& face) {
        auto* holder = engine::make<ui::UIComponent>();
        holder->setLayerRect(faced(face));
        panels.push_back(show(holder));
        return holder;
    };
    const auto drawn = [](const TextShow& text) {
        return text.getLayer()->getText().getAttributes().at(0).color.toARGB() & 0xFFFFFF;
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TextShow* label = TextShow::node(300);
        ui::UIComponent* holder = panel(dark);
        holder->addChild(label);
        label->setText("Foe", static_cast<int>(each.given));
        // What a text written straight on the last ground shows.
        TextShow* written = TextShow::node(300);
        panel(each.steps.back().face)->addChild(written);
        written->setText("Foe", static_cast<int>(each.given));
        for (const Step& step : each.steps) {
            if (step.change == Change::MovedTo) {
                const engine::Ref<TextShow> kept(label);
                label->removeFromParent();
                panel(step.face)->addChild(label);
            } else {
                holder->setLayerRect(faced(step.face));
            }
            frames();
        }
        EXPECT_EQ(drawn(*label), each.shown.value_or(drawn(*written))) << std::hex << drawn(*label);
        if (!each.shown) {
            EXPECT_NE(drawn(*label), each.given) << "judged on the pale ground";
        }
        EXPECT_EQ(label->getString(), "Foe\n");
        for (engine::Node* each : std::exchange(panels, {})) {
            each->removeFromParent();
        }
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
