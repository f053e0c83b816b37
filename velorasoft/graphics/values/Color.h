#pragma once

#include <cstdint>

namespace vl {

/// A colour of four floats, each nominally 0 to 1; opaque white by default.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a) : R(r), G(g), B(b), A(a) {}

    static Color fromARGB(uint32_t argb);

    void set(float r, float g, float b, float a) { *this = Color(r, g, b, a); }
    void setARGB(uint32_t argb) { *this = fromARGB(argb); }

    /// Components are truncated and not clamped: one above 1 spills into the next byte.
    uint32_t toARGB() const;
    uint32_t toRGBA() const;

    bool operator==(const Color&) const = default;
};

inline constexpr Color COLOR_NULL{0, 0, 0, 0};
inline constexpr Color COLOR_WHITE{1, 1, 1, 1};
inline constexpr Color COLOR_LIGHT_GRAY{0.75f, 0.75f, 0.75f, 1};
inline constexpr Color COLOR_GRAY{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color COLOR_DARK_GRAY{0.25f, 0.25f, 0.25f, 1};
inline constexpr Color COLOR_BLACK{0, 0, 0, 1};
/// Pure red, for a fill or a picture: letters in it sink into a dark outline, and the game's texts take its readable
/// red, `UtilExt::kTextRed`.
inline constexpr Color COLOR_RED{1, 0, 0, 1};
inline constexpr Color COLOR_PINK{1, 0.68f, 0.68f, 1};
inline constexpr Color COLOR_ORANGE{1, 0.78f, 0, 1};
inline constexpr Color COLOR_YELLOW{1, 1, 0, 1};
inline constexpr Color COLOR_GREEN{0, 1, 0, 1};
inline constexpr Color COLOR_MAGENTA{1, 0, 1, 1};
inline constexpr Color COLOR_CYAN{0, 1, 1, 1};
inline constexpr Color COLOR_BLUE{0, 0, 1, 1};

/// One colour for each corner of a quad.
struct Color4P {
    Color p0;
    Color p1;
    Color p2;
    Color p3;

    Color4P() = default;
    Color4P(float r, float g, float b, float a) { set(r, g, b, a); }
    explicit Color4P(const Color& color) { set(color); }

    void set(float r, float g, float b, float a) { set(Color(r, g, b, a)); }
    void set(const Color& color) { p0 = p1 = p2 = p3 = color; }
};

/// How far a text's colour stands out from the colour that it is drawn on, both 0xRRGGBB, in the lightness contrast of
/// the perceptual model of reading (APCA): 0 for none, about 106 for black on white and 108 for white on black, either
/// way up. It weighs what the eye does, where a ratio of luminances passes pure red on black as readable.
double readingContrast(uint32_t text, uint32_t ground);

/// The least reading contrast at which a text can be read at all, below the more that long lines of small text want.
inline constexpr double kLeastReadingContrast = 45;

}  // namespace vl
