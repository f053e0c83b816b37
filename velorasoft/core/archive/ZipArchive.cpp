#include "velorasoft/core/archive/ZipArchive.h"

#include <minizip/zip.h>

#include <utility>

#include "velorasoft/core/files/FileControl.h"

namespace vl {

bool ZipArchive::openZipArchive(const std::string& path, bool append, const char* password) {
    if (!closeZipArchive()) {
        return false;
    }
    if (password) {
        password_ = password;
    }
    const bool adding = append && FileControl::isFileOrDirExist(path, FileControl::kWritable);
    writer_ =
        zipOpen(FileControl::checkedWritePath(path).c_str(), adding ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    return writer_ != nullptr;
}

bool ZipArchive::addFileToZipArchive(const std::string& sourcePath, const std::string& nameInZip) {
    constexpr int kMemoryLevel = 8;
    const auto source = FileControl::createFileControl(sourcePath, "rb", FileControl::kPackageOrWritable);
    if (!writer_ || !source) {
        return false;
    }
    const FileData content = source->takeFileData();
    const auto size = static_cast<unsigned>(content.size());
    const std::string& name = nameInZip.empty() ? sourcePath : nameInZip;
    const char* password = password_.empty() ? nullptr : password_.c_str();
    const uLong checksum = password ? crc32(0, content.data(), size) : 0;
    const zip_fileinfo info{};
    if (zipOpenNewFileInZip3(writer_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             Z_DEFAULT_COMPRESSION, 0, MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY, password,
                             checksum) != ZIP_OK) {
        return false;
    }
    const bool written = size == 0 || zipWriteInFileInZip(writer_, content.data(), size) == ZIP_OK;
    return zipCloseFileInZip(writer_) == ZIP_OK && written;
}

bool ZipArchive::closeZipArchive() {
    return !writer_ || zipClose(std::exchange(writer_, nullptr), nullptr) == ZIP_OK;
}

std::optional<FileData> ZipArchive::zipData(std::span<const uint8_t> data) {
    uLongf length = compressBound(data.size());
    std::vector<uint8_t> bytes(length);
    if (compress(bytes.data(), &length, data.data(), data.size()) != Z_OK) {
        return std::nullopt;
    }
    bytes.resize(length);
    bytes.shrink_to_fit();
    return FileData(std::move(bytes));
}

}  // namespace vl
