/*
 * Follows rich text from markup to pixels: markup becomes a string with one style per character, a
 * layer breaks that string into lines and makes glyph pictures, and boxes and labels show the text
 * on a stage. The string and glyph tests need no stage. Those on the fixture share its block
 * glyphs, whose fixed size lets expected lines, rectangles and pixels be worked out by hand.
 * Within a test the order of calls matters, since later steps act on the text that earlier ones
 * left.
 */
#include <limits>

#include "desktop/host/StandIns.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Image.h"
#include "tests/velorasoft/ui/StageTest.h"
#include "velorasoft/core/text/StringConvert.h"
#include "velorasoft/text/GlyphComposition.h"
#include "velorasoft/text/SimpleTextBox.h"
#include "velorasoft/text/SimpleTextLayer.h"
#include "velorasoft/text/TextLayerLine.h"

namespace {

using namespace vl;

// The result is indexed as a 0, b 1, c 2, the space from the p element 3, d 4, e 5 and the line
// break 6. Text that follows a child inside its element is dropped, as "lost" is, and the empty f
// with a picture adds no character.
TEST(Markup, StylesAreInheritedExceptForTheUnderline) {
    const auto text = AttributedString::createFromMarkup(
        "<f link='outer' size = 22>a<f color='ff0000' u='T'>b<f color='0xFFFF0000' link='own' size='big'>c</f>lost</f>"
        "<p/><f img='x.png'/><f u='1' face='hei' img='y.png'>de</f><br/></f>");
    ASSERT_EQ(text->toString(), "abc de\n");
    const auto& style = text->getAttributes();
    EXPECT_EQ(style[0].face, "song");
    // Six digits do not give red here, while the eight of the inner element do, with alpha first
    // as in 0xFFFF0000.
    EXPECT_EQ(style[1].color, COLOR_WHITE);
    EXPECT_TRUE(style[1].underline);
    EXPECT_EQ(style[1].link, "outer");
    EXPECT_EQ(style[2].color, COLOR_RED);
    EXPECT_FALSE(style[2].underline);
    EXPECT_EQ(style[2].link, "own");
    // A size that is no number becomes -1 instead of falling back to the 22 of the outer element.
    EXPECT_EQ(style[2].size, -1);
    EXPECT_FALSE(style[5].underline);
    EXPECT_EQ(style[5].image, "y.png");
    EXPECT_EQ(style[5].face, "hei");
    EXPECT_EQ(style[6].size, 22);

    // Text without any element gives null, so a caller has to test the result before using it.
    EXPECT_EQ(AttributedString::createFromMarkup("no element"), nullptr);
}

TEST(Markup, AnEscapedTextIsShownAsItStandsWithTheStyleAroundIt) {
    // The samples hold markup of their own: a closing tag that could end the f element early, a
    // picture, an entity that must be decoded just once, a CDATA section and a comment.
    for (const std::string typed : {"<f color='ff0000'>Red</f>", "Ann & Bo", "</f><f img='x.png'/>", "&lt;", "a > b",
                                    "<![CDATA[x]]>", "<!-- x -->", "O'Neil \"Bo\"", "plain"}) {
        const auto text =
            AttributedString::createFromMarkup("<f color='ff00ff00'>" + AttributedString::escapeMarkup(typed) + "</f>");
        ASSERT_NE(text, nullptr) << typed;
        EXPECT_EQ(text->toString(), typed);
        for (const TextAttribute& style : text->getAttributes()) {
            EXPECT_EQ(style.color, COLOR_GREEN) << typed;
            EXPECT_EQ(style.image, "") << typed;
        }
    }
}

TEST(Markup, AnEscapedTextInAnAttributeStaysItsValueAndAddsNoOther) {
    // The typed value holds the same quote that delimits the attribute. Left unescaped, the first
    // sample would end link after x and leave a second color attribute behind it.
    for (const std::string quote : {"'", "\""}) {
        // The last item is wrapped in std::string because a braced list in a range-for needs one
        // element type, and the items before it are strings already.
        for (const std::string& typed : {"x" + quote + " color=" + quote + "ffff0000",
                                         quote + " img=" + quote + "y.png", std::string("O'Neil \"Bo\" & <Co>")}) {
            const auto text = AttributedString::createFromMarkup(
                "<f color='ff00ff00' link=" + quote + AttributedString::escapeMarkup(typed) + quote + ">Ann</f>");
            ASSERT_NE(text, nullptr) << typed;
            EXPECT_EQ(text->toString(), "Ann") << typed;
            for (const TextAttribute& style : text->getAttributes()) {
                EXPECT_EQ(style.link, typed);
                EXPECT_EQ(style.color, COLOR_GREEN) << typed;
                EXPECT_EQ(style.image, "") << typed;
            }
        }
    }
}

TEST(Markup, MarkupNestedDeeperThanADocumentMayBeShowsAsTheTextBetweenItsTags) {
    std::string markup = "<f color='ff0000'>a &lt;b&gt; &amp; c";
    for (int level = 0; level < 10'000; ++level) {
        markup += "<a>";
    }
    markup += "deep";
    for (int level = 0; level < 10'000; ++level) {
        markup += "</a>";
    }
    const auto text = AttributedString::createFromMarkup(markup + "</f>");
    ASSERT_NE(text, nullptr);
    // The escaped b comes out as the text <b> while the a tags vanish, so a decoded entity must
    // not be taken for a tag.
    EXPECT_EQ(text->toString(), "a <b> & cdeep");
    EXPECT_EQ(text->getAttributes()[0].color, COLOR_WHITE);
}

// A comment or a declaration that a reading beside the parser's took to end early hid two hundred thousand levels of
// elements from the bound, and the parser's recursion overflowed the stack.
TEST(Markup, MarkupThatHidesItsNestingInACommentOrADeclarationShowsAsTheTextBetweenItsTags) {
    std::string levels;
    for (int level = 0; level < 200'000; ++level) {
        levels += "<a>";
    }
    // The first head is one comment up to "-->". A reader that ended it at "<!-->" would see a
    // CDATA section next and miss the elements inside it. The second head does the same with a ">"
    // in the quoted version. The closing "]]>" belongs to no section, so it shows as text.
    for (const std::string head : {"<!--><![CDATA[-->", "\xEF\xBB\xBF<?xml \xEF\xBB\xBFversion=\"><![CDATA[\"?>"}) {
        const auto text = AttributedString::createFromMarkup(head + levels + "deep]]>");
        ASSERT_NE(text, nullptr) << head;
        // A byte order mark at the very start is kept in the text, while the one inside the
        // declaration goes with the declaration.
        const std::string byteOrderMark = head.starts_with('<') ? "" : "\xEF\xBB\xBF";
        EXPECT_EQ(text->toString(), byteOrderMark + "deep]]>") << head;
    }
}

TEST(AttributedString, RangesAndLengthsStayInside) {
    AttributedString text(U"abc");
    EXPECT_EQ(text.getAttributes()[0].size, 12);
    const TextAttribute link(COLOR_NULL, 0, "", "", "", "x");
    EXPECT_TRUE(text.setAttribute(1, 2, link));
    EXPECT_FALSE(text.setAttribute(0, 4, link));
    // This clips its range to the text, where setAttribute refused one that was too long. It also
    // joins links: a now has "x", while b and c, set before, have "xx".
    text.addAttribute(link, -5, 100, false);
    // Appending the string to itself gives abcabc with the styles repeated. The first deletion is
    // clipped and takes the last c; the second starts below zero and removes nothing.
    text.append(text);
    text.deleteString(5, 100);
    text.deleteString(-1, 2);
    EXPECT_EQ(text.toString(), "abcab");
    EXPECT_EQ(text.getAttributes()[3].link, "x");
    EXPECT_EQ(text.getAttributes()[4].link, "xx");

    // The 5 + 70000 characters are cut at 65535, and appending to a full string adds nothing.
    // Styles stay one per character throughout.
    text.append(std::u32string(70000, U'z'));
    text.append(text);
    EXPECT_EQ(text.length(), 65535);
    EXPECT_EQ(text.getAttributes().size(), 65535u);
}

TEST(GlyphComposition, MarksJoinTheirBase) {
    // The number says how many leading characters join into one glyph; 0 means that the call
    // returns false and leaves the glyph empty. In the first case the second base ends the
    // cluster, so 3 of 4 characters are taken. An a with a tilde takes no further mark, and text
    // that begins with a mark does not compose.
    const std::pair<std::u32string, size_t> cases[] = {
        {U"\u0E01\u0E34\u0E48\u0E01", 3},
        {U"\u0E32\u0E48", 2},
        {U"\u0E30\u0E48", 1},
        {U"\u0E01\u0E3A", 1},
        {U"\u0E48\u0E48", 0},
        {U"a\u0303\u0301", 2},
        {U"a\u0302", 0},
        {U"a", 0},
    };
    for (const auto& [text, length] : cases) {
        std::string glyph;
        EXPECT_EQ(ws_to_utf8_image(text, 0, glyph), length > 0);
        EXPECT_EQ(StringConvert::utf8ToWS(glyph), text.substr(0, length));
    }
}

/// Characters are 10 wide and 20 high.
struct RichTextTest : rig::StageTest {
    RichTextTest() { useBlockGlyphs(); }

