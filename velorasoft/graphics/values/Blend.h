/*
 * Pairs a source and a destination factor for GL blending as a comparable value, with named
 * constants for the usual pairs; a default-constructed one equals `BLEND_PREMULTIPLIED`.
 */
#pragma once

#include <GLES2/gl2.h>

namespace vl {

/// A pair of GL blend factors.
struct Blend {
    int sfactor = GL_ONE;
    int dfactor = GL_ONE_MINUS_SRC_ALPHA;

    constexpr Blend() = default;
    constexpr Blend(int source, int destination) : sfactor(source), dfactor(destination) {}

    bool operator==(const Blend&) const = default;
};

inline constexpr Blend BLEND_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr Blend BLEND_ADDITIVE{GL_SRC_ALPHA, GL_ONE};
inline constexpr Blend BLEND_ALPHA{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

}  // namespace vl
