/*
 * Walks a zip file through minizip and passes its entries on in chunks, to files or to memory.
 * OpenEntry does the work for one entry: it opens the reader's current one, picks minizip or
 * EncryptedEntry to decode it, and checks its checksum. The reader has a single current entry, so
 * an entry has to be located before an OpenEntry is made, and closed before the reader moves on.
 * Progress lies in info_, under infoMutex_, while the reader itself is used without a lock.
 */
#include "velorasoft/core/archive/UnzipArchive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <functional>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/archive/EncryptedEntry.h"
#include "velorasoft/core/archive/EntryOutput.h"
#include "velorasoft/core/files/StorageFault.h"

namespace vl {
namespace {

constexpr int kCaseSensitive = 1;
// Shared by all archives. OpenEntry::read loads it once per entry, so a change during an entry
// only affects later ones.
std::atomic<uint32_t> maxBufferSize = UnzipArchive::kDefaultMaxBufSize;

/// The reader's current entry, open for as long as this object lives.
class OpenEntry {
public:
    // On failure the entry stays closed, and read and extract return false. An encrypted entry
    // without a password still has its name and sizes filled in. With one it is opened raw, so
    // that minizip leaves both decrypting and inflating to EncryptedEntry.
    OpenEntry(unzFile reader, const std::string& password) : reader_(reader) {
        unz_file_info64 info{};
        if (!readInfo(info)) {
            return;
        }
        const bool encrypted = info.flag & ZipCipher::kEncryptedFlag;
        open_ = (!encrypted || !password.empty()) && unzOpenCurrentFile2(reader, nullptr, nullptr, encrypted) == UNZ_OK;
        if (open_ && encrypted) {
            encrypted_.emplace(reader, info, password);
        }
    }
    OpenEntry(const OpenEntry&) = delete;
    ~OpenEntry() { close(); }

    /// Hands every chunk to `take`. False when the entry is unreadable, short or fails its checksum.
    bool read(const std::function<bool(std::span<const uint8_t>)>& take) {
        if (!open_) {
            return false;
        }
        // With a limit of 5 MiB, an entry of 12 MiB comes in chunks of 5, 5 and 2. An empty entry
        // skips the loop and goes straight to the closing checks.
        std::vector<uint8_t> chunk(std::min(size, maxBufferSize.load()));
        for (uint32_t left = size; left > 0;) {
            const uint32_t count = std::min<uint32_t>(left, chunk.size());
            if (!readExactly({chunk.data(), count}) || !take({chunk.data(), count})) {
                return false;
            }
            left -= count;
        }
        // minizip compares the checksum when it closes an entry that was read to its end, but not
        // in raw mode, so encrypted entries bring their own check.
        return close() && (!encrypted_ || encrypted_->checksumMatches());
    }

    /// `progress` gets the bytes written so far, after every chunk.
    bool extract(const std::string& path, const std::function<void(uint32_t)>& progress) {
        if (!open_) {
            return false;
        }
        // Made only once the entry is open, so an unreadable entry does not touch the destination.
        // Leaving this function without a successful finish removes the file.
        EntryOutput output(path);
        uint32_t written = 0;
        // A failed write also stops the reading, which makes read return false as damage would.
        // storingFailed is what tells the two apart.
        const auto store = [&](std::span<const uint8_t> chunk) {
            storingFailed = !output.write(chunk.data(), chunk.size());
            if (!storingFailed) {
                progress(written += chunk.size());
            }
            return !storingFailed;
        };
        // An entry whose file cannot be made fails rather than being skipped: a pack unpacked without it would pass
        // for complete. It is the storage's failure when the storage refused it; a name that cannot be made is the
        // archive's.
        const bool read = output.isOpen() && this->read(store);
        // finish runs only after the whole entry was read and its checksum matched, so a damaged
        // entry is never kept. If finish fails, that counts as a storing failure.
        storingFailed = storingFailed || (!output.isOpen() && storageFaultOf(output.error()) != StorageFault::None) ||
                        (read && !output.finish());
        storingError = output.error();
        return read && !storingFailed;
    }

