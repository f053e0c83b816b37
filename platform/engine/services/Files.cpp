#include "platform/engine/services/Files.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "platform/engine/services/DataFolder.h"

namespace engine::files {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::string_view kPackageFolder = "assets/";
constexpr int kWritableCount = 3;

/// The package's file as the zip reader sees it: a descriptor read at a position of the reader's own, never through
/// the descriptor's offset. A forked child shares that offset with its parent, so that a seek and a read in one
/// could move the other's between its own seek and read, and each would read the other's bytes.
struct PackageFile {
    int descriptor = -1;
    uint64_t at = 0;
    int error = 0;

    static voidpf open(voidpf, const void* path, int mode) {
        if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) {
            return nullptr;  // a package is only ever read
        }
        const int descriptor = ::open(static_cast<const char*>(path), O_RDONLY | O_CLOEXEC);
        return descriptor < 0 ? nullptr : new PackageFile{descriptor};
    }

    static uLong read(voidpf, voidpf stream, void* into, uLong size) {
        auto& file = *static_cast<PackageFile*>(stream);
        uLong done = 0;
        while (done < size) {
            const ssize_t count = ::pread(file.descriptor, static_cast<char*>(into) + done, size - done,
                                          static_cast<off_t>(file.at + done));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                file.error = count < 0 ? errno : 0;
                break;
            }
            done += static_cast<uLong>(count);
        }
        file.at += done;
        return done;
    }

    static uLong write(voidpf, voidpf, const void*, uLong) { return 0; }

    static ZPOS64_T tell(voidpf, voidpf stream) { return static_cast<PackageFile*>(stream)->at; }

    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto& file = *static_cast<PackageFile*>(stream);
        switch (origin) {
            case ZLIB_FILEFUNC_SEEK_SET:
                file.at = offset;
                return 0;
            case ZLIB_FILEFUNC_SEEK_CUR:
                file.at += offset;
                return 0;
            case ZLIB_FILEFUNC_SEEK_END: {
                struct stat status{};
                if (::fstat(file.descriptor, &status) != 0) {
                    file.error = errno;
                    return -1;
                }
                file.at = static_cast<uint64_t>(status.st_size) + offset;
                return 0;
            }
            default:
                return -1;
        }
    }

    static int close(voidpf, voidpf stream) {
        auto* file = static_cast<PackageFile*>(stream);
        const int closed = ::close(file->descriptor);
        delete file;
        return closed;
    }

    static int testError(voidpf, voidpf stream) { return static_cast<PackageFile*>(stream)->error; }
};

unzFile openPackage(const std::string& path) {
    zlib_filefunc64_def functions{&PackageFile::open, &PackageFile::read,  &PackageFile::write,     &PackageFile::tell,
                                  &PackageFile::seek, &PackageFile::close, &PackageFile::testError, nullptr};
    return unzOpen2_64(path.c_str(), &functions);
}

/// An application package, indexed once since it holds thousands of files.
class Package {
public:
    explicit Package(const std::string& path) : zip_(openPackage(path), unzClose) {
        for (int status = unzGoToFirstFile(zip_.get()); status == UNZ_OK; status = unzGoToNextFile(zip_.get())) {
            std::array<char, 1024> name{};
            unzGetCurrentFileInfo64(zip_.get(), nullptr, name.data(), name.size() - 1, nullptr, 0, nullptr, 0);
            unzGetFilePos64(zip_.get(), &entries_[name.data()]);
        }
    }

    bool has(const std::string& name) const {
        const std::string folder = name.ends_with('/') ? name : name + '/';
        const auto inside = entries_.lower_bound(folder);
        return entries_.contains(name) || (inside != entries_.end() && inside->first.starts_with(folder));
    }

    std::optional<Bytes> read(const std::string& name) {
        const std::lock_guard lock(mutex_);
        const auto entry = entries_.find(name);
        if (entry == entries_.end() || unzGoToFilePos64(zip_.get(), &entry->second) != UNZ_OK ||
            unzOpenCurrentFile(zip_.get()) != UNZ_OK) {
            return std::nullopt;
        }
        Bytes bytes;
        std::array<uint8_t, 16 * 1024> block;
        int count = 0;
        while ((count = unzReadCurrentFile(zip_.get(), block.data(), block.size())) > 0) {
            bytes.insert(bytes.end(), block.begin(), block.begin() + count);
        }
        const bool intact = unzCloseCurrentFile(zip_.get()) == UNZ_OK && count == 0;
        return intact ? std::optional(std::move(bytes)) : std::nullopt;
    }

    /// Across a fork: see `holdAcrossFork`.
    void hold() { mutex_.lock(); }
    void letGo() { mutex_.unlock(); }

private:
    std::unique_ptr<void, int (*)(unzFile)> zip_;
    std::map<std::string, unz64_file_pos> entries_;
    std::mutex mutex_;
};

