/*
 * Lays out text as one child sprite for each character, cut from a glyph texture shared by labels
 * of the same rounded size. In updateLabel, createFontChars first places the text unwrapped, wrap
 * reads those sprites to choose the breaks, createFontChars runs again if the text changed, and
 * align shifts the lines. Sprites are found by tag and reused between layouts. Asking the cache
 * for a glyph can make it start over, which re-enters updateLabel through onFontCacheRebuild while
 * the outer layout is still running.
 */
#include "platform/engine/text/NativeFontLabel.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/text/Unicode.h"

namespace engine {

namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kSizeStep = 2;
constexpr Size kFirstTextureSize{128, 128};
constexpr Point kBorderOffsets[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr int kBorderZOrder = -1;

/// A character, or one of the copies that make its border.
struct GlyphSprite : Sprite {
    bool isBorder = false;
};

/// The nearest multiple of the step, halves going down.
int calSize(int value, int step) {
    // With step 2, 15 gives 2 * (7 + 0) = 14, because 1 < 1 is false; 16 stays 16.
    return step * (value / step + (step / 2 < value % step ? 1 : 0));
}

// Sizes 14 and 15 both lead to "Default_14". A failed create is not stored, so the next label
// tries again.
NativeFontCache* cacheFor(int fontSize) {
    const int size = calSize(fontSize, kSizeStep);
    const std::string name = format("%s_%d", "Default", size);
    NativeFontManager* manager = NativeFontManager::sharedNativeFontManager();
    NativeFontCache* cache = manager->getFontCacheForName(name);
    if (!cache && (cache = NativeFontCache::create(name, size, false, kFirstTextureSize))) {
        manager->setFontCacheForName(name, cache);
    }
    return cache;
}

/// Gathers wrapped text word by word. The starts are the left edges of the open word and line.
struct Wrapping {
    static void trimEnd(std::u16string& text) {
        while (!text.empty() && isWhiteSpace(text.back())) {
            text.pop_back();
        }
    }

    void endWord() {
        output += std::exchange(word, {});
        wordStart.reset();
    }
    void breakAfterWord() {
        trimEnd(word);
        word += u'\n';
        endWord();
        lineStart.reset();
    }
    // The open word moves to the new line: wordStart stays, and the next letter takes it as
    // lineStart. With no output yet there is no line to leave, so no newline is added.
    void breakBeforeWord() {
        trimEnd(output);
        if (!output.empty()) {
            output += u'\n';
        }
        lineStart.reset();
    }
    // Lets a letter that is wider than the label stand on a line of its own, without an empty line
    // before it.
    bool isLineEmpty() const { return word.empty() && (output.empty() || output.back() == u'\n'); }

    std::u16string output;
    std::u16string word;
    std::optional<float> wordStart;
    std::optional<float> lineStart;
};

}  // namespace

NativeFontLabel* NativeFontLabel::create(const std::string& text, const std::string& fontName, int fontSize,
                                         float width, TextAlignment alignment, const Point& imageOffset) {
    return initialised(new NativeFontLabel, &NativeFontLabel::initWithString, text, fontName, fontSize, width,
                       alignment, imageOffset);
}

NativeFontLabel::~NativeFontLabel() {
    // Null when initialisation found no cache. The manager can keep the cache beyond this label,
    // so the weak listener entry is swept out here.
    if (cache_) {
        cache_->dropDeadListeners();
    }
}

bool NativeFontLabel::init() {
    return initWithString("", "", kDefaultFontSize, kNoWrapping, TextAlignment::Left, {});
}

bool NativeFontLabel::initWithString(const std::string& text, const std::string& fontName, int fontSize, float width,
                                     TextAlignment alignment, const Point& imageOffset) {
    fontName_ = fontName;
    fontSize_ = static_cast<float>(fontSize);
    cache_ = cacheFor(fontSize);
    if (!cache_ || !initWithTexture(cache_->getTexture(), text.size())) {
        return false;
    }
    // Must come before setString, whose layout may already fill the cache and bring a new texture.
    cache_->addRebuildListener(this);
    width_ = width;
    alignment_ = alignment;
    imageOffset_ = imageOffset;
    opacityModifiesColor_ = getTexture()->hasPremultipliedAlpha();
    Node::setAnchorPoint({0.5f, 0.5f});
    setString(text, true);
    return true;
}

void NativeFontLabel::setString(const std::string& text, bool update) {
    if (update) {
        initialUtf8_ = text;
    }
    setString(toUtf16(text), update);
}

void NativeFontLabel::setString(const std::u16string& text, bool update) {
    if (update) {
        initial_ = text;
        updateLabel();
    } else {
        createFontChars(text);
    }
}

void NativeFontLabel::updateLabel() {
    // The unwrapped pass is needed even for wrapped text, since wrap measures its sprites. On
    // false the work ends: after a rebuild, the nested updateLabel has done the layout, and going
    // on would work on top of it.
    if (!cache_ || !createFontChars(initial_)) {
        return;
    }
    const std::u16string text = width_ > 0 ? wrap(initial_) : initial_;
    if ((text == initial_ || createFontChars(text)) && alignment_ != TextAlignment::Left) {
        align(text);
    }
}

bool NativeFontLabel::createFontChars(std::u16string text) {
    // Sprites left over from a longer text stay as hidden children; placeSprite shows again those
    // it needs.
    setChildrenVisible(false);
    if (text.empty()) {
        return true;
    }
    const int lineHeight = cache_->getDefaultHeight();
    // A newline at the very end opens no further line: "a\nb" has 2 lines, "a\n" has 1. The text
    // is not empty here, so end() - 1 is valid.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end() - 1, u'\n'));
    Point pen(0, lineHeight * (lines - 1));
    float longest = 0;
    float overhang = 0;
    char16_t previous = 0;

    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            pen = {0, pen.y - static_cast<float>(lineHeight)};
            continue;
        }
        const GlyphDef* glyph = cache_->getGlyph(text[i], false);
        // A rebuild during this call has already laid the label out anew, so its sprites must not
        // be touched any more.
        if (!glyph) {
            return false;
        }
        const Size size = glyph->rect.size;
        const Rect rect(glyph->rect.origin + imageOffset_, size);
        pen.x += static_cast<float>(kerningAmountForFirst(std::exchange(previous, text[i]), text[i]));
        // yOffset counts down from the top of the line. With a line height of 20, an offset of 4
        // and a height of 10, the glyph's bottom is at pen.y + 6 and its centre at pen.y + 11.
        const Point center = pen + Point(glyph->xOffset, lineHeight - glyph->yOffset - size.height) + size.center();

