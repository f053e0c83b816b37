#include "platform/engine/services/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"

namespace engine::files {
namespace {

constexpr std::string_view kDraftSuffix = ".new";
constexpr mode_t kFolderMode = 0700;
/// As fopen makes them: the umask decides.
constexpr mode_t kFileMode = 0666;
constexpr mode_t kOwnerOnlyMode = 0600;
/// The bits that let anyone but the owner in.
constexpr mode_t kOthersMode = 0077;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

/// Two writes of one file in this process would share its draft.
std::mutex draftMutex;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_;
};

/// The folder that holds the last name of a path, and that name.
struct Place {
    Descriptor folder;
    std::string name;
    int error = 0;
};

Place refused(int error) {
    Place place;
    place.error = error;
    return place;
}

int errorOr(bool done) {
    return done ? 0 : errno;
}

/// Syncs what a folder lists, so that a name made, renamed or removed in it outlives a power cut. A file system that
/// cannot sync a folder at all says EINVAL, and has nothing to keep.
int syncFolder(int folder) {
    return fsync(folder) == 0 || errno == EINVAL ? 0 : errno;
}

std::optional<struct stat> statAt(int folder, const std::string& name) {
    struct stat status{};
    return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ? std::optional(status) : std::nullopt;
}

bool isSameFile(int first, int second) {
    struct stat one{};
    struct stat other{};
    return fstat(first, &one) == 0 && fstat(second, &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

/// The names in a folder, "." and ".." left out. Null when it cannot be listed.
std::optional<std::vector<std::string>> namesIn(int folder, const std::string& name) {
    const int inner = openat(folder, name.c_str(), kFolderFlags);
    DIR* listing = inner >= 0 ? fdopendir(inner) : nullptr;
    if (!listing) {
        if (inner >= 0) {
            ::close(inner);
        }
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        if (const std::string_view entryName = entry->d_name; entryName != "." && entryName != "..") {
            names.emplace_back(entryName);
        }
    }
    closedir(listing);
    return names;
}

/// Removes the entry `name` of `folder` and, for a folder, all that it holds, following no link.
int removeAt(int folder, const std::string& name) {
    const std::optional<struct stat> status = statAt(folder, name);
    if (!status) {
        return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISDIR(status->st_mode)) {
        return unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
    }
    const std::optional<std::vector<std::string>> names = namesIn(folder, name);
    const Descriptor inner(names ? openat(folder, name.c_str(), kFolderFlags) : -1);
    if (inner.get() < 0) {
        return errno;
    }
    int error = 0;
    for (const std::string& entryName : *names) {
        if (const int failed = removeAt(inner.get(), entryName); failed && !error) {
            error = failed;
        }
    }
    return error ? error : (unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT ? 0 : errno);
}

/// The names of a path, or nothing for one that is empty or has a "..".
std::optional<std::vector<std::string>> namesOf(const std::string& relative) {
    std::vector<std::string> names;
    for (size_t start = 0; start <= relative.size();) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string name = relative.substr(start, end - start);
        if (name == ".." || name.find('\0') != std::string::npos) {
            log("Refused a path that leaves the data folder: %s", relative.c_str());
            return std::nullopt;
        }
        if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    return names.empty() ? std::nullopt : std::optional(std::move(names));
}

/// Opens the folder `name` of `folder`. With `make`, a folder is made there first unless one stands there already,
/// removing what else does.
Descriptor enter(int folder, const std::string& name, bool make, int& error) {
    Descriptor inner(openat(folder, name.c_str(), kFolderFlags));
    if (inner.get() < 0 && make && (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)) {
        if (errno != ENOENT) {
            log("%s is in the way of a folder", name.c_str());
            error = removeAt(folder, name);
        }
        if (!error && mkdirat(folder, name.c_str(), kFolderMode) == 0) {
            error = syncFolder(folder);
        } else if (!error && errno != EEXIST) {
            error = errno;
        }
        inner.reset(error ? -1 : openat(folder, name.c_str(), kFolderFlags));
    }
    if (!error && inner.get() < 0) {
        error = errno;
    }
    return inner;
}

/// Finds, or with `make` makes, the folders of a path, and stops at its last name. A path that does not lead to a real
/// folder without `make` gives ENOENT.
Place placeOf(const std::string& root, const std::string& relative, bool make) {
    Place place;
    const std::optional<std::vector<std::string>> names = namesOf(relative);
    if (!names) {
        return refused(EINVAL);
    }
    std::error_code ignored;
    if (make) {
        std::filesystem::create_directories(root, ignored);
    }
    place.folder.reset(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (place.folder.get() < 0) {
        place.error = errno;
        return place;
    }
    for (size_t index = 0; index + 1 < names->size() && !place.error; ++index) {
        place.folder = enter(place.folder.get(), (*names)[index], make, place.error);
    }
    place.name = names->back();
    return place;
}

/// Removes what stands at the name unless it is a plain file, and one with no other link when `alone`.
int clearFor(const Place& place, bool keepFile, bool alone) {
    const std::optional<struct stat> status = statAt(place.folder.get(), place.name);
    const bool kept = status && keepFile && S_ISREG(status->st_mode) && (!alone || status->st_nlink == 1);
    if (!status || kept) {
        return !status && errno != ENOENT ? errno : 0;
    }
    log("%s is in the way of a file of its own", place.name.c_str());
    return removeAt(place.folder.get(), place.name);
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return errno;
        }
        bytes.remove_prefix(written > 0 ? static_cast<size_t>(written) : 0);
    }
    return 0;
}

/// The flags of open for a mode of fopen, or nothing for one that is not.
std::optional<int> flagsOf(const std::string& mode) {
    const bool both = mode.find('+') != std::string::npos;
    const int access = both ? O_RDWR : (mode.starts_with('r') ? O_RDONLY : O_WRONLY);
    switch (mode.empty() ? '\0' : mode.front()) {
        case 'r':
            return access;
        case 'w':
            return access | O_CREAT;  // emptied once it is known to be the file's own
        case 'a':
            return access | O_CREAT | O_APPEND;
        default:
            return std::nullopt;
    }
}

/// Opens the name of a place with the flags of open, following no link and waiting on nothing: a FIFO or a device
/// opens at once, and is then told from a file by its type. A plain file that another user owns, as one left by a run
/// as another user, cannot be opened to be changed but may be removed in a folder of this user's: it is made afresh.
Descriptor openAt(const Place& place, int flags, int& error) {
    const int folder = place.folder.get();
    const char* name = place.name.c_str();
    const int how = flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    Descriptor file(openat(folder, name, how, kFileMode));
    error = errorOr(file.get() >= 0);
    const bool changes = flags & (O_WRONLY | O_RDWR);
    if ((error == EACCES || error == EPERM) && changes) {
        const std::optional<struct stat> status = statAt(folder, place.name);
        if (status && S_ISREG(status->st_mode) && status->st_uid != geteuid()) {
            log("%s belongs to another user, and is made afresh", name);
            error = errorOr(unlinkat(folder, name, 0) == 0);
            if (!error) {
                file.reset(openat(folder, name, how, kFileMode));
                error = errorOr(file.get() >= 0);
            }
        }
    }
    if (error) {
        return file;
    }
    // Reads and writes of a plain file wait as they always do.
    const int status = fcntl(file.get(), F_GETFL);
    if (status < 0 || fcntl(file.get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
        error = errno;
    }
    return file;
}

/// Removes the drafts in the folder `name` of `folder` and in those under it, following no link. A draft is only ever
/// made as a plain file, so a folder whose name ends as a draft's does is no draft: it may be one that an archive
/// unpacked, and what it holds is kept (and searched). A link so named goes, without following it.
int removeDraftsAt(int folder, const std::string& name) {
    const std::optional<std::vector<std::string>> names = namesIn(folder, name);
    const Descriptor inner(names ? openat(folder, name.c_str(), kFolderFlags) : -1);
    if (inner.get() < 0) {
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? 0 : errno;
    }
    int error = 0;
    for (const std::string& entryName : *names) {
        const std::optional<struct stat> status = statAt(inner.get(), entryName);
        int failed = 0;
        if (status && S_ISDIR(status->st_mode)) {
            failed = removeDraftsAt(inner.get(), entryName);
        } else if (status && (S_ISREG(status->st_mode) || S_ISLNK(status->st_mode)) &&
                   entryName.ends_with(kDraftSuffix)) {
            log("Removed the draft %s that a stop left", entryName.c_str());
            failed = unlinkat(inner.get(), entryName.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
        }
        error = error ? error : failed;
    }
    return error;
}

WriteResult clearing(const std::string& root, const std::string& relative, bool keepFile) {
    const Place place = placeOf(root, relative, false);
    if (place.error) {
        // A path that leads nowhere inside the root has nothing of it to clear.
        return {place.error == ENOENT || place.error == ENOTDIR || place.error == ELOOP ? 0 : place.error};
    }
    return {clearFor(place, keepFile, false)};
}

}  // namespace

WriteResult writeWhole(const std::string& root, const std::string& relative, std::string_view bytes, Access access) {
    const Place place = placeOf(root, relative, true);
    if (place.error) {
        log("Cannot write %s: %s", relative.c_str(), std::strerror(place.error));
        return {place.error};
    }
    const int folder = place.folder.get();
    const std::string draft = place.name + std::string(kDraftSuffix);
    const std::lock_guard lock(draftMutex);
    // A draft that a kill left behind may be anything, a link among others.
    int error = removeAt(folder, draft);
    error = error ? error : clearFor(place, true, false);
    const mode_t mode = access == Access::OwnerOnly ? kOwnerOnlyMode : kFileMode;
    Descriptor file(error ? -1
                          : openat(folder, draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!error && file.get() < 0) {
        error = errno;
    }
    error = error ? error : writeAll(file.get(), bytes);
    // A full disk may only be told when the bytes leave the cache.
    error = error ? error : errorOr(fdatasync(file.get()) == 0);
    error = error ? error : errorOr(::close(file.release()) == 0);
    error = error ? error : errorOr(renameat(folder, draft.c_str(), folder, place.name.c_str()) == 0);
    // Until the folder is synced, a power cut may bring back the old file, or none.
    error = error ? error : syncFolder(folder);
    if (error) {
        unlinkat(folder, draft.c_str(), 0);
        log("Cannot write %s: %s", relative.c_str(), std::strerror(error));
    }
    return {error};
}

OwnFile openOwn(const std::string& root, const std::string& relative, const std::string& mode, WriteResult* result) {
    const std::optional<int> flags = flagsOf(mode);
    const bool changes = flags && (*flags & (O_WRONLY | O_RDWR));
    const Place place = flags ? placeOf(root, relative, changes) : refused(EINVAL);
    int error = place.error;
    error = error || !changes ? error : clearFor(place, true, true);
    Descriptor file;
    if (!error) {
        file = openAt(place, *flags, error);
    }
    struct stat status{};
    if (!error && (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))) {
        // Linked or replaced since it was looked at; for a read, what is not a plain file is not there.
        error = changes ? EBUSY : ENOENT;
    } else if (!error && changes && status.st_nlink != 1) {
        error = EBUSY;
    }
    if (!error && mode.starts_with('w')) {
        error = errorOr(ftruncate(file.get(), 0) == 0);
    }
    FILE* stream = error ? nullptr : fdopen(file.get(), mode.c_str());
    if (!error && !stream) {
        error = errno;
    }
    if (stream) {
        file.release();
    } else if (changes) {
        log("Cannot open %s to write: %s", relative.c_str(), std::strerror(error));
    }
    if (result) {
        *result = {error};
    }
    return OwnFile(stream);
}

std::optional<std::string> readWhole(const std::string& root, const std::string& relative, Access access) {
    const OwnFile file = openOwn(root, relative, "rb");
    struct stat status{};
    if (!file || fstat(fileno(file.get()), &status) != 0) {
        return std::nullopt;
    }
    if (access == Access::OwnerOnly &&
        (status.st_nlink != 1 || status.st_uid != geteuid() || (status.st_mode & kOthersMode) != 0)) {
        log("%s is not this user's alone, and is left unread", relative.c_str());
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 16 * 1024> block;
    while (const size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
        bytes.append(block.data(), count);
    }
    return std::ferror(file.get()) ? std::nullopt : std::optional(std::move(bytes));
}

WriteResult clearPath(const std::string& root, const std::string& relative) {
    return clearing(root, relative, false);
}

WriteResult clearUnlessFile(const std::string& root, const std::string& relative) {
    return clearing(root, relative, true);
}

WriteResult makeFolders(const std::string& root, const std::string& relative) {
    Place place = placeOf(root, relative, true);
    if (!place.error) {
        enter(place.folder.get(), place.name, true, place.error);
    }
    return {place.error};
}

WriteResult removeDrafts(const std::string& root) {
    const Descriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        return {errno == ENOENT ? 0 : errno};
    }
    const std::lock_guard lock(draftMutex);
    return {removeDraftsAt(folder.get(), ".")};
}

WriteResult moveWithin(const std::string& root, const std::string& from, const std::string& to) {
    const Place source = placeOf(root, from, false);
    const Place target = source.error ? refused(source.error) : placeOf(root, to, true);
    int error = target.error ? target.error : clearFor(target, true, false);
    if (!error && renameat(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str()) != 0) {
        error = errno;
    }
    error = error ? error : syncFolder(target.folder.get());
    if (!error && !isSameFile(source.folder.get(), target.folder.get())) {
        error = syncFolder(source.folder.get());
    }
    if (error) {
        log("Cannot move %s to %s: %s", from.c_str(), to.c_str(), std::strerror(error));
    }
    return {error};
}

}  // namespace engine::files
