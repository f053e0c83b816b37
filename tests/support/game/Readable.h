#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "desktop/probe/Contrast.h"

namespace rig {

/// Whether letters of this colour, both 0xRRGGBB, are plainly red and stand out from the outline about them by as much
/// as reading needs: pure red sinks into black.
inline testing::AssertionResult isReadableRedIn(uint32_t colour, uint32_t outline) {
    const uint32_t red = colour >> 16 & 0xFF;
    const double contrast = desktop::probe::readingContrast(colour, outline);
    if (red < 2 * std::max(colour >> 8 & 0xFF, colour & 0xFF) || contrast < desktop::probe::kLeastReadingContrast) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "#%06x in #%06x", colour, outline);
        return testing::AssertionFailure() << shown << ", a contrast of " << contrast;
    }
    return testing::AssertionSuccess();
}

}  // namespace rig
