/*
 * Joins a character with the combining marks after it and gives the cluster as UTF-8. The
 * Vietnamese rule is tried only where the Thai one does not apply.
 */
#include "velorasoft/text/GlyphComposition.h"

#include <string_view>

#include "velorasoft/core/text/StringConvert.h"

namespace vl {

namespace {

// Grave, acute, tilde, hook above, dot below.
constexpr std::u32string_view kVietnameseMarks = U"\u0300\u0301\u0303\u0309\u0323";

bool isThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}

bool isThaiBase(char32_t c) {
    return (c >= 0x0E01 && c <= 0x0E2E) || c == 0x0E32;
}

bool isThaiMark(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E39) || (c >= 0x0E47 && c <= 0x0E4E);
}

}  // namespace

bool ws_to_utf8_image(const std::u32string& text, size_t index, std::string& out) {
    return ws_to_utf8_image_tai(text, index, out) || ws_to_utf8_image_vietnam(text, index, out);
}

bool ws_to_utf8_image_tai(const std::u32string& text, size_t index, std::string& out) {
    // A Thai mark is refused as a starting point, since it is taken along with the base before it.
    if (index >= text.size() || !isThai(text[index]) || isThaiMark(text[index])) {
        return false;
    }
    size_t end = index + 1;
    // A base takes all the marks that follow: U+0E01 U+0E48 U+0E02 yields the first two. Other
    // Thai characters go out alone.
    if (isThaiBase(text[index])) {
        while (end < text.size() && isThaiMark(text[end])) {
            ++end;
        }
    }
    out = StringConvert::wsToUTF8(text.substr(index, end - index));
    return true;
}

bool ws_to_utf8_image_vietnam(const std::u32string& text, size_t index, std::string& out) {
    // Only the next character is tested; the one at `index` may be anything.
    if (index + 1 >= text.size() || kVietnameseMarks.find(text[index + 1]) == std::u32string_view::npos) {
        return false;
    }
    out = StringConvert::wsToUTF8(text.substr(index, 2));
    return true;
}

}  // namespace vl
