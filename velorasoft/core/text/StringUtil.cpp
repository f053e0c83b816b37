/*
 * Searches, cuts, trims and converts text that comes in as views and goes out as copied strings,
 * with no state kept between calls. The searching functions share one pattern: a miss returns
 * false or -1 before any output parameter is written. stringToProperties cuts a text into lines
 * and each line into parts through the vector form of stringSplit, which forwards to the appending
 * one. stringTrim cleans up the results of the separator lookup, the blank split and the
 * properties.
 */
#include "velorasoft/core/text/StringUtil.h"

#include <algorithm>
#include <iterator>

namespace vl {
namespace {

constexpr size_t kNone = std::string_view::npos;
/// In the order in which stringSplitBlank prefers them.
constexpr std::string_view kBlanks = " \t\n\r";

// Turns two search results into a half-open range and leaves start and stop alone on failure. An
// end marker at index 0 also counts as a failure. For "a[b]c" with "[" and "]", begin is 1 and end
// is 3, so the range is 1 to 4 and covers "[b]".
bool region(size_t begin, size_t end, size_t endLength, int& start, int& stop) {
    if (begin == kNone || end == kNone || end == 0) {
        return false;
    }
    start = static_cast<int>(begin);
    stop = static_cast<int>(end + endLength);
    return true;
}

// The kind of blank outranks its position: in "a\tb c" the space at 3 is returned, not the tab at
// 1.
size_t findPreferredBlank(std::string_view text) {
    for (const char blank : kBlanks) {
        if (const size_t at = text.find(blank); at != kNone) {
            return at;
        }
    }
    return kNone;
}

std::string shiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        // The bound is computed as int, so the same test serves both directions. Bytes of
        // multi-byte UTF-8 characters lie outside both letter ranges and stay as they are.
        if (c >= from && c <= from + ('z' - 'a')) {
            c = static_cast<char>(c - from + to);
        }
    }
    return result;
}

}  // namespace

bool stringEquals(std::string_view a, std::string_view b) {
    return a == b;
}

bool stringStartWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool stringEndWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

std::string subString(std::string_view text, int start, int end) {
    const int length = static_cast<int>(text.size());
    // start must be clamped first, because it is the lower bound of the next clamp, which is
    // undefined if that bound exceeds length. An end before start gives an empty string.
    start = std::clamp(start, 0, length);
    return std::string(text.substr(start, std::clamp(end, start, length) - start));
}

bool stringGetKeyValue(std::string_view text, std::string_view key, std::string& value) {
    const size_t at = text.find(key);
    if (at == kNone) {
        return false;
    }
    value = std::string(text.substr(at + key.size()));
    return true;
}

int stringGetKeyValue(std::string_view text, std::string_view key, std::string_view separator, std::string& value) {
    const size_t at = text.find(key);
    // Only the first key is tried: looking for "a" with "=" in "ab a=1" gives -1, since "b"
    // follows the first "a".
    if (at == kNone || !text.substr(at + key.size()).starts_with(separator)) {
        return -1;
    }
    // The returned index counts from before trimming. For "id = 7" with key "id" and separator "
    // =", rest is 4, where the space is, while value is "7".
    const size_t rest = at + key.size() + separator.size();
    value = stringTrim(text.substr(rest));
    return static_cast<int>(rest);
}

bool stringFindRegionFIFO(std::string_view text, std::string_view begin, std::string_view end, int& start, int& stop) {
    return region(text.find(begin), text.find(end), end.size(), start, stop);
}

bool stringFindRegionFILO(std::string_view text, std::string_view begin, std::string_view end, int& start, int& stop) {
    return region(text.find(begin), text.rfind(end), end.size(), start, stop);
}

int stringSplit(std::vector<std::string>& parts, std::string_view text, std::string_view separator, int maxCuts) {
    int count = 0;
    while (!text.empty()) {
        // Once maxCuts is reached, the rest becomes one part: "a,b,c" with one cut gives "a" and
        // "b,c". An empty separator would match at 0 and remove nothing, so it has to count as no
        // match for the loop to end.
        const size_t at = count < maxCuts && !separator.empty() ? text.find(separator) : kNone;
        parts.emplace_back(text.substr(0, at));
        ++count;
        text.remove_prefix(at == kNone ? text.size() : at + separator.size());
    }
    return count;
}

std::vector<std::string> stringSplit(std::string_view text, std::string_view separator, int maxCuts) {
    std::vector<std::string> parts;
    stringSplit(parts, text, separator, maxCuts);
    return parts;
}

std::vector<std::string> stringSplitBlank(std::string_view text, int maxParts) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        // The last allowed part takes the whole trimmed rest, so "a b c" with maxParts 2 gives "a"
        // and "b c". Earlier parts are not trimmed, and two spaces in a row produce an empty part.
        if (std::ssize(parts) + 1 >= maxParts) {
            parts.push_back(stringTrim(text));
            break;
        }
        const size_t at = findPreferredBlank(text);
        parts.emplace_back(text.substr(0, at));
        text.remove_prefix(at == kNone ? text.size() : at + 1);
    }
    return parts;
}

int stringToProperties(std::map<std::string, std::string>& properties, std::string_view text,
                       std::string_view separator) {
    const std::vector<std::string> lines = stringSplit(text, "\n");
    for (const std::string& line : lines) {
        // Two cuts allow a third part, which exposes a further separator: "a=b=c" is skipped
        // instead of being stored with the value "b=c". "a=" is skipped too, as its empty last
        // part is dropped.
        const std::vector<std::string> parts = stringSplit(line, separator, 2);
        if (parts.size() != 2) {
            continue;
        }
        if (const std::string key = stringTrim(parts[0]); !key.empty()) {
            // A key that occurs again overwrites the earlier value.
            properties[key] = stringTrim(parts[1]);
        }
    }
    return static_cast<int>(lines.size());
}

std::string stringReplace(std::string_view text, std::string_view from, std::string_view to, int maxCount) {
    std::string result;
    for (int count = 0; count < maxCount && !text.empty(); ++count) {
        const size_t at = text.find(from);
        if (at == kNone) {
            break;
        }
        result.append(text.substr(0, at)).append(to);
        // The search goes on behind the match, so inserted text is never searched again: replacing
        // "aa" by "b" in "aaa" gives "ba".
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string stringTrim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == kNone) {
        return {};
    }
    // A non-blank byte is known to exist here, so the backward search cannot fail. For " ab "
    // first is 1 and last is 2, which gives a length of 2.
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

std::string stringTrimNumber(std::string_view text) {
    std::string result;
    // Bytes are kept wherever they stand, so the result need not be a number: "v1.2-b3" becomes
    // "1.2-3".
    std::ranges::copy_if(text, std::back_inserter(result),
                         [](char c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); });
    return result;
}

std::string stringToUpperCase(std::string_view text) {
    return shiftLetters(text, 'a', 'A');
}

std::string stringToLowerCase(std::string_view text) {
    return shiftLetters(text, 'A', 'a');
}

bool stringSplitRegx(std::string_view, std::string_view, std::vector<std::string>&) {
    return false;
}

bool stringReplaceRegx(std::string_view, std::string_view, std::string_view, std::string&) {
    return false;
}

}  // namespace vl
