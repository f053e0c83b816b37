#pragma once

#include <string>

#include "velorasoft/graphics/values/Shapes.h"

namespace vl {

/// The nine places of a box in another box or at a point. The UI editor writes the long names, the scene editor the
/// short ones.
enum ImageAnchor : int {
    TOP_LEFT,
    TOP_HCENTER,
    TOP_RIGHT,
    VCENTER_LEFT,
    CENTER,
    VCENTER_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_HCENTER,
    BOTTOM_RIGHT,

    L_T = TOP_LEFT,
    C_T,
    R_T,
    L_C,
    C_C,
    R_C,
    L_B,
    C_B,
    R_B,
};

/// How an editor image is turned when it is drawn: clockwise quarter turns, then the same for the mirrored image.
enum ImageTrans : int { NONE, R_90, R_180, R_270, MIRROR, MR_90, MR_180, MR_270 };

/// Reads a long anchor name; `CENTER` for any other text.
ImageAnchor stringToUiAnchor(const std::string& text);

/// Reads a short anchor name; `L_T` for any other text.
ImageAnchor stringToAnchor(const std::string& text);

/// Reads a transform name; `NONE` for any other text.
ImageTrans stringToTrans(const std::string& text);

/// The offset of a box that leaves the given room free in its frame: none, half or all of it on each axis. An unknown
/// anchor counts as top-left.
Point2D anchorOffset(int anchor, float freeWidth, float freeHeight);

/// The on-screen size of a turned image.
Size2D transformedSize(int trans, float width, float height);

}  // namespace vl
