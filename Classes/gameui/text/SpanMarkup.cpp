#include "Classes/gameui/text/SpanMarkup.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

using std::string_view;

constexpr size_t kNone = string_view::npos;
constexpr string_view kLineBreak = "<br>";
/// Texts come from other players too. Below this depth a bracket is plain text, which bounds the recursion.
constexpr int kDeepestSpan = 64;

/// The letters that stand in an outside text for the markup's signs, each with its sign: private letters, of which
/// no font has a picture. Of three bytes each, all of 0x80 or more, which the markup reads as text.
constexpr std::pair<string_view, char> kSignLetters[] = {{"\uE0F0", '<'}, {"\uE0F1", '>'}, {"\uE0F2", '|'}};
constexpr string_view kReplacement = "\uFFFD";

/// The sign whose letter stands at `at`, if one does.
const std::pair<string_view, char>* signLetterAt(string_view text, size_t at) {
    const auto found = std::ranges::find_if(
        kSignLetters, [&](const auto& sign) { return text.substr(at, sign.first.size()) == sign.first; });
    return found == std::end(kSignLetters) ? nullptr : found;
}

/// The text with each sign's letter read as the sign.
std::string withSigns(string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto* letter = text[at] == kSignLetters[0].first[0] ? signLetterAt(text, at) : nullptr;
        shown += letter ? letter->second : text[at];
        at += letter ? letter->first.size() : 1;
    }
    return shown;
}

int stringGetInt(string_view text) {
    const size_t prefix = text.find("0x");
    if (prefix == kNone) {
        return static_cast<int>(std::strtoll(std::string(text).c_str(), nullptr, 10));
    }
    const string_view digits = text.substr(prefix + 2);
    return static_cast<int>(vl::stringHexToU32(digits.substr(0, digits.find_first_not_of("0123456789abcdef"))));
}

/// A header in lower case, in which a keyword is the first occurrence of its letters, even inside another word.
class Header {
public:
    explicit Header(string_view text) : text_(vl::stringTrim(vl::stringToLowerCase(text))) {}

    bool has(string_view keyword) const { return text_.find(keyword) != kNone; }

    /// Everything after the keyword's equals sign.
    string_view rest(string_view keyword) const {
        const size_t equals = text_.find('=', text_.find(keyword));
        return equals == kNone ? string_view() : string_view(text_).substr(equals + 1);
    }

    string_view value(string_view keyword) const {
        const string_view all = rest(keyword);
        return all.substr(0, all.find('|'));
    }

    /// What stands between the bar that ends the value and the next bar, if there is one.
    std::optional<string_view> secondValue(string_view keyword) const {
        const size_t first = text_.find('|', text_.find(keyword));
        const size_t second = first == kNone ? kNone : text_.find('|', first + 1);
        return second == kNone ? std::nullopt : std::optional(string_view(text_).substr(first + 1, second - first - 1));
    }

    /// Stores the keyword's number if it is there, and tells whether it is.
    bool readNumber(string_view keyword, int& number) const {
        if (has(keyword)) {
            number = stringGetInt(value(keyword));
        }
        return has(keyword);
    }

private:
    std::string text_;
};

void readItem(const Header& header, TEXT_LINK& span) {
    span.kind = TEXT_LINK::kItems;
    const std::vector<std::string> fields = vl::stringSplit(header.rest("items"), "|");
    if (fields.size() >= 5) {
        span.id = vl::stringToInt(fields[0]);
        span.text = withSigns(fields[1]);
        span.icon = vl::stringToInt(fields[2]);
        span.color = vl::stringToInt(fields[3]);
        span.value = vl::stringToInt(fields[4]);
    }
}

TEXT_LINK moduleParse(const Header& header, int defaultColor) {
    TEXT_LINK span{.color = defaultColor};
    header.readNumber("color", span.color);
    if (header.readNumber("id", span.id)) {
        if (const auto second = header.secondValue("id")) {
            span.type = span.id;
            span.id = stringGetInt(*second);
            span.color = defaultSpanColor(span.id);
        }
    }
    header.readNumber("itemicon", span.icon);
    if (header.readNumber("money", span.value)) {
        span.kind = TEXT_LINK::kMoney;
    }
    if (header.readNumber("exp", span.value)) {
        span.kind = TEXT_LINK::kExp;
    }
    if (header.has("items")) {
        readItem(header, span);
    }
    span.link = withSigns(header.value("link"));
    span.underline = header.value("underline").starts_with('t');
    return span;
}

