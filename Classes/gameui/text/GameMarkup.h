#pragma once

#include <string>
#include <utility>

namespace velora {

/// Markup that the game wrote itself: from its own tables, strings and numbers, with any name of a player's that it
/// holds escaped. Only such markup is laid out as it stands (`TextShow::setXMLText`); a text that holds anything the
/// server or another player sent, as sent, goes through `buildUntrustedMarkup` or `TextShow::setUntrustedText`.
/// tools/markup-doors names every place that makes one, with where its text comes from.
class GameMarkup {
public:
    explicit GameMarkup(std::string markup) : markup_(std::move(markup)) {}
    const std::string& text() const { return markup_; }

private:
    std::string markup_;
};

}  // namespace velora
