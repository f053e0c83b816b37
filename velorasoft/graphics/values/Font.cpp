/*
 * Parses a font from comma-separated text: "song,20,1" gives size 20 and style 1, while text
 * without exactly three fields leaves the style at 0 as well.
 */
#include "velorasoft/graphics/values/Font.h"

#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace vl {

Font::Font(const std::string& text) {
    constexpr int kFieldCount = 3;
    constexpr int kFallbackSize = 16;

    const std::vector<std::string> fields = stringSplit(text, ",", kFieldCount);
    if (fields.size() != kFieldCount) {
        size = kFallbackSize;
        return;
    }
    name = fields[0];
    size = stringToInt(fields[1]);
    style = stringToInt(fields[2]);
}

}  // namespace vl
