/*
 * Turns the names that editors write into enum values, and those values into layout arithmetic. A
 * name's position in its table is its enum value, so the parsers share one lookup, and the
 * numbering of the anchors in rows of three lets `anchorOffset` compute instead of branching.
 */
#include "velorasoft/graphics/values/ImageAnchor.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace vl {

namespace {

// The order must follow the enumerators in the header; an entry moved here silently changes what a
// name means.
constexpr std::string_view kLongAnchorNames[] = {"TOP_LEFT",     "TOP_HCENTER",    "TOP_RIGHT",
                                                 "VCENTER_LEFT", "CENTER",         "VCENTER_RIGHT",
                                                 "BOTTOM_LEFT",  "BOTTOM_HCENTER", "BOTTOM_RIGHT"};
constexpr std::string_view kShortAnchorNames[] = {"L_T", "C_T", "R_T", "L_C", "C_C", "R_C", "L_B", "C_B", "R_B"};
constexpr std::string_view kTransNames[] = {"NONE", "R_90", "R_180", "R_270", "MIRROR", "MR_90", "MR_180", "MR_270"};

template <class Code>
Code codeNamed(std::span<const std::string_view> names, std::string_view text, Code fallback) {
    const auto found = std::ranges::find(names, text);
    return found == names.end() ? fallback : static_cast<Code>(found - names.begin());
}

}  // namespace

ImageAnchor stringToUiAnchor(const std::string& text) {
    return codeNamed(kLongAnchorNames, text, CENTER);
}

ImageAnchor stringToAnchor(const std::string& text) {
    return codeNamed(kShortAnchorNames, text, L_T);
}

ImageTrans stringToTrans(const std::string& text) {
    return codeNamed(kTransNames, text, NONE);
}

Point2D anchorOffset(int anchor, float freeWidth, float freeHeight) {
    if (anchor < TOP_LEFT || anchor > BOTTOM_RIGHT) {
        return {};
    }
    // For `VCENTER_RIGHT`, 5, the column is 2 and the row 1, so free room of 100 by 40 gives the
    // offset (100, 20).
    const int column = anchor % 3;
    const int row = anchor / 3;
    return {freeWidth * static_cast<float>(column) / 2, freeHeight * static_cast<float>(row) / 2};
}

Size2D transformedSize(int trans, float width, float height) {
    // Only odd quarter turns swap the sides; mirroring alone keeps them.
    const bool sideways = trans == R_90 || trans == R_270 || trans == MR_90 || trans == MR_270;
    return sideways ? Size2D(height, width) : Size2D(width, height);
}

}  // namespace vl
