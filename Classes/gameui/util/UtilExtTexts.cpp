/*
 * Formats times and numbers for display and takes apart small delimited texts from the game's
 * data. Time formatting is driven by a table of units, walked from the largest wanted unit down to
 * the smallest, with the remainder carried along. The functions keep no state, and the unit words
 * come from the text table.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/base/Clock.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

constexpr TextId kTenThousand{TextTable::UtilExt, 215};

struct Unit {
    int seconds;
    /// Up to this many seconds, a time is given in this unit alone.
    int limit;
    TextId word;
    const char* letter;
    // Empty for seconds, so that a clock text such as "1:02:05" does not end in a colon.
    const char* separator;
    const char* format;
};

/// By `tTimeUnit`.
constexpr std::array<Unit, 4> kUnits = {{
    {1, 60, {TextTable::UtilExt, 63}, "S", "", "{0%02d}"},
    {60, 3600, {TextTable::UtilExt, 161}, "M", ":", "{0%02d}"},
    {3600, 86400, {TextTable::UtilExt, 75}, "H", ":", "{0%d}"},
    {86400, 2592000, {TextTable::UtilExt, 76}, "D", ":", "{0%d}"},
}};

std::string nameOf(const Unit& unit, tTimeLanguage language) {
    switch (language) {
        case kTimeLanguageChinese:
            return unit.word.text();
        case kTimeLanguageEnglish:
            return unit.letter;
        case kTimeLanguageColon:
            return unit.separator;
    }
    // Reached only for a value outside the enumeration, which leaves the number without a unit.
    return {};
}

int countRoundedUp(int seconds, const Unit& unit) {
    return seconds / unit.seconds + (seconds % unit.seconds != 0 ? 1 : 0);
}

}  // namespace

std::string UtilExt::secondToString(int seconds, tTimeUnit smallest, tTimeLanguage language, tTimeUnit largest) {
    // Both units serve as indices into kUnits, so they are clamped to its range before use.
    smallest = std::clamp(smallest, kTimeUnitSecond, kTimeUnitDay);
    if (const Unit& unit = kUnits[smallest]; seconds <= unit.limit) {
        // Rounded up, so 90 seconds in minutes read as 2, and a time not yet over does not show as
        // 0.
        return std::to_string(countRoundedUp(seconds, unit)) + nameOf(unit, language);
    }
    std::string text;
    for (int index = std::clamp(largest, kTimeUnitSecond, kTimeUnitDay); index >= 0; --index) {
        const Unit& unit = kUnits[static_cast<size_t>(index)];
        // The smallest unit takes in the rest and ends the loop: 3700 seconds down to minutes in
        // English give "1H02M", as the remaining 100 seconds round up to 2 minutes.
        const bool rounds = index == smallest && index != kTimeUnitSecond;
        // A clock keeps its inner zeros: with hours as the largest unit, 3605 seconds give
        // "1:00:05", but "1H05S" in English. A zero in the largest field is dropped, so 125
        // seconds give "02:05".
        const bool clockField = language == kTimeLanguageColon && (index < largest || index == kTimeUnitSecond);
        const int count = rounds ? countRoundedUp(seconds, unit) : seconds / unit.seconds;
        if (count > 0 || rounds || clockField) {
            text += vl::stringFormat(unit.format, count) + nameOf(unit, language);
        }
        if (rounds) {
            break;
        }
        seconds %= unit.seconds;
    }
    return text;
}

std::string UtilExt::numToString(uint32_t number) {
    constexpr uint32_t kLargestInDigits = 999'999;
    // Rounds to the nearest ten thousand: 1,234,567 gives 123 and 1,235,000 gives 124, each
    // followed by the word. The sum is made in 64 bits because adding 5000 could wrap a 32-bit
    // number near its maximum.
    return number > kLargestInDigits ? std::to_string((uint64_t{number} + 5000) / 10000) + kTenThousand.text()
                                     : std::to_string(number);
}

int UtilExt::getStringNum(const std::string& text) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the others
    // counts code points: a two-byte letter counts once. The count stops at the first zero byte,
    // as the view is made from c_str().
    const auto startsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    return static_cast<int>(std::ranges::count_if(std::string_view(text.c_str()), startsCharacter));
}

std::string UtilExt::keyGetString(const std::string& text, const std::string& key) {
    const size_t found = text.find(key);
    // If the key is absent, found is npos and this search fails as well, so one test covers both
    // cases. The value must be closed by a bar: in "a=1|b=2", key "a=" gives "1" and key "b="
    // gives an empty text.
    const size_t end = text.find('|', found);
    if (end == std::string::npos) {
        return {};
    }
    const size_t start = found + key.size();
    return text.substr(start, end - start);
}

std::string UtilExt::getSmeltItemEffect(const std::string& format, const std::string& values) {
    std::vector<std::string> parts = vl::stringSplit(values, "|");
    for (std::string& part : parts) {
        const float number = vl::stringToFloat(part);
        // Whole numbers lose their decimals and others keep one, so "3.0|2.5" fills the format
        // with 3 and 2.5.
        part = vl::stringFormat(number == std::trunc(number) ? "{0%.0f}" : "{0%.1f}", number);
    }
    return getSmeltItemEffectByVector(format, parts);
}

std::string UtilExt::getSmeltItemEffectByVector(const std::string& format, const std::vector<std::string>& values) {
    constexpr size_t kMostValues = 5;
    // Takes one to five values; any other count gives a visible message in markup in place of the
    // effect.
    if (values.empty() || values.size() > kMostValues) {
        return "<f>size error</f>";
    }
    const std::vector<vl::FormatArgument> arguments(values.begin(), values.end());
    return vl::stringFormatList(format, arguments);
}

int32_t UtilExt::getCurrentTime() {
    // Counts milliseconds, whereas secondToString takes seconds, so the two do not fit together
    // without a division.
    return static_cast<int32_t>(engine::Clock::nowMillis());
}

}  // namespace velora
