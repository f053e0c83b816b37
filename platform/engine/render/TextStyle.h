#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Geometry.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Center = 1, Bottom = 2 };

/// Both alignments as the host's text renderer takes them: vertical in the high nibble, horizontal in the low.
constexpr int alignmentCode(TextAlignment horizontal, VerticalAlignment vertical) {
    const int low = horizontal == TextAlignment::Left ? 1 : horizontal == TextAlignment::Center ? 3 : 2;
    const int high = vertical == VerticalAlignment::Top ? 1 : vertical == VerticalAlignment::Center ? 3 : 2;
    return high << 4 | low;
}

/// Everything but the text itself that decides what a rendered text looks like.
struct TextStyle {
    /// A face name or the path of a font file.
    std::string fontName;
    float fontSize = 0.0f;
    /// Lines wrap at the width. A side of 0 fits the text.
    Size box;
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Center;
    /// Above 0 the text is outlined; the unit is the host's.
    int borderWidth = 0;
    /// 0xAARRGGBB, where alpha 0 counts as opaque.
    uint32_t textColor = 0xFFFFFFFF;
    uint32_t borderColor = 0xFF000000;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
