/*
 * Routes a data path to its source by prefix and hands back the whole content. `loadData` and
 * `existData` make the same choice between package, writable root and mounted packs, and must be
 * changed together. The package goes through `FileControl` objects, the writable root through
 * `FileControl::readFile` when loading, and the packs through one shared reader that
 * `loadFileSystem` fills. The zlib helpers pass their work on to the archive classes.
 */
#include "velorasoft/core/files/DataLoader.h"

#include <algorithm>
#include <cstring>

#include "velorasoft/core/archive/UnzipArchive.h"
#include "velorasoft/core/archive/ZipArchive.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/files/FileSystemReader.h"
#include "velorasoft/core/text/StringUtil.h"

namespace vl {
namespace {

FileData loadFile(const std::string& path, short flags) {
    const auto file = FileControl::createFileControl(path, "rb", flags);
    return file ? file->takeFileData() : FileData();
}

bool hasContent(const std::string& path, short flags) {
    const auto file = FileControl::createFileControl(path, "rb", flags);
    // Measures the file rather than testing that it opens, which is what makes an empty file count
    // as missing.
    return file && file->getFileSize() > 0;
}

/// A name as the packs' indexes spell it.
std::string entryName(std::string_view name) {
    // For example "ui\main.xml" becomes "/ui/main.xml", while "/ui/main.xml" stays as it is.
    // Loading and existence checks must both spell names this way to meet the same entry.
    std::string result(name);
    std::ranges::replace(result, '\\', '/');
    return result.starts_with('/') ? result : "/" + result;
}

}  // namespace

std::string getPriFix(std::string_view path) {
    for (const std::string_view prefix : {kPackagePrefix, kSavePrefix, kPackPrefix}) {
        if (path.starts_with(prefix)) {
            return std::string(prefix);
        }
    }
    return {};
}

std::string getSubFix(std::string_view path) {
    return std::string(path.substr(getPriFix(path).size()));
}

FileData loadData(std::string_view path) {
    const std::string name = getSubFix(path);
    if (path.starts_with(kPackagePrefix)) {
        return loadFromLocal(name);
    }
    return path.starts_with(kSavePrefix) ? loadFromSave(name) : loadFromMPQ(name);
}

bool existData(std::string_view path) {
    const std::string name = getSubFix(path);
    if (path.starts_with(kPackagePrefix)) {
        return hasContent(name, FileControl::kPackage);
    }
    if (path.starts_with(kSavePrefix)) {
        return hasContent(name, FileControl::kWritable);
    }
    return getFileSystem()->exist(entryName(name));
}

int loadAllText(std::string_view path, std::string& text) {
    const FileData file = loadData(path);
    // Returning before the assignment is what leaves the caller's text alone on failure.
    if (!file) {
        return -1;
    }
    text = file.text();
    return 1;
}

int loadAllTextLine(std::string_view path, std::vector<std::string>& lines) {
    const FileData file = loadData(path);
    if (!file) {
        return -1;
    }
    lines = stringSplit(file.text(), "\n");
    return 1;
}

FileData loadFromLocal(const std::string& path) {
    return loadFile(path, FileControl::kPackage);
}

FileData loadFromSave(const std::string& path) {
    // Whole or not at all: a read that fails part of the way gives no file rather than the part that it read.
    std::optional<std::string> bytes = FileControl::readFile(path).bytes;
    return bytes ? FileData(std::vector<uint8_t>(bytes->begin(), bytes->end())) : FileData();
}

FileData loadFromMPQ(std::string_view name) {
    return getFileSystem()->getData(entryName(name));
}

FileSystemReader* getFileSystem() {
    // Never destroyed: a task may still be loading while the process ends.
    static auto* const reader = new FileSystemReader;
    return reader;
}

bool loadFileSystem(const std::string& path) {
    // A pack under the writable root wins over one of the same path in the package. When neither
    // place has it the path is empty, and the reader is not asked.
    const std::string fullPath = FileControl::isFileOrDirExist(path, FileControl::kWritable)
                                     ? FileControl::fullWritePathFromRelative(path)
                                     : FileControl::fullPathFromRelativePathIfExist(path);
    return !fullPath.empty() && getFileSystem()->load(fullPath);
}

std::optional<FileData> zipData(std::span<const uint8_t> data) {
    return ZipArchive::zipData(data);
}

std::optional<FileData> unzipData(std::span<const uint8_t> data) {
    return UnzipArchive::unzipData(data);
}

bool unzipFileData(const FileData& in, FileData& out) {
    std::optional<FileData> inflated = unzipData(in);
    // `out` is replaced in both cases: after a failure it is empty and its former content is gone.
    out = inflated ? std::move(*inflated) : FileData();
    return inflated.has_value();
}

bool dataEquals(const char* a, const char* b, int count) {
    // A count of 0 or less is equal without touching the pointers; a negative one would otherwise
    // turn into a huge size. Above 0 both must have `count` readable bytes.
    return count <= 0 || std::memcmp(a, b, count) == 0;
}

}  // namespace vl
