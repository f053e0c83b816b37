#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>

namespace rig {

/// While it lives, no file of the process grows past `bytes`: a write beyond fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
};

/// While it lives, the folder `path` is a disk of its own of `bytes`, seen by this process alone: a write beyond fails
/// for want of room, as on a full disk. Mounting it needs the right to; `isMounted` tells whether it was.
class SmallDisk {
public:
    SmallDisk(const std::string& path, size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }

private:
    std::string path_;
    bool mounted_ = false;
};

/// A hundred times: forks a child that saves `first` and `second` by turns for ever, kills it at a random moment and
/// expects `load` to find one of the two. `first` is saved once before.
void expectWholeAfterKills(const std::function<void(const std::string&)>& save,
                           const std::function<std::string()>& load, const std::string& first,
                           const std::string& second);

}  // namespace rig
