/*
 * Packs characters rendered by the host into one texture, row by row, and remembers where each one
 * lies. getGlyph() looks in the map, and a miss goes through loadCharactor() to saveGlyph(). When
 * the texture is full, handleFull() starts again with an empty one and tells the listeners, so
 * glyph positions hold only until the next rebuild. The manager finds caches by name and logs
 * their memory.
 */
#include "platform/engine/text/NativeFontCache.h"

#include <bit>

#include "platform/engine/base/Log.h"

namespace engine {

namespace {

constexpr float kLargestSide = 1024;
constexpr int kGlyphGap = 1;
constexpr int kRowGap = 2;
constexpr PixelFormat kFormat = PixelFormat::AI88;

}  // namespace

NativeFontCache* NativeFontCache::create(const std::string& name, int size, bool bold, const Size& textureSize) {
    return engine::create<NativeFontCache>(name, size, bold, textureSize);
}

bool NativeFontCache::init(const std::string& name, int size, bool bold, const Size& textureSize) {
    purgeFontDefDictionary();
    font_ = NativeFont::create();
    if (!font_) {
        return false;
    }
    size_ = textureSize;
    createTexture(static_cast<int>(size_.width), static_cast<int>(size_.height));
    font_->setFont(name, size, bold);
    return true;
}

void NativeFontCache::createTexture(int width, int height) {
    // Sides are rounded up to powers of two, so 300 becomes 512. The new pixels are all zero.
    const size_t wide = std::bit_ceil(static_cast<unsigned>(width));
    const size_t high = std::bit_ceil(static_cast<unsigned>(height));
    texture_ = makeRef<Texture>();
    texture_->initWithData(std::vector<uint8_t>(wide * high * bytesPerPixel(kFormat)), kFormat, static_cast<int>(wide),
                           static_cast<int>(high), {width, height});
    // References are weak, so a listener may be gone by now.
    listeners_.forEach([this](const Weak<FontCacheListener>& listener) {
        if (listener) {
            listener->onFontCacheRebuild(this);
        }
    });
}

const GlyphDef* NativeFontCache::getGlyph(uint32_t code, bool cachedOnly) {
    if (const auto found = glyphs_.find(code); found != glyphs_.end()) {
        return &found->second;
    }
    return cachedOnly ? nullptr : loadCharactor(code);
}

const GlyphDef* NativeFontCache::loadCharactor(uint32_t code) {
    auto glyph = font_->loadCharactor(code);
    if (!glyph) {
        // A space stands in for a character the host cannot render. It is stored under the code
        // asked for, so later lookups find it without asking the host again.
        glyph = font_->loadCharactor(' ');
    }
    return glyph ? saveGlyph(code, *glyph) : nullptr;
}

const GlyphDef* NativeFontCache::saveGlyph(uint32_t code, const Glyph& glyph) {
    if (!findRoomFor(glyph)) {
        // This request gets null even though the rebuild may have made room, so the character has
        // to be asked for again.
        handleFull();
        return nullptr;
    }
    // findRoomFor() checks for the font's line height only, so a taller glyph is cut at the bottom
    // edge: at row 236 of 256, a glyph of 24 rows uploads 20.
    const int rows = std::min(static_cast<int>(glyph.height), texture_->getPixelsHigh() - cursorY_);
    texture_->updateRegion(cursorX_, cursorY_, static_cast<int>(glyph.width), rows, glyph.pixels);

    GlyphDef& stored = glyphs_[code];
    stored = {code, Rect(cursorX_, cursorY_, glyph.width, glyph.height), static_cast<int16_t>(glyph.xOffset),
              static_cast<int16_t>(glyph.yOffset), static_cast<int16_t>(glyph.advance)};
    cursorX_ += static_cast<int>(glyph.width) + kGlyphGap;
    return &stored;
}

bool NativeFontCache::findRoomFor(const Glyph& glyph) {
    const auto fitsInRow = [&] {
        // With a width of 1024 and the cursor at 1000, a glyph 24 wide needs 1000 + 1 + 24 = 1025
        // and moves to the next row.
        return static_cast<float>(cursorX_ + kGlyphGap) + glyph.width <= static_cast<float>(texture_->getPixelsWide());
    };
    if (!fitsInRow()) {
        cursorX_ = 0;
        cursorY_ += getDefaultHeight() + kRowGap;
    }
    // Tested again because a glyph wider than the whole texture does not fit in a fresh row
    // either.
    return fitsInRow() && cursorY_ <= texture_->getPixelsHigh() - getDefaultHeight();
}

void NativeFontCache::handleFull() {
    log("+++++++cache is full!!!");
    // Both sides double, but only the width decides: 256 grows to 512, then 1024, and then stays.
    // A rebuild calls the listeners, which may load glyphs and come back here, so the flag below
    // is what ends the recursion at the largest size.
    if (size_.width < kLargestSide) {
        size_ = size_ * 2;
        listenBackToForeground();
    } else if (!refillingLargest_) {
        // If the labels' glyphs overflow it again, those that do not fit are left out.
        refillingLargest_ = true;
        listenBackToForeground();
        refillingLargest_ = false;
    }
}

void NativeFontCache::listenBackToForeground(Object*) {
    // Glyphs and cursor are reset before createTexture(), because that calls the listeners, and
    // glyphs they load must go into the new texture from its start.
    purgeFontDefDictionary();
    cursorX_ = cursorY_ = 0;
    createTexture(static_cast<int>(size_.width), static_cast<int>(size_.height));
}

void NativeFontCache::dropDeadListeners() {
    listeners_.removeIf([](const Weak<FontCacheListener>& listener) { return !listener; });
}

NativeFontManager* NativeFontManager::sharedNativeFontManager() {
    // Never deleted, so the caches are not torn down when the process ends.
    static auto* manager = new NativeFontManager;
    return manager;
}

NativeFontCache* NativeFontManager::getFontCacheForName(const std::string& name) const {
    const auto found = caches_.find(name);
    return found == caches_.end() ? nullptr : found->second.get();
}

void NativeFontManager::dumpFontCacheMemory() const {
    log("mFontCaches size(%d)", static_cast<int>(caches_.size()));
    int64_t bytes = 0;
    for (const auto& [name, cache] : caches_) {
        const Texture& texture = *cache->getTexture();
        log("mFontCaches name(%s)(%d*%d)", name.c_str(), texture.getPixelsWide(), texture.getPixelsHigh());
        // Widened before multiplying, so the sum is done in 64 bits. A texture of 1024 by 1024 at
        // two bytes a pixel adds 2048K.
        bytes += int64_t{texture.getPixelsWide()} * texture.getPixelsHigh() * bytesPerPixel(kFormat);
    }
    log("mFontCaches memory(%dK)", static_cast<int>(bytes / 1024));
}

}  // namespace engine
