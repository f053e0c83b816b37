/*
 * Groups the digits of an amount, and rewrites number placeholders in a format so that they accept
 * the grouped text. The two belong together: once `text` has made a string of the amount, a
 * placeholder such as "{0%d}" no longer fits it.
 */
#include "Classes/app/config/Money.h"

#include <string>

#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr std::string_view kIntegerTypes = "diu";

}  // namespace

std::string Money::text() const {
    const std::string digits = std::to_string(amount);
    const size_t first = amount < 0 ? 1 : 0;  // the sign stands outside the groups
    std::string grouped = digits.substr(0, first);
    for (size_t at = first; at < digits.size(); ++at) {
        // A comma goes before a digit when the count of digits from there on is a multiple of
        // three. For -1234567 these are the places with 6 and 3 digits left, giving "-1,234,567";
        // `at > first` keeps 123456 from starting with a comma.
        if (at > first && (digits.size() - at) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[at];
    }
    return grouped;
}

std::string withMoneyAsText(std::string_view format, std::span<const bool> money) {
    std::string result;
    while (true) {
        const size_t open = format.find('{');
        // Without a "{" `open` is `npos`, and a search from there finds nothing either, so one
        // test ends the loop for both braces.
        const size_t close = format.find('}', open);
        if (close == std::string_view::npos) {
            return result.append(format);
        }
        const std::string_view content = format.substr(open + 1, close - open - 1);
        const size_t percent = content.find('%');
        // The flags, width, precision and length before the conversion's letter; what follows it stays.
        const size_t type = percent == std::string_view::npos
                                ? percent
                                : content.find_first_not_of("-+ #0123456789.hlLqjzt", percent + 1);
        int index = -1;
        // "{1%5u}" has the content "1%5u", with `percent` at 1 and `type` at 3. If `money[1]` is
        // set it becomes "{1%s}", so the width is lost with the letter; an index outside the span
        // leaves the placeholder as it was.
        const bool marked = type != std::string_view::npos &&
                            kIntegerTypes.find(content[type]) != std::string_view::npos &&
                            vl::stringToInt(content.substr(0, percent), index) && index >= 0 &&
                            index < std::ssize(money) && money[index];
        result.append(format.substr(0, open + 1));
        if (marked) {
            result.append(content.substr(0, percent)).append("%s").append(content.substr(type + 1));
        } else {
            result.append(content);
        }
        result.append("}");
        format.remove_prefix(close + 1);
    }
}

}  // namespace velora
