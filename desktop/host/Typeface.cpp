/*
 * Turns characters into grey coverage masks with FreeType and lays them onto a picture. A
 * `Typeface` holds a list of faces in order of preference, borrowed from a process-wide
 * `FaceLibrary` that opens each path once. `render` asks `faceFor` for the first face that has the
 * character, then loads the glyph at its own size and slant. `Coverage::draw` places such a mask
 * relative to a pen and a baseline, and `grown` widens the shapes. Faces are shared between
 * typefaces, so their size and transform are set again under the library's mutex before a glyph is
 * loaded.
 */
#include "desktop/host/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/Resources.h"

namespace desktop {

namespace {

constexpr const char* kRegularFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFallbackFaces[] = {
    "/usr/share/fonts/truetype/tlwg/Loma.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};
constexpr int kDefaultSize = 16;
constexpr int kLargestSize = 512;
// In 16.16 fixed point, 0x3800 is 0.21875: a point 32 pixels above the baseline moves 7 pixels to
// the right.
constexpr FT_Matrix kSlant{0x10000, 0x3800, 0, 0x10000};

/// FreeType and every face opened so far, those that failed as null.
class FaceLibrary {
public:
    static FaceLibrary& instance() {
        static FaceLibrary library;
        return library;
    }

    FT_Face systemFace(const std::string& path) {
        // A path that failed keeps its null entry, so it is neither tried nor logged again.
        const auto [entry, isNew] = faces_.try_emplace(path);
        if (isNew && FT_New_Face(library_, path.c_str(), 0, &entry->second.face) != 0) {
            engine::logWarning("Fonts: cannot open %s", path.c_str());
        }
        return entry->second.face;
    }

    FT_Face resourceFace(const std::string& path) {
        const auto [entry, isNew] = faces_.try_emplace(path);
        Entry& font = entry->second;
        if (auto bytes = isNew ? engine::loadResource(path) : std::nullopt) {
            // FreeType reads from this memory for as long as the face is open and makes no copy.
            // The bytes therefore move into the map entry first, and a map never moves its entries
            // when others are added.
            font.bytes = std::move(*bytes);
            FT_New_Memory_Face(library_, font.bytes.data(), static_cast<FT_Long>(font.bytes.size()), 0, &font.face);
        }
        // The constructor of `Typeface` divides by `units_per_EM`, which only a scalable face
        // fills in meaningfully.
        return font.face && FT_IS_SCALABLE(font.face) ? font.face : nullptr;
    }

    /// Held while any face is used.
    std::mutex mutex;

private:
    struct Entry {
        FT_Face face = nullptr;
        std::vector<uint8_t> bytes;
    };

    FaceLibrary() { FT_Init_FreeType(&library_); }
    // This also closes the faces that are still open, and it runs before `faces_` is destroyed,
    // while the bytes under the resource faces are still there.
    ~FaceLibrary() { FT_Done_FreeType(library_); }

    FT_Library library_ = nullptr;
    std::map<std::string, Entry> faces_;
};

}  // namespace

// The order of the list is the order of preference: the named font, the default face, then the
// fallbacks. A size of 0 becomes 16 and a size of 600 becomes 512.
Typeface::Typeface(const std::string& name, int size, bool bold, bool italic)
    : size_(size < 1 ? kDefaultSize : std::min(size, kLargestSize)), italic_(italic) {
    FaceLibrary& library = FaceLibrary::instance();
    const std::scoped_lock lock(library.mutex);
    if (name.ends_with(".ttf")) {
        faces_.push_back(library.resourceFace(name));
    }
    faces_.push_back(library.systemFace(bold ? kBoldFace : kRegularFace));
    for (const char* path : kFallbackFaces) {
        faces_.push_back(library.systemFace(path));
    }
    // With the nulls gone, `front()` is the best face that opened, and an empty list means that
    // none did.
    std::erase(faces_, nullptr);

    if (isUsable()) {
        const FT_Face face = faces_.front();
        // Only the first face sets the metrics, even for text that a fallback draws. With 2048
        // units to the em, an ascender of 1901 and a descender of -483, size 16 gives an ascent of
        // 15 (14.85 rounded up) and a line height of 15 + 4 = 19.
        const double pixelsPerUnit = static_cast<double>(size_) / face->units_per_EM;
        ascent_ = static_cast<int>(std::ceil(face->ascender * pixelsPerUnit));
        lineHeight_ = ascent_ + static_cast<int>(std::ceil(-face->descender * pixelsPerUnit));
    }
}

FT_Face Typeface::faceFor(char32_t character) const {
    const std::scoped_lock lock(FaceLibrary::instance().mutex);
    // Glyph index 0 is FreeType's answer for a character that the face lacks.
    const auto found = std::ranges::find_if(faces_, [&](FT_Face face) { return FT_Get_Char_Index(face, character); });
    return found == faces_.end() ? nullptr : *found;
}

GlyphMask Typeface::render(char32_t character) const {
    if (!isUsable()) {
        return {};
    }
    // `faceFor` takes the mutex itself and the mutex is not recursive, so this call has to come
    // before the lock below.
    const FT_Face owner = faceFor(character);
    const FT_Face face = owner ? owner : faces_.front();

    const std::scoped_lock lock(FaceLibrary::instance().mutex);
    FT_Matrix slant = kSlant;
    // The transform stays on the shared face, so an upright typeface must clear what an italic one
    // may have left there.
    FT_Set_Transform(face, italic_ ? &slant : nullptr, nullptr);
    if (!face->size->metrics.y_scale || face->size->metrics.y_ppem != size_) {
        FT_Set_Pixel_Sizes(face, 0, size_);
    }
    if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        return {};
    }
    const FT_GlyphSlot slot = face->glyph;
    // The advance comes in 64ths of a pixel and is rounded to the nearest: 618 gives (618 + 32) /
    // 64 = 10. A space has no rows to copy but still moves the pen.
    GlyphMask mask{static_cast<int>(slot->bitmap.width),
                   static_cast<int>(slot->bitmap.rows),
                   slot->bitmap_left,
                   slot->bitmap_top,
                   std::max(0, static_cast<int>((slot->advance.x + 32) / 64)),
                   {}};
    for (int row = 0; row < mask.height; ++row) {
        // Rows in FreeType's bitmap lie `pitch` bytes apart, which can be more than the width; the
        // mask keeps them without padding.
        const uint8_t* first = slot->bitmap.buffer + row * slot->bitmap.pitch;
        mask.coverage.insert(mask.coverage.end(), first, first + mask.width);
    }
    return mask;
}

void Coverage::draw(const GlyphMask& glyph, int penX, int baseline) {
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            // `top` counts upwards and the picture's rows downwards: with the baseline at 20 and a
            // top of 12, the first row lands on y = 8.
            raise(penX + glyph.left + column, baseline - glyph.top + row, glyph.coverage[row * glyph.width + column]);
        }
    }
}