    static AttributedString styled(std::u32string_view text) { return {text, TextAttribute(COLOR_WHITE, 20, "song")}; }

    // The loop ends when getLine gives null past the last line. getEnd is the index of the line's
    // last character, hence the + 1, and a line break or trailing spaces belong to the line they
    // end.
    static std::string linesOf(const TextLayer& layer) {
        std::string lines;
        for (uint16_t i = 0; const TextLayerLine* line = layer.getLine(i); ++i) {
            lines += i > 0 ? "|" : "";
            StringConvert::wsToUTF8(layer.getText().toWString(), line->getStart(),
                                    line->getEnd() - line->getStart() + 1, lines);
        }
        return lines;
    }
};

TEST_F(RichTextTest, LinesBreakBeforeTheWordThatWouldNotFit) {
    // A width of 100 holds ten characters. At 130 the word of 16 letters breaks after c, not after
    // m, which leaves 13 letters that fill the second line exactly. A width below one character
    // still places one per line, and a width of 0 breaks only at line breaks.
    const struct {
        float width;
        std::u32string text;
        std::string lines;
    } cases[] = {
        {100, U"", ""},
        // The spaces at a break end the line before it, so that no wrapped line starts with one.
        {100, U"one two, three", "one two, |three"},
        {100, U"one two,   three", "one two,   |three"},
        {30, U"一二三四五六七", "一二三|四五六|七"},
        {130, U"abcdefghijklmnop", "abc|defghijklmnop"},
        {5, U"ab", "a|b"},
        {0, U"one two\nthree\n", "one two\n|three\n"},
        {100, U"abcdefg\nhijk", "abcdefg\n|hijk"},
    };
    for (const auto& [width, text, lines] : cases) {
        TextLayer layer(width, TextAnchor::Left);
        layer.append(styled(text));
        EXPECT_EQ(linesOf(layer), lines);
    }
    // The spaces that end a line take no room in it, so that a line anchored right ends with its last word.
    TextLayer spaced(100, TextAnchor::Right);
    spaced.append(styled(U"one two,   three"));
    TextLayer bare(100, TextAnchor::Right);
    bare.append(styled(U"one two,"));
    ASSERT_NE(spaced.getLine(0), nullptr);
    EXPECT_EQ(spaced.getLine(0)->getW(), bare.getLine(0)->getW());
}

TEST_F(RichTextTest, CharactersAreFoundWhereTheyAreAnchored) {
    TextLayer layer(100, TextAnchor::Right);
    layer.setLineSpace(6);
    // The line break has an index too: 1 and 2 are at 0 and 1, the break at 2, and 345 begins at
    // 3. The height is 20 + 6 + 20 = 46.
    layer.append(styled(U"12\n345"));
    EXPECT_EQ(layer.getHeight(), 46);
    EXPECT_EQ(layer.getContentWidth(), 30);
    // The second line is 30 wide and ends at 100, so it starts at 70 and its 4 at 80; its top is
    // 20 + 6.
    EXPECT_EQ(layer.getCharRect(4), Rectangle2D(80, 26, 10, 20));
    EXPECT_EQ(layer.getCharRect(2), Rectangle2D(0, 20, 1, 20));
    EXPECT_EQ(layer.getCharRect(6), Rectangle2D(0, 0, 0, 0));

    TextLayerClickInfo info;
    // The first point lies in the gap between the lines, from 20 to 26, and the second lies left
    // of the first line, which starts at 80.
    EXPECT_FALSE(layer.click(85, 23, info));
    EXPECT_FALSE(layer.click(75, 10, info));
    ASSERT_TRUE(layer.click(85, 30, info));
    EXPECT_EQ(info.character, U'4');

    layer.setEnableMultiline(false);
    EXPECT_EQ(layer.getLineCount(), 1);
    layer.setEnableMultiline(true);
    layer.removeLine(0);
    layer.removeLine(7);
    EXPECT_EQ(linesOf(layer), "345");
}

TEST_F(RichTextTest, MarksComposeOnlyWhenInsertedWithTheirBase) {
    TextLayer layer(0, TextAnchor::Left);
    // The first mark arrives with its base, and one picture 20 wide holds both. Index 2 is the
    // second a, which stays 10 wide because its mark comes in a later call.
    layer.append(styled(U"a\u0303a"));
    layer.append(U'\u0303');
    EXPECT_EQ(layer.getCharImage(0)->getWidth(), 20);
    EXPECT_EQ(layer.getCharImage(2)->getWidth(), 10);
}

// Each character was drawn by the host, so a tip or a notice as long as a frame drew a thousand copies of one glyph.
// Each look is drawn once per change of the text, and its copies show the same pixels.
TEST_F(RichTextTest, AGlyphIsDrawnOnceForEachLookThatAChangeShows) {
    desktop::StandIns::instance().startRecording();
    TextLayer layer(200, TextAnchor::Left);
    AttributedString text = styled(std::u32string(500, U'\uFFFD') + U"ab");
    text.setAttribute(1, 1, TextAttribute(COLOR_RED, 20, "song"));
    layer.append(text);
    layer.append(styled(U"aa"));
    // The first append draws four looks. The second draws its a anew, once for two letters,
    // because pictures are shared within one change and not across changes.
    EXPECT_EQ(desktop::StandIns::instance().calls("createTextBitmapWithBG").size(), 5u);  // red, then white, a, b; a
    ASSERT_EQ(layer.getText().length(), 504);
    const auto pixels = [&](int index) {
        const auto data = layer.getCharImage(index)->getData();
        return std::vector<uint8_t>(data.begin(), data.end());
    };
    EXPECT_EQ(pixels(499), pixels(0));
    EXPECT_NE(pixels(1), pixels(0));
    EXPECT_EQ(pixels(503), pixels(500));
    EXPECT_EQ(layer.getCharImage(2)->getWidth(), layer.getCharImage(0)->getWidth());

    // With a border, each copy holds what the host draws for its glyph alone.
    TextLayer bordered(200, TextAnchor::Left);
    bordered.setBorder(2, COLOR_BLACK);
    bordered.append(styled(U"abba"));
    for (int index = 0; index < 4; ++index) {
        engine::Image alone;
        alone.initWithColorString(index == 0 || index == 3 ? "a" : "b", 0, 0,
                                  engine::alignmentCode(engine::TextAlignment::Left, engine::VerticalAlignment::Top),
                                  "song", 20, 2, COLOR_WHITE.toARGB(), COLOR_BLACK.toARGB());
        const auto data = bordered.getCharImage(index)->getData();
        EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()),
                  std::vector<uint8_t>(alone.getData().begin(), alone.getData().end()))
            << index;
    }
}

