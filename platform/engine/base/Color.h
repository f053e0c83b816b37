/*
 * Holds colours as bytes or floats, converts between them and packed integers, and tints one
 * colour by another. The packed forms differ only in where alpha sits: in the top byte for ARGB,
 * in the lowest for RGBA. All of it is `constexpr`, so colours can be built at compile time.
 */
#pragma once

#include <cstdint>

namespace engine {

/// An opaque colour, a byte a channel.
struct Color3B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    /// From 0xRRGGBB; a byte above those is ignored.
    static constexpr Color3B fromRGB(uint32_t rgb) {
        // The casts keep the low eight bits of each shift: 0xFF7F00 gives 255, 127, 0.
        return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
    }
    // Widened before the shift, so that the arithmetic is unsigned.
    constexpr uint32_t toRGB() const { return uint32_t{r} << 16 | uint32_t{g} << 8 | b; }
    constexpr bool operator==(const Color3B&) const = default;
};

/// A colour with alpha, a byte a channel.
struct Color4B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    // A default colour is thus fully transparent, unlike one made by `from`, whose alpha is 255
    // unless given.
    uint8_t a = 0;

    static constexpr Color4B from(Color3B color, uint8_t alpha = 255) { return {color.r, color.g, color.b, alpha}; }
    static constexpr Color4B fromARGB(uint32_t argb) {
        return from(Color3B::fromRGB(argb), static_cast<uint8_t>(argb >> 24));
    }
    static constexpr Color4B fromRGBA(uint32_t rgba) {
        // The shift drops alpha and leaves 0xRRGGBB: 0xFF7F0080 gives 255, 127, 0 with alpha 128.
        return from(Color3B::fromRGB(rgba >> 8), static_cast<uint8_t>(rgba));
    }
    constexpr Color3B rgb() const { return {r, g, b}; }
    constexpr uint32_t toARGB() const { return uint32_t{a} << 24 | rgb().toRGB(); }
    constexpr bool operator==(const Color4B&) const = default;
};

/// A colour with alpha, each channel from 0 to 1.
struct Color4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static constexpr Color4F from(Color4B color) {
        return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    }
    constexpr bool operator==(const Color4F&) const = default;
};

/// Scales by a factor for which 255 stands for 1.
constexpr uint8_t modulate(uint8_t value, uint8_t factor) {
    // The product is formed as an `int`, so 255 * 255 does not overflow. The division rounds down:
    // 166 by 127 gives 82. A factor of 255 leaves the value as it is.
    return static_cast<uint8_t>(value * factor / 255);
}

constexpr Color3B modulate(Color3B color, Color3B factors) {
    return {modulate(color.r, factors.r), modulate(color.g, factors.g), modulate(color.b, factors.b)};
}

inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};
inline constexpr Color3B kGray{166, 166, 166};
inline constexpr Color3B kRed{255, 0, 0};
inline constexpr Color3B kGreen{0, 255, 0};
inline constexpr Color3B kBlue{0, 0, 255};
inline constexpr Color3B kYellow{255, 255, 0};
inline constexpr Color3B kMagenta{255, 0, 255};
inline constexpr Color3B kOrange{255, 127, 0};

}  // namespace engine