// Each pixel takes the most of the nine around it, found along the rows and then down the columns: a label as long
// as a frame is some hundred thousand pixels, and a look at nine neighbours each cost it seconds under the
// sanitizers.
Coverage Coverage::grown() const {
    // The result has the same size as the source, so a shape that touches the border cannot grow
    // past it. A single lit pixel at (5, 5) becomes x 4 to 6 in this pass, and those three on rows
    // 4 to 6 in the next.
    Coverage across(width_, height_);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = values_.data() + static_cast<size_t>(y) * width_;
        uint8_t* out = across.values_.data() + static_cast<size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            uint8_t most = row[x];
            if (x > 0) {
                most = std::max(most, row[x - 1]);
            }
            if (x + 1 < width_) {
                most = std::max(most, row[x + 1]);
            }
            out[x] = most;
        }
    }
    Coverage result(width_, height_);
    const size_t stride = static_cast<size_t>(width_);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* middle = across.values_.data() + y * stride;
        // At the top and bottom edges the row stands in for its missing neighbour, which leaves
        // the maximum as it is.
        const uint8_t* above = y > 0 ? middle - stride : middle;
        const uint8_t* below = y + 1 < height_ ? middle + stride : middle;
        uint8_t* out = result.values_.data() + y * stride;
        for (int x = 0; x < width_; ++x) {
            out[x] = std::max({above[x], middle[x], below[x]});
        }
    }
    return result;
}

// Pixels outside the picture are dropped, so a glyph may hang over an edge. Where glyphs overlap
// the larger value stays; a sum could overflow the byte.
void Coverage::raise(int x, int y, uint8_t value) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) {
        uint8_t& present = values_[static_cast<size_t>(y) * width_ + x];
        present = std::max(present, value);
    }
}

}  // namespace desktop
