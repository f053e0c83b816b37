#pragma once

#include "tests/velorasoft/graphics/GraphicsTest.h"

namespace rig {

/// A version 2 header before the data.
inline std::string pvr(int width, int height, int pixelType, const std::string& data) {
    const auto length = std::ssize(data);
    return Bytes().s32({52, height, width, 0, pixelType, length, 0, 0, 0, 0, 1}).raw("PVR!").s32({1}).raw(data);
}

/// A header and 16 bytes of data.
inline std::string atc(int width, int height, const std::string& code) {
    return Bytes().zeros(12).s32({height, width}).zeros(60).s32({1}).raw(code).zeros(40 + 16);
}

}  // namespace rig
