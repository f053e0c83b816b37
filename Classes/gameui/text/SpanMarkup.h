#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The markup of item, task and notice texts: "Ask <color=0xff0000|link=ann|Ann><br>for <money=50|gold>". A span is a
// header of keywords, each ended by a bar, and a body that is markup again. Spans inherit nothing.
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

/// Cuts a text into runs, of which a line break is one.
std::vector<TEXT_LINK> parseSpans(std::string_view text, int defaultColor);

/// The colour of a span that has "id=type|id|", by that id.
int defaultSpanColor(int number);

}  // namespace velora