        const int tag = spritesPerCharacter() * static_cast<int>(i);
        placeSprite(tag, rect, center, false);
        for (int copy = 1; copy < spritesPerCharacter(); ++copy) {
            placeSprite(tag + copy, rect, center + kBorderOffsets[copy - 1], true);
        }
        pen.x += glyph->xAdvance;
        longest = std::max(longest, pen.x);
        overhang = std::max(0.0f, size.width - glyph->xAdvance);
    }
    setContentSize({longest + overhang, lines * lineHeight});
    return true;
}

void NativeFontLabel::placeSprite(int tag, const Rect& rect, Point position, bool isBorder) {
    const int zOrder = isBorder ? kBorderZOrder : 0;
    auto* sprite = getChildByTag<GlyphSprite>(tag);
    if (!sprite) {
        sprite = make<GlyphSprite>();
        addChild(sprite, zOrder, tag);
    } else if (sprite->getZOrder() != zOrder) {
        // The sprite may have had the other role: tag 1 is the second letter without a border, but
        // a copy of the first letter with one.
        reorderChild(sprite, zOrder);
    }
    sprite->isBorder = isBorder;
    sprite->setVisible(true);
    sprite->setPosition(position);
    sprite->setTexture(getTexture());
    sprite->setTextureRect(rect);
    sprite->setOpacityModifyRGB(opacityModifiesColor_);
    sprite->updateDisplayedColor(isBorder ? *borderColor_ : displayedColor_);
    sprite->updateDisplayedOpacity(displayedOpacity_);
}

// Needs the sprites of the unwrapped layout of this same text. Their positions run on past a new
// break, so only the distance from lineStart counts. With letters 10 wide, a width of 60 and a
// scale of 1, the f of "abc defg" ends at 70 and overflows. The result is "abc\ndefg", where g
// ends 80 - 40 = 40 from its line's start. With breaksAnywhere_ it is "abc de\nfg".
std::u16string NativeFontLabel::wrap(const std::u16string& text) const {
    Wrapping wrapping;
    // Newlines have no sprite, so a run of them is one break, and none at the end.
    for (size_t i = 0, next; (next = text.find_first_not_of(u'\n', i)) != std::u16string::npos; i = next + 1) {
        const char16_t character = text[next];
        const Sprite& letter = *letterAt(next);
        const auto begin = [&] {
            wrapping.wordStart = wrapping.wordStart.value_or(getLetterPosXLeft(letter));
            wrapping.lineStart = wrapping.lineStart.value_or(*wrapping.wordStart);
        };
        if (next > i) {
            wrapping.breakAfterWord();
        }
        begin();

        // White space may stick out past the width without causing a break.
        const bool overflows = !isWhiteSpace(character) && getLetterPosXRight(letter) - *wrapping.lineStart > width_;
        if (overflows && !breaksAnywhere_) {
            wrapping.breakBeforeWord();
        } else if (overflows && !wrapping.isLineEmpty()) {
            wrapping.breakAfterWord();
            begin();
        }
        wrapping.word += character;
        if (isWhiteSpace(character)) {
            wrapping.endWord();
        }
    }
    return wrapping.output + wrapping.word;
}

