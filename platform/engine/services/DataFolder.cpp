#include "platform/engine/services/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <ranges>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"

namespace engine::files {
namespace {

constexpr mode_t kFolderMode = 0700;
/// Others may read what is not secret, as with fopen, but never write it, whatever the umask: the game would not trust
/// a file of its own that they could change.
constexpr mode_t kFileMode = 0644;
constexpr mode_t kOwnerOnlyMode = 0600;
/// The bits that let anyone but the owner in.
constexpr mode_t kOthersMode = 0077;
/// The bits that let anyone but the owner change a file.
constexpr mode_t kOthersWriteMode = 0022;
/// How many names a thing set aside, or kept beside a mount point, may be tried under before the game gives up on it.
constexpr int kMostSetAside = 1000;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
/// To climb back to a folder already entered, which is then checked to be the one that was left.
constexpr int kParentFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

/// The types that statfs gives a memory card's file systems: FAT, exFAT, FUSE (exFAT as a phone may mount it) and the
/// bridge that a phone puts before its card. Only for one that cannot be asked by a file made in it.
constexpr long kCardFileSystems[] = {0x4d44, 0x2011bab0, 0x65735546, 0x5dca2df5};

/// What a test has said of every file system (see `setOwnersKept`): 1 that it keeps owners, 0 that it keeps none, -1
/// that each is asked.
std::atomic<int> setKept = -1;

/// What each file system that was asked showed, by its device and type: whether it keeps owners.
std::mutex askedMutex;
std::map<std::pair<dev_t, long>, bool> asked;
std::atomic<unsigned> probes = 0;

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
/// cannot sync a folder at all says EINVAL, and has nothing to keep; a root that this user may not read is held only
/// as a place (see `openRoot`), which the kernel syncs for no one (EBADF).
int syncFolder(int folder) {
    return fsync(folder) == 0 || errno == EINVAL || errno == EBADF ? 0 : errno;
}

/// Opens the root of a path, as the host gave it. One that this user may enter and write but not list is held as a
/// place alone, which is all that the changes made inside it need.
int openRoot(const std::string& root) {
    const int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder >= 0 || errno != EACCES ? folder : ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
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

/// Whether a file can be taken for the game's own: a plain file of this user's with no other link, that no group or
/// other user may write. Anything else may have been placed, or may be changed, by someone else.
/// On a file system that keeps no owners, as a memory card's, every file has the owner and mode that the mount gives,
/// so they tell nothing of who placed it: there only the plain file with no other link is asked for, and what keeps
/// others out is the folder's own place on the device.
bool isTrusted(const struct stat& status, bool ownersKept) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1 &&
           (!ownersKept || (status.st_uid == geteuid() && (status.st_mode & kOthersWriteMode) == 0));
}

/// Whether what stands at the place is this user's, as far as its file system tells owners: false only for something
/// that another user owns.
bool isOwnedHere(const Place& place) {
    const std::optional<struct stat> status = statAt(place.folder.get(), place.name);
    return !status || status->st_uid == geteuid() || !keepsOwners(place.folder.get());
}

/// A failure to open that says only that nothing of the root's can be read at the path: nothing there, a link, a
/// file where a folder belongs, or a socket or device that is no file at all.
bool isNothingThere(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENXIO || error == ENODEV;
}

/// Which folder a descriptor holds, to tell on the way back up a tree that ".." is still the folder that was entered.
struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

std::optional<FolderId> idOf(int folder) {
    struct stat status{};
    return fstat(folder, &status) == 0 && S_ISDIR(status.st_mode)
               ? std::optional(FolderId{status.st_dev, status.st_ino})
               : std::nullopt;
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

/// Whether the open entry lies on the same mount as the open folder that holds it: a mount's own id where the kernel
/// gives one, else its device and the mark of a mount's top.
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

/// Whether a path is resolved for a change, which crosses no mount, or only to read, which may: what a file system
/// mounted inside holds may be read, as the rest is, but never changed.
enum class Reach { Change, Read };

/// Opens the entry `name` of the open folder `folder`, one name and no more, as `openat` does, except that it follows
/// no link and, for a change, crosses no mount: a link there fails with ELOOP, and a file system mounted there, or a
/// folder or file bound there from elsewhere, with EXDEV. The kernel resolves it so where it can; elsewhere the entry
/// is opened without following a link and its mount is compared with the folder's. Every change that the data
/// folder's routines make goes through an entry opened so, or through a name of a folder opened so.
int openBeneath(int folder, const std::string& name, int flags, mode_t mode = 0, Reach reach = Reach::Change) {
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

/// The names in the folder that `folder` holds, "." and ".." left out, listed through that very folder, not one
/// opened again by its name. Null when it cannot be listed.
std::optional<std::vector<std::string>> namesIn(int folder) {
    const int copy = dup(folder);
    DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
    if (!listing) {
        if (copy >= 0) {
            ::close(copy);
        }
        return std::nullopt;
    }
    rewinddir(listing);  // the copy shares the position of the folder's descriptor
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        if (const std::string_view entryName = entry->d_name; entryName != "." && entryName != "..") {
            names.emplace_back(entryName);
        }
    }
    closedir(listing);
    return names;
}

/// What a walk does with each entry that is not a folder, given the folder that holds it: 0, or the errno that ends the
/// walk.
using EntryAction = int (*)(int folder, const std::string& name, const struct stat& status);

/// One folder of a walk: its name in the folder above, which it is, and the folders in it still to be walked.
struct Level {
    std::string name;
    FolderId id;
    std::vector<std::string> folders;
};

/// Walks the folder `name` of `folder` and all under it, following no link, with `act` on every entry that is not a
/// folder. With `removing`, each folder is removed once walked, and the first failure ends the walk; without, a folder
/// that cannot be walked is left and the walk goes on, to give the first failure at its end. However deep the tree,
/// one folder is held open at a time: a folder is listed and changed through the one descriptor that it was entered
/// with, and the way back up goes through "..", which must be the folder that was entered, or the walk ends (EBUSY):
/// the tree was moved while it was walked, and what is above is no longer what was asked for. A folder of another file
/// system than the one that holds `name` (a card), or one bound there from elsewhere, is never entered: it is left with
/// all that it holds, and ends the walk (EXDEV) as any failure does, since what it holds is not the data folder's.
int walkTree(int folder, const std::string& name, bool removing, EntryAction act) {
    const std::optional<FolderId> holder = idOf(folder);
    Descriptor current(openBeneath(folder, name, kFolderFlags));
    if (!holder || current.get() < 0) {
        if (errno == EXDEV) {
            log("%s is another file system mounted in the data folder, and is left with all that it holds",
                name.c_str());
        }
        return errno;
    }
    std::vector<Level> levels;
    int error = 0;
    const auto enter = [&](std::string levelName) {
        const std::optional<FolderId> id = idOf(current.get());
        const std::optional<std::vector<std::string>> names = id ? namesIn(current.get()) : std::nullopt;
        if (!names) {
            return errno ? errno : EIO;
        }
        Level level{std::move(levelName), *id, {}};
        for (const std::string& entryName : *names) {
            const std::optional<struct stat> status = statAt(current.get(), entryName);
            int failed = !status && errno != ENOENT ? errno : 0;
            if (status && S_ISDIR(status->st_mode)) {
                level.folders.push_back(entryName);
            } else if (status) {
                failed = act(current.get(), entryName, *status);
            }
            if (failed && removing) {
                return failed;
            }
            error = error ? error : failed;
        }
        levels.push_back(std::move(level));
        return 0;
    };
    int failed = enter(name);
    while (!failed && !levels.empty()) {
        if (Level& level = levels.back(); !level.folders.empty()) {
            std::string inner = std::move(level.folders.back());
            level.folders.pop_back();
            Descriptor next(openBeneath(current.get(), inner, kFolderFlags));
            if (next.get() < 0) {
                failed = errno == ENOENT ? 0 : errno;
                if (failed == EXDEV) {
                    log("%s is another file system mounted in the data folder, and is left with all that it holds",
                        inner.c_str());
                }
            } else {
                std::swap(current, next);
                failed = enter(std::move(inner));
                if (failed && !removing) {
                    std::swap(current, next);  // back to the folder that holds the one that could not be walked
                }
                next.reset();
            }
            if (failed && !removing) {
                error = error ? error : failed;
                failed = 0;
            }
            continue;
        }
        const std::string walked = std::move(levels.back().name);
        levels.pop_back();
        if (levels.empty()) {
            break;
        }
        current.reset(openat(current.get(), "..", kParentFlags));
        if (current.get() < 0 || idOf(current.get()) != levels.back().id) {
            failed = EBUSY;
        } else if (removing && unlinkat(current.get(), walked.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
            failed = errno;
        }
    }
    current.reset();
    if (!failed && removing && unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        failed = errno;
    }
    return failed ? failed : error;
}

int unlinkEntry(int folder, const std::string& name, const struct stat&) {
    return unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
}

/// Removes the entry `name` of `folder` and, for a folder, all that it holds, following no link.
int removeAt(int folder, const std::string& name) {
    const std::optional<struct stat> status = statAt(folder, name);
    if (!status) {
        return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISDIR(status->st_mode)) {
        return unlinkEntry(folder, name, *status);
    }
    const int error = walkTree(folder, name, true, unlinkEntry);
    return error == ENOENT ? 0 : error;
}

/// Whether a file system is mounted at the entry `name` of `folder`, or a file or folder bound there from elsewhere.
bool isMountPoint(int folder, const std::string& name) {
    const Descriptor entry(openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    return entry.get() >= 0 && !isOnSameMount(folder, entry.get());
}

/// The mount points that have been said, each once in a run.
std::mutex toldMutex;
std::set<std::string> toldMounts;

/// The name that `besideMounts` tries as its `number`th for the file `name`: the name itself first, then `NAME.2`,
/// `NAME.3`... with `suffix` after it.
std::string besideName(const std::string& name, int number, std::string_view suffix = {}) {
    return (number == 1 ? name : name + "." + std::to_string(number)) + std::string(suffix);
}

/// The name under which the game keeps its file `name` of `folder`, with `suffix` after it: that name, or where
/// something is mounted there, which no change may go through, the first of `NAME.2`, `NAME.3`... that nothing is
/// mounted at, so that the file is kept beside the mount point, as the sample server keeps its world, rather than
/// failing at every start. What is mounted keeps all that it holds. With `tell`, where the file is about to be made
/// there, the mount point is said, once in a run: a name only looked up (to read, or to clear) is made nowhere.
std::string besideMounts(int folder, const std::string& name, std::string_view suffix = {}, bool tell = false) {
    if (suffix.empty() && name.size() > kDraftSuffix.size() && name.ends_with(kDraftSuffix)) {
        // A draft beside a mount point keeps the draft's mark at its end, so that a start sweeps it as any other.
        return besideMounts(folder, name.substr(0, name.size() - kDraftSuffix.size()), kDraftSuffix, tell);
    }
    int number = 1;
    while (isMountPoint(folder, besideName(name, number, suffix)) && number < kMostSetAside) {
        ++number;
    }
    const std::string beside = besideName(name, number, suffix);
    if (tell && number > 1) {
        const std::lock_guard lock(toldMutex);
        if (toldMounts.insert(besideName(name, 1, suffix)).second) {
            log("%s%s is a mount point, which is left with all that it holds: the game keeps its file as %s",
                name.c_str(), std::string(suffix).c_str(), beside.c_str());
        }
    }
    return beside;
}

/// The copies of the file `name` of `folder` that lie beside mount points after `place`, the name that
/// `besideMounts` gives now: plain files that can be trusted under the names that it tries after that one, up to the
/// first name at which nothing stands; with `folders`, the folders of this user's there instead, for a folder that the
/// game keeps (see `keptFolder`). A copy stays there only while the names before it are mounted: once one of them is
/// free again, the copy is a second place of the file.
std::vector<std::string> copiesAfter(int folder, const std::string& name, const std::string& place,
                                     bool folders = false) {
    if (name.ends_with(kDraftSuffix)) {
        return {};  // a draft is swept, never kept
    }
    int number = 1;
    while (besideName(name, number) != place && number < kMostSetAside) {
        ++number;
    }
    std::vector<std::string> copies;
    for (++number; number <= kMostSetAside; ++number) {
        const std::string copy = besideName(name, number);
        const std::optional<struct stat> status = statAt(folder, copy);
        if (!status) {
            break;
        }
        const bool copied = folders ? S_ISDIR(status->st_mode) && (status->st_uid == geteuid() || !keepsOwners(folder))
                                    : isTrusted(*status, keepsOwners(folder));
        if (copied && !isMountPoint(folder, copy)) {
            copies.push_back(copy);
        }
    }
    return copies;
}

/// Whether the file that `newer` describes was changed after the one that `older` describes.
bool isNewer(const struct stat& newer, const struct stat& older) {
    return std::pair(newer.st_mtim.tv_sec, newer.st_mtim.tv_nsec) >
           std::pair(older.st_mtim.tv_sec, older.st_mtim.tv_nsec);
}

/// Gives the file `name` of `folder` its one place again, `place`, the name that `besideMounts` gives now: each copy
/// that was kept beside a mount point after it (see `copiesAfter`) is moved onto it where it is newer than what is
/// there (or nothing of the game's is), and removed where that is newer, so that the file is never read from two
/// places, nor a copy that went stale read back when the mount returns. Says what it kept. The errno of the first step
/// that failed, or 0.
int foldCopies(int folder, const std::string& name, const std::string& place) {
    const std::vector<std::string> copies = copiesAfter(folder, name, place);
    int error = 0;
    // The last first: a stop part of the way leaves the copies that remain at the first names after the place, where
    // the next look finds them, never one past a name left free, which none would look at again.
    for (const std::string& copy : std::views::reverse(copies)) {
        const std::optional<struct stat> kept = statAt(folder, place);
        const std::optional<struct stat> beside = statAt(folder, copy);
        if (!beside) {
            continue;  // gone meanwhile
        }
        const bool own = kept && isTrusted(*kept, keepsOwners(folder));
        // On a tie the copy is taken: nothing but the game writes it, and only while the name was mounted.
        if (own && isNewer(*kept, *beside)) {
            log("%s is no longer kept beside a mount point: it is newer than the copy %s, which is removed",
                place.c_str(), copy.c_str());
            error = error ? error : errorOr(unlinkat(folder, copy.c_str(), 0) == 0 || errno == ENOENT);
            continue;
        }
        // What stands at the place and is no file of the game's own is made afresh, as a write would.
        int failed = own ? 0 : removeAt(folder, place);
        failed = failed ? failed : errorOr(renameat(folder, copy.c_str(), folder, place.c_str()) == 0);
        if (failed) {
            log("Cannot move %s, kept beside a mount point, back onto %s: %s", copy.c_str(), place.c_str(),
                std::strerror(failed));
        } else {
            log("%s is no longer kept beside a mount point: the copy %s, the newer, is moved onto it", place.c_str(),
                copy.c_str());
        }
        error = error ? error : failed;
    }
    return error || copies.empty() ? error : syncFolder(folder);
}

/// Renames the entry `name` of `folder` to the first of `NAME.old`, `NAME.old.2`... that is free, as the sample server
/// names what it sets aside, replacing nothing that stands under any of them, even one made there meanwhile. Says why,
/// unless `why` is null; the name given is put in `given` where one is passed.
int setAside(int folder, const std::string& name, const char* why = "is another user's and cannot be removed",
             std::string* given = nullptr) {
    for (int number = 1; number <= kMostSetAside; ++number) {
        const std::string aside = name + ".old" + (number == 1 ? std::string() : "." + std::to_string(number));
        if (renameat2(folder, name.c_str(), folder, aside.c_str(), RENAME_NOREPLACE) == 0) {
            if (why) {
                log("%s %s: it is set aside as %s", name.c_str(), why, aside.c_str());
            }
            if (given) {
                *given = aside;
            }
            return syncFolder(folder);
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

/// Whether what stands at the name is a folder of another user's that this one cannot empty, in a folder of this
/// user's own: it cannot be removed, but the folder that holds it is the player's, so it can be moved out of the way.
bool isTheirsInOurs(int folder, const struct stat& status) {
    struct stat holder{};
    return S_ISDIR(status.st_mode) && status.st_uid != geteuid() && fstat(folder, &holder) == 0 &&
           holder.st_uid == geteuid() && keepsOwners(folder);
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
Descriptor enter(int folder, const std::string& name, bool make, int& error, Reach reach = Reach::Change) {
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

/// The folder that the host chose for the game's data, ending in "/" (see `setHostFolder`); empty for none.
std::mutex hostMutex;
std::string hostFolder;

/// Opens a root, as `openRoot` does, except that a root inside the host's folder is reached from that folder one name
/// at a time, as the names under a root are: a change crosses no mount on the way, so that a file system mounted at
/// the game's own folder there is never changed through (EXDEV). A root that this user may enter and write but not
/// list is held as a place alone, as `openRoot` holds one. With `make`, the folders of the root are made where they are
/// missing, those in the host's folder as `enter` makes one.
Descriptor enterRoot(const std::string& root, Reach reach, bool make, int& error) {
    std::string host;
    {
        const std::lock_guard lock(hostMutex);
        host = hostFolder;
    }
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
        if (const std::lock_guard lock(toldMutex); error == EXDEV && toldMounts.insert(root).second) {
            log("%s is another file system mounted in the data folder, and is left with all that it holds: nothing "
                "is changed through it",
                name.c_str());
        }
        folder = std::move(inner);
    }
    return folder;
}

/// Finds, or with `make` makes, the folders of a path, and stops at its last name. A path that does not lead to a real
/// folder without `make` gives ENOENT.
Place placeOf(const std::string& root, const std::string& relative, bool make, Reach reach = Reach::Change) {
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

/// `placeOf` for a file that the game keeps: its last name is the one beside a mount point (see `besideMounts`), and
/// any copy kept beside one that is no longer in the way is folded back into it first (see `foldCopies`), so that the
/// file has one place. A read takes what is mounted there as it stands until the game has kept a file of its own beside
/// it; a read through a folder that lies on another mount folds nothing, since nothing there may be changed. `make` is
/// set where the file is about to be made.
Place filePlaceOf(const std::string& root, const std::string& relative, bool make, Reach reach = Reach::Change) {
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

/// Removes what stands at the name unless it is a plain file, and one that can be trusted when `trusted`. A folder
/// of another user's that cannot be removed is set aside instead, so that it does not keep the file from being made.
int clearFor(const Place& place, bool keepFile, bool trusted) {
    const std::optional<struct stat> status = statAt(place.folder.get(), place.name);
    const bool kept = status && keepFile && S_ISREG(status->st_mode) &&
                      (!trusted || isTrusted(*status, keepsOwners(place.folder.get())));
    if (!status || kept) {
        return !status && errno != ENOENT ? errno : 0;
    }
    log("%s is in the way of a file of its own, or is not this user's alone, and is made afresh", place.name.c_str());
    const int error = removeAt(place.folder.get(), place.name);
    if ((error == EACCES || error == EPERM) && isTheirsInOurs(place.folder.get(), *status)) {
        return setAside(place.folder.get(), place.name);
    }
    return error;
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

/// Removes a draft of the game's that a stop left. A draft is only ever made as a plain file, so a folder whose name
/// ends as a draft's does is no draft: it may be one that an archive unpacked, and what it holds is kept (and
/// searched). A link so named goes, without following it.
int removeDraft(int folder, const std::string& name, const struct stat& status) {
    if (!(S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) || !name.ends_with(kDraftSuffix)) {
        return 0;
    }
    if (isMountPoint(folder, name)) {
        return 0;  // a file bound there from elsewhere, which is left as it is: the game drafts beside it
    }
    log("Removed the draft %s that a stop left", name.c_str());
    return unlinkEntry(folder, name, status);
}

/// Whether anything stands at the path, or in the way of it where a folder belongs.
bool standsThere(const std::string& root, const std::string& relative) {
    const Place place = filePlaceOf(root, relative, false, Reach::Read);
    if (place.error) {
        return place.error == ENOTDIR || place.error == ELOOP;
    }
    return statAt(place.folder.get(), place.name).has_value();
}

WriteResult clearing(const std::string& root, const std::string& relative, bool keepFile) {
    Place place = placeOf(root, relative, false);
    if (place.error) {
        // A path that leads nowhere inside the root has nothing of it to clear.
        return {place.error == ENOENT || place.error == ENOTDIR || place.error == ELOOP ? 0 : place.error};
    }
    // Every copy of the file kept beside a mount point goes with it, the one that the game reads and any older one:
    // a cleared file is never read back from there. A mount is then left as any (EXDEV).
    const std::string name = place.name;
    const std::string beside = besideMounts(place.folder.get(), name);
    std::vector<std::string> places = copiesAfter(place.folder.get(), name, beside);
    if (beside != name) {
        places.insert(places.begin(), beside);
    }
    int error = 0;
    // The last first, as a fold goes, so that a stop part of the way leaves no copy past a name left free.
    for (const std::string& copy : std::views::reverse(places)) {
        place.name = copy;
        const int failed = clearFor(place, keepFile, false);
        error = error ? error : failed;
    }
    place.name = name;
    const int failed = clearFor(place, keepFile, false);
    return {error ? error : failed};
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

std::string keptPath(const std::string& root, const std::string& relative) {
    const std::optional<std::vector<std::string>> names = namesOf(relative);
    const Place place = names ? filePlaceOf(root, relative, false, Reach::Read) : refused(EINVAL);
    if (place.error || place.name == names->back()) {
        return relative;
    }
    // Only the last name is kept under another, as it is written: a separator after it stays.
    const size_t last = relative.rfind(names->back());
    return relative.substr(0, last) + place.name + relative.substr(last + names->back().size());
}

namespace {

/// Moves the folder `copy` of `folder`, one that the game kept beside a mount point at `place`, back onto `place` now
/// that nothing is mounted there: the copy is where the game was played last, since the game keeps one there only
/// while the name is mounted, and what lay under the mount is older. That goes, or stays set aside where it cannot.
/// Gives the name at which the game's folder now lies: `place`, or the copy where it cannot be moved.
std::string foldFolder(int folder, const std::string& place, const std::string& copy) {
    // The older is set aside first, under a name that no start takes for a copy, then the copy takes its place, and
    // only then does the older go: a stop at any step loses neither, nor leaves the older at the copy's name, where the
    // next start would move it back in place of the newer.
    std::string aside;
    int error = statAt(folder, place) ? setAside(folder, place, nullptr, &aside) : 0;
    if (error == EINVAL || error == ENOSYS) {
        // A file system or a kernel without the rename that replaces nothing: the older goes first, where it stands,
        // and the copy, untouched till then, is moved at the next start where a stop comes between.
        error = removeAt(folder, place);
    }
    error = error ? error : errorOr(renameat(folder, copy.c_str(), folder, place.c_str()) == 0);
    if (error) {
        log("Cannot move %s, kept beside a mount point, back onto %s (%s): the game keeps its folder there still",
            copy.c_str(), place.c_str(), std::strerror(error));
        return copy;
    }
    log("%s is no longer a mount point: the folder %s, where the game was played last, is moved onto it", place.c_str(),
        copy.c_str());
    if (!aside.empty() && removeAt(folder, aside) != 0) {
        log("%s holds the older of the game's folders and cannot be removed: it is set aside as %s", place.c_str(),
            aside.c_str());
    }
    syncFolder(folder);
    return place;
}

}  // namespace

std::string keptFolder(const std::string& root, const std::string& relative) {
    const std::optional<std::vector<std::string>> names = namesOf(relative);
    const Place place = names ? placeOf(root, relative, true) : refused(EINVAL);
    if (place.error) {
        log("Cannot make %s: %s", relative.c_str(), std::strerror(place.error));
        return {};
    }
    const int folder = place.folder.get();
    std::string kept = besideMounts(folder, place.name);
    for (const std::string& copy : copiesAfter(folder, place.name, kept, true)) {
        kept = foldFolder(folder, kept, copy);
    }
    int error = 0;
    enter(folder, kept, true, error);
    if (error) {
        log("Cannot make %s: %s", relative.c_str(), std::strerror(error));
        return {};
    }
    if (const std::lock_guard lock(toldMutex); kept != place.name && toldMounts.insert(root + relative).second) {
        log("%s is a mount point, which is left with all that it holds: the game keeps its folder as %s",
            place.name.c_str(), kept.c_str());
    }
    const size_t last = relative.rfind(names->back());
    return relative.substr(0, last) + kept + relative.substr(last + names->back().size());
}

void setHostFolder(const std::string& folder) {
    const std::lock_guard lock(hostMutex);
    hostFolder = folder.empty() || folder.ends_with('/') ? folder : folder + "/";
}

bool kernelResolvesNames() {
#if defined(SYS_openat2) && defined(RESOLVE_NO_XDEV)
    return kernelResolves.load();
#else
    return false;
#endif
}

void setOwnersKept(std::optional<bool> kept) {
    setKept = kept ? static_cast<int>(*kept) : -1;
    const std::lock_guard lock(askedMutex);
    asked.clear();
}

bool keepsOwners(int folder) {
    if (const int kept = setKept; kept >= 0) {
        return kept == 1;
    }
    struct stat status{};
    struct statfs system{};
    if (fstat(folder, &status) != 0 || !S_ISDIR(status.st_mode) || fstatfs(folder, &system) != 0) {
        return true;  // a file system that cannot be asked is taken to keep owners: the stricter rule
    }
    const std::pair key(status.st_dev, static_cast<long>(system.f_type));
    {
        const std::lock_guard lock(askedMutex);
        if (const auto found = asked.find(key); found != asked.end()) {
            return found->second;
        }
    }
    // A file made for this user alone, looked at and removed again: where it does not read back so, the file system
    // gives its files an owner and mode of its own. Named as a draft, so that a kill in between leaves nothing that a
    // start does not sweep.
    const std::string name =
        ".owners." + std::to_string(getpid()) + "." + std::to_string(probes++) + std::string(kDraftSuffix);
    Descriptor probe(openBeneath(folder, name, O_WRONLY | O_CREAT | O_EXCL, kOwnerOnlyMode));
    if (probe.get() < 0) {
        // A folder that takes no file now (full, or read-only) is asked again later. Till then it is judged by its
        // type, so that a full card does not have the game's folder and its files made afresh at the next start.
        return std::ranges::find(kCardFileSystems, static_cast<long>(system.f_type)) == std::end(kCardFileSystems);
    }
    struct stat made{};
    fchmod(probe.get(), kOwnerOnlyMode);  // whatever the umask; one that keeps no mode may say it did, or fail
    const bool kept =
        fstat(probe.get(), &made) != 0 || ((made.st_mode & 07777) == kOwnerOnlyMode && made.st_uid == geteuid());
    probe.reset();
    unlinkat(folder, name.c_str(), 0);
    if (!kept) {
        log("The data folder's file system gives every file an owner and mode of its own: its files are used as "
            "they stand");
    }
    const std::lock_guard lock(askedMutex);
    asked.emplace(key, kept);
    return kept;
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

WriteResult clearPath(const std::string& root, const std::string& relative) {
    return clearing(root, relative, false);
}

WriteResult removeTree(const std::string& root, const std::string& relative) {
    const Place place = placeOf(root, relative, false);
    if (place.error) {
        return {place.error};
    }
    const std::optional<struct stat> status = statAt(place.folder.get(), place.name);
    if (!status || !S_ISDIR(status->st_mode)) {
        return {status ? ENOTDIR : errno};
    }
    // Only plain files are removed: a link, or anything else, ends the walk.
    const auto removeFile = [](int folder, const std::string& name, const struct stat& entry) {
        return S_ISREG(entry.st_mode) ? unlinkEntry(folder, name, entry) : ELOOP;
    };
    return {walkTree(place.folder.get(), place.name, true, removeFile)};
}

WriteResult removeEmptyFolder(const std::string& root, const std::string& relative) {
    const Place place = placeOf(root, relative, false);
    if (place.error) {
        return {place.error};
    }
    return {errorOr(unlinkat(place.folder.get(), place.name.c_str(), AT_REMOVEDIR) == 0)};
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
    int error = 0;
    const Descriptor folder = enterRoot(root, Reach::Change, false, error);
    if (error) {
        // A root where something else is mounted holds no draft of the game's either.
        return {error == ENOENT || error == EXDEV ? 0 : error};
    }
    const std::lock_guard lock(draftMutex);
    // A file system mounted inside holds no draft of the game's.
    error = walkTree(folder.get(), ".", false, removeDraft);
    return {isNothingThere(error) || error == EXDEV ? 0 : error};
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
