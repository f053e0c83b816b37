#pragma once

#include <cerrno>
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

/// The lines of a file read by a data path, or why there are none.
struct StoredLines {
    std::vector<std::string> lines;
    /// 0 with the lines, ENOENT for nothing there to read, and any other value for a file of the data folder that is
    /// there but could not be read: what it lists says what is installed, so nothing may be done by an empty list.
    int error = 0;

    bool failed() const { return error != 0 && error != ENOENT; }
};

/// The trimmed lines of a file, by its data path. A file of the data folder ("save://") is read as `loadStoredLines`
/// reads it; the application's files and the packs' are missing when they cannot be read.
StoredLines loadTrimmedLines(const std::string& path);
/// The trimmed lines of a file that the downloads keep (a path such as "res/update_version.txt"), read through the
/// door of a feature's own files, which tells a read that fails from a missing file.
StoredLines loadStoredLines(const std::string& path);
/// The same of a text.
std::vector<std::string> trimmedLines(std::string_view text);

/// The packages of a version file (docs/updates.md), up to the first pair of lines that is malformed.
std::vector<vl::DLoadData> parseVersionFile(const std::vector<std::string>& lines);

}  // namespace velora
