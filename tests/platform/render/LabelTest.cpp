/*
 * Checks when a label has the host render its text again, what it passes to the host, and how the
 * host measures and wraps. textRenderings() keeps a record of the host calls, which the tests
 * count or read through lastRendering(), while pixel() and inkedBox() show what reached the
 * screen. Labels cut from a character map and the Unicode conversions are tested here too.
 */
#include "platform/engine/text/Label.h"

#include "platform/engine/render/Image.h"
#include "platform/engine/render/TextBitmap.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/Unicode.h"
#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;
using rig::IsAboutColor;
using testing::ElementsAre;

class LabelTest : public rig::RenderTest {
public:
    /// Alignment, width, height, border width, text colour and border colour of the last rendering.
    static std::vector<uint32_t> lastRendering() {
        std::vector<uint32_t> numbers;
        // Copied into a local, so that the span below views something that lives through the loop.
        const auto arguments = textRenderings().back().arguments;
        for (const java::Value& value : std::span(arguments).subspan(3)) {
            // Cast to unsigned, so that colours with a high alpha, such as 0xFFFFFFFF, compare as
            // they are written.
            numbers.push_back(static_cast<uint32_t>(std::get<int32_t>(value)));
        }
        return numbers;
    }

    // A width of 0 means no wrapping. The image is rendered directly, without a label.
    static Size sizeOf(const std::string& text, int width = 0, int border = 0, int fontSize = 20) {
        Image image;
        EXPECT_TRUE(image.initWithColorString(text, width, 0, 0x11, "song", fontSize, border, 0xFFFFFF, 0));
        return {image.getWidth(), image.getHeight()};
    }
};

TEST_F(LabelTest, APlainLabelIsRenderedOnceForEachChangeAndTinted) {
    Label* label = showAt(Label::labelWithStringCBG("█", "Arial", 40, 0, 0xFF00FF00, 0), {100, 100});
    // Without a border the label is drawn white and tinted by setColor; the green passed above
    // does not show. So a new colour, or the same text again, needs no second rendering.
    EXPECT_EQ(pixel({100, 100}), 0xFFFFFFu);
    label->setColor(kRed);
    label->setString("█");
    EXPECT_EQ(pixel({100, 100}), 0xFF0000u);
    EXPECT_EQ(textRenderings().size(), 1u);

    label->setString("");
    EXPECT_EQ(inkedBox(), Rect());
    EXPECT_EQ(label->getContentSize(), Size());
}

TEST_F(LabelTest, ABorderedLabelIsRenderedAgainForAColourButNotForAFade) {
    Label* label = Label::labelWithStringCBG("██", {}, TextAlignment::Left, "song", 34, 2, 0xFFFFFFFF, 0xFF0000FF);
    showAt(label, {100, 100})->setAnchorPoint({});
    EXPECT_THAT(lastRendering(), ElementsAre(0x31, 0, 0, 2, 0xFFFFFFFF, 0xFF0000FF));
    const Rect ink = inkedBox();
    // The intersection equals the ink only if no part of the border sticks out of the box.
    EXPECT_EQ(ink.intersection(label->boundingBox()), ink);

    label->setColor(kRed);
    // Opacity is applied while drawing: half of red is 0x800000, and the count stays at two.
    label->setOpacity(128);
    EXPECT_THAT(pixel({112, 115}), IsAboutColor(0x800000));
    EXPECT_THAT(lastRendering(), ElementsAre(0x31, 0, 0, 2, 0xFFFF0000, 0xFF0000FF));
    EXPECT_EQ(textRenderings().size(), 2u);
}

TEST_F(LabelTest, TheUnderlineKeepsItsLength) {
    // A space leaves no ink of its own, so the inked box is the underline alone. It was made for a
    // width of 80 and must not stretch to 120.
    Label* label = showAt(Label::create(" ", "song", 20, {80, 20}), {100.5f, 100.5f});
    label->setUnderLine(kGreen);
    label->setAnchorPoint({});
    label->setDimensions({120, 20});
    EXPECT_NEAR(inkedBox().size.width, 80, 1);
    EXPECT_EQ(pixel({140, 100}), 0x00FF00u);
}

