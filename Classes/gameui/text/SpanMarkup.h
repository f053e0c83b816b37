#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/gameui/text/GameMarkup.h"

// The markup of item, task and notice texts: "Ask <color=0xff0000|link=ann|Ann><br>for <money=50|gold>". A span is a
// header of keywords, each ended by a bar, and a body that is markup again. Spans inherit nothing. The markup has no
// escape of its own: an outside text is laid into it by `formatSpans`, as letters.
namespace velora {

/// A piece of marked-up text, with what the header of its span says.
struct TEXT_LINK {
    enum Kind : uint8_t { kText, kMoney, kExp, kItems };

    /// What a click on it reports; empty if it is no link.
    std::string getLink() const;

    Kind kind = kText;
    int color = 0;  ///< 0xRRGGBB, or an item's quality
    std::string text{};
    int id = 0;
    int icon = 0;
    int type = 0;
    int value = 0;  ///< an amount, or a count of items
    std::string link{};
    bool underline = false;
};

/// Cuts a text into runs, of which a line break is one. The letters that `spanLetters` stands in for the markup's own
/// signs are read as plain text and shown as those signs, in a run's text, a link and an item's name.
std::vector<TEXT_LINK> parseSpans(std::string_view text, int defaultColor);

/// An outside text as it is laid into the body of a span or between spans: its "<", ">" and "|" become letters that
/// the markup reads as plain text and shows as those signs, so that it opens, closes and cuts no span and no header.
/// Those letters of its own, which no font draws, become the replacement character. It is laid into no header: its
/// words would be read as the header's keywords.
std::string spanLetters(std::string_view text);

namespace markup_detail {

template <typename Argument>
decltype(auto) asSpanLetters(const Argument& argument) {
    if constexpr (std::same_as<Argument, OutsideText>) {
        return spanLetters(argument.text);
    } else if constexpr (std::same_as<Argument, GameMarkup>) {
        return (argument.text());
    } else if constexpr (std::same_as<Argument, TextId> || std::same_as<Argument, MarkupTextId>) {
        return (argument.text());
    } else {
        return (argument);
    }
}

}  // namespace markup_detail

/// A text of the tables in the span markup: "<color=0x6AA4EE|link=addfriend|{0%s}> would like to be your friend.".
/// Declared beside its use as a `MarkupTextId` is; its `format` lays each `OutsideText` in by `spanLetters` and takes
/// what `MarkupArgument` names, no plain string.
struct SpanTextId {
    TextTable table;
    int id;

    constexpr TextId textId() const { return {table, id}; }
    const std::string& text() const { return textId().text(); }

    template <typename... Arguments>
    std::string format(const Arguments&... arguments) const {
        markup_detail::checkMarkupArguments<Arguments...>();
        return textId().format(markup_detail::asSpanLetters(arguments)...);
    }

    bool operator==(const SpanTextId&) const = default;
};

/// The game's span markup `pattern` filled in, as `SpanTextId::format`.
template <typename... Arguments>
std::string formatSpans(const SpanTextId& pattern, const Arguments&... arguments) {
    return pattern.format(arguments...);
}

/// The colour of a span that has "id=type|id|", by that id.
int defaultSpanColor(int number);

}  // namespace velora
