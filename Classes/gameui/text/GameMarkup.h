#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "Classes/app/config/TextId.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/text/AttributedString.h"

namespace velora {

/// A text that the server or another player wrote (a player's or a guild's name, an item's, a line), or any plain text
/// that holds no markup (a figure written out, a count with its word), to be laid into the game's own markup:
/// `MarkupTextId::format`, `GameMarkup::format`, `formatMarkup` and `formatSpans` (Classes/gameui/text/SpanMarkup.h)
/// lay it in as the letters it holds, which can never open, close or alter a tag, a span or a link's fields. A text of
/// the tables that holds markup is a `MarkupTextId` (or a `SpanTextId`), whose `format` takes no plain string at all.
struct OutsideText {
    std::string_view text;
};

/// An outside text as the letters of the game's markup, between its tags or inside an attribute's quotes.
inline std::string markupLetters(OutsideText outside) {
    return vl::AttributedString::escapeMarkup(outside.text);
}

/// Markup that the game wrote itself: from its own tables, strings and numbers, with any outside text that it holds
/// laid in by `format`. Only such markup is laid out as it stands (`TextShow::setXMLText`); a text that holds anything
/// the server or another player sent, as sent, goes through `buildUntrustedMarkup` or `TextShow::setUntrustedText`.
/// tools/markup-doors names every place that makes one, with where its text comes from.
class GameMarkup {
public:
    /// No markup at all.
    GameMarkup() = default;
    explicit GameMarkup(std::string markup) : markup_(std::move(markup)) {}
    const std::string& text() const { return markup_; }

    /// The game's markup with its placeholders filled in, as `formatMarkup`.
    template <typename Pattern, typename... Arguments>
    static GameMarkup format(const Pattern& pattern, const Arguments&... arguments);

    /// Two pieces of the game's markup, one after the other.
    friend GameMarkup operator+(const GameMarkup& first, const GameMarkup& second) {
        return GameMarkup(first.markup_ + second.markup_);
    }

private:
    std::string markup_;
};

struct MarkupTextId;
struct SpanTextId;

/// What a text of the tables that holds markup takes into its placeholders: a number, an amount of `Money`, an
/// `OutsideText` (laid in as its letters), the game's own markup (`GameMarkup`) or another text of the tables. A plain
/// string is none of them: whether it came from outside cannot be told where it is laid in, so it must say so.
template <typename Argument>
concept MarkupArgument =
    std::integral<Argument> || std::floating_point<Argument> || std::same_as<Argument, Money> ||
    std::same_as<Argument, OutsideText> || std::same_as<Argument, GameMarkup> || std::same_as<Argument, TextId> ||
    std::same_as<Argument, MarkupTextId> || std::same_as<Argument, SpanTextId>;

/// A text of the tables that holds the game's markup: "<f color=\"{0%X}\">{1%s}</f>". Declared beside its use as a
/// `TextId` is, `constexpr MarkupTextId kWarQuestion{TextTable::Legion, 48};`; tools/markup-doors fails on a text of
/// the tables that holds markup and is declared otherwise.
struct MarkupTextId {
    TextTable table;
    int id;

    constexpr TextId textId() const { return {table, id}; }
    const std::string& text() const { return textId().text(); }

    /// The text with its placeholders filled in, each `OutsideText` as its letters. Any other argument than those
    /// that `MarkupArgument` names does not compile.
    template <typename... Arguments>
    GameMarkup format(const Arguments&... arguments) const;

    constexpr MarkupTextId operator+(int offset) const { return {table, id + offset}; }
    bool operator==(const MarkupTextId&) const = default;
};

namespace markup_detail {

template <typename Argument>
decltype(auto) escaped(const Argument& argument) {
    if constexpr (std::same_as<Argument, OutsideText>) {
        return markupLetters(argument);
    } else if constexpr (std::same_as<Argument, GameMarkup>) {
        return (argument.text());
    } else if constexpr (std::same_as<Argument, TextId> || std::same_as<Argument, MarkupTextId> ||
                         std::same_as<Argument, SpanTextId>) {
        return (argument.text());
    } else {
        return (argument);
    }
}

/// An argument of a pattern written out in the code, which knows no amount of `Money`: its grouped figure, digits and
/// commas only.
template <typename Argument>
decltype(auto) inLiteral(const Argument& argument) {
    if constexpr (std::same_as<Argument, Money>) {
        return argument.text();
    } else {
        return escaped(argument);
    }
}

template <typename... Arguments>
constexpr void checkMarkupArguments() {
    static_assert((MarkupArgument<Arguments> && ...),
                  "a text that holds markup takes numbers, Money, OutsideText, GameMarkup or a TextId: wrap a text "
                  "from outside in OutsideText, or build the game's own markup as a GameMarkup");
}

}  // namespace markup_detail

/// The game's markup `pattern` ("{0%s}" placeholders, as a text table's) filled in, each `OutsideText` escaped: for a
/// text that another side lays out through the door for untrusted markup, as a chat line's header. A pattern written
/// in the code takes what a `MarkupTextId` takes, no plain string, as a text of the tables does.
template <typename... Arguments>
std::string formatMarkup(std::string_view pattern, const Arguments&... arguments) {
    markup_detail::checkMarkupArguments<Arguments...>();
    return vl::stringFormat(pattern, markup_detail::inLiteral(arguments)...);
}
template <typename... Arguments>
std::string formatMarkup(const TextId& pattern, const Arguments&... arguments) {
    markup_detail::checkMarkupArguments<Arguments...>();
    return pattern.format(markup_detail::escaped(arguments)...);
}
template <typename... Arguments>
std::string formatMarkup(const MarkupTextId& pattern, const Arguments&... arguments) {
    return pattern.format(arguments...).text();
}

template <typename... Arguments>
GameMarkup MarkupTextId::format(const Arguments&... arguments) const {
    markup_detail::checkMarkupArguments<Arguments...>();
    return GameMarkup(textId().format(markup_detail::escaped(arguments)...));
}

template <typename Pattern, typename... Arguments>
GameMarkup GameMarkup::format(const Pattern& pattern, const Arguments&... arguments) {
    if constexpr (std::same_as<Pattern, MarkupTextId>) {
        return pattern.format(arguments...);
    } else {
        return GameMarkup(formatMarkup(pattern, arguments...));
    }
}

}  // namespace velora
