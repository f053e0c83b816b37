/*
 * Turns the text of a version file into packages. Lines are trimmed, a pack's line directly
 * followed by a zip's is taken as a pair, and both are split into size and path. A path goes on
 * only in the shape of folder, part and file, and the part's name comes from the pack's path. A
 * failed read gives no lines and an error code.
 */
#include "Classes/update/download/VersionFile.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/files/OwnFiles.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

/// The middle of "folder/part/file". Files are written and deleted by these paths, so no other shape will do.
std::optional<std::string> partOf(const std::optional<ListedFile>& file) {
    // The slashes are counted on the path itself, so "a//b/c", which has three, is refused
    // whatever the split does with empty names.
    if (!file || file->size < 0 || std::ranges::count(file->path, '/') != 2 ||
        file->path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const std::vector<std::string> names = vl::stringSplit(file->path, "/");
    const auto isPlain = [](const std::string& name) { return !name.empty() && name != "." && name != ".."; };
    return names.size() == 3 && std::ranges::all_of(names, isPlain) ? std::optional(names[1]) : std::nullopt;
}

}  // namespace

std::optional<ListedFile> ListedFile::parse(const std::string& line) {
    const std::vector<std::string> fields = vl::stringSplit(line, ":");
    if (fields.size() < 3) {
        return std::nullopt;
    }
    // "x:120:a\b\c.mpq" gives 120 and "a/b/c.mpq". Fields after the third are dropped, so a path
    // ends at a further colon.
    return ListedFile{vl::stringToInt(vl::stringTrim(fields[1])),
                      vl::stringTrim(vl::stringReplace(fields[2], "\\", "/"))};
}

StoredLines loadTrimmedLines(const std::string& path) {
    if (path.starts_with(vl::kSavePrefix)) {
        return loadStoredLines(vl::getSubFix(path));
    }
    const vl::FileData file = vl::loadData(path);
    // This load gives no reason for a failure, so any counts as a missing file and `failed()`
    // stays false.
    return file ? StoredLines{trimmedLines(file.text()), 0} : StoredLines{{}, ENOENT};
}

StoredLines loadStoredLines(const std::string& path) {
    // The downloads' files, where they are kept (see LocalFiles.h).
    const vl::own_files::ReadResult read = vl::own_files::read(vl::own_files::Place::Caches, path);
    return read.ok() ? StoredLines{trimmedLines(read.bytes), 0} : StoredLines{{}, read.error};
}

std::vector<std::string> trimmedLines(std::string_view text) {
    std::vector<std::string> lines = vl::stringSplit(text, "\n");
    std::ranges::transform(lines, lines.begin(), vl::stringTrim);
    return lines;
}

std::vector<vl::DLoadData> parseVersionFile(const std::vector<std::string>& lines) {
    std::vector<vl::DLoadData> packages;
    // Written as `i + 1` because `size() - 1` would wrap round for an empty list.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].ends_with(".mpq") || !lines[i + 1].ends_with(".mpq.zip")) {
            continue;
        }
        const std::optional<ListedFile> pack = ListedFile::parse(lines[i]);
        // Stepping onto the zip's line makes the next turn begin after the pair.
        const std::optional<ListedFile> zip = ListedFile::parse(lines[++i]);
        const std::optional<std::string> part = partOf(pack);
        if (!part || !partOf(zip)) {
            engine::log("The version file is malformed at %s", lines[i].c_str());
            break;
        }
        packages.push_back({zip->size, pack->size, zip->path, pack->path, *part});
    }
    return packages;
}

}  // namespace velora
