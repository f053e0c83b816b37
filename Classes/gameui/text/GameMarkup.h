#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "Classes/app/config/TextId.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/text/AttributedString.h"

namespace velora {

/// A text that the server or another player wrote (a player's or a guild's name, an item's, a line), to be laid into
/// the game's own markup: `GameMarkup::format`, `formatMarkup` and `formatSpans` (Classes/gameui/text/SpanMarkup.h)
/// lay it in as the letters it holds, which can never open, close or alter a tag, a span or a link's fields. A plain
/// string argument of theirs is the game's own text and is laid in as it stands.
struct OutsideText {
    std::string_view text;
};

/// An outside text as the letters of the game's markup, between its tags or inside an attribute's quotes.
inline std::string markupLetters(OutsideText outside) {
    return vl::AttributedString::escapeMarkup(outside.text);
}

namespace markup_detail {

template <typename Argument>
decltype(auto) escaped(const Argument& argument) {
    if constexpr (std::same_as<Argument, OutsideText>) {
        return markupLetters(argument);
    } else {
        return (argument);
    }
}

}  // namespace markup_detail

/// The game's markup `pattern` ("{0%s}" placeholders, as a text table's) filled in, each `OutsideText` escaped: for a
/// text that another side lays out through the door for untrusted markup, as a chat line's header.
template <typename... Arguments>
std::string formatMarkup(std::string_view pattern, const Arguments&... arguments) {
    return vl::stringFormat(pattern, markup_detail::escaped(arguments)...);
}
template <typename... Arguments>
std::string formatMarkup(const TextId& pattern, const Arguments&... arguments) {
    return pattern.format(markup_detail::escaped(arguments)...);
}

/// Markup that the game wrote itself: from its own tables, strings and numbers, with any outside text that it holds
/// laid in by `format`. Only such markup is laid out as it stands (`TextShow::setXMLText`); a text that holds anything
/// the server or another player sent, as sent, goes through `buildUntrustedMarkup` or `TextShow::setUntrustedText`.
/// tools/markup-doors names every place that makes one, with where its text comes from.
class GameMarkup {
public:
    explicit GameMarkup(std::string markup) : markup_(std::move(markup)) {}
    const std::string& text() const { return markup_; }

    /// The game's markup with its placeholders filled in, as `formatMarkup`.
    template <typename Pattern, typename... Arguments>
    static GameMarkup format(const Pattern& pattern, const Arguments&... arguments) {
        return GameMarkup(formatMarkup(pattern, arguments...));
    }

private:
    std::string markup_;
};

}  // namespace velora