/// Remembers the links that are touched.
struct LinkBox : SimpleTextBox {
    using SimpleTextBox::SimpleTextBox;
    void onTextClicked(const TouchEvent*, const TextLayerClickInfo& info) override {
        links.push_back(info.attribute.link);
    }
    std::vector<std::string> links;
};

TEST_F(RichTextTest, ATextBoxDrawsWrapsAndReportsItsMarkup) {
    // The two halves differ so that a picture drawn upside down would show.
    writePicture("icon.png", 30, 30, [](int, int y) { return y < 15 ? 0x0000FF : 0xFFFF00; });
    LinkBox* box = add(engine::make<LinkBox>(70, 60));
    box->setEnable(true);
    ASSERT_TRUE(box->initWithXMLText(
        "<f size=20 color=ffff0000>12<f img='res://icon.png'>*</f><f img='res://missing.png'>*</f><f size='big'>?</f>"
        "<p/><f color=ff00ff00 u=true link=shop>link</f></f>"));

    // The second pass runs after the context was lost, so the text and its picture have to come
    // back without being set again.
    for (int context = 0; context < 2; ++context) {
        const auto shot = screenshot();
        EXPECT_EQ(shot.at(5, 5), 0u);
        EXPECT_EQ(shot.at(5, 15), 0xFF0000u);
        EXPECT_EQ(shot.at(35, 5), 0x0000FFu);
        EXPECT_EQ(shot.at(35, 25), 0xFFFF00u);
        // The wrapped line starts with its word, not with the space before it.
        EXPECT_EQ(shot.at(5, 40), 0x00FF00u);
        EXPECT_EQ(shot.at(35, 40), 0x00FF00u);
        EXPECT_EQ(shot.at(45, 40), 0u);
        loseContext();
    }
    // The word is 40 wide, so this tap lands beyond it and reports no link.
    tapAt(at(55, 40));
    tapAt(at(30, 40));
    EXPECT_THAT(box->links, testing::ElementsAre("shop"));

    // Markup without an element leaves the text as it was, whereas a file that fails to load
    // empties it.
    EXPECT_EQ(box->appendXMLText("no element")->getString(), "12**? link");
    EXPECT_FALSE(box->initFromFile("res://missing.xml"));
    EXPECT_EQ(box->getString(), "");
}