/// For each "<" the position of the ">" that closes it by counting, found for the whole text in one pass: finding it
/// anew at every "<" read the rest of the text each time, which an unclosed text of a frame's length made minutes.
std::vector<size_t> findClosings(string_view text) {
    std::vector<size_t> closing(text.size(), kNone);
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            open.push_back(i);
        } else if (text[i] == '>' && !open.empty()) {
            closing[open.back()] = i;
            open.pop_back();
        }
    }
    return closing;
}

class SpanParser {
public:
    SpanParser(string_view text, int defaultColor)
        : text_(text), closings_(findClosings(text)), defaultColor_(defaultColor) {}

    std::vector<TEXT_LINK> parse() && {
        parseBody(text_, {.color = defaultColor_}, 0);
        return std::move(runs_);
    }

private:
    /// Where in `body` the ">" that closes its first character stands, if that is a "<" closed inside it.
    size_t findClosing(string_view body) const {
        const size_t start = static_cast<size_t>(body.data() - text_.data());
        const size_t closing = closings_[start];
        return closing < start + body.size() ? closing - start : kNone;
    }

    void parseBody(string_view body, const TEXT_LINK& span, int depth) {
        std::string pending;
        while (!body.empty()) {
            const size_t closing = body.front() == '<' && depth < kDeepestSpan ? findClosing(body) : kNone;
            if (closing == kNone) {
                pending += body.front();
                body.remove_prefix(1);
                continue;
            }
            cutRun(span, std::exchange(pending, {}));
            if (body.starts_with(kLineBreak)) {
                cutRun({.color = defaultColor_}, "\n");
            } else {
                parseSpan(body.substr(1, closing - 1), depth + 1);
            }
            body.remove_prefix(closing + 1);
        }
        cutRun(span, span.kind == TEXT_LINK::kItems ? span.text : pending);
    }

    void parseSpan(string_view content, int depth) {
        const size_t lastBar = content.substr(0, content.find_first_of("<>")).rfind('|');
        const size_t headerLength = lastBar == kNone ? 0 : lastBar + 1;
        engine::log("moduleText=%s", std::string(content.substr(0, headerLength)).c_str());
        parseBody(content.substr(headerLength), moduleParse(Header(content.substr(0, headerLength)), defaultColor_),
                  depth);
    }

    void cutRun(TEXT_LINK span, std::string text) {
        if (!text.empty()) {
            span.text = withSigns(text);
            runs_.push_back(std::move(span));
        }
    }

    string_view text_;
    std::vector<size_t> closings_;
    int defaultColor_;
    std::vector<TEXT_LINK> runs_;
};

}  // namespace

std::string TEXT_LINK::getLink() const {
    return id == 0 ? link : vl::stringFormat("{0%s}id={1%d}|", link, id);
}

std::vector<TEXT_LINK> parseSpans(string_view text, int defaultColor) {
    return SpanParser(text, defaultColor).parse();
}

int defaultSpanColor(int number) {
    constexpr int kFirst = 2;
    // The sixth, meant as the deep 0xCC0000 that sank into the letters' outline, is the readable red of its hue.
    constexpr int kColors[] = {0x97ED00, 0x97ED00, 0x97ED00, 0x0033FF, static_cast<int>(UtilExt::kTextRed), 0xFFCC66};
    return number >= kFirst && number < kFirst + std::ssize(kColors) ? kColors[number - kFirst] : 0x00DE00;
}

std::string spanLetters(string_view text) {
    std::string letters;
    letters.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        if (const auto* own = signLetterAt(text, at)) {
            letters += kReplacement;
            at += own->first.size();
            continue;
        }
        const auto sign = std::ranges::find(kSignLetters, text[at], &std::pair<string_view, char>::second);
        letters += sign == std::end(kSignLetters) ? text.substr(at, 1) : sign->first;
        ++at;
    }
    return letters;
}

}  // namespace velora
