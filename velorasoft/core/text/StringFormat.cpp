#include "velorasoft/core/text/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace vl {
namespace {

constexpr size_t kNone = std::string_view::npos;
/// Bounds a field's width and precision, so that a hostile format cannot ask for gigabytes.
constexpr size_t kMaxFieldDigits = 3;

/// A printf conversion taken apart. Its length modifier is dropped: the argument's own type decides.
struct Conversion {
    std::string options;  // "%", the flags, the width and the precision
    char type = 0;
    std::string_view trailingText;
};

/// Removes the leading characters that are in `set` and returns them.
std::string_view takeAll(std::string_view& text, std::string_view set) {
    const std::string_view taken = text.substr(0, text.find_first_not_of(set));
    text.remove_prefix(taken.size());
    return taken;
}

std::optional<Conversion> parseConversion(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789";
    const std::string_view whole = text;
    takeAll(text, "-+ #0");
    size_t digits = takeAll(text, kDigits).size();
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        digits = std::max(digits, takeAll(text, kDigits).size());
    }
    const std::string_view options = whole.substr(0, whole.size() - text.size());
    takeAll(text, "hlLqjzt");
    if (digits > kMaxFieldDigits || text.empty()) {
        return std::nullopt;
    }
    return Conversion{"%" + std::string(options), text.front(), text.substr(1)};
}

template <typename T>
std::string print(const Conversion& conversion, std::string_view modifier, T value) {
    const std::string pattern = conversion.options + std::string(modifier) + conversion.type;
    return engine::format(pattern.c_str(), value);
}

bool isOneOf(char type, std::string_view types) {
    return types.find(type) != kNone;
}

constexpr std::string_view kIntegerTypes = "diuoxX";
constexpr std::string_view kRealTypes = "fFeEgGaA";
/// The real conversions that show a figure in decimal: an integer under them shows as the server counted it, which a
/// long double holds whole (64 bits of mantissa or more on the desktop and on arm64) where a double rounds above 2^53.
constexpr std::string_view kDecimalRealTypes = "fFeEgG";
static_assert(std::numeric_limits<long double>::digits >= 64,
              "a 64-bit figure must show whole under a real conversion");

std::optional<std::string> render(const Conversion& conversion, std::string_view text) {
    if (conversion.type != 's') {
        return std::nullopt;
    }
    return print(conversion, "", std::string(text).c_str());
}

std::optional<std::string> render(const Conversion& conversion, std::integral auto number) {
    if (isOneOf(conversion.type, kDecimalRealTypes)) {
        return print(conversion, "L", static_cast<long double>(number));
    }
    if (isOneOf(conversion.type, kRealTypes)) {
        return print(conversion, "", static_cast<double>(number));
    }
    if (conversion.type != 'c' && !isOneOf(conversion.type, kIntegerTypes)) {
        return std::nullopt;
    }
    if (conversion.type == 'c' || sizeof(number) == sizeof(int)) {
        return print(conversion, "", static_cast<int>(number));
    }
    return print(conversion, "ll", static_cast<long long>(number));
}

std::optional<std::string> render(const Conversion& conversion, double number) {
    if (isOneOf(conversion.type, kRealTypes)) {
        return print(conversion, "", number);
    }
    constexpr double kInt64Limit = 0x1p63;
    return std::abs(number) < kInt64Limit ? render(conversion, static_cast<int64_t>(number)) : std::nullopt;
}

std::optional<std::string> render(const Conversion& conversion, uint64_t number) {
    // printf's "%c" shows the low byte of the int that it is given, whatever the figure above it.
    if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) || conversion.type == 'c') {
        return render(conversion, static_cast<int64_t>(number));
    }
    if (conversion.type == 'd' || conversion.type == 'i') {
        // Beyond what a signed conversion holds: the same field, unsigned.
        return print(Conversion{conversion.options, 'u', {}}, "ll", static_cast<unsigned long long>(number));
    }
    if (isOneOf(conversion.type, kIntegerTypes)) {
        return print(conversion, "ll", static_cast<unsigned long long>(number));
    }
    if (isOneOf(conversion.type, kDecimalRealTypes)) {
        return print(conversion, "L", static_cast<long double>(number));
    }
    return render(conversion, static_cast<double>(number));
}

constexpr size_t kMostFormatLogged = 80;

/// A placeholder that names no argument, or one that its conversion does not fit (a text under "%d"), stays as it is;
/// the log tells of it, since the one who wrote the format meant it to be filled: "{1%d}" given a grouped figure.
void tellUnfilled(std::string_view format, std::string_view content, const char* why) {
    engine::logWarning("the placeholder {%.*s} %s and stays as it is, in \"%.*s\"", static_cast<int>(content.size()),
                       content.data(), why, static_cast<int>(std::min(format.size(), kMostFormatLogged)),
                       format.data());
}

/// The text that replaces a brace pair with this content, or nothing when the pair is plain text.
std::optional<std::string> renderPlaceholder(std::string_view format, std::string_view content,
                                             std::span<const FormatArgument> arguments) {
    const std::vector<std::string> parts = stringSplit(content, "%", 2);
    int index = 0;
    if (parts.size() != 2 || !stringToInt(parts[0], index) || index < 0) {
        return std::nullopt;
    }
    const std::optional<Conversion> conversion = parseConversion(parts[1]);
    if (!conversion) {
        return std::nullopt;
    }
    if (index >= std::ssize(arguments)) {
        tellUnfilled(format, content, "names no argument");
        return std::nullopt;
    }
    auto rendering = std::visit([&](auto value) { return render(*conversion, value); }, arguments[index].value);
    if (rendering) {
        rendering->append(conversion->trailingText);
    } else {
        tellUnfilled(format, content,
                     std::holds_alternative<std::string_view>(arguments[index].value)
                         ? "is given a text that it does not fit"
                         : "is given a number that it does not fit");
    }
    return rendering;
}

}  // namespace

std::string stringFormatList(std::string_view format, std::span<const FormatArgument> arguments) {
    if (format.starts_with("{}")) {
        return std::string(format);
    }
    const std::string_view whole = format;
    std::string result;
    while (true) {
        const size_t open = format.find('{');
        const size_t close = format.find('}', open);
        if (close == kNone) {
            return result.append(format);
        }
        if (const auto rendering = renderPlaceholder(whole, format.substr(open + 1, close - open - 1), arguments)) {
            result.append(format.substr(0, open)).append(*rendering);
        } else {
            result.append(format.substr(0, close + 1));
        }
        format.remove_prefix(close + 1);
    }
}

void AddFormatValueToString(std::string& text, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    text += engine::formatList(format, arguments);
    va_end(arguments);
}

}  // namespace vl
