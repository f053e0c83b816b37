#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Bytes that are not UTF-8, and lone surrogates, become U+FFFD.
std::u32string toUtf32(std::string_view utf8);
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

/// Counts UTF-8 characters by their lead bytes.
size_t countCharacters(std::string_view utf8);
/// The first `count` characters, each with its continuation bytes.
std::string_view firstCharacters(std::string_view utf8, size_t count);

/// Whether Unicode counts the character as white space.
bool isWhiteSpace(char32_t character);

}  // namespace engine
