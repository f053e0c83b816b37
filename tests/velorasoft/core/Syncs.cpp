/*
 * Takes the place of the C library's fsync and fdatasync in the program it is linked into: both
 * note the path behind the descriptor in one of two lists, then make the system call. One mutex
 * guards the lists, and readers get copies.
 */
#include "tests/velorasoft/core/Syncs.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <mutex>

namespace {

std::mutex mutex;
std::vector<std::string> syncedFiles;
std::vector<std::string> syncedFolders;

void note(int fd) {
    struct stat status{};
    std::array<char, 4096> path{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink writes no terminating zero, so the length goes with the bytes; when it fails with
    // -1, an empty path is noted.
    const ssize_t length = readlink(link.c_str(), path.data(), path.size() - 1);
    const bool folder = fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    const std::lock_guard lock(mutex);
    (folder ? syncedFolders : syncedFiles).emplace_back(path.data(), length > 0 ? length : 0);
}

}  // namespace

extern "C" int fsync(int fd) {
    note(fd);
    // Calling fsync by name would come back to this function.
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
    note(fd);
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}

namespace vl::syncs {

std::vector<std::string> files() {
    const std::lock_guard lock(mutex);
    return syncedFiles;
}

std::vector<std::string> folders() {
    const std::lock_guard lock(mutex);
    return syncedFolders;
}

void forget() {
    const std::lock_guard lock(mutex);
    syncedFiles.clear();
    syncedFolders.clear();
}

}  // namespace vl::syncs
