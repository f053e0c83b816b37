#pragma once

#include <string>
#include <string_view>

namespace vl {

/// Converts between UTF-8 and UCS-4 (one code point per element). What cannot be converted becomes '?'.
class StringConvert {
public:
    static std::u32string utf8ToWS(std::string_view utf8);
    /// Appends the code points of `count` bytes from `start`.
    static void utf8ToWS(std::string_view utf8, size_t start, size_t count, std::u32string& out);

    static std::string wsToUTF8(std::u32string_view ws);
    /// Appends the bytes of `count` code points from `start`.
    static void wsToUTF8(std::u32string_view ws, size_t start, size_t count, std::string& out);

    /// A "stream" starts with the three bytes of a byte-order mark, which are skipped unseen.
    static std::u32string utf8StreamToWS(std::string_view utf8);
    static void utf8StreamToWS(std::string_view utf8, std::u32string& out);
    static std::string wsToUTF8Stream(std::u32string_view ws);
    static void wsToUTF8Stream(std::u32string_view ws, std::string& out);

    /// Byte by byte through the named locale; an unknown name stands for the "C" locale.
    static std::wstring widen(std::string_view text, const char* localeName);
    static std::string narrow(std::wstring_view text, const char* localeName);
};

}  // namespace vl
