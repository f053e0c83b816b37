#include "platform/engine/text/NativeFontLabel.h"

#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/Unicode.h"
#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;

/// Every character is a block of 10 x 20, but for the empty space and "?", which the font lacks.
class NativeFontLabelTest : public rig::RenderTest {
public:
    NativeFontLabelTest() {
        auto& standIns = desktop::StandIns::instance();
        standIns.set(NativeFont::kJavaClass, "getHeight", [this](int32_t) { return glyphHeight; });
        // The pixels are delivered by a call back into the engine before this returns; the result
        // then tells whether the font has the character. The sizes are read at each call, so a
        // test can change them before it makes a label.
        standIns.set(NativeFont::kJavaClass, "loadCharactor", [this](int32_t, int32_t code) {
            NativeFont::onCharactorLoaded(java::Ints(glyphWidth * glyphHeight, code == ' ' ? 0 : -1), glyphWidth);
            return code != '?';
        });
    }

    NativeFontLabel* label(const std::string& text, float width = -1, TextAlignment alignment = TextAlignment::Left) {
        NativeFontLabel* result = show(NativeFontLabel::create(text, "song", 15, width, alignment));
        result->setAnchorPoint({});
        return result;
    }

    static NativeFontCache& cache() {
        // The labels ask for "song" at 15, yet their glyphs are found under this name.
        return *NativeFontManager::sharedNativeFontManager()->getFontCacheForName("Default_14");
    }

    static std::string ideographs(int count) {
        std::u16string text;
        for (int i = 0; i < count; ++i) {
            // Consecutive code points, so no two characters can share a glyph in the cache.
            text += static_cast<char16_t>(0x4E00 + i);
        }
        return toUtf8(text);
    }

    /// The text as its sprites stand, with "|" between lines.
    static std::string linesOf(const NativeFontLabel& shown) {
        std::string text;
        // The first character must have a sprite, since its height is where the counting of lines
        // starts.
        float y = shown.getChildByTag(0)->getPositionY();
        for (int tag = 0; tag < 100; ++tag) {
            const auto* sprite = shown.getChildByTag<Sprite>(tag);
            for (char c = ' '; sprite && sprite->isVisible() && c <= 'z'; ++c) {
                if (const GlyphDef* glyph = cache().getGlyph(c, true);
                    glyph && glyph->rect == sprite->getTextureRect()) {
                    // A sprite 20 lower than the one before it adds one "|", one 40 lower would
                    // add two. Hidden sprites, such as the space at a break, are left out.
                    text.append(static_cast<size_t>((y - sprite->getPositionY()) / 20), '|') += c;
                    y = sprite->getPositionY();
                }
            }
        }
        return text;
    }

    int32_t glyphWidth = 10;
    int32_t glyphHeight = 20;
};

TEST_F(NativeFontLabelTest, PacksGlyphsInRowsAndStoresASpaceForWhatIsMissing) {
    EXPECT_EQ(label("?bcdefghijk\nl")->getContentSize(), Size(110, 40));
    EXPECT_EQ(cache().getGlyph('?', true)->rect, Rect(0, 0, 10, 20));
    EXPECT_EQ(cache().getGlyph('b', true)->rect, Rect(11, 0, 10, 20));
    // Glyphs stand 11 apart, so eleven of them take 121 pixels of the first row; 'l', the twelfth,
    // opens the next row at 22.
    EXPECT_EQ(cache().getGlyph('l', true)->rect, Rect(0, 22, 10, 20));
    EXPECT_EQ(cache().getGlyph('z', true), nullptr);
    // The upper line begins with the missing "?", which is drawn as empty space.
    EXPECT_EQ(pixel({5, 30}), 0u);
    EXPECT_EQ(pixel({5, 10}), 0xFFFFFFu);
}

TEST_F(NativeFontLabelTest, WrapsAtSpacesOrAnywhere) {
    // Without breaks inside words, a word wider than the label stays whole. With them, 35 holds
    // three blocks of 10, and a width of 5 still gets one character to a line. An empty line takes
    // no height.
    const std::tuple<const char*, float, bool, const char*> cases[] = {
        {"ab cd ef", 55, false, "ab cd|ef"}, {"abcdefg h", 35, false, "abcdefg|h"},
        {"ab\n\ncd", 99, false, "ab|cd"},    {"abcdefg", 35, true, "abc|def|g"},
        {"abc", 5, true, "a|b|c"},           {"ab\ncdef", 35, true, "ab|cde|f"},
    };
    for (const auto& [text, width, anywhere, expected] : cases) {
        NativeFontLabel* shown = label(text, width);
        shown->setLineBreakWithoutSpace(anywhere);
        EXPECT_EQ(linesOf(*shown), expected);
        EXPECT_EQ(shown->getString(), text);
    }
}

TEST_F(NativeFontLabelTest, TheBorderComesWithTheNextLayoutAndMovesWithItsLine) {
    NativeFontLabel* shown = label("abc\nd", -1, TextAlignment::Right);
    shown->setPosition(100, 100);
    shown->setColorCBG(0xFFFF0000, 0xFF0000FF);
    EXPECT_EQ(pixel({125, 110}), 0xFF0000u);
    // The text colour changes at once, but the ink has not grown: no border is there yet.
    EXPECT_EQ(inkedBox(), Rect(100, 100, 30, 40));

    shown->updateLabel();
    EXPECT_EQ(pixel({125, 110}), 0xFF0000u);
    // The "d" is set right and starts at x = 120, so its border shows at 119. At 105, where a
    // left-aligned "d" would stand, nothing may be drawn.
    EXPECT_EQ(pixel({119, 110}), 0x0000FFu);
    EXPECT_EQ(pixel({105, 110}), 0u);
}

TEST_F(NativeFontLabelTest, LabelsStayRightWhenTheCacheGrows) {
    NativeFontLabel* first = label("a b");
    first->setPosition(0, 200);
    // This label is gone before the cache grows, which must then update the living label without
    // reaching for the dead one.
    label("gone")->removeFromParent();
    frames();
    NativeFontLabel* second = label(ideographs(60) + "\nx", -1, TextAlignment::Center);

    EXPECT_THAT(rig::loggedText(), testing::HasSubstr("+++++++cache is full!!!"));
    EXPECT_EQ(cache().getTexture()->getPixelsWide(), 256);
    // The newline uses up tag 60, so "x" has 61. The first line is 60 x 10 = 600 wide, which puts
    // the centre at 300.
    EXPECT_EQ(second->getChildByTag(61)->getPosition(), Point(300, 10));
    loseContext();
    // The first label still shows its space at 10 to 20 and its "b" at 20 to 30, although the
    // texture has been replaced and then restored.
    EXPECT_EQ(pixel({15, 210}), 0u);
    EXPECT_EQ(pixel({25, 210}), 0xFFFFFFu);
}

TEST_F(NativeFontLabelTest, TextThatOverflowsTheLargestCacheIsCutShort) {
    glyphWidth = glyphHeight = 300;
    // Three glyphs of 300 fit side by side in 1024, and three rows of them, so 9 of the 12
    // characters get a sprite.
    EXPECT_EQ(label(ideographs(12))->getChildrenCount(), 9);
    EXPECT_EQ(cache().getTexture()->getPixelsWide(), 1024);
}

}  // namespace
