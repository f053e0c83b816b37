#include "velorasoft/core/archive/Un7zArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/archive/ArchiveMemory.h"
#include "velorasoft/core/archive/EntryOutput.h"
#include "velorasoft/core/files/FileControl.h"

namespace vl {
namespace {

constexpr size_t kStep = 256 * 1024;
/// What the library may hold at once for one archive: its largest dictionaries and the entries of a large list.
constexpr size_t kMemoryBudget = 256 * 1024 * 1024;

/// libarchive converts names through the thread's locale, which has to be UTF-8 for all of them to survive.
class ScopedUtf8Locale {
public:
    ScopedUtf8Locale() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)), previous_(uselocale(locale_)) {}
    ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
    ~ScopedUtf8Locale() {
        if (locale_) {
            uselocale(previous_);
            freelocale(locale_);
        }
    }

private:
    locale_t locale_;
    locale_t previous_;
};

/// The start of an archive: the signature, the version and a checksum, then where the header lies after these bytes.
constexpr std::array<uint8_t, 6> kSignature{'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
constexpr size_t kStartSize = 32;
constexpr size_t kHeaderOffsetAt = 12;
constexpr size_t kHeaderSizeAt = 20;

uint64_t littleEndian64(const std::array<uint8_t, kStartSize>& bytes, size_t at) {
    uint64_t value = 0;
    for (size_t byte = 0; byte < sizeof(value); ++byte) {
        value |= uint64_t{bytes[at + byte]} << (8 * byte);
    }
    return value;
}

/// False when the archive begins with a start header that places the header beyond the end of the file. libarchive
/// would first try to make room for a header of that size, which may be terabytes.
bool headerInsideFile(const std::string& fullPath) {
    const FileHandle file = FileControl::openFullPathToRead(fullPath);
    struct stat status{};
    const off_t size = file && fstat(fileno(file.get()), &status) == 0 ? status.st_size : 0;
    std::array<uint8_t, kStartSize> start{};
    if (size < static_cast<off_t>(kStartSize) ||
        std::fread(start.data(), 1, start.size(), file.get()) != start.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), start.begin())) {
        return true;  // not one that this can judge: libarchive refuses it or looks further in
    }
    const uint64_t after = static_cast<uint64_t>(size) - kStartSize;
    const uint64_t offset = littleEndian64(start, kHeaderOffsetAt);
    return offset <= after && littleEndian64(start, kHeaderSizeAt) <= after - offset;
}

/// True when `visit` accepted every entry and the archive ended properly.
bool forEachEntry(const std::string& fullPath, const std::function<bool(archive*, archive_entry*)>& visit) {
    const ScopedUtf8Locale utf8;
    const ArchiveMemoryBudget budget(kMemoryBudget);
    const std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
    archive_read_support_format_7zip(reader.get());
    // Opened as the data folder's files are: a link there leads to what is not the game's.
    const FileHandle file = FileControl::openFullPathToRead(fullPath);
    int status = file ? archive_read_open_fd(reader.get(), fileno(file.get()), kStep) : ARCHIVE_FATAL;
    archive_entry* entry = nullptr;
    while (status == ARCHIVE_OK && (status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK &&
           visit(reader.get(), entry)) {
    }
    if (budget.largestRefused() != 0) {
        engine::logWarning("Cannot unpack %s: it asks for %zu bytes at once", fullPath.c_str(),
                           budget.largestRefused());
    } else if (status != ARCHIVE_EOF) {
        const char* reason = archive_error_string(reader.get());
        engine::logWarning("Cannot unpack %s: %s", fullPath.c_str(), reason ? reason : "an entry could not be stored");
    }
    return status == ARCHIVE_EOF;
}

}  // namespace

Un7zArchive::Un7zArchive() = default;
Un7zArchive::~Un7zArchive() = default;

bool Un7zArchive::open7zArchive(const std::string& path, Un7zArchiveProcessListener* listener) {
    closeArchive();
    const std::string fullPath = FileControl::fullWritePathFromRelative(path);
    totalSize_ = 0;
    if (!fullPath.empty() && !headerInsideFile(fullPath)) {
        engine::logWarning("Cannot unpack %s: its header would lie beyond its end", fullPath.c_str());
        return false;
    }
    const bool listed = !fullPath.empty() && forEachEntry(fullPath, [this](archive*, archive_entry* entry) {
        totalSize_ += archive_entry_size(entry);
        return true;
    });
    if (listed) {
        fullPath_ = fullPath;
        listener_ = listener;
    }
    return listed;
}

bool Un7zArchive::uncompressAllFile(const std::string& destDir) {
    processed_ = 0;
    return !fullPath_.empty() && forEachEntry(fullPath_, [&](archive* reader, archive_entry* entry) {
        const char* name = archive_entry_pathname(entry);
        if (!name || !*name) {
            return false;
        }
        fileName_ = name;
        if (archive_entry_filetype(entry) == AE_IFDIR && !fileName_.ends_with('/')) {
            fileName_ += '/';
        }
        const bool extracted = extractCurrentFile(reader, destDir, archive_entry_size(entry));
        output_.reset();
        return extracted;
    });
}

bool Un7zArchive::extractCurrentFile(archive* reader, const std::string& destDir, int64_t size) {
    output_ = std::make_unique<EntryOutput>(destDir + fileName_);
    std::vector<uint8_t> buffer(kStep);
    la_ssize_t count = 0;
    while (output_ && (count = archive_read_data(reader, buffer.data(), buffer.size())) > 0) {
        lzmaWriteData(buffer.data(), count);
        size -= count;
        lzmaExtractProcess(processed_ += count, totalSize_);
    }
    return output_ && count == 0 && size == 0 && output_->finish();
}

bool Un7zArchive::closeArchive() {
    fullPath_.clear();
    listener_ = nullptr;
    return true;
}

void Un7zArchive::lzmaExtractProcess(uint64_t processed, uint64_t total) {
    if (listener_) {
        listener_->un7zProcess(fileName_, processed, total, 1, 0);
    }
}

void Un7zArchive::lzmaWriteData(const uint8_t* data, size_t length) {
    if (!output_->write(data, length)) {
        output_.reset();
    }
}

}  // namespace vl
