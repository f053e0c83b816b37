#pragma once

#include <cstdint>

namespace desktop::probe {

/// How far a text's colour stands out from the colour that it is drawn on, both 0xRRGGBB, in the lightness contrast of
/// the perceptual model of reading (APCA): 0 for none, about 106 for black on white and 108 for white on black, either
/// way up. It weighs what the eye does, where a ratio of luminances passes pure red on black as readable.
double readingContrast(uint32_t text, uint32_t ground);

/// The least reading contrast at which a text can be read at all, below the more that long lines of small text want.
inline constexpr double kLeastReadingContrast = 45;

}  // namespace desktop::probe
