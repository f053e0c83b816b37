#pragma once

namespace vl {

/// Where a line lies within the wrap width.
enum class TextAnchor : int { Left = 0, Center = 1, Right = 2 };

/// How far a line that leaves `freeWidth` unused is moved to the right.
constexpr float textAnchorOffset(TextAnchor anchor, float freeWidth) {
    return anchor == TextAnchor::Center ? freeWidth / 2 : anchor == TextAnchor::Right ? freeWidth : 0;
}

}  // namespace vl
