/*
 * Serves the engine's font calls from a table of typefaces known by number, where loading a
 * character renders its glyph on a bitmap one line high and hands the pixels to
 * `onCharactorLoaded` before returning.
 */
#include "platform/engine/text/NativeFont.h"

#include <map>

#include "desktop/host/StandIns.h"
#include "desktop/host/Typeface.h"

namespace desktop {

namespace {

/// The font objects by handle. GL thread only.
std::map<int32_t, Typeface> fonts;
// Counts up from 1 and is not reused after a font goes, so 0 can mean that none was made.
int32_t lastHandle = 0;

int32_t createFont() {
    Typeface typeface("", 0);
    return typeface.isUsable() ? fonts.emplace(++lastHandle, std::move(typeface)).first->first : 0;
}

bool loadCharactor(int32_t handle, int32_t code) {
    const Typeface& typeface = fonts.at(handle);
    if (!typeface.has(code)) {
        return false;
    }
    const GlyphMask mask = typeface.render(code);
    // A glyph without advance still gets a column one pixel wide.
    const int width = std::max(mask.advance, 1);
    Coverage coverage(width, typeface.getLineHeight());
    coverage.draw(mask, 0, typeface.getAscent());

    java::Ints pixels;
    for (const uint32_t alpha : coverage.values()) {
        // White, with the coverage as alpha in the top byte: 128 gives 0x80FFFFFF.
        pixels.push_back(static_cast<int32_t>(alpha << 24 | 0xFFFFFF));
    }
    engine::NativeFont::onCharactorLoaded(pixels, width);
    return true;
}

const StandInClass kNativeFont(engine::NativeFont::kJavaClass, [](StandInClass& font) {
    font.method("createFont", createFont);
    font.method("destroyFont", [](int32_t handle) { fonts.erase(handle); });
    font.method("setFont", [](int32_t handle, const std::string& face, int32_t size, bool bold, bool italic) {
        fonts.at(handle) = Typeface(face, size, bold, italic);
    });
    font.method("getHeight", [](int32_t handle) -> int32_t { return fonts.at(handle).getLineHeight(); });
    font.method("loadCharactor", loadCharactor);
});

}  // namespace

}  // namespace desktop
