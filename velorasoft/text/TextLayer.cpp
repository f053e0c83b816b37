/*
 * Lays out and draws styled text through three results derived from text_: an image slot for each
 * character, the lines, and the underlines. A change of text goes through resetChars, which makes
 * images for just the added characters and then calls resetLines; a change of width or anchor
 * starts at resetLines. There testLineBreak measures the images to find where each line ends, and
 * restUnderline then reads the finished lines. Clicks, character rectangles and rendering read
 * these results, so an edit made directly to text_ does not show in them until the next layout.
 */
#include "velorasoft/text/TextLayer.h"

#include <algorithm>
#include <compare>
#include <map>

#include "platform/engine/render/Image.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/core/text/StringConvert.h"
#include "velorasoft/graphics/draw/DrawingShift.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"
#include "velorasoft/graphics/values/Lookup.h"
#include "velorasoft/graphics/values/Truncate.h"
#include "velorasoft/text/GlyphComposition.h"
#include "velorasoft/text/TextLayerLine.h"

namespace vl {

namespace {

constexpr char32_t kLineFeed = U'\n';
/// A longer word may be split.
constexpr int kLookAhead = 11;
constexpr int kTopLeft = engine::alignmentCode(engine::TextAlignment::Left, engine::VerticalAlignment::Top);

// Digits and CJK characters do not count, so a line may break between two of them, while a comma
// or full stop is measured together with the character before it.
bool continuesWord(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U',' || c == U'.' || c == U'-';
}

/// What a glyph's drawing depends on, beside the layer's border.
struct GlyphLook {
    std::string glyph;
    std::string face;
    float size = 0;
    uint32_t color = 0;