struct Places {
    std::mutex mutex;
    std::string resources;
    std::shared_ptr<Package> package;
    std::array<std::string, kWritableCount> writable;
};

Places& places() {
    static auto& instance = *new Places;
    return instance;
}

/// A child forked while another thread holds the places' lock, or reads the package, would find that lock held for
/// good, and the places or the package's position maybe half changed, which cannot be started afresh there: both are
/// held across every fork, and let go on both sides. Always the places' first, as whoever reads a package has let
/// them go.
Package* heldPackage = nullptr;

void holdAcrossFork() {
    places().mutex.lock();
    heldPackage = places().package.get();
    if (heldPackage) {
        heldPackage->hold();
    }
}

void letGoAfterFork() {
    if (heldPackage) {
        heldPackage->letGo();
    }
    places().mutex.unlock();
}

[[maybe_unused]] const bool kHeldAcrossForks = ::pthread_atfork(holdAcrossFork, letGoAfterFork, letGoAfterFork) == 0;

std::string asFolder(const std::string& path) {
    return path.empty() || path.ends_with('/') ? path : path + '/';
}

/// The package that holds a full path, or null for a path on the disk.
std::shared_ptr<Package> packageOf(const std::string& full) {
    const std::lock_guard lock(places().mutex);
    return full.starts_with('/') ? nullptr : places().package;
}

std::optional<Bytes> readFromDisk(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    Bytes bytes(size);
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return file ? std::optional(std::move(bytes)) : std::nullopt;
}

bool isBundled(const std::string& full) {
    const std::lock_guard lock(places().mutex);
    return !places().package && !places().resources.empty() && full.starts_with(places().resources);
}

/// The file at a full path of a writable directory, opened as the data folder's files are; nothing when the path lies
/// in none, or in the resource folder, which the host may have put inside one and which is the application's own.
std::optional<std::optional<Bytes>> readFromData(const std::string& full) {
    if (isBundled(full)) {
        return std::nullopt;
    }
    for (int code = 1; code <= kWritableCount; ++code) {
        const std::string root = getWritableDirectory(code);
        if (root.empty() || !full.starts_with(root)) {
            continue;
        }
        const OwnFile file = openOwn(root, full.substr(root.size()), "rb");
        if (!file) {
            return std::optional<Bytes>();
        }
        Bytes bytes;
        std::array<uint8_t, 16 * 1024> block;
        while (const size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
            bytes.insert(bytes.end(), block.begin(), block.begin() + count);
        }
        return std::ferror(file.get()) ? std::optional<Bytes>() : std::optional(std::move(bytes));
    }
    return std::nullopt;
}

}  // namespace

void setResourceDirectory(const std::string& path) {
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    const bool isPackage = std::filesystem::is_regular_file(absolute, error);
    const std::lock_guard lock(places().mutex);
    places().package = isPackage ? std::make_shared<Package>(absolute) : nullptr;
    places().resources = isPackage ? absolute : asFolder(absolute);
}

std::string getResourceDirectory() {
    const std::lock_guard lock(places().mutex);
    return places().resources;
}

std::string fullPath(const std::string& path) {
    if (path.empty() || path.starts_with('/')) {
        return path;
    }
    const std::lock_guard lock(places().mutex);
    if (!places().package) {
        return places().resources + path;
    }
    return path.starts_with(kPackageFolder) ? path : std::string(kPackageFolder) + path;
}

std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeTo) {
    if (name.starts_with('/')) {
        return name;
    }
    return fullPath(relativeTo.substr(0, relativeTo.rfind('/') + 1) + name);
}

bool exists(const std::string& path) {
    const std::string full = fullPath(path);
    if (const auto package = packageOf(full)) {
        return package->has(full);
    }
    std::error_code error;
    return std::filesystem::exists(full, error);
}

std::optional<Bytes> loadBundled(const std::string& path) {
    const std::string full = fullPath(path);
    if (const auto package = packageOf(full)) {
        return package->read(full);
    }
    if (std::optional<std::optional<Bytes>> data = readFromData(full)) {
        return std::move(*data);
    }
    return readFromDisk(full);
}

std::string getWritableDirectory(int code) {
    if (code < 1 || code > kWritableCount) {
        return {};
    }
    const std::lock_guard lock(places().mutex);
    const std::string& own = places().writable[code - 1];
    return own.empty() ? places().writable.front() : own;
}

void setWritableDirectory(const std::string& path, int code) {
    if (code >= 1 && code <= kWritableCount) {
        std::error_code error;
        const std::lock_guard lock(places().mutex);
        places().writable[code - 1] = asFolder(std::filesystem::absolute(path, error).string());
    }
}

}  // namespace engine::files
