#include "Classes/update/download/LocalFiles.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/archive/UnzipArchive.h"
#include "velorasoft/core/files/FileControl.h"

namespace velora::local_files {

using vl::FileControl;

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

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    FileControl::searchAllFile(folder, names);
    return names;
}

void removeEntry(const std::string& path) {
    if (!FileControl::removeFile(path)) {
        FileControl::removeDirRecursion(path);
    }
}

bool copyFromPackage(const std::string& path) {
    const std::string source = engine::files::fullPath(path);
    engine::log("startCopying %s to %s", source.c_str(), path.c_str());
    if (source.starts_with('/')) {
        const auto bytes = engine::files::load(source);
        return bytes && FileControl::saveDataToFile(path, bytes->data(), bytes->size(), true) == bytes->size();
    }
    vl::UnzipArchive package;
    return package.openAssetsArchive(engine::files::getResourceDirectory()) &&
           package.unzipFileFormZipArchive(source, path);
}

}  // namespace velora::local_files
