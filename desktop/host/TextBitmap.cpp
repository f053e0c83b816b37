#include "platform/engine/render/TextBitmap.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <utility>

#include "desktop/host/StandIns.h"
#include "desktop/host/TextLines.h"
#include "desktop/host/Typeface.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/text/Unicode.h"

namespace desktop {

namespace {

constexpr int kAlignEnd = 2;
constexpr int kAlignCenter = 3;
/// From here on are the scripts that are written without spaces.
constexpr char32_t kFirstIdeographic = 0x2E80;

struct Letter {
    char32_t character;
    const GlyphMask* mask;
};

/// A text's letters, each pointing at its character's glyph, which is rendered once however often it comes.
struct Letters {
    std::map<char32_t, GlyphMask> glyphs;
    std::vector<Letter> letters;
};

using Line = std::span<const Letter>;

int widthOf(Line line) {
    int width = 0;
    for (const Letter& letter : line) {
        width += letter.mask->advance;
    }
    return width;
}

Letters renderLetters(const std::string& text, const Typeface& typeface) {
    Letters letters;
    for (const char32_t character : engine::toUtf32(text)) {
        auto found = letters.glyphs.find(character);
        if (found == letters.glyphs.end()) {
            const bool invisible = character < U' ' && character != U'\t';
            found = letters.glyphs
                        .emplace(character,
                                 invisible ? GlyphMask() : typeface.render(character == U'\t' ? U' ' : character))
                        .first;
        }
        letters.letters.push_back({character, &found->second});
    }
    return letters;
}

/// Takes the next line off the text. It is broken at a space or beside an ideograph, and within a word only if that
/// alone is too long.
Line takeLine(Line& text, int maxWidth) {
    const auto take = [&](size_t count, size_t skipped) {
        return std::exchange(text, text.subspan(count + skipped)).first(count);
    };
    size_t lastBreak = 0;
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t character = text[i].character;
        if (character == U'\n') {
            return take(i, 1);
        }
        if (i > 0 && (character == U' ' || std::max(character, text[i - 1].character) >= kFirstIdeographic)) {
            lastBreak = i;
        }
        width += text[i].mask->advance;
        if (maxWidth > 0 && width > maxWidth && i > 0 && text[i].mask->advance > 0) {
            const size_t end = lastBreak > 0 ? lastBreak : i;
            // Every space at the break goes, so that the next line starts with its word.
            size_t spaces = 0;
            while (end + spaces < text.size() && text[end + spaces].character == U' ') {
                ++spaces;
            }
            return take(end, spaces);
        }
    }
    return take(text.size(), 0);
}

int offsetFor(int alignment, int spare) {
    return alignment == kAlignCenter ? spare / 2 : alignment == kAlignEnd ? spare : 0;
}

/// Lays one colour over premultiplied pixels. Callers also pass six-digit colours, so alpha 0 is opaque.
void paint(std::vector<uint8_t>& pixels, const Coverage& coverage, int32_t argb) {
    const auto color = engine::Color4B::fromARGB(static_cast<uint32_t>(argb));
    const int opacity = color.a == 0 ? 255 : color.a;
    const int channels[] = {color.r, color.g, color.b, 255};
    const std::vector<uint8_t>& values = coverage.values();
    uint8_t* pixel = pixels.data();
    for (size_t at = 0; at < values.size(); ++at, pixel += 4) {
        const int alpha = values[at] * opacity / 255;
        if (alpha == 0) {
            continue;
        }
        const int kept = 255 - alpha;
        pixel[0] = static_cast<uint8_t>((channels[0] * alpha + pixel[0] * kept) / 255);
        pixel[1] = static_cast<uint8_t>((channels[1] * alpha + pixel[1] * kept) / 255);
        pixel[2] = static_cast<uint8_t>((channels[2] * alpha + pixel[2] * kept) / 255);
        pixel[3] = static_cast<uint8_t>((channels[3] * alpha + pixel[3] * kept) / 255);
    }
}

/// Any border width gives an outline of one pixel.
void createTextBitmapWithBG(const std::string& text, const std::string& fontName, int32_t fontSize, int32_t alignment,
                            int32_t width, int32_t height, int32_t borderWidth, int32_t textColor,
                            int32_t borderColor) {
    const Typeface typeface(fontName, fontSize);
    const Letters rendered = renderLetters(text, typeface);
    const std::vector<Letter>& letters = rendered.letters;
    // A single character must be just its advance wide, for rich text sets such pictures side by side.
    const bool single = std::ranges::count_if(letters, [](const Letter& l) { return l.mask->advance > 0; }) <= 1;
    const int margin = borderWidth > 0 && !single ? 1 : 0;

    std::vector<Line> lines;
    int widest = 0;
    for (Line rest = letters; !rest.empty();) {
        lines.push_back(takeLine(rest, width));
        widest = std::max(widest, widthOf(lines.back()));
    }
    const int textHeight = static_cast<int>(lines.size()) * typeface.getLineHeight();
    // Even sides keep a centred label on whole pixels, and so sharp.
    const auto fit = [&](int side) { return single ? side : side + side % 2; };
    width = width > 0 ? width : fit(widest + 2 * margin);
    height = height > 0 ? height : fit(textHeight);
    if (!typeface.isUsable() || !engine::Image::isSaneSize(width, height)) {
        return;
    }

    Coverage coverage(width, height);
    const int spareHeight = height - textHeight;
    // Of several lines that are too tall for the box, the first ones are shown.
    const int top = spareHeight < 0 && lines.size() > 1 ? 0 : offsetFor(alignment >> 4, spareHeight);
    int baseline = top + typeface.getAscent();
    for (const Line line : lines) {
        int pen = margin + offsetFor(alignment & 0xF, width - 2 * margin - widthOf(line));
        for (const Letter& letter : line) {
            coverage.draw(*letter.mask, pen, baseline);
            pen += letter.mask->advance;
        }
        baseline += typeface.getLineHeight();
    }

    std::vector<uint8_t> pixels(coverage.values().size() * 4);
    if (borderWidth > 0) {
        paint(pixels, coverage.grown(), borderColor);
    }
    paint(pixels, coverage, textColor);
    engine::onTextBitmapRendered(width, height, std::move(pixels));
}

}  // namespace

TextLines layOutLines(const std::string& text, const std::string& fontName, int fontSize, int width) {
    const Typeface typeface(fontName, fontSize);
    const Letters rendered = renderLetters(text, typeface);
    const std::vector<Letter>& letters = rendered.letters;
    TextLines laid;
    laid.lineHeight = typeface.getLineHeight();
    for (Line rest = letters; !rest.empty();) {
        // A line that follows a line feed was not wrapped.
        const bool fed = rest.data() != letters.data() && rest.data()[-1].character == U'\n';
        const Line line = takeLine(rest, width);
        const bool spaced = !line.empty() && line.front().character == U' ';
        laid.lines.push_back({widthOf(line), !fed && !laid.lines.empty(), spaced});
    }
    return laid;
}

namespace {

const StandInClass kTextBitmap(engine::kTextBitmapClass, [](StandInClass& bitmap) {
    bitmap.method("createTextBitmapWithBG", createTextBitmapWithBG);
});

}  // namespace

}  // namespace desktop