// Moves sprites from where they stand, so it must run just once after each layout of this same
// text.
void NativeFontLabel::align(const std::u16string& text) {
    for (size_t first = 0, end; first < text.size(); first = end + 1) {
        end = std::min(text.find(u'\n', first), text.size());
        // An empty line has no letter to measure, and at the start of the text end - 1 would wrap
        // around.
        if (end == first) {
            continue;
        }
        const Sprite& last = *letterAt(end - 1);
        // With a content width of 100 and a last letter ending at 60, spare is 40: centred lines
        // move by 20, others by 40.
        const float spare = getContentSize().width - (last.getPositionX() + last.getContentSize().width / 2);
        const float shift = alignment_ == TextAlignment::Center ? spare / 2 : spare;
        for (size_t tag = first * spritesPerCharacter(); tag < end * spritesPerCharacter(); ++tag) {
            Node* sprite = getChildByTag(static_cast<int>(tag));
            sprite->setPositionX(sprite->getPositionX() + shift);
        }
    }
}

int NativeFontLabel::spritesPerCharacter() const {
    return borderColor_ ? 1 + std::size(kBorderOffsets) : 1;
}

Sprite* NativeFontLabel::letterAt(size_t index) const {
    return getChildByTag<Sprite>(spritesPerCharacter() * static_cast<int>(index));
}

// Scaled to match width_: at a scale of 2, an edge at 30 counts as 60. A change of scale can
// therefore move the line breaks.
float NativeFontLabel::getLetterPosXLeft(const Sprite& sprite) const {
    return (sprite.getPositionX() - sprite.getAnchorPointInPoints().x) * getScaleX();
}

float NativeFontLabel::getLetterPosXRight(const Sprite& sprite) const {
    return (sprite.getPositionX() + sprite.getAnchorPointInPoints().x) * getScaleX();
}

void NativeFontLabel::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    updateLabel();
}

void NativeFontLabel::setWidth(float width) {
    width_ = width;
    updateLabel();
}

void NativeFontLabel::setLineBreakWithoutSpace(bool anywhere) {
    breaksAnywhere_ = anywhere;
    updateLabel();
}

void NativeFontLabel::setAnchorPoint(const Point& anchor) {
    if (anchor != getAnchorPoint()) {
        Node::setAnchorPoint(anchor);
        updateLabel();
    }
}

void NativeFontLabel::setScale(float scale) {
    // Goes round this class's setScaleX, so that the text is laid out once, with both scales in
    // place.
    Node::setScaleX(scale);
    setScaleY(scale);
}

void NativeFontLabel::setScaleX(float scale) {
    Node::setScaleX(scale);
    updateLabel();
}

void NativeFontLabel::setScaleY(float scale) {
    Node::setScaleY(scale);
    updateLabel();
}

void NativeFontLabel::setColor(const Color3B& color) {
    color_ = displayedColor_ = color;
    if (cascadesColor_) {
        updateDisplayedColor(inheritedColor(*this));
    }
}

void NativeFontLabel::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = modulate(color_, parentColor);
    forEachColorableChild(*this, [this](Colorable& child) {
        const auto* glyph = dynamic_cast<GlyphSprite*>(&child);
        // Border copies keep their own colour, whatever the label's is.
        child.updateDisplayedColor(glyph && glyph->isBorder ? *borderColor_ : displayedColor_);
    });
}

void NativeFontLabel::setOpacity(uint8_t opacity) {
    opacity_ = displayedOpacity_ = opacity;
    if (cascadesOpacity_) {
        updateDisplayedOpacity(inheritedOpacity(*this));
    }
}

void NativeFontLabel::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = modulate(opacity_, parentOpacity);
    forEachColorableChild(*this, [this](Colorable& child) { child.updateDisplayedOpacity(displayedOpacity_); });
}

void NativeFontLabel::setOpacityModifyRGB(bool modify) {
    opacityModifiesColor_ = modify;
    forEachColorableChild(*this, [modify](Colorable& child) { child.setOpacityModifyRGB(modify); });
}

void NativeFontLabel::setColorCBG(uint32_t textColor, uint32_t borderColor) {
    // Set first, so that setColor can pass the new colour to border copies that already exist.
    borderColor_ = Color3B::fromRGB(borderColor);
    setColor(Color3B::fromRGB(textColor));
}

void NativeFontLabel::draw() {
    BatchNode::draw();
    if (underlineColor_) {
        drawUnderline(*underlineColor_, getContentSize().width);
    }
}

void NativeFontLabel::onFontCacheRebuild(NativeFontCache* cache) {
    // The texture goes first, because placeSprite hands it to each sprite and the new glyph
    // rectangles refer to it.
    setTexture(cache->getTexture());
    updateLabel();
}

}  // namespace engine
