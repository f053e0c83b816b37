#pragma once

#include <string>

#include "velorasoft/graphics/values/Color.h"

namespace vl {

/// The style of one character of rich text. A transparent colour, size 0 and an empty string mean "not set".
struct TextAttribute {
    TextAttribute() = default;
    TextAttribute(const Color& color, float size, std::string face, std::string image = {}, std::string extra = {},
                  std::string link = {}, bool underline = false);

    /// Whether anything but the underline is set.
    bool isValid() const;

    /// Overlays what `other` sets; its underline always holds. Without `replaceLink` its link is appended to ours.
    void combine(const TextAttribute& other, bool replaceLink);
    static TextAttribute combine(const TextAttribute& base, const TextAttribute& overlay);

    Color color{0, 0, 0, 0};
    /// Where the text's owner draws the character in another colour than it was given, so that it reads on its
    /// ground, the colour it was given, kept to judge again on another ground; transparent otherwise. Setting a colour
    /// over it clears it.
    Color givenColor{0, 0, 0, 0};
    float size = 0;
    std::string face;
    std::string image;  ///< A picture file that is drawn in place of the glyph.
    std::string extra;
    std::string link;  ///< Reported when the character is clicked.
    bool underline = false;
};

}  // namespace vl
