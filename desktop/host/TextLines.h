#pragma once

#include <string>
#include <vector>

namespace desktop {

/// How the host breaks a text into lines when it renders it, for tools that check what a text needs.
struct TextLines {
    struct Line {
        int width = 0;
        /// It begins where the line before it was broken to fit the width, not after a line feed.
        bool wrapped = false;
        bool startsWithSpace = false;
    };

    std::vector<Line> lines;
    int lineHeight = 0;
};

/// The lines of the text at that font and size, broken to fit `width` as a label's box breaks it; 0 breaks only at line
/// feeds.
TextLines layOutLines(const std::string& text, const std::string& fontName, int fontSize, int width);

}  // namespace desktop
