#pragma once

#include <map>
#include <string>

#include "Classes/app/config/TextId.h"

namespace velora {

/// The store behind `TextId`. A table is a file of lines "id=text", read when it is first used. One that cannot be
/// read counts as empty until the run ends (`RunSession`), so ask for no packed text before the packs are mounted. GL
/// thread only.
class TextParse {
public:
    using Table = std::map<int, std::string>;

    /// The result, a miss's as well, stays valid for the run.
    static const std::string& getString(int table, int id);
    static const std::string& getString(TextTable table, int id) { return getString(static_cast<int>(table), id); }
    /// Forgets every table, as the end of the run does; scripts may call it.
    static void release();

    /// Adds a file's entries; the first text that is not empty wins.
    static void readFile(const std::string& path, Table* table);
    /// The number that begins the line of position `end`. If a character outside ASCII stands before `end` in that
    /// line, or it is the first line, the number at `lineStart`.
    static int getId(const std::string& text, int lineStart, int end);
    /// From `start` to the first line break before `end`, or else to the end of the text.
    static std::string getString(const std::string& text, int start, int end);

    static std::string convertBytesToString(const unsigned char* bytes, unsigned int length);
};

}  // namespace velora
