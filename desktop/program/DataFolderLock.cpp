#include "desktop/program/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/engine/services/DataFolder.h"

namespace desktop {
namespace {

constexpr const char* kLockFileName = ".game-lock";

/// The lock's file in the folder, made if missing, through the data folder's door: only a plain file of this user's
/// alone is taken, and anything else there is replaced by one, following no link and crossing no mount.
int openLockFile(const std::filesystem::path& data) {
    engine::files::WriteResult opened;
    const engine::files::OwnFile file =
        engine::files::openOwn(data.string(), kLockFileName, "a+b", &opened, engine::files::Access::OwnerOnly);
    const int descriptor = file ? fcntl(fileno(file.get()), F_DUPFD_CLOEXEC, 0) : -1;
    if (!file) {
        errno = opened.error;
    }
    return descriptor;
}

/// Whether no one but this user (and root) can remove a name from the folder, so that a lock held by a file in it
/// cannot be lifted by taking the file away. A folder of this user's that others may write is one of the game's own,
/// and loses their write, as every folder that the game keeps does; of another user's, nothing can be said. Leaves
/// the reason in `error` when it is not so.
bool keepsNamesToItsOwner(const std::filesystem::path& data, std::string& error) {
    constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
    struct stat status{};
    if (stat(data.c_str(), &status) != 0) {
        error = "cannot use " + data.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool othersMayRemove = (status.st_mode & kOthersWrite) != 0 && (status.st_mode & S_ISVTX) == 0;
    if (status.st_uid == geteuid() && othersMayRemove) {
        if (chmod(data.c_str(), status.st_mode & 07777 & ~kOthersWrite) != 0) {
            error = "cannot lock " + data.string() + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    if ((status.st_uid != geteuid() && status.st_uid != 0) || othersMayRemove) {
        error = "cannot lock " + data.string() +
                ": it cannot be listed, and another user may remove what it holds; give this game a folder of its "
                "own with --data";
        return false;
    }
    return true;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& data, std::string& error) {
    // Reading is all that a lock needs, so a folder that cannot be written (read-only, or another user's) is locked
    // too: the game then tells the player in its own words that it cannot write its data, and a second game is
    // refused all the same, since the folders inside may still take its writes. The folder is the host's choice, and
    // a link to it is followed.
    descriptor_ = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0 && errno == EACCES && access(data.c_str(), W_OK | X_OK) == 0) {
        // A folder that can be written but not listed opens to no lock of its own: a file of the lock's own in it takes
        // the lock instead, where no other user can take that file away and so let a second game in.
        if (!keepsNamesToItsOwner(data, error)) {
            return;
        }
        descriptor_ = openLockFile(data);
    } else if (descriptor_ < 0 && errno == EACCES && access(data.c_str(), X_OK) != 0) {
        // A folder that cannot even be entered, as one that a run as root made for root alone: nothing in it can be
        // written, so no second game could spoil it, and the game tells the player that it cannot write its data.
        unreachable_ = true;
        return;
    }
    if (descriptor_ < 0) {
        error = "cannot use " + data.string() + ": " + std::strerror(errno);
        return;
    }
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another game is using " + data.string() +
                                           "; close it first, or give this one another folder with --data"
                                     : "cannot lock " + data.string() + ": " + std::strerror(errno);
        close(std::exchange(descriptor_, -1));
    }
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) {
        close(descriptor_);  // which ends the lock
    }
}

}  // namespace desktop
