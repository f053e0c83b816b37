#pragma once

#include <string>

// The platform renders every glyph by itself, which would leave the marks of Thai and Vietnamese loose. These rules
// find the characters that must be rendered together with the one at `index`. Each answers whether it applies, and
// then stores the UTF-8 of the whole glyph in `out`.

namespace vl {

/// The Thai rule, then the Vietnamese.
bool ws_to_utf8_image(const std::u32string& text, size_t index, std::string& out);
bool ws_to_utf8_image_tai(const std::u32string& text, size_t index, std::string& out);
bool ws_to_utf8_image_vietnam(const std::u32string& text, size_t index, std::string& out);

}  // namespace vl