TEST_F(RichTextTest, ATextBoxIsDraggedFreelyAndScrolledWithinItsText) {
    SimpleTextBox* box = add(SimpleTextBox::node(10, 50));
    box->setEnable(true);
    box->appendText(styled(U"1234"));
    // Four lines of one character are 80 high. Dragging up by 40 ends the text at 40, beyond the
    // limit of 50 - 80 = -30 to which setViewPosY holds the view.
    drag(at(5, 45), at(9, 5));
    const auto shot = screenshot();
    EXPECT_EQ(shot.at(0, 39), 0xFFFFFFu);
    EXPECT_EQ(shot.at(0, 40), 0u);

    EXPECT_EQ(box->setViewPosY(500), -30);
    EXPECT_EQ(box->setViewPosY(-5), 0);
    // At 40 wide the text wraps anew into one line, which is shorter than the box and leaves
    // nothing to scroll.
    box->setSize(40, 50);
    EXPECT_EQ(box->getTextLayerHeigh(), 20);
    EXPECT_EQ(box->setViewPosY(500), 0);
}

// A text given no finite place draws nothing and leaves what is drawn after it where it belongs.
TEST_F(RichTextTest, ATextAtNoFinitePlaceLeavesWhatFollowsWhereItBelongs) {
    TextLayer layer(100, TextAnchor{});
    layer.append(styled(U"12"));
    // The drawing refers to the layer without owning it, so the layer must live until the
    // screenshot is taken.
    add(engine::make<rig::Drawing>([&](Graphics2D& g) {
        layer.render(&g, std::numeric_limits<float>::quiet_NaN(), 0);
        layer.render(&g, 0, 0);
    }));
    const auto shot = screenshot();
    EXPECT_EQ(shot.at(5, 10), 0xFFFFFFu);
    EXPECT_EQ(shot.at(15, 10), 0xFFFFFFu);
    EXPECT_EQ(shot.at(25, 10), 0u);
}

TEST_F(RichTextTest, ASimpleLayerHangsAtItsAnchorAndShowsAnOversizedLineInRed) {
    SimpleTextLayer* label = add(SimpleTextLayer::node());
    label->setPosition(100, 100);
    label->setAnchor(TextAnchor::Right);
    label->appendText(styled(U"123"));
    const auto shot = screenshot();
    EXPECT_EQ(shot.at(70, 100), 0xFFFFFFu);
    EXPECT_EQ(shot.at(100, 100), 0u);
    EXPECT_EQ(label->getContentSize(), engine::Size(30, 20));

    // With the three characters already there, the line exceeds the limit even when the division
    // rounds down: for a limit of 4096, 409 + 3 characters are 4120 wide.
    label->appendText(std::u32string(engine::gl::maxTextureSize() / 10, U'1'));
    EXPECT_EQ(screenshot().at(70, 110), 0xFF0000u);
}

}  // namespace
