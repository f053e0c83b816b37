#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/services/DataFolder.h"

/// The steps that the files of the data folder's door share, and that nothing outside them includes. The door is these
/// files, each of one topic: DataFolder.cpp resolves a path below a root and reads and writes the files there;
/// DataFolderRemovals.cpp clears and removes what stands at a path; DataFolderSetAside.cpp renames aside what cannot be
/// removed; DataFolderMounts.cpp keeps a file or folder beside a mount point at its name and brings it back once the
/// name is free; DataFolderCard.cpp holds the folder that the host chose (a card's), and tells whether a file system
/// keeps owners, and so which file can be trusted. tools/disk-doors names each of them, and fails on a file of the
/// game's outside them that includes this one.
namespace engine::files::inside {

constexpr mode_t kOwnerOnlyMode = 0600;
/// How many names a thing set aside, or kept beside a mount point, may be tried under before the game gives up on it.
constexpr int kMostSetAside = 1000;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

/// Two writes of one file in this process would share its draft.
inline std::mutex draftMutex;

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

/// Which folder a descriptor holds, to tell on the way back up a tree that ".." is still the folder that was entered.
struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

/// Whether a path is resolved for a change, which crosses no mount, or only to read, which may: what a file system
/// mounted inside holds may be read, as the rest is, but never changed.
enum class Reach { Change, Read };

// Resolving a path (DataFolder.cpp).

Place refused(int error);
int errorOr(bool done);
/// Syncs what a folder lists, so that a name made, renamed or removed in it outlives a power cut. A file system that
/// cannot sync a folder at all says EINVAL, and has nothing to keep; a root that this user may not read is held only
/// as a place (see `openRoot`), which the kernel syncs for no one (EBADF).
int syncFolder(int folder);
std::optional<struct stat> statAt(int folder, const std::string& name);
bool isSameFile(int first, int second);
/// A failure to open that says only that nothing of the root's can be read at the path: nothing there, a link, a
/// file where a folder belongs, or a socket or device that is no file at all.
bool isNothingThere(int error);
std::optional<FolderId> idOf(int folder);
/// Whether the open entry lies on the same mount as the open folder that holds it: a mount's own id where the kernel
/// gives one, else its device and the mark of a mount's top.
bool isOnSameMount(int folder, int entry);
/// Opens the entry `name` of the open folder `folder`, one name and no more, as `openat` does, except that it follows
/// no link and, for a change, crosses no mount: a link there fails with ELOOP, and a file system mounted there, or a
/// folder or file bound there from elsewhere, with EXDEV. The kernel resolves it so where it can; elsewhere the entry
/// is opened without following a link and its mount is compared with the folder's. Every change that the data
/// folder's routines make goes through an entry opened so, or through a name of a folder opened so.
int openBeneath(int folder, const std::string& name, int flags, mode_t mode = 0, Reach reach = Reach::Change);
/// The names of a path, or nothing for one that is empty or has a "..".
std::optional<std::vector<std::string>> namesOf(const std::string& relative);
/// Opens the folder `name` of `folder`. With `make`, a folder is made there first unless one stands there already,
/// removing what else does.
Descriptor enter(int folder, const std::string& name, bool make, int& error, Reach reach = Reach::Change);
/// Opens a root, as `openRoot` does, except that a root inside the host's folder is reached from that folder one name
/// at a time, as the names under a root are: a change crosses no mount on the way, so that a file system mounted at
/// the game's own folder there is never changed through (EXDEV). A root that this user may enter and write but not
/// list is held as a place alone, as `openRoot` holds one. With `make`, the folders of the root are made where they are
/// missing, those in the host's folder as `enter` makes one.
Descriptor enterRoot(const std::string& root, Reach reach, bool make, int& error);
/// Finds, or with `make` makes, the folders of a path, and stops at its last name. A path that does not lead to a real
/// folder without `make` gives ENOENT.
Place placeOf(const std::string& root, const std::string& relative, bool make, Reach reach = Reach::Change);
/// `placeOf` for a file that the game keeps: its last name is the one beside a mount point (see `besideMounts`), and
/// any copy kept beside one that is no longer in the way is folded back into it first (see `foldCopies`), so that the
/// file has one place. A read takes what is mounted there as it stands until the game has kept a file of its own beside
/// it; a read through a folder that lies on another mount folds nothing, since nothing there may be changed. `make` is
/// set where the file is about to be made.
Place filePlaceOf(const std::string& root, const std::string& relative, bool make, Reach reach = Reach::Change);

// Clearing and removing (DataFolderRemovals.cpp).

/// Removes the entry `name` of `folder` and, for a folder, all that it holds, following no link.
int removeAt(int folder, const std::string& name);
/// Removes what stands at the name unless it is a plain file, and one that can be trusted when `trusted`. A folder
/// of another user's that cannot be removed is set aside instead, so that it does not keep the file from being made.
int clearFor(const Place& place, bool keepFile, bool trusted);

// Setting aside (DataFolderSetAside.cpp).

/// Renames the entry `name` of `folder` to the first of `NAME.old`, `NAME.old.2`... that is free, as the sample server
/// names what it sets aside, replacing nothing that stands under any of them, even one made there meanwhile. Says why,
/// unless `why` is null; the name given is put in `given` where one is passed.
int setAside(int folder, const std::string& name, const char* why = "is another user's and cannot be removed",
             std::string* given = nullptr);
/// Whether what stands at the name is a folder of another user's that this one cannot empty, in a folder of this
/// user's own: it cannot be removed, but the folder that holds it is the player's, so it can be moved out of the way.
bool isTheirsInOurs(int folder, const struct stat& status);

// Keeping beside a mount point (DataFolderMounts.cpp).

/// Whether a file system is mounted at the entry `name` of `folder`, or a file or folder bound there from elsewhere.
bool isMountPoint(int folder, const std::string& name);
/// Whether the mount point `name` is yet to be said in this run: true once for each, so that each is said once.
bool isFirstTold(const std::string& name);
/// The name under which the game keeps its file `name` of `folder`, with `suffix` after it: that name, or where
/// something is mounted there, which no change may go through, the first of `NAME.2`, `NAME.3`... that nothing is
/// mounted at, so that the file is kept beside the mount point, as the sample server keeps its world, rather than
/// failing at every start. What is mounted keeps all that it holds. With `tell`, where the file is about to be made
/// there, the mount point is said, once in a run: a name only looked up (to read, or to clear) is made nowhere.
std::string besideMounts(int folder, const std::string& name, std::string_view suffix = {}, bool tell = false);
/// The copies of the file `name` of `folder` that lie beside mount points after `place`, the name that
/// `besideMounts` gives now: plain files that can be trusted under the names that it tries after that one, up to the
/// first name at which nothing stands; with `folders`, the folders of this user's there instead, for a folder that the
/// game keeps (see `keptFolder`). A copy stays there only while the names before it are mounted: once one of them is
/// free again, the copy is a second place of the file.
std::vector<std::string> copiesAfter(int folder, const std::string& name, const std::string& place,
                                     bool folders = false);
/// Gives the file `name` of `folder` its one place again, `place`, the name that `besideMounts` gives now: each copy
/// that was kept beside a mount point after it (see `copiesAfter`) is moved onto it where it is newer than what is
/// there (or nothing of the game's is), and removed where that is newer, so that the file is never read from two
/// places, nor a copy that went stale read back when the mount returns. Says what it kept. The errno of the first step
/// that failed, or 0.
int foldCopies(int folder, const std::string& name, const std::string& place);

// The host's folder and the file systems that keep no owners (DataFolderCard.cpp).

/// The folder that the host chose for the game's data, ending in "/" (see `setHostFolder`); empty for none.
std::string hostFolder();
/// Whether a file can be taken for the game's own: a plain file of this user's with no other link, that no group or
/// other user may write. Anything else may have been placed, or may be changed, by someone else.
/// On a file system that keeps no owners, as a memory card's, every file has the owner and mode that the mount gives,
/// so they tell nothing of who placed it: there only the plain file with no other link is asked for, and what keeps
/// others out is the folder's own place on the device.
bool isTrusted(const struct stat& status, bool ownersKept);
/// Whether what stands at the place is this user's, as far as its file system tells owners: false only for something
/// that another user owns.
bool isOwnedHere(const Place& place);

}  // namespace engine::files::inside
