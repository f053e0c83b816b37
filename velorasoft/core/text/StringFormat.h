#pragma once

#include <array>
#include <concepts>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace vl {

/// One argument of stringFormat, which remembers its type so that a wrong placeholder cannot misread it.
struct FormatArgument {
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const char* text) : value(std::string_view(text ? text : "")) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(std::floating_point auto number) : value(static_cast<double>(number)) {}

    /// An unsigned number of 32 bits or more is kept whole, so that a "%d" of one beyond what an int holds shows it,
    /// not a negative figure.
    template <typename T>
        requires std::integral<T> || std::is_enum_v<T>
    FormatArgument(T number) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int32_t)) {
            value = static_cast<uint64_t>(number);
        } else if constexpr (sizeof(T) > sizeof(int32_t)) {
            value = static_cast<int64_t>(number);
        } else {
            value = static_cast<int32_t>(number);
        }
    }

    std::variant<int32_t, int64_t, uint64_t, double, std::string_view> value;
};

/// stringFormat for arguments that are only known at run time.
std::string stringFormatList(std::string_view format, std::span<const FormatArgument> arguments);

/// Replaces each placeholder "{<index>%<printf conversion>}" by the argument that it names:
/// stringFormat("{0%s} has {1%02d}", name, 5). Formats come from text tables and from the server, so a placeholder
/// that names no argument, or does not fit its argument, stays in the result as plain text.
template <typename... Arguments>
std::string stringFormat(std::string_view format, const Arguments&... arguments) {
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    return stringFormatList(format, list);
}

/// Appends a printf rendering of any length.
[[gnu::format(printf, 2, 3)]] void AddFormatValueToString(std::string& text, const char* format, ...);

/// A printf rendering in a fixed buffer, cut to fit, that is used as a C string.
template <std::same_as<char> Char, size_t Size>
class Format {
public:
    [[gnu::format(printf, 2, 3)]] explicit Format(const char* format, ...) {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text_, Size, format, arguments);
        va_end(arguments);
    }

    operator const Char*() const { return text_; }

private:
    Char text_[Size]{};
};

}  // namespace vl
