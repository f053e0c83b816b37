/*
 * Converts between UTF-8 and code points, and between bytes and wide characters through a locale.
 * The range forms do the UTF-8 work and append to their output; the whole-text forms call them
 * with an empty string, and the stream forms add or skip the byte-order mark around those.
 * Decoding is a small state machine over single bytes, while encoding looks up the length of each
 * code point in a table.
 */
#include "velorasoft/core/text/StringConvert.h"

#include <algorithm>
#include <cstdint>
#include <locale>
#include <stdexcept>

namespace vl {
namespace {

constexpr char kReplacement = '?';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The sequences of RFC 2279, by their number of continuation bytes.
struct Sequence {
    char32_t largest;
    uint8_t lead;
};
constexpr Sequence kSequences[] = {{0x7F, 0x00},     {0x7FF, 0xC0},     {0xFFFF, 0xE0},
                                   {0x1FFFFF, 0xF0}, {0x3FFFFFF, 0xF8}, {0x7FFFFFFF, 0xFC}};

/// The lead bytes that are read, up to and including `last`.
struct Lead {
    uint8_t last;
    uint8_t valueMask;
    int continuations;
};
constexpr Lead kLeads[] = {{0xDF, 0x1F, 1}, {0xEF, 0x0F, 2}, {0xF7, 0x07, 3}, {0xFC, 0x03, 4}};

void encode(char32_t c, std::string& out) {
    // The index of the first row that can hold the value is also its number of continuation bytes.
    // U+20AC lands on row 2, so shift starts at 12 and the bytes are E2, 82 and AC.
    const Sequence* sequence = std::ranges::lower_bound(kSequences, c, {}, &Sequence::largest);
    if (sequence == std::end(kSequences)) {
        out += kReplacement;
        return;
    }
    int shift = 6 * static_cast<int>(sequence - kSequences);
    out += static_cast<char>(sequence->lead | c >> shift);
    while ((shift -= 6) >= 0) {
        out += static_cast<char>(0x80 | (c >> shift & 0x3F));
    }
}

std::locale localeNamed(const char* name) {
    try {
        return std::locale(name);
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

}  // namespace

std::u32string StringConvert::utf8ToWS(std::string_view utf8) {
    std::u32string out;
    utf8ToWS(utf8, 0, utf8.size(), out);
    return out;
}

void StringConvert::utf8ToWS(std::string_view utf8, size_t start, size_t count, std::u32string& out) {
    int pending = 0;
    char32_t gathered = 0;
    // substr throws when the start lies past the end, hence the clamp; it cuts an overlong count
    // itself. The unsigned byte keeps values from 0x80 up from comparing as negative.
    for (const uint8_t byte : utf8.substr(std::min(start, utf8.size()), count)) {
        if (byte < 0x80) {
            if (pending > 0) {
                out += kReplacement;
            }
            out += byte;
            pending = 0;
        } else if (byte < 0xC0) {
            gathered = gathered << 6 | (byte & 0x3F);
            if (pending == 0) {
                out += kReplacement;
            } else if (--pending == 0) {
                out += gathered;
            }
        } else if (const Lead* lead = std::ranges::lower_bound(kLeads, byte, {}, &Lead::last);
                   lead != std::end(kLeads)) {
            // The mask strips the length bits: C3 A9 starts with 3, and the next byte makes it 3
            // << 6 | 0x29, which is E9. Assigning also clears whatever stray continuation bytes
            // left behind.
            gathered = byte & lead->valueMask;
            pending = lead->continuations;
        } else {
            out += kReplacement;
            pending = 0;
        }
    }
    // No state outlives the call, so a text decoded in pieces must be cut between characters.
    if (pending > 0) {
        out += kReplacement;
    }
}

std::string StringConvert::wsToUTF8(std::u32string_view ws) {
    std::string out;
    wsToUTF8(ws, 0, ws.size(), out);
    return out;
}

void StringConvert::wsToUTF8(std::u32string_view ws, size_t start, size_t count, std::string& out) {
    for (const char32_t c : ws.substr(std::min(start, ws.size()), count)) {
        encode(c, out);
    }
}

std::u32string StringConvert::utf8StreamToWS(std::string_view utf8) {
    return utf8ToWS(utf8.substr(std::min(kByteOrderMark.size(), utf8.size())));
}

void StringConvert::utf8StreamToWS(std::string_view utf8, std::u32string& out) {
    out = utf8StreamToWS(utf8);
}

std::string StringConvert::wsToUTF8Stream(std::u32string_view ws) {
    return std::string(kByteOrderMark) + wsToUTF8(ws);
}

void StringConvert::wsToUTF8Stream(std::u32string_view ws, std::string& out) {
    out = wsToUTF8Stream(ws);
}

std::wstring StringConvert::widen(std::string_view text, const char* localeName) {
    std::wstring out(text.size(), L'\0');
    // The temporary locale lives to the end of this statement, which keeps the facet valid during
    // the call.
    std::use_facet<std::ctype<wchar_t>>(localeNamed(localeName))
        .widen(text.data(), text.data() + text.size(), out.data());
    return out;
}

std::string StringConvert::narrow(std::wstring_view text, const char* localeName) {
    const std::locale locale = localeNamed(localeName);
    const auto& facet = std::use_facet<std::ctype<char>>(locale);
    std::string out;
    for (const wchar_t c : text) {
        out += facet.narrow(static_cast<char>(c), kReplacement);
    }
    return out;
}

}  // namespace vl
