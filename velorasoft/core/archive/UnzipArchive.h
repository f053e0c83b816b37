#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "velorasoft/core/files/FileData.h"

namespace vl {

/// How far an extraction has come.
struct tCurUnzipInfo {
    int index = 0;  // entries finished
    int count = 0;  // entries in the archive
    std::string name;
    std::string comment;
    uint32_t size = 0;  // of the current entry, uncompressed
    uint32_t written = 0;
    /// Of the current entry's bytes, as the archive states it. The entry has matched it once it is extracted.
    uint32_t crc = 0;
};

/// Hears about unzipAllFileFromZipArchive, on the extracting thread. Success is only told by its result.
class UnzipListener {
public:
    /// After every chunk written.
    virtual void unZipData(tCurUnzipInfo info) = 0;
    virtual void unZipErro(int code) = 0;

protected:
    ~UnzipListener() = default;
};

/// Extracts a zip file's entries to files under the writable root, a chunk at a time. An entry that fails leaves no
/// file, but those before it stay. A destination folder is put in front of the names as it is: end it with "/".
class UnzipArchive {
public:
    static constexpr int kExtractionFailed = 1;
    /// The entry was sound but could not be stored: the disk is full, most likely. Told apart from a damaged archive,
    /// so that the player is asked to make room rather than to download the pack again.
    static constexpr int kStoringFailed = 2;
    /// The entry was sound, but the storage would not take it for another reason than room: it is read-only, say.
    static constexpr int kWritingFailed = 3;

    UnzipArchive() { m_pUnzipSize = 0; }
    ~UnzipArchive() { closeZipArchive(); }

    /// `path` is under the writable root. A null password keeps the previous one.
    bool openZipArchive(const std::string& path, const char* password = nullptr);
    /// Opens a real file path, such as the application package's.
    bool openAssetsArchive(const std::string& absolutePath);
    bool closeZipArchive();

    bool unzipAllFileFromZipArchive(const std::string& destDir);
    /// An empty `destPath` stands for the entry's own name.
    bool unzipFileFormZipArchive(const std::string& entryName, const std::string& destPath);

    void setUnzipListener(UnzipListener* listener) { listener_ = listener; }
    /// Any thread.
    tCurUnzipInfo getCurUnzipInfo() const;
    /// Leaves the count.
    void cleanCurZipInfo();

    static bool unzip(const std::string& zipPath, const std::string& destDir, const char* password = nullptr);
    /// One whole entry of the archive at a real file path.
    static std::optional<FileData> getFileDataFromZip(const std::string& zipPath, const std::string& entryName,
                                                      const char* password = nullptr);

    /// Inflates a whole zlib stream into a buffer that doubles while it is not above the limit.
    static std::optional<FileData> unzipData(std::span<const uint8_t> data);
    /// The limit of that buffer and of an extraction's chunks; `kDefaultMaxBufSize` at first.
    static void setMaxBufSize(uint32_t size);
    static constexpr uint32_t kDefaultMaxBufSize = 5 * 1024 * 1024;

    /// The bytes that the running unzipFileFormZipArchive has written, for progress bars.
    static inline std::atomic<uint32_t> m_pUnzipSize = 0;

private:
    /// For the static operations, which must not disturb m_pUnzipSize.
    struct KeepProgress {};
    explicit UnzipArchive(KeepProgress) {}

    bool extractNextOfAll(const std::string& destDir);

    void* reader_ = nullptr;  // minizip's unzFile
    /// Of the entry that ended the last extraction.
    bool storingFailed_ = false;
    int storingError_ = 0;
    std::string password_;
    UnzipListener* listener_ = nullptr;
    mutable std::mutex infoMutex_;
    tCurUnzipInfo info_;
};

}  // namespace vl
