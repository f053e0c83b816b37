#include "platform/engine/services/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/DataFolderInside.h"

// Resolving a path below a root, one name at a time, and reading and writing the files there. The other topics of the
// door lie beside it (see DataFolderInside.h).
namespace engine::files::inside {
namespace {

constexpr mode_t kFolderMode = 0700;
/// Others may read what is not secret, as with fopen, but never write it, whatever the umask: the game would not trust
/// a file of its own that they could change.
constexpr mode_t kFileMode = 0644;

/// The bits that let anyone but the owner in.
constexpr mode_t kOthersMode = 0077;

/// Opens the root of a path, as the host gave it. One that this user may enter and write but not list is held as a
/// place alone, which is all that the changes made inside it need.
int openRoot(const std::string& root) {
    const int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder >= 0 || errno != EACCES ? folder : ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

/// Whether the open folder is where a file system is mounted: one of another device, or a folder bound there from
/// elsewhere on the same one, which only the mount's own mark tells.
bool isMountedAt(int folder, const FolderId& id, const FolderId& holder) {
    if (id.device != holder.device) {
        return true;
    }
#ifdef STATX_ATTR_MOUNT_ROOT
    struct statx status{};
    return statx(folder, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_INO, &status) == 0 &&
           (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#else
    return false;
#endif
}

#if defined(SYS_openat2) && defined(RESOLVE_NO_XDEV)
/// Whether the kernel resolves a name for us under the rules of `openBeneath`; cleared once it says that it cannot.
std::atomic<bool> kernelResolves = true;
#endif

#if defined(SYS_openat2) && defined(RESOLVE_NO_XDEV)
/// Whether openat2 is refused as a call, by a kernel without it or a filter that keeps it from the process, rather
/// than for a file's own reasons: EPERM says both, for an immutable file or a filter's rule alike, so the folder itself
/// is opened again as a place, which nothing about a file can refuse. Keeps the errno of the call that failed.
bool refusesOpenat2(int folder) {
    const int failed = errno;
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV;
    const long opened = syscall(SYS_openat2, folder, ".", &how, sizeof how);
    const bool refused = opened < 0 && (errno == ENOSYS || errno == EPERM);
    if (opened >= 0) {
        ::close(static_cast<int>(opened));
    }
    errno = failed;
    return refused;
}
#endif

}  // namespace

Place refused(int error) {
    Place place;
    place.error = error;
    return place;
}

int errorOr(bool done) {
    return done ? 0 : errno;
}

int syncFolder(int folder) {
    return fsync(folder) == 0 || errno == EINVAL || errno == EBADF ? 0 : errno;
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

bool isNothingThere(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENXIO || error == ENODEV;
}

std::optional<FolderId> idOf(int folder) {
    struct stat status{};
    return fstat(folder, &status) == 0 && S_ISDIR(status.st_mode)
               ? std::optional(FolderId{status.st_dev, status.st_ino})
               : std::nullopt;
}

bool isOnSameMount(int folder, int entry) {
#ifdef STATX_MNT_ID
    struct statx above{};
    struct statx below{};
    if (statx(folder, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &above) == 0 &&
        statx(entry, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &below) == 0 &&
        (above.stx_mask & below.stx_mask & STATX_MNT_ID) != 0 && above.stx_mnt_id != 0 && below.stx_mnt_id != 0) {
        return above.stx_mnt_id == below.stx_mnt_id;
    }
    // No mount has the id 0: a layer that says it gives the id and leaves it empty, as an emulator of the phone's
    // processor may, gives none, and the device and the mark of a mount's top decide.
#endif
    struct stat holder{};
    struct stat status{};
    if (fstat(folder, &holder) != 0 || fstat(entry, &status) != 0) {
        return false;
    }
    return !isMountedAt(entry, FolderId{status.st_dev, status.st_ino}, FolderId{holder.st_dev, holder.st_ino});
}

int openBeneath(int folder, const std::string& name, int flags, mode_t mode, Reach reach) {
    flags |= O_NOFOLLOW | O_CLOEXEC;
    const mode_t made = (flags & O_CREAT) ? mode : 0;  // the kernel refuses a mode without O_CREAT
#if defined(SYS_openat2) && defined(RESOLVE_NO_XDEV)
    if (kernelResolves.load()) {
        open_how how{};
        how.flags = static_cast<uint64_t>(flags);
        how.mode = made;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | (reach == Reach::Change ? RESOLVE_NO_XDEV : 0);
        const long opened = syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how);
        if (opened >= 0 || (errno != ENOSYS && errno != EPERM) || !refusesOpenat2(folder)) {
            return static_cast<int>(opened);
        }
        // A kernel before openat2, or a filter that keeps it from the process.
        log("The kernel does not resolve names beneath a folder here: the data folder's names are walked one by one");
        kernelResolves = false;
    }
#endif
    const int opened = openat(folder, name.c_str(), flags, made);
    if (opened < 0 || reach == Reach::Read || isOnSameMount(folder, opened)) {
        return opened;
    }
    ::close(opened);
    errno = EXDEV;
    return -1;
}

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

Descriptor enter(int folder, const std::string& name, bool make, int& error, Reach reach) {
    Descriptor inner(openBeneath(folder, name, kFolderFlags, 0, reach));
    const bool shut = inner.get() < 0 && (errno == EACCES || errno == EPERM);
    if (shut && make) {
        // A folder of another user's that this one may not list: it can be neither entered nor emptied, but where the
        // folder that holds it is the player's it is moved out of the way, and the game's own folder made afresh.
        const std::optional<struct stat> status = statAt(folder, name);
        error = status && isTheirsInOurs(folder, *status) ? setAside(folder, name) : EACCES;
        errno = error ? error : ENOENT;
    }
    if (inner.get() < 0 && make && !error && (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)) {
        if (errno != ENOENT) {
            log("%s is in the way of a folder", name.c_str());
            error = removeAt(folder, name);
        }
        if (!error && mkdirat(folder, name.c_str(), kFolderMode) == 0) {
            error = syncFolder(folder);
        } else if (!error && errno != EEXIST) {
            error = errno;
        }
        inner.reset(error ? -1 : openBeneath(folder, name, kFolderFlags));
    }
    if (!error && inner.get() < 0) {
        error = errno;
    }
    return inner;
}

Descriptor enterRoot(const std::string& root, Reach reach, bool make, int& error) {
    const std::string host = hostFolder();
    const std::optional<std::vector<std::string>> names =
        !host.empty() && root.starts_with(host) ? namesOf(root.substr(host.size())) : std::nullopt;
    if (std::error_code ignored; make) {
        std::filesystem::create_directories(names ? host : root, ignored);
    }
    Descriptor folder(openRoot(names ? host : root));
    error = errorOr(folder.get() >= 0);
    for (size_t index = 0; names && index < names->size() && !error; ++index) {
        const std::string& name = (*names)[index];
        Descriptor inner = enter(folder.get(), name, make, error, reach);
        if (error == EACCES && index + 1 == names->size()) {
            inner.reset(openBeneath(folder.get(), name, O_PATH | O_DIRECTORY, 0, reach));
            error = errorOr(inner.get() >= 0);
        }
        if (error == EXDEV && isFirstTold(root)) {
            log("%s is another file system mounted in the data folder, and is left with all that it holds: nothing "
                "is changed through it",
                name.c_str());
        }
        folder = std::move(inner);
    }
    return folder;
}

Place placeOf(const std::string& root, const std::string& relative, bool make, Reach reach) {
    Place place;
    const std::optional<std::vector<std::string>> names = namesOf(relative);
    if (!names) {
        return refused(EINVAL);
    }
    place.folder = enterRoot(root, reach, make, place.error);
    for (size_t index = 0; index + 1 < names->size() && !place.error; ++index) {
        place.folder = enter(place.folder.get(), (*names)[index], make, place.error, reach);
    }
    place.name = names->back();
    return place;
}

Place filePlaceOf(const std::string& root, const std::string& relative, bool make, Reach reach) {
    Place place = placeOf(root, relative, make, reach);
    if (place.error) {
        return place;
    }
    std::string beside = besideMounts(place.folder.get(), place.name, {}, make);
    if (!copiesAfter(place.folder.get(), place.name, beside).empty()) {
        // Folded only where the folder is reached crossing no mount, as every change is.
        const Place reached = reach == Reach::Change ? refused(0) : placeOf(root, relative, false);
        if (reach == Reach::Change || (!reached.error && isSameFile(reached.folder.get(), place.folder.get()))) {
            foldCopies(place.folder.get(), place.name, beside);
        }
    }
    if (reach == Reach::Change || statAt(place.folder.get(), beside)) {
        place.name = std::move(beside);
    }
    return place;
}

}  // namespace engine::files::inside

namespace engine::files {

using namespace inside;

namespace {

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
/// opens at once, and is then told from a file by its type.
Descriptor openAt(const Place& place, int flags, int& error, mode_t made = kFileMode, Reach reach = Reach::Change) {
    Descriptor file(openBeneath(place.folder.get(), place.name, flags | O_NONBLOCK, made, reach));
    error = errorOr(file.get() >= 0);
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

/// Whether anything stands at the path, or in the way of it where a folder belongs.
bool standsThere(const std::string& root, const std::string& relative) {
    const Place place = filePlaceOf(root, relative, false, Reach::Read);
    if (place.error) {
        return place.error == ENOTDIR || place.error == ELOOP;
    }
    return statAt(place.folder.get(), place.name).has_value();
}

}  // namespace

WriteResult writeWhole(const std::string& root, const std::string& relative, std::string_view bytes, Access access) {
    const Place place = filePlaceOf(root, relative, true);
    if (place.error) {
        log("Cannot write %s: %s", relative.c_str(), std::strerror(place.error));
        return {place.error};
    }
    const int folder = place.folder.get();
    const std::lock_guard lock(draftMutex);
    const std::string draft = besideMounts(folder, place.name, kDraftSuffix, true);
    // A draft that a kill left behind may be anything, a link among others.
    int error = removeAt(folder, draft);
    error = error ? error : clearFor(place, true, false);
    const mode_t mode = access == Access::OwnerOnly ? kOwnerOnlyMode : kFileMode;
    Descriptor file(error ? -1 : openBeneath(folder, draft, O_WRONLY | O_CREAT | O_EXCL, mode));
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

bool kernelResolvesNames() {
#if defined(SYS_openat2) && defined(RESOLVE_NO_XDEV)
    return kernelResolves.load();
#else
    return false;
#endif
}

OwnFile openOwn(const std::string& root, const std::string& relative, const std::string& mode, WriteResult* result,
                Access access) {
    const std::optional<int> flags = flagsOf(mode);
    const bool changes = flags && (*flags & (O_WRONLY | O_RDWR));
    const Reach reach = changes ? Reach::Change : Reach::Read;
    const Place place = flags ? filePlaceOf(root, relative, changes, reach) : refused(EINVAL);
    int error = place.error;
    // What cannot be trusted is made afresh.
    error = error || !changes ? error : clearFor(place, true, true);
    Descriptor file;
    if (!error) {
        file = openAt(place, *flags, error, access == Access::OwnerOnly ? kOwnerOnlyMode : kFileMode, reach);
    }
    struct stat status{};
    if (!error && fstat(file.get(), &status) != 0) {
        error = errno;
    } else if (!error && !isTrusted(status, keepsOwners(place.folder.get()))) {
        // Replaced since it was looked at; for a read, what is not the game's own is not there.
        if (!changes && S_ISREG(status.st_mode)) {
            log("%s is not this user's alone, and is left unread", relative.c_str());
        }
        error = changes ? EBUSY : ENOENT;
    } else if (!changes && (isNothingThere(error) || (error == EACCES && !isOwnedHere(place)))) {
        // Another user's file that this one may not open is not the player's either: it is made afresh as any other.
        if (error == EACCES) {
            log("%s is another user's, and is left unread", relative.c_str());
        }
        error = ENOENT;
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

ReadResult readWhole(const std::string& root, const std::string& relative, Access access) {
    WriteResult opened;
    const OwnFile file = openOwn(root, relative, "rb", &opened);
    struct stat status{};
    if (!file) {
        return {std::nullopt, opened.error, opened.error == ENOENT && standsThere(root, relative)};
    }
    const int fd = fileno(file.get());
    if (fstat(fd, &status) != 0) {
        return {std::nullopt, errno};
    }
    if (access == Access::OwnerOnly && (status.st_mode & kOthersMode) != 0) {
        log("%s is not this user's alone, and is left unread", relative.c_str());
        return {std::nullopt, ENOENT, true};
    }
    if (static_cast<uint64_t>(status.st_size) > kSmallFileLimit) {
        log("%s holds %lld bytes, more than a small file may, and is left unread", relative.c_str(),
            static_cast<long long>(status.st_size));
        return {std::nullopt, EOVERFLOW};
    }
    std::string bytes;
    std::array<char, 16 * 1024> block;
    for (;;) {
        const ssize_t count = ::read(fd, block.data(), block.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int error = errno;
            log("Cannot read %s: %s", relative.c_str(), std::strerror(error));
            return {std::nullopt, error};
        }
        if (count == 0) {
            return {std::move(bytes), 0};
        }
        if (bytes.size() + static_cast<size_t>(count) > kSmallFileLimit) {
            log("%s grew past what a small file may hold, and is left unread", relative.c_str());  // while it was read
            return {std::nullopt, EOVERFLOW};
        }
        bytes.append(block.data(), static_cast<size_t>(count));
    }
}

WriteResult makeFolders(const std::string& root, const std::string& relative) {
    Place place = placeOf(root, relative, true);
    if (!place.error) {
        enter(place.folder.get(), place.name, true, place.error);
    }
    return {place.error};
}

WriteResult moveWithin(const std::string& root, const std::string& from, const std::string& to) {
    const Place source = filePlaceOf(root, from, false);
    const Place target = source.error ? refused(source.error) : filePlaceOf(root, to, true);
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
