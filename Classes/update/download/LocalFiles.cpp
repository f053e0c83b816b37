#include "Classes/update/download/LocalFiles.h"

#include <zlib.h>

#include <filesystem>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/archive/UnzipArchive.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/files/FileSystemReader.h"

namespace velora::local_files {
namespace {

namespace fs = std::filesystem;
using vl::FileControl;

/// The reads of a checksum, in bytes.
constexpr size_t kChunk = 1 << 20;

/// What stands at a path of the writable root, or where a link there leads. None for a path that leaves the root.
fs::file_type typeAt(const std::string& path, bool followLink = false) {
    const std::string full = FileControl::checkedWritePath(path);
    std::error_code error;
    return full.empty() ? fs::file_type::none
           : followLink ? fs::status(full, error).type()
                        : fs::symlink_status(full, error).type();
}

/// Eight hexadecimal digits and a line end.
std::string recordText(uint32_t checksum) {
    return engine::format("%08x\n", checksum);
}

bool standsThere(fs::file_type type) {
    return type != fs::file_type::none && type != fs::file_type::not_found;
}

}  // namespace

bool isStored(const std::string& path) {
    return FileControl::isFileOrDirExist(path, FileControl::kWritable);
}

bool isPackaged(const std::string& path) {
    return FileControl::isFileOrDirExist(path, FileControl::kPackage);
}

std::optional<int64_t> storedSize(const std::string& path) {
    const auto file = isStored(path) ? FileControl::createFileControl(path, "rb", FileControl::kWritable) : nullptr;
    return file ? std::optional<int64_t>(file->getFileSize()) : std::nullopt;
}

bool isFile(const std::string& path) {
    return typeAt(path, true) == fs::file_type::regular;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    FileControl::searchAllFile(folder, names);
    return names;
}

void removeEntry(const std::string& path) {
    // The folder is named by its full path, since one that starts with "/" would be taken for a path of the device.
    if (const std::string full = FileControl::checkedWritePath(path); !full.empty() && !FileControl::removeFile(path)) {
        FileControl::removeDirRecursion(full);
    }
}

void clear(const std::string& path) {
    if (standsThere(typeAt(path))) {
        removeEntry(path);
    }
}

void clearUnlessFile(const std::string& path) {
    if (const fs::file_type type = typeAt(path); standsThere(type) && type != fs::file_type::regular) {
        removeEntry(path);
    }
}

bool makeFolder(const std::string& path) {
    std::string folder;
    for (size_t start = 0; start < path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        folder = path.substr(0, end);
        if (const fs::file_type type = typeAt(folder); standsThere(type) && type != fs::file_type::directory) {
            engine::log("%s is in the way of a folder", folder.c_str());
            removeEntry(folder);
        }
        start = end + 1;
    }
    return FileControl::createDirRecursion(path) && typeAt(folder) == fs::file_type::directory;
}

bool copyFromPackage(const std::string& path) {
    const std::string source = engine::files::fullPath(path);
    engine::log("startCopying %s to %s", source.c_str(), path.c_str());
    clear(path);
    if (source.starts_with('/')) {
        const auto bytes = engine::files::load(source);
        return bytes && FileControl::saveDataToFile(path, bytes->data(), bytes->size(), true) == bytes->size();
    }
    vl::UnzipArchive package;
    return package.openAssetsArchive(engine::files::getResourceDirectory()) &&
           package.unzipFileFormZipArchive(source, path);
}

std::string checksumPath(const std::string& pack) {
    return pack + kChecksumSuffix;
}

std::optional<uint32_t> checksumOf(const std::string& path) {
    const auto file = isFile(path) ? FileControl::createFileControl(path, "rb", FileControl::kWritable) : nullptr;
    if (!file) {
        return std::nullopt;
    }
    std::vector<uint8_t> chunk(kChunk);
    uLong checksum = crc32_z(0, nullptr, 0);
    while (const size_t count = file->getData(chunk.data(), chunk.size())) {
        checksum = crc32_z(checksum, chunk.data(), count);
    }
    return static_cast<uint32_t>(checksum);
}

bool recordChecksum(const std::string& pack, uint32_t checksum) {
    const std::string record = checksumPath(pack);
    const std::string text = recordText(checksum);
    clear(record);
    return FileControl::saveDataToFile(record, text.data(), text.size(), true) == text.size();
}

bool isIntact(const std::string& pack) {
    const std::string record = checksumPath(pack);
    if (isFile(record)) {
        const auto file = FileControl::createFileControl(record, "rb", FileControl::kWritable);
        const vl::FileData* text = file ? file->getFileData() : nullptr;
        const std::optional<uint32_t> checksum = checksumOf(pack);
        const bool intact = text && checksum && text->text() == recordText(*checksum);
        if (!intact) {
            engine::log("%s has changed since it was installed", pack.c_str());
        }
        return intact;
    }
    std::vector<vl::FileEntry> entries;
    vl::FileSystemStream opened(FileControl::fullWritePathFromRelative(pack));
    if (!isFile(pack) || !opened.open() || !opened.readIndex(entries)) {
        engine::log("%s does not open as a pack", pack.c_str());
        return false;
    }
    if (const std::optional<uint32_t> checksum = checksumOf(pack)) {
        recordChecksum(pack, *checksum);
    }
    return true;
}

}  // namespace velora::local_files