    std::string name;
    std::string comment;
    uint32_t size = 0;
    uint32_t crc = 0;
    /// The entry read well, or as far as it could be written, but the file could not take it.
    bool storingFailed = false;
    /// The errno of that failure.
    int storingError = 0;

private:
    // Asks twice: first for the lengths of the name and comment, then for their text once the
    // strings have room. Entries of 4 GiB or more are refused, as sizes are kept in 32 bits.
    bool readInfo(unz_file_info64& info) {
        if (unzGetCurrentFileInfo64(reader_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.uncompressed_size > UINT32_MAX) {
            return false;
        }
        size = static_cast<uint32_t>(info.uncompressed_size);
        crc = static_cast<uint32_t>(info.crc);
        name.resize(info.size_filename);
        comment.resize(info.size_file_comment);
        return unzGetCurrentFileInfo64(reader_, nullptr, name.data(), name.size(), nullptr, 0, comment.data(),
                                       comment.size()) == UNZ_OK;
    }

    bool readExactly(std::span<uint8_t> out) {
        return encrypted_ ? encrypted_->read(out)
                          : unzReadCurrentFile(reader_, out.data(), out.size()) == std::ssize(out);
    }

    // Clears open_ first, so the destructor does not close the entry again after read has done so.
    bool close() { return std::exchange(open_, false) && unzCloseCurrentFile(reader_) == UNZ_OK; }

    unzFile reader_;
    bool open_ = false;
    std::optional<EncryptedEntry> encrypted_;
};

}  // namespace

bool UnzipArchive::openZipArchive(const std::string& path, const char* password) {
    if (password) {
        password_ = password;
    }
    return openAssetsArchive(FileControl::fullWritePathFromRelative(path));
}

bool UnzipArchive::openAssetsArchive(const std::string& absolutePath) {
    // The previous archive is closed first, and reader_ is null if the new one cannot be opened.
    if (!closeZipArchive() || !(reader_ = unzOpen64(absolutePath.c_str()))) {
        return false;
    }
    unz_global_info64 global{};
    unzGetGlobalInfo64(reader_, &global);
    std::scoped_lock lock(infoMutex_);
    info_.count = static_cast<int>(global.number_entry);
    return true;
}

bool UnzipArchive::closeZipArchive() {
    return !reader_ || unzClose(std::exchange(reader_, nullptr)) == UNZ_OK;
}

bool UnzipArchive::unzipAllFileFromZipArchive(const std::string& destDir) {
    cleanCurZipInfo();
    // Otherwise a run that fails before its first entry would report the storage failure of an
    // earlier run.
    storingFailed_ = false;
    // An archive without entries has no first one to go to, and counts as complete.
    int status = reader_ && getCurUnzipInfo().count == 0 ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(reader_);
    while (status == UNZ_OK && extractNextOfAll(destDir)) {
        status = unzGoToNextFile(reader_);
    }
    // When an entry fails, the loop ends with status still UNZ_OK, so only a walk past the last
    // entry counts as complete.
    const bool complete = status == UNZ_END_OF_LIST_OF_FILE;
    if (!complete && listener_) {
        listener_->unZipErro(!storingFailed_                                         ? kExtractionFailed
                             : storageFaultOf(storingError_) == StorageFault::NoRoom ? kStoringFailed
                                                                                     : kWritingFailed);
    }
    return complete;
}

// Works on a copy of the progress and publishes it whole, so other threads never see half an
// update. The listener is called with the lock released and may therefore call getCurUnzipInfo.
bool UnzipArchive::extractNextOfAll(const std::string& destDir) {
    OpenEntry entry(reader_, password_);
    tCurUnzipInfo info = getCurUnzipInfo();
    const auto publish = [&] {
        std::scoped_lock lock(infoMutex_);
        info_ = info;
    };
    info.name = entry.name;
    info.comment = entry.comment;
    info.size = entry.size;
    info.crc = entry.crc;
    info.written = 0;
    publish();

    const std::string path = destDir + entry.name;
    const bool extracted = entry.extract(path, [&](uint32_t written) {
        info.written = written;
        publish();
        if (listener_) {
            listener_->unZipData(info);
        }
    });
    storingFailed_ = entry.storingFailed;
    storingError_ = entry.storingError;
    engine::log(extracted ? "Unzip file <%s> " : "Unzip file <%s> failed", path.c_str());
    if (extracted) {
        // Counts finished entries: during the third of ten it is 2, afterwards 3.
        ++info.index;
        publish();
    }
    return extracted;
}

bool UnzipArchive::unzipFileFormZipArchive(const std::string& entryName, const std::string& destPath) {
    // Set back before the lookup, so a name that is not found leaves 0 rather than the last file's
    // size.
    m_pUnzipSize = 0;
    return unzLocateFile(reader_, entryName.c_str(), kCaseSensitive) == UNZ_OK &&
           OpenEntry(reader_, password_).extract(destPath.empty() ? entryName : destPath, [](uint32_t written) {
               m_pUnzipSize = written;
           });
}

tCurUnzipInfo UnzipArchive::getCurUnzipInfo() const {
    std::scoped_lock lock(infoMutex_);
    return info_;
}

void UnzipArchive::cleanCurZipInfo() {
    std::scoped_lock lock(infoMutex_);
    const int count = info_.count;
    info_ = {};
    info_.count = count;
}

bool UnzipArchive::unzip(const std::string& zipPath, const std::string& destDir, const char* password) {
    UnzipArchive archive(KeepProgress{});
    return archive.openZipArchive(zipPath, password) && archive.unzipAllFileFromZipArchive(destDir);
}

std::optional<FileData> UnzipArchive::getFileDataFromZip(const std::string& zipPath, const std::string& entryName,
                                                         const char* password) {
    UnzipArchive archive(KeepProgress{});
    if (!archive.openAssetsArchive(zipPath) ||
        unzLocateFile(archive.reader_, entryName.c_str(), kCaseSensitive) != UNZ_OK) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // Chunks arrive before the checksum is known, so the collected bytes count only if read
    // returns true.
    const bool whole = OpenEntry(archive.reader_, password ? password : "").read([&](std::span<const uint8_t> chunk) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        return true;
    });
    return whole ? std::optional(FileData(std::move(bytes))) : std::nullopt;
}

std::optional<FileData> UnzipArchive::unzipData(std::span<const uint8_t> data) {
    // Each try starts over with twice the room. For 1 MiB of input and a limit of 5 MiB the
    // buffers are 2, 4 and 8 MiB; the last is above the limit, so no other follows. Empty input
    // gives a size of 0 and no result.
    for (size_t size = 2 * data.size(); size > 0; size *= 2) {
        std::vector<uint8_t> bytes(size);
        uLongf length = size;
        const int status = uncompress(bytes.data(), &length, data.data(), data.size());
        if (status == Z_OK) {
            bytes.resize(length);
            bytes.shrink_to_fit();
            return FileData(std::move(bytes));
        }
        if (status != Z_BUF_ERROR || size > maxBufferSize) {
            break;
        }
    }
    return std::nullopt;
}

void UnzipArchive::setMaxBufSize(uint32_t size) {
    // A limit of 0 would give OpenEntry::read empty chunks, and its loop would never end.
    maxBufferSize = std::max(size, 1u);
}

}  // namespace vl