    auto operator<=>(const GlyphLook&) const = default;
};

/// The UTF-8 that the host draws for the character at `index`, composed with its marks where the script asks.
std::string glyphAt(const std::u32string& text, int index) {
    std::string glyph;
    if (!ws_to_utf8_image(text, index, glyph)) {
        glyph = StringConvert::wsToUTF8(text.substr(index, 1));
    }
    return glyph;
}

// Each character owns its image, so a glyph that repeats needs pixels of its own.
std::unique_ptr<engine::Image> copyOf(const engine::Image& image) {
    auto copy = std::make_unique<engine::Image>();
    copy->initWithPixels({image.getData().begin(), image.getData().end()}, image.getWidth(), image.getHeight(),
                         image.hasAlpha(), image.isPremultipliedAlpha());
    return copy;
}

}  // namespace

TextLayer::TextLayer(float width, TextAnchor anchor) : width_(width), anchor_(anchor) {}

TextLayer::~TextLayer() = default;

void TextLayer::setString(const AttributedString& text) {
    text_ = text;
    charImages_.clear();
    resetChars(0, text_.length());
}

void TextLayer::append(const AttributedString& text) {
    const int oldLength = text_.length();
    text_.append(text);
    takeAppended(oldLength);
}

void TextLayer::append(std::u32string_view text) {
    const int oldLength = text_.length();
    text_.append(text);
    takeAppended(oldLength);
}

void TextLayer::append(char32_t character) {
    append(std::u32string_view(&character, 1));
}

void TextLayer::appendEndLine() {
    append(kLineFeed);
}

void TextLayer::takeAppended(int oldLength) {
    if (text_.length() > oldLength) {
        resetChars(oldLength, text_.length() - oldLength);
    }
}

void TextLayer::deleteString(int start, int count) {
    const int oldLength = text_.length();
    text_.deleteString(start, count);
    // The length tells what was really removed, whatever count asked for, and the negative
    // difference makes resetChars drop that many images.
    if (text_.length() < oldLength) {
        resetChars(start, text_.length() - oldLength);
    }
}

void TextLayer::clearString() {
    deleteString(0, getTextLength());
}

void TextLayer::removeLine(uint16_t index) {
    if (const TextLayerLine* line = getLine(index)) {
        // The end is the line's last character, so its line feed goes as well. The lines are
        // rebuilt by this call, which ends the life of the line pointer.
        deleteString(line->getStart(), line->getEnd() - line->getStart() + 1);
    }
}

template <class Value>
void TextLayer::setAndLayOut(Value& field, Value value) {
    if (field != value) {
        field = value;
        resetLines();
    }
}

void TextLayer::setWidth(float width) {
    setAndLayOut(width_, width);
}

void TextLayer::setAnchor(TextAnchor anchor) {
    setAndLayOut(anchor_, anchor);
}

void TextLayer::setEnableMultiline(bool multiline) {
    setAndLayOut(multiline_, multiline);
}

void TextLayer::setAntialias(bool antialias) {
    setAndLayOut(antialias_, antialias);
}

void TextLayer::setBorder(int32_t width, const Color& color) {
    if (width != borderWidth_ || color != borderColor_) {
        borderWidth_ = width;
        borderColor_ = color;
        resetLines();
    }
}

void TextLayer::setLineSpace(uint16_t space) {
    lineSpace_ = space;
    resetLines();
}

// The line belongs to the layer and is destroyed by the next layout.
TextLayerLine* TextLayer::getLine(uint16_t index) const {
    return index < lines_.size() ? lines_[index].get() : nullptr;
}

const engine::Image* TextLayer::getCharImage(int index) const {
    const auto* image = elementAt(charImages_, index);
    return image ? image->get() : nullptr;
}

float TextLayer::glyphWidth(int index) const {
    const engine::Image* image = getCharImage(index);
    return image ? static_cast<float>(image->getWidth()) : 0;
}

float TextLayer::glyphHeight(int index) const {
    const engine::Image* image = getCharImage(index);
    // A line feed has no image, so its style's size gives the height, and a line with nothing else
    // in it still takes up room.
    return image ? static_cast<float>(image->getHeight()) : text_.getAttributes()[index].size;
}

std::unique_ptr<engine::Image> TextLayer::createCharImage(const std::u32string& text, int index,
                                                          const TextAttribute& attribute) const {
    if (!attribute.image.empty()) {
        std::unique_ptr<engine::Image> picture = VLTexture2DManager::createImage(attribute.image);
        if (picture) {
            picture->premultiplyAlpha();  // It shares a texture, and so a blend, with the glyphs.
        }
        // Null when the picture could not be made: the character then has no width and cannot be
        // clicked.
        return picture;
    }
    if (text[index] == kLineFeed) {
        return nullptr;
    }
    const std::string glyph = glyphAt(text, index);
    auto image = std::make_unique<engine::Image>();
    image->initWithColorString(glyph, 0, 0, kTopLeft, attribute.face, truncateToInt(attribute.size), borderWidth_,
                               attribute.color.toARGB(), borderColor_.toARGB());
    return image;
}

// Brings charImages_ back to one entry for each character after text_ has changed; a positive
// delta adds entries at start, a negative one removes them. Taking 3 characters from 10 at index 4
// leaves a length of 7 and a delta of -3, so the images are first sized to 10 and then entries 4
// to 6 are erased.
void TextLayer::resetChars(int start, int delta) {
    // The text may have changed its length behind our back, through getTextEdit.
    charImages_.resize(text_.length() - delta);
    if (delta < 0) {
        charImages_.erase(charImages_.begin() + start, charImages_.begin() + start - delta);
    }
    // A glyph is drawn by the host once for each look that this change shows: a text as long as a frame is mostly the
    // same few characters, and each drawing costs as much as the glyph's pixels.
    std::map<GlyphLook, const engine::Image*> drawn;
    std::vector<std::unique_ptr<engine::Image>> added;
    added.reserve(static_cast<size_t>(std::max(delta, 0)));
    const std::u32string& text = text_.toWString();
    for (int i = start; i < start + delta; ++i) {
        const TextAttribute& attribute = text_.getAttributes()[i];
        // The look holds no picture name, so pictures must not be looked up by it, and a line feed
        // has nothing to draw.
        if (!attribute.image.empty() || text[i] == kLineFeed) {
            added.push_back(createCharImage(text, i, attribute));
            continue;
        }
        GlyphLook look{glyphAt(text, i), attribute.face, attribute.size, attribute.color.toARGB()};
        if (const auto found = drawn.find(look); found != drawn.end()) {
            added.push_back(copyOf(*found->second));
            continue;
        }
        added.push_back(createCharImage(text, i, attribute));
        // The address is that of the image itself, so it holds even when the owning pointers in
        // added move.
        if (added.back()) {
            drawn.emplace(std::move(look), added.back().get());
        }
    }
    // Inserted at once: one at a time moved every image after them for each.
    charImages_.insert(charImages_.begin() + start, std::make_move_iterator(added.begin()),
                       std::make_move_iterator(added.end()));
    resetLines();
}

// Adds to the line the widths of the characters after index: the next one whatever it is, then
// those that continue a word, 11 at most. With a limit of 100 and glyphs 10 wide, a line at 40
// followed by a space and a six-letter word comes to 110 and overflows.
bool TextLayer::nextWordOverflows(int index, float lineWidth, float maxWidth) const {
    const std::u32string& text = text_.toWString();
    const int last = std::min(index + kLookAhead, text_.length() - 1);
    for (int i = index + 1; i <= last && (i == index + 1 || continuesWord(text[i])); ++i) {
        if (text[i] == kLineFeed) {
            return false;  // It ends this line, so the next line's first word must not push it onto a line of its own.
        }
        lineWidth += glyphWidth(i);
        if (lineWidth > maxWidth) {
            return true;
        }
    }
    return false;
}

// Measures from start, character by character, until the line is full, fed or out of text. A
// maxWidth of 0 never wraps and leaves the breaks to line feeds; without multiline_ those do not
// break either. A line holds at least one character, however wide, so resetLines always moves on.
// Null comes back only for a start past the text.
std::unique_ptr<TextLayerLine> TextLayer::testLineBreak(int start, float maxWidth) const {
    float width = 0;
    float height = 0;
    for (int i = start; i < text_.length(); ++i) {
        width += glyphWidth(i);
        height = std::max(height, glyphHeight(i));
        // Looking ahead ends a line before any character that would not fit, so only a first one can stick out.
        const bool full = multiline_ && maxWidth > 0 && (width > maxWidth || nextWordOverflows(i, width, maxWidth));
        const bool fed = multiline_ && text_.toWString()[i] == kLineFeed;
        // At a line feed the look-ahead measures the next line's word, so a full line is not
        // treated as wrapped there; otherwise that next line would lose its leading spaces.
        if (full && !fed) {
            // The spaces at the break end this line, taking no room, so that the next line starts with its word.
            int end = i;
            while (end + 1 < text_.length() && text_.toWString()[end + 1] == U' ') {
                ++end;
            }
            // Takes off the spaces already measured, going back from i; those skipped beyond i
            // were never added.
            for (int space = i; space > start && text_.toWString()[space] == U' '; --space) {
                width -= glyphWidth(space);
            }
            return std::make_unique<TextLayerLine>(start, end, width, height, this);
        }
        if (fed || i == text_.length() - 1) {
            return std::make_unique<TextLayerLine>(start, i, width, height, this);
        }
    }
    return nullptr;
}

void TextLayer::resetLines() {
    lines_.clear();
    contentWidth_ = 0;
    float y = 0;
    for (int start = 0; start < text_.length();) {
        std::unique_ptr<TextLayerLine> line = testLineBreak(start, width_);
        if (!line) {
            break;
        }
        line->setPosition(0, y);
        y += line->getH() + lineSpace_;
        contentWidth_ = std::max(contentWidth_, line->getW());
        start = line->getEnd() + 1;
        lines_.push_back(std::move(line));
    }
    // Each line has added a space below itself, so the last one's comes off: two lines of 20 with
    // a space of 4 give 48 - 4 = 44.
    height_ = y - lineSpace_;
    restUnderline();
}

void TextLayer::restUnderline() {
    underlines_.clear();
    // Along each line, each character's place taken from the one before: looking each up alone read the lines and the
    // line again for every underlined character.
    for (const auto& line : lines_) {
        float x = line->getAnchoredX(width_, anchor_);
        for (int i = line->getStart(); i <= line->getEnd() && i < text_.length(); ++i) {
            if (const TextAttribute& attribute = text_.getAttributes()[i]; attribute.underline) {
                underlines_.push_back({charRectInLine(*line, i, x), attribute.color});
            }
            x += glyphWidth(i);
        }
    }
}

// Finds the line that holds index and adds up the glyphs before it. An index of -1 or one past the
// text gives a rectangle of zeros.
Rectangle2D TextLayer::getCharRect(int index) const {
    const auto found = std::ranges::find_if(
        lines_, [index](const auto& line) { return line->getStart() <= index && index <= line->getEnd(); });
    // The lines may be older than a text that was shortened through getTextEdit, so the length is
    // tested too.
    if (found == lines_.end() || index >= text_.length()) {
        return {0, 0, 0, 0};
    }
    const TextLayerLine& line = **found;
    float x = line.getAnchoredX(width_, anchor_);
    for (int i = line.getStart(); i < index; ++i) {
        x += glyphWidth(i);
    }
    return charRectInLine(line, index, x);
}

Rectangle2D TextLayer::charRectInLine(const TextLayerLine& line, int index, float x) const {
    if (!getCharImage(index)) {
        const bool lineFeed = text_.toWString()[index] == kLineFeed;
        // A line feed is placed at the start of the line below: after a line at y 20 that is 16
        // high it gives (0, 36, 1, 16), where a caret can stand.
        return lineFeed ? Rectangle2D(0, line.getY() + line.getH(), 1, line.getH()) : Rectangle2D(0, 0, 0, 0);
    }
    return {x, line.getY(), glyphWidth(index), line.getH()};
}

bool TextLayer::click(float x, float y, TextLayerClickInfo& info) const {
    for (const auto& line : lines_) {
        float left = line->getAnchoredX(width_, anchor_);
        if (!Math::includeRectPointWH(left, line->getY(), line->getW(), line->getH(), x, y)) {
            continue;
        }
        for (int i = line->getStart(); i <= line->getEnd() && i < text_.length(); ++i) {
            if (!getCharImage(i)) {
                continue;
            }
            const Size2D glyph(glyphWidth(i), glyphHeight(i));
            // Glyphs stand on the line's lower edge: one 12 high in a line of 20 at y 0 starts at
            // 8, so a click above it misses although it is inside the line.
            const float top = line->getY() + line->getH() - glyph.height;
            if (Math::includeRectPointWH(left, top, glyph.width, glyph.height, x, y)) {
                info = {i, text_.toWString()[i], glyph, text_.getAttributes()[i]};
                return true;
            }
            left += glyph.width;
        }
    }
    return false;
}

void TextLayer::render(Graphics2D* g, float x, float y) {
    render(g, x, y, getContentWidth(), getContentHeight(), 0, 0);
}

// The clip rectangle is in the text's own coordinates, before the shift by x and y. It picks whole
// lines, so one that is only partly inside is still passed on for drawing in full.
void TextLayer::render(Graphics2D* g, float x, float y, float clipWidth, float clipHeight, float clipX, float clipY) {
    g->setBlend(g->getAlpha() == 1 ? BLEND_PREMULTIPLIED : BLEND_ALPHA);
    // Lasts to the end of the method, so the underlines move along with the glyphs.
    const ScopedDrawingShift shift({x, y});
    for (const auto& line : lines_) {
        if (line->getW() > 0 && Math::intersectRectWH(line->getX(), line->getY(), line->getW(), line->getH(), clipX,
                                                      clipY, clipWidth, clipHeight)) {
            line->renderLine(g, width_, anchor_);
        }
    }
    renderUnderline(g);
}

void TextLayer::renderUnderline(Graphics2D* g) const {
    for (const auto& [rect, color] : underlines_) {
        // The colour is the character's own and the opacity the context's, so an underline fades
        // with the context.
        g->setColor(color.R, color.G, color.B, g->getAlpha());
        g->drawLine(rect.x, rect.y + rect.height, rect.x + rect.width, rect.y + rect.height);
    }
}

}  // namespace vl
