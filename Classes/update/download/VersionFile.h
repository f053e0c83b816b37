#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/update/download/ResourceData.h"

namespace velora {

/// A line "ignored:size:path" of the version file or of the sound list.
struct ListedFile {
    /// Nothing if it has fewer than three fields. The path comes with forward slashes.
    static std::optional<ListedFile> parse(const std::string& line);

    int64_t size = 0;
    std::string path;
};

/// The trimmed lines of a file, by its data path; none if it is missing.
std::vector<std::string> loadTrimmedLines(const std::string& path);
/// The same of a text.
std::vector<std::string> trimmedLines(std::string_view text);

/// The packages of a version file (docs/updates.md), up to the first pair of lines that is malformed.
std::vector<vl::DLoadData> parseVersionFile(const std::vector<std::string>& lines);

}  // namespace velora
