#include "Classes/update/download/LocalFiles.h"

#include <filesystem>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/archive/UnzipArchive.h"
#include "velorasoft/core/files/FileControl.h"

namespace velora::local_files {
namespace {

namespace fs = std::filesystem;
using vl::FileControl;

/// What stands at a path of the writable root, or where a link there leads. None for a path that leaves the root.
fs::file_type typeAt(const std::string& path, bool followLink = false) {
    const std::string full = FileControl::checkedWritePath(path);
    std::error_code error;
    return full.empty() ? fs::file_type::none
           : followLink ? fs::status(full, error).type()
                        : fs::symlink_status(full, error).type();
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

}  // namespace velora::local_files
