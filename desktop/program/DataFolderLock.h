#pragma once

#include <filesystem>
#include <string>

namespace desktop {

/// Keeps a second game off a data folder that one already uses: two would download into the same files and overwrite
/// each other's saves. The lock is taken on the folder itself, not on a name in it, so that nothing done to the files
/// there (a backup's hard links, a cleaner of dot files) can lift it while the game runs; only a folder that the user
/// may write but not list, which opens to no lock, is locked through a file of the lock's own in it, and only where no
/// other user could remove that file: a folder of this user's loses the write of others, and one of another user's,
/// or that others may write without the sticky bit, is refused. It lasts as long as the object, and goes with the
/// process however it ends.
class DataFolderLock {
public:
    /// Takes the lock, or leaves the reason in `error`.
    DataFolderLock(const std::filesystem::path& data, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Whether the game may go on: it holds the lock.
    bool letsTheGameRun() const { return descriptor_ >= 0 || unreachable_; }

private:
    int descriptor_ = -1;
    /// The folder cannot be entered, and so needs no lock.
    bool unreachable_ = false;
};

}  // namespace desktop
