#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct archive;

namespace lzma {

/// Takes what an archive's decoder produces, in order.
class LzmaExtractListener {
public:
    /// In uncompressed bytes.
    virtual void lzmaExtractProcess(uint64_t processed, uint64_t total) = 0;
    virtual void lzmaWriteData(const uint8_t* data, size_t length) = 0;

protected:
    ~LzmaExtractListener() = default;
};

}  // namespace lzma

namespace vl {

class EntryOutput;

/// Hears how far a 7z extraction has come, on the extracting thread. The whole archive counts as one folder.
class Un7zArchiveProcessListener {
public:
    virtual void un7zProcess(std::string fileName, uint64_t processed, uint64_t total, int folderCount,
                             int folderIndex) = 0;

protected:
    ~Un7zArchiveProcessListener() = default;
};

/// Streams the files of a 7z archive to the writable root, never holding a solid block in memory.
class Un7zArchive final : private lzma::LzmaExtractListener {
public:
    Un7zArchive();
    ~Un7zArchive();

    /// `path` is under the writable root; the listener may be null.
    bool open7zArchive(const std::string& path, Un7zArchiveProcessListener* listener);
    /// `destDir` is put in front of the names as it is. A file that fails is removed; those before it stay.
    bool uncompressAllFile(const std::string& destDir);
    /// Single files cannot be extracted: always false.
    bool uncompressFile(const std::string&, const std::string&) { return false; }
    bool closeArchive();

private:
    void lzmaExtractProcess(uint64_t processed, uint64_t total) override;
    void lzmaWriteData(const uint8_t* data, size_t length) override;
    bool extractCurrentFile(archive* reader, const std::string& destDir, int64_t size);

    std::string fullPath_;  // empty while not open
    Un7zArchiveProcessListener* listener_ = nullptr;
    uint64_t totalSize_ = 0;
    uint64_t processed_ = 0;
    std::string fileName_;
    std::unique_ptr<EntryOutput> output_;  // null once a write has failed
};

}  // namespace vl
