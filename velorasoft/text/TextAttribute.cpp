/*
 * Merges character styles field by field, where a field that the overlay leaves unset keeps the
 * value it had.
 */
#include "velorasoft/text/TextAttribute.h"

#include <utility>

namespace vl {

namespace {

void overlayIfSet(std::string& field, const std::string& overlay) {
    if (!overlay.empty()) {
        field = overlay;
    }
}

}  // namespace

TextAttribute::TextAttribute(const Color& color, float size, std::string face, std::string image, std::string extra,
                             std::string link, bool underline)
    : color(color),
      size(size),
      face(std::move(face)),
      image(std::move(image)),
      extra(std::move(extra)),
      link(std::move(link)),
      underline(underline) {}

bool TextAttribute::isValid() const {
    return color.A != 0 || size != 0 || !face.empty() || !image.empty() || !extra.empty() || !link.empty();
}

void TextAttribute::combine(const TextAttribute& other, bool replaceLink) {
    if (other.color.A != 0) {
        color = other.color;
        // The two go together, so a new colour does not leave the given colour of an old one
        // behind.
        givenColor = other.givenColor;
    }
    if (other.size != 0) {
        size = other.size;
    }
    overlayIfSet(face, other.face);
    overlayIfSet(image, other.image);
    overlayIfSet(extra, other.extra);
    // An underline has no unset state, so an overlay without one takes ours away.
    underline = other.underline;
    if (replaceLink) {
        overlayIfSet(link, other.link);
    } else {
        // Links run together: "a" followed by "b" becomes "ab", and an empty one changes nothing.
        link += other.link;
    }
}

TextAttribute TextAttribute::combine(const TextAttribute& base, const TextAttribute& overlay) {
    TextAttribute combined = base;
    combined.combine(overlay, true);
    return combined;
}

}  // namespace vl
