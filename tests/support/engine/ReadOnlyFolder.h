#pragma once

#include <string>

namespace rig {

/// While it lives, a folder cannot be written, not even by root: it is mounted over itself read-only. The mount lies
/// in a namespace of the test program's own, which it enters at start while it has a single thread, so that it is
/// gone with the process and every thread of the game sees it.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    /// False where the system allows no such mount; the test then skips.
    static bool isPossible();

private:
    std::string path_;
    bool mounted_ = false;
};

}  // namespace rig
