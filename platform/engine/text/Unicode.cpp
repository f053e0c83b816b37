/*
 * Converts text between UTF-8, UTF-16 and UTF-32 and measures UTF-8 in characters. toUtf32 takes
 * one character after another off the front of its view, toUtf16 goes through toUtf32, and toUtf8
 * joins surrogate pairs before it encodes. Malformed input does not stop a conversion: it turns
 * into U+FFFD and the work goes on.
 */
#include "platform/engine/text/Unicode.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
/// The smallest character that needs a UTF-8 sequence of each length.
constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

bool isContinuation(char byte) {
    return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

bool isSurrogate(char32_t character) {
    return (character & ~0x7FFu) == kHighSurrogates;
}

// Needs a non-empty view and takes at least one byte, so toUtf32's loop ends. The leading ones of
// the first byte give the length: E2 82 AC has three, and 2, 02 and 2C join to U+20AC.
char32_t takeCharacter(std::string_view& utf8) {
    const auto lead = static_cast<uint8_t>(utf8.front());
    utf8.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4) {
        return kReplacement;
    }
    char32_t character = lead & (0x7F >> length);
    for (int taken = 1; taken < length; ++taken, utf8.remove_prefix(1)) {
        if (utf8.empty() || !isContinuation(utf8.front())) {
            // The offending byte stays in the view, so E2 41 gives U+FFFD and then A.
            return kReplacement;
        }
        character = character << 6 | (utf8.front() & 0x3F);
    }
    // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 where two bytes begin.
    const bool valid = character >= kSmallestOfLength[length] && character <= kLastCharacter && !isSurrogate(character);
    return valid ? character : kReplacement;
}

void appendUtf8(std::string& utf8, char32_t character) {
    const int tail = character < 0x80 ? 0 : character < 0x800 ? 1 : character < kFirstPaired ? 2 : 3;
    // The cast below keeps the low byte: 0xFF80 >> 2 is 0x3FE0, which leaves E0, the lead of three
    // bytes.
    const char32_t marker = tail == 0 ? 0 : 0xFF80 >> tail;
    utf8 += static_cast<char>(marker | character >> (6 * tail));
    for (int shift = 6 * (tail - 1); shift >= 0; shift -= 6) {
        utf8 += static_cast<char>(0x80 | (character >> shift & 0x3F));
    }
}

}  // namespace

std::u32string toUtf32(std::string_view utf8) {
    std::u32string result;
    while (!utf8.empty()) {
        result += takeCharacter(utf8);
    }
    return result;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string result;
    for (const char32_t character : toUtf32(utf8)) {
        if (character < kFirstPaired) {
            result += static_cast<char16_t>(character);
        } else {
            // For U+1F600, 0xF600 >> 10 is 0x3D and the low ten bits are 0x200, giving D83D DE00.
            result += static_cast<char16_t>(kHighSurrogates + ((character - kFirstPaired) >> 10));
            result += static_cast<char16_t>(kLowSurrogates + (character & 0x3FF));
        }
    }
    return result;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string result;
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t character = utf16[i];
        if ((character & 0xFC00) == kHighSurrogates && i + 1 < utf16.size() &&
            (utf16[i + 1] & 0xFC00) == kLowSurrogates) {
            character = kFirstPaired + ((character & 0x3FF) << 10 | (utf16[++i] & 0x3FF));
        }
        appendUtf8(result, isSurrogate(character) ? kReplacement : character);
    }
    return result;
}

// For malformed text this can differ from toUtf32's length: a stray 80 counts as 0 here and
// becomes one U+FFFD there.
size_t countCharacters(std::string_view utf8) {
    return utf8.size() - std::ranges::count_if(utf8, isContinuation);
}

std::string_view firstCharacters(std::string_view utf8, size_t count) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Stops at the lead byte after the last wanted character: two characters of "aéb" end at
        // byte 3. Shorter text comes back whole.
        if (!isContinuation(utf8[i]) && count-- == 0) {
            return utf8.substr(0, i);
        }
    }
    return utf8;
}

bool isWhiteSpace(char32_t character) {
    constexpr std::u32string_view kOthers = U" \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (character >= U'\t' && character <= U'\r') || (character >= 0x2000 && character <= 0x200A) ||
           kOthers.find(character) != std::u32string_view::npos;
}

}  // namespace engine
