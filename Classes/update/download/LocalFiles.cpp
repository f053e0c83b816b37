#include "Classes/update/download/LocalFiles.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/archive/UnzipArchive.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/files/FileSystemReader.h"
#include "velorasoft/core/files/OwnFiles.h"

namespace velora::local_files {
namespace {

namespace fs = std::filesystem;
namespace own_files = vl::own_files;
using vl::FileControl;

/// The downloads are what can be fetched again.
constexpr own_files::Place kPlace = own_files::Place::Caches;

/// Stands in the resource folder while the packs are to be read whole.
const std::string kDoubtMark = kResourceRoot + "packs.doubted";
/// The reads of a checksum, in bytes.
constexpr size_t kChunk = 1 << 20;
/// A file's time of change is only trusted once it is this old: a write in the same tick of the file system's clock
/// would leave it as it was.
constexpr auto kSettled = std::chrono::seconds(2);

/// What stands at a path of the writable root, or where a link there leads. None for a path that leaves the root.
fs::file_type typeAt(const std::string& path, bool followLink = false) {
    const std::string full = own_files::pathOf(kPlace, path);
    std::error_code error;
    return full.empty() ? fs::file_type::none
           : followLink ? fs::status(full, error).type()
                        : fs::symlink_status(full, error).type();
}

/// The size and the time of change of a stored file, as the record keeps them. Nothing while the time is too recent
/// to tell a later write from the one that it came of, or if the file cannot be looked at.
std::optional<std::string> stampOf(const std::string& path) {
    const std::string full = own_files::pathOf(kPlace, path);
    std::error_code error;
    const uintmax_t size = full.empty() ? 0 : fs::file_size(full, error);
    const fs::file_time_type changed = error || full.empty() ? fs::file_time_type{} : fs::last_write_time(full, error);
    if (full.empty() || error || fs::file_time_type::clock::now() - changed < kSettled) {
        return std::nullopt;
    }
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::file_clock::to_sys(changed).time_since_epoch());
    return engine::format("%ju %lld", size, static_cast<long long>(nanoseconds.count()));
}

/// Eight hexadecimal digits, then the stamp of the pack when it is settled, and a line end.
std::string recordText(uint32_t checksum, const std::optional<std::string>& stamp) {
    return engine::format("%08x", checksum) + (stamp ? " " + *stamp : "") + "\n";
}

}  // namespace

bool isStored(const std::string& path) {
    return own_files::exists(kPlace, path);
}

bool isPackaged(const std::string& path) {
    return FileControl::isFileOrDirExist(path, FileControl::kPackage);
}

std::optional<int64_t> storedSize(const std::string& path) {
    const vl::FileHandle file = own_files::openToRead(kPlace, path);
    struct stat status{};
    return file && fstat(fileno(file.get()), &status) == 0 ? std::optional<int64_t>(status.st_size) : std::nullopt;
}

bool isFile(const std::string& path) {
    return typeAt(path, true) == fs::file_type::regular;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    if (const std::string full = own_files::pathOf(kPlace, folder); !full.empty()) {
        FileControl::searchAllFile(full, names);
    }
    return names;
}

engine::files::WriteResult removeEntry(const std::string& path) {
    return own_files::remove(kPlace, path);
}

engine::files::WriteResult removeTree(const std::string& path) {
    return own_files::removeTree(kPlace, path);
}

engine::files::WriteResult write(const std::string& path, std::string_view bytes) {
    return own_files::write(kPlace, path, bytes);
}

engine::files::WriteResult clear(const std::string& path) {
    return removeEntry(path);
}

engine::files::WriteResult clearUnlessFile(const std::string& path) {
    return own_files::clearUnlessFile(kPlace, path);
}

engine::files::WriteResult makeFolder(const std::string& path) {
    // A file in the way is cleared too: the downloaders make only folders of their own.
    const engine::files::WriteResult made = own_files::makeFolders(kPlace, path);
    return !made || typeAt(path) == fs::file_type::directory ? made : engine::files::WriteResult{ENOTDIR};
}

