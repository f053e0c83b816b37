#include "desktop/program/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace desktop {
namespace {

namespace fs = std::filesystem;

/// Whether the descriptor is a plain file of this folder alone: a hard link would let two folders share one lock.
bool isOwnFile(int descriptor) {
    struct stat status{};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& data, std::string& error) {
    const fs::path path = data / kFileName;
    // Twice at most: once more after clearing what stood in the way. The file is opened without following a link,
    // so that the lock is never taken, nor a file made, outside the data folder.
    for (int attempt = 0; attempt < 2; ++attempt) {
        descriptor_ = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor_ >= 0 && isOwnFile(descriptor_)) {
            break;
        }
        if (descriptor_ >= 0) {
            close(std::exchange(descriptor_, -1));
        } else if (errno == EROFS || (errno == EACCES && access(data.c_str(), W_OK) != 0)) {
            takeOnAFolderThatCannotBeWritten(data, path, error);
            return;
        } else if (errno != ELOOP && errno != EISDIR) {
            error = "cannot use " + data.string() + ": " + std::strerror(errno);
            return;
        }
        std::error_code ignored;
        fs::remove_all(path, ignored);  // a link goes, never what it leads to
    }
    if (descriptor_ < 0) {
        error = "cannot use " + data.string() + ": something stands at " + path.string();
        return;
    }
    lock(data, path, error);
}

void DataFolderLock::lock(const fs::path& data, const fs::path& path, std::string& error) {
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another game is using " + data.string() +
                                           "; close it first, or give this one another folder with --data"
                                     : "cannot lock " + path.string() + ": " + std::strerror(errno);
        close(std::exchange(descriptor_, -1));
    }
}

void DataFolderLock::takeOnAFolderThatCannotBeWritten(const fs::path& data, const fs::path& path, std::string& error) {
    // Nothing can be written there, so no second game can spoil it, and the game itself tells the player that it
    // cannot write its data, in its own words. A lock that a game took before the folder became read-only still
    // holds: it is read, which needs no writing.
    descriptor_ = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor_ >= 0 && !isOwnFile(descriptor_)) {
        close(std::exchange(descriptor_, -1));
    }
    if (descriptor_ >= 0) {
        lock(data, path, error);
    }
    unneeded_ = descriptor_ < 0 && error.empty();
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) {
        close(descriptor_);  // which ends the lock
    }
}

}  // namespace desktop
