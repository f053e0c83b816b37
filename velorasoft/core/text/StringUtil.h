#pragma once

#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Text is handled as bytes: UTF-8 passes through untouched and nothing depends on the locale.
namespace vl {

bool stringEquals(std::string_view a, std::string_view b);
bool stringStartWith(std::string_view text, std::string_view prefix);
bool stringEndWith(std::string_view text, std::string_view suffix);

/// The bytes from `start` up to, not including, `end`; both are clamped to the text.
std::string subString(std::string_view text, int start, int end = INT_MAX);

/// `value` becomes everything after the first `key`, untrimmed.
bool stringGetKeyValue(std::string_view text, std::string_view key, std::string& value);
/// `value` becomes the trimmed rest after the first `key`, which `separator` must follow at once.
/// Returns the index at which that rest begins, or -1.
int stringGetKeyValue(std::string_view text, std::string_view key, std::string_view separator, std::string& value);

/// The region from the first `begin` to just after the first (FIFO) or the last (FILO) `end` in the text.
bool stringFindRegionFIFO(std::string_view text, std::string_view begin, std::string_view end, int& start, int& stop);
bool stringFindRegionFILO(std::string_view text, std::string_view begin, std::string_view end, int& start, int& stop);

/// Appends the parts and returns their number. `maxCuts` limits the cuts, so there may be one part more.
/// An empty last part is dropped: "a,,b," gives "a", "" and "b", and an empty text gives nothing.
int stringSplit(std::vector<std::string>& parts, std::string_view text, std::string_view separator,
                int maxCuts = INT_MAX);
std::vector<std::string> stringSplit(std::string_view text, std::string_view separator, int maxCuts = INT_MAX);
/// Cuts at spaces; at tabs, then line feeds, then carriage returns only once no space is left.
std::vector<std::string> stringSplitBlank(std::string_view text, int maxParts);

/// Stores each "key<separator>value" line, trimmed. Returns the number of lines, stored or not.
int stringToProperties(std::map<std::string, std::string>& properties, std::string_view text,
                       std::string_view separator);

std::string stringReplace(std::string_view text, std::string_view from, std::string_view to, int maxCount = 65535);
std::string stringTrim(std::string_view text);
/// Keeps only digits, '-' and '.'.
std::string stringTrimNumber(std::string_view text);
std::string stringToUpperCase(std::string_view text);
std::string stringToLowerCase(std::string_view text);

/// Regular expressions are not offered: both leave their output alone and return false.
bool stringSplitRegx(std::string_view text, std::string_view pattern, std::vector<std::string>& parts);
bool stringReplaceRegx(std::string_view text, std::string_view pattern, std::string_view replacement,
                       std::string& result);

}  // namespace vl
