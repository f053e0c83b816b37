#pragma once

#include <filesystem>
#include <string>

namespace desktop {

/// Keeps a second game off a data folder that one already uses: two would download into the same files and overwrite
/// each other's saves. The lock lasts as long as the object, and goes with the process however it ends.
class DataFolderLock {
public:
    /// Takes the lock, or leaves the reason in `error`.
    DataFolderLock(const std::filesystem::path& data, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Whether the game may go on: it holds the lock, or the folder cannot be written at all, so that it needs none.
    bool letsTheGameRun() const { return descriptor_ >= 0 || unneeded_; }

    /// The name of the file in the data folder that holds the lock.
    static constexpr const char* kFileName = ".in-use";

private:
    void lock(const std::filesystem::path& data, const std::filesystem::path& path, std::string& error);
    /// Where the lock file cannot be made because nothing can be written in the folder.
    void takeOnAFolderThatCannotBeWritten(const std::filesystem::path& data, const std::filesystem::path& path,
                                          std::string& error);

    int descriptor_ = -1;
    bool unneeded_ = false;
};

}  // namespace desktop
