/*
 * Turns numbers into text and back. The integer parsers share parseInteger, and stringToDouble
 * joins a whole part read by stringToLong to a fraction read by stringToPoint. Most parsers come
 * in two forms: one reports success and writes through a reference, the other wraps it in parsedOr
 * and returns a fallback on failure.
 */
#include "velorasoft/core/text/StringNumber.h"

#include <optional>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/text/StringUtil.h"

namespace vl {
namespace {

/// Below `base`, or nothing.
std::optional<unsigned> digitValue(char c, unsigned base) {
    // Starting from the base makes every other character fail the final test, as does a digit too
    // large for the base: 'a' is 10, which base 10 rejects.
    unsigned digit = base;
    if (c >= '0' && c <= '9') {
        digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
    }
    return digit < base ? std::optional(digit) : std::nullopt;
}

enum class Minus { Fails, Negates };

/// Reads from the last character to the first, wrapping; a '-' negates what has been gathered so far.
template <typename T>
bool parseInteger(std::string_view text, unsigned base, Minus minus, T& value) {
    uint64_t result = 0;
    uint64_t place = 1;
    // Going backwards, each digit's place is known without the length. "-12" gathers 2, then 12,
    // and the '-' makes it -12. The sign is not tied to the front: "1-2" turns 2 into -2 and adds
    // 10, giving 8.
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        if (const auto digit = digitValue(*c, base)) {
            result += *digit * place;
            place *= base;
        } else if (*c == '-' && minus == Minus::Negates) {
            result = -result;
        } else {
            return false;
        }
    }
    // Written only once the whole text has passed. The cast keeps the low bits, so "4294967297"
    // read into 32 bits is 1.
    value = static_cast<T>(result);
    return true;
}

template <typename T>
T parsedOr(T fallback, bool (*parse)(std::string_view, T&), std::string_view text) {
    // The result can be ignored because a failed parse leaves the fallback in place or, in
    // stringToDouble, stores the 0 that is its fallback anyway.
    parse(text, fallback);
    return fallback;
}

}  // namespace

std::string intToString(int32_t value) {
    return std::to_string(value);
}

std::string uintToString(uint32_t value) {
    return std::to_string(value);
}

std::string intToHexString(uint32_t value) {
    return engine::format("%x", value);
}

std::string floatToString(double value) {
    return engine::format("%f", value);
}

bool stringToLong(std::string_view text, int32_t& value) {
    return parseInteger(text, 10, Minus::Negates, value);
}

bool stringToInt(std::string_view text, int& value) {
    return stringToLong(text, value);
}

bool stringToU32(std::string_view text, uint32_t& value) {
    return parseInteger(text, 10, Minus::Fails, value);
}

bool stringToU64(std::string_view text, uint64_t& value) {
    return parseInteger(text, 10, Minus::Fails, value);
}

bool stringHexToU64(std::string_view text, uint64_t& value) {
    // Only a lower-case prefix is taken off: "0X1F" fails at the 'X', while "0x" alone leaves an
    // empty text and reads as 0.
    return parseInteger(text.starts_with("0x") ? text.substr(2) : text, 16, Minus::Fails, value);
}

bool stringHexToU32(std::string_view text, uint32_t& value) {
    uint64_t wide = 0;
    if (!stringHexToU64(text, wide)) {
        return false;
    }
    value = static_cast<uint32_t>(wide);
    return true;
}

bool stringToPoint(std::string_view text, double& value) {
    double result = 0;
    // The first digit counts tenths, the next hundredths: "25" adds 0.2 and 0.05.
    double weight = 0.1;
    for (const char c : text) {
        if (const auto digit = digitValue(c, 10)) {
            result += *digit * weight;
            weight /= 10;
        } else if (c == '-') {
            result = -result;
        } else {
            return false;
        }
    }
    value = result;
    return true;
}

bool stringToDouble(std::string_view text, double& value) {
    int32_t whole = 0;
    if (text.find('.') == std::string_view::npos) {
        const bool parsed = stringToLong(text, whole);
        value = whole;
        return parsed;
    }
    const std::vector<std::string> parts = stringSplit(text, ".");
    double fraction = 0;
    if (parts.size() < 2 || !stringToLong(parts[0], whole) || !stringToPoint(parts[1], fraction)) {
        return false;
    }
    // The whole part of "-0.5" is 0 and has lost its sign, so the text is asked for it. The
    // fraction then moves the value away from zero: "-2.5" is -2 - 0.5.
    const bool negative = whole < 0 || (whole == 0 && parts[0].starts_with('-'));
    value = negative ? whole - fraction : whole + fraction;
    return true;
}

bool stringToFloat(std::string_view text, float& value) {
    // Starts from the present value, so that a failure that stores nothing writes the same number
    // back below.
    double wide = value;
    const bool parsed = stringToDouble(text, wide);
    value = static_cast<float>(wide);
    return parsed;
}

bool stringToBool(std::string_view text, bool& value) {
    value = stringToBool(text);
    return true;
}

int stringToInt(std::string_view text) {
    // The text "-1" gives the same result as a failure; a caller that must tell them apart needs
    // the two-argument form.
    return parsedOr<int>(-1, stringToInt, text);
}

int32_t stringToLong(std::string_view text) {
    return parsedOr<int32_t>(0, stringToLong, text);
}

uint64_t stringToU64(std::string_view text) {
    return parsedOr<uint64_t>(0, stringToU64, text);
}

uint32_t stringHexToU32(std::string_view text) {
    return parsedOr<uint32_t>(0, stringHexToU32, text);
}

uint64_t stringHexToU64(std::string_view text) {
    return parsedOr<uint64_t>(0, stringHexToU64, text);
}

double stringToPoint(std::string_view text) {
    return parsedOr<double>(0, stringToPoint, text);
}

float stringToFloat(std::string_view text) {
    return parsedOr<float>(0, stringToFloat, text);
}

double stringToDouble(std::string_view text) {
    return parsedOr<double>(0, stringToDouble, text);
}

bool stringToBool(std::string_view text) {
    return text.starts_with('T') || text.starts_with('t');
}

}  // namespace vl