TEST_F(LabelTest, APackedLabelChangesOnlyByTwoColours) {
    PackedTTFLabel* label = PackedTTFLabel::labelTTFPackedWithStr("a", kWhite, "song", 20);
    label->setColor(kRed);
    // setColor with one colour leaves the last rendering at white on black; the call with two
    // colours renders anew.
    EXPECT_THAT(lastRendering(), ElementsAre(0x33, 0, 0, 8, 0xFFFFFFFF, 0xFF000000));
    label->setColor(0xFFFFFF00, 0xFF0000FF);
    EXPECT_THAT(lastRendering(), ElementsAre(0x33, 0, 0, 8, 0xFFFFFF00, 0xFF0000FF));
}

TEST_F(LabelTest, WithoutAHostRendererALabelIsEmpty) {
    desktop::StandIns::instance().remove(kTextBitmapClass, "createTextBitmapWithBG");
    show(Label::labelWithStringCBG("a", "song", 20, 8, 0xFFFFFF, 0));
    EXPECT_EQ(inkedBox(), Rect());
}

TEST_F(LabelTest, TheHostMeasuresAndWrapsText) {
    const Size letter = sizeOf("m");
    // The border does not add to the measured size.
    EXPECT_EQ(sizeOf("m", 0, 8), letter);
    EXPECT_GT(sizeOf(" ").width, 0);
    EXPECT_EQ(sizeOf("中"), Size(20, letter.height));
    // Two Thai marks over a consonant take no room beyond the consonant.
    EXPECT_EQ(sizeOf("กี้"), sizeOf("ก"));
    EXPECT_GT(sizeOf("m", 0, 0, -1).height, 0);

    const int threeLetters = 3 * static_cast<int>(letter.width);
    // The width holds three letters. "m mmm" is too long, so "m mmm m" takes three lines; seven
    // letters without a space are broken 3 + 3 + 1; an empty line counts as a line.
    const std::pair<const char*, float> lineCounts[] = {
        {"mmm", 1}, {"mmm mmm", 2}, {"m mmm m", 3}, {"mmmmmmm", 3}, {"m\n\nm", 3}, {"中中中中", 2},
    };
    for (const auto& [text, lines] : lineCounts) {
        EXPECT_EQ(sizeOf(text, threeLetters).height, lines * letter.height) << text;
    }
}

// A text as long as a frame was laid out and drawn whole: seconds, and a texture larger than a phone holds.
TEST_F(LabelTest, ALabelLaysOutNoMoreThanItsMostCharacters) {
    std::string text;
    for (size_t i = 0; i < Label::kMostCharacters + 10; ++i) {
        // Characters of one and three bytes alternate, so a limit counted in bytes would cut at
        // another place.
        text += i % 2 ? "m" : "中";
    }
    Label* label = Label::create(text, "song", 12, {300, 0});
    EXPECT_EQ(label->getString(), text);
    const std::u32string shown = toUtf32(label->getShownText());
    EXPECT_EQ(shown.size(), Label::kMostCharacters);
    EXPECT_EQ(shown, toUtf32(text).substr(0, Label::kMostCharacters));
    const std::string rendered = std::get<std::string>(textRenderings().back().arguments.at(0));
    EXPECT_EQ(rendered, label->getShownText());
}

TEST_F(LabelTest, ACharacterMapPicksCellsRowByRow) {
    CharMapLabel* label = showAt(CharMapLabel::create("2x1", quarters(), 20, 20, '0'), {100, 100});
    // '2' and '1' pick the third and second cell. 'x' lies 72 places after '0', far beyond the
    // four cells, so it draws nothing but keeps its room.
    EXPECT_THAT((std::vector{pixel({110, 110}), pixel({130, 110}), pixel({150, 110})}),
                ElementsAre(0x0000FF, 0, 0x00FF00));
    label->setAdvance(12);
    EXPECT_EQ(label->boundingBox(), inkedBox());
    label->setString("");
    // An empty text has no width but keeps the height of a cell.
    EXPECT_EQ(label->getContentSize(), Size(0, 20));
}

TEST(UnicodeTest, ConvertsBothWaysAndReplacesWhatIsNotText) {
    EXPECT_EQ(toUtf16("aé中😀"), u"aé中😀");
    EXPECT_EQ(toUtf8(u"aé中😀"), "aé中😀");
    // A sequence broken off by 'z' gives one replacement and spares the 'z'. The lone 80, the pair
    // C0 80 and the F0 at the end give one each.
    EXPECT_EQ(toUtf32("\xE4\xB8z\x80\xC0\x80\xF0"), U"\uFFFDz\uFFFD\uFFFD\uFFFD");
}

}  // namespace
