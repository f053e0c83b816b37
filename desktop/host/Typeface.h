#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace desktop {

/// How much of each pixel a character covers.
struct GlyphMask {
    int width = 0;
    int height = 0;
    /// From the pen on the baseline to the mask's top-left corner; `top` counts upwards.
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

/// A font at one size, with the system's Latin, Thai and Chinese faces behind it for the characters that it lacks.
class Typeface {
public:
    /// A name that ends in ".ttf" is looked for among the game's resources. Every other name, and a file that is not
    /// there, gives the default face; a size below 1 gives the default size.
    Typeface(const std::string& name, int size, bool bold = false, bool italic = false);

    /// False on a machine without any of the fonts.
    bool isUsable() const { return !faces_.empty(); }
    int getAscent() const { return ascent_; }
    int getLineHeight() const { return lineHeight_; }

    bool has(char32_t character) const { return faceFor(character) != nullptr; }
    /// A character that no face has comes out as the first face's box.
    GlyphMask render(char32_t character) const;

private:
    FT_FaceRec_* faceFor(char32_t character) const;

    std::vector<FT_FaceRec_*> faces_;
    int size_;
    bool italic_;
    int ascent_ = 0;
    int lineHeight_ = 0;
};

/// A grey picture onto which glyphs are laid.
class Coverage {
public:
    Coverage(int width, int height) : width_(width), height_(height), values_(static_cast<size_t>(width) * height) {}

    void draw(const GlyphMask& glyph, int penX, int baseline);
    /// The same shapes, a pixel larger all round.
    Coverage grown() const;
    const std::vector<uint8_t>& values() const { return values_; }

private:
    void raise(int x, int y, uint8_t value);

    int width_;
    int height_;
    std::vector<uint8_t> values_;
};

}  // namespace desktop