engine::files::WriteResult copyFromPackage(const std::string& path) {
    const std::string source = engine::files::fullPath(path);
    engine::log("startCopying %s to %s", source.c_str(), path.c_str());
    clear(path);
    if (source.starts_with('/')) {
        const auto bytes = engine::files::loadBundled(source);
        return bytes ? own_files::write(kPlace, path, {reinterpret_cast<const char*>(bytes->data()), bytes->size()})
                     : engine::files::WriteResult{ENOENT};
    }
    vl::UnzipArchive package;
    if (!package.openAssetsArchive(engine::files::getResourceDirectory())) {
        return {ENOENT};
    }
    errno = 0;
    if (!package.unzipFileFormZipArchive(source, path)) {
        return {errno != 0 ? errno : ENOENT};
    }
    return {};
}

std::string checksumPath(const std::string& pack) {
    return pack + kChecksumSuffix;
}

std::optional<uint32_t> checksumOf(const std::string& path, int* readError) {
    engine::files::WriteResult opened;
    const vl::FileHandle file = own_files::openToRead(kPlace, path, &opened);
    std::vector<uint8_t> chunk(file ? kChunk : 0);
    uLong checksum = crc32_z(0, nullptr, 0);
    errno = 0;
    while (const size_t count = file ? std::fread(chunk.data(), 1, chunk.size(), file.get()) : 0) {
        checksum = crc32_z(checksum, chunk.data(), count);
    }
    // What is not there has no checksum; a file of which a part could not be read is not known to be damaged.
    const int error =
        file ? (std::ferror(file.get()) ? (errno ? errno : EIO) : 0) : (opened.error == ENOENT ? 0 : opened.error);
    if (error) {
        engine::log("Cannot read %s: %s", path.c_str(), std::strerror(error));
        if (readError) {
            *readError = error;
        }
    }
    return file && !error ? std::optional(static_cast<uint32_t>(checksum)) : std::nullopt;
}

bool recordChecksum(const std::string& pack, uint32_t checksum) {
    const std::string record = checksumPath(pack);
    const std::string text = recordText(checksum, stampOf(pack));
    return own_files::write(kPlace, record, text).ok();
}

bool isIntact(const std::string& pack, bool readWhole, int* readError) {
    const std::string record = checksumPath(pack);
    // A record that is not a plain file of the folder's own (a link first of all) is no record: the pack is read
    // whole and recorded again, rather than fetched.
    const own_files::ReadResult read = own_files::read(kPlace, record);
    if (!read.ok() && !read.isAbsent()) {
        // A record that cannot be read says nothing of its pack, which is neither damaged nor whole as far as is known.
        engine::log("Cannot read %s: %s", record.c_str(), read.reason().c_str());
        if (readError) {
            *readError = read.error;
        }
        return false;
    }
    if (read.ok()) {
        const std::string& text = read.bytes;
        const std::optional<std::string> stamp = stampOf(pack);
        // A pack whose size and time of change are those of the record has not been written since it was read whole.
        const bool hexadecimal =
            text.size() > 8 &&
            std::all_of(text.begin(), text.begin() + 8, [](unsigned char digit) { return std::isxdigit(digit) != 0; });
        if (!readWhole && stamp && hexadecimal && text[8] == ' ' && text.substr(9) == *stamp + "\n") {
            return true;
        }
        const std::optional<uint32_t> checksum = checksumOf(pack, readError);
        const std::string digits = checksum ? engine::format("%08x", *checksum) : "";
        const bool intact =
            checksum && (text == digits + "\n" || (text.starts_with(digits + " ") && text.ends_with('\n')));
        if (!intact && readError && *readError) {
            return false;
        }
        if (!intact) {
            engine::log("%s has changed since it was installed", pack.c_str());
        } else if (stamp && text != recordText(*checksum, stamp)) {
            recordChecksum(pack, *checksum);
        }
        return intact;
    }
    // Read whole first: a pack whose bytes cannot be read would not open either, and is not known to be damaged.
    int unread = 0;
    const std::optional<uint32_t> checksum = isFile(pack) ? checksumOf(pack, &unread) : std::nullopt;
    if (unread) {
        if (readError) {
            *readError = unread;
        }
        return false;
    }
    std::vector<vl::FileEntry> entries;
    vl::FileSystemStream opened(own_files::pathOf(kPlace, pack));
    if (!checksum || !opened.open() || !opened.readIndex(entries)) {
        engine::log("%s does not open as a pack", pack.c_str());
        return false;
    }
    recordChecksum(pack, *checksum);
    return true;
}

void doubtPacks() {
    own_files::write(kPlace, kDoubtMark, "\n");
}

bool arePacksDoubted() {
    return isStored(kDoubtMark);
}

void trustPacks() {
    clear(kDoubtMark);
}

}  // namespace velora::local_files
