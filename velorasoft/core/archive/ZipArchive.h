#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "velorasoft/core/files/FileData.h"

namespace vl {

/// Writes a zip file under the writable root.
class ZipArchive {
public:
    ZipArchive() = default;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive() { closeZipArchive(); }

    /// With `append` an existing archive is added to. A null password keeps the previous one.
    bool openZipArchive(const std::string& path, bool append, const char* password = nullptr);
    /// The source is looked for in the package, then under the writable root. An empty name stands for its path.
    bool addFileToZipArchive(const std::string& sourcePath, const std::string& nameInZip);
    bool closeZipArchive();

    /// A whole zlib stream.
    static std::optional<FileData> zipData(std::span<const uint8_t> data);

private:
    void* writer_ = nullptr;  // minizip's zipFile
    std::string password_;
};

}  // namespace vl
