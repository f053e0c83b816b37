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

    bool isHeld() const { return descriptor_ >= 0; }

    /// The name of the file in the data folder that holds the lock.
    static constexpr const char* kFileName = ".in-use";

private:
    int descriptor_ = -1;
};

}  // namespace desktop
