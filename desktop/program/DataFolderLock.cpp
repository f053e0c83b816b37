#include "desktop/program/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace desktop {

DataFolderLock::DataFolderLock(const std::filesystem::path& data, std::string& error) {
    // Reading is all that a lock needs, so a folder that cannot be written (read-only, or another user's) is locked
    // too: the game then tells the player in its own words that it cannot write its data, and a second game is
    // refused all the same, since the folders inside may still take its writes. The folder is the host's choice, and
    // a link to it is followed.
    descriptor_ = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0 && errno == EACCES && access(data.c_str(), X_OK) != 0) {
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
