#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/engine/Child.h"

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

/// While it lives, the file at `path` (made if missing) is one that fails every read with EIO, as on a failing disk: a
/// plain file of the test's user, alone and of one link, seen so by this process alone. It needs the right to mount,
/// as `SmallDisk` does; `isMounted` tells whether it was.
///
/// `PartWay` fails only past its first `kReadBeforeFailing` bytes, which read as they should: a reader that takes a
/// short read for the end of the file keeps a part of it. That one is a file of a compressed read-only image whose
/// second block is damaged, and needs a loop device and the tools that make such an image too.
class FailingFile {
public:
    enum class Fails { AtOnce, PartWay };
    static constexpr size_t kReadBeforeFailing = 128 * 1024;

    explicit FailingFile(const std::string& path, Fails fails = Fails::AtOnce);
    ~FailingFile();
    FailingFile(const FailingFile&) = delete;
    FailingFile& operator=(const FailingFile&) = delete;

    bool isMounted() const { return mounted_; }
    /// Why it is not, for the test's skip.
    const std::string& whyNot() const { return whyNot_; }

private:
    std::string path_;
    bool mounted_ = false;
    std::string whyNot_;
};

/// While it lives, the folder `path` is a memory card seen by this process alone: exFAT through FUSE, with one owner
/// (the test's user) and mode 0777 for every file and folder, and no links, as a phone's card is mounted. It needs the
/// right to mount, a loop device and the exFAT tools; `whyNot` says what was missing.
class CardMount {
public:
    explicit CardMount(const std::string& path);
    ~CardMount();
    CardMount(const CardMount&) = delete;
    CardMount& operator=(const CardMount&) = delete;

    bool isMounted() const { return whyNot_.empty(); }
    const std::string& whyNot() const { return whyNot_; }

private:
    std::string path_;
    std::string whyNot_;
    std::unique_ptr<Child> driver_;
};

/// What a user or another program may leave where the game writes a file.
enum class Obstacle { Folder, LinkToFile, LinkToFolder, DanglingLink, HardLink, Fifo };
inline constexpr Obstacle kObstacles[] = {Obstacle::Folder,       Obstacle::LinkToFile, Obstacle::LinkToFolder,
                                          Obstacle::DanglingLink, Obstacle::HardLink,   Obstacle::Fifo};

/// Puts an obstacle at `path`, making its folders. The links lead to `outside`, a file that must stay as it is, or to
/// its folder; a folder holds a file and a link to that folder.
void putObstacle(Obstacle obstacle, const std::filesystem::path& path, const std::filesystem::path& outside);

/// Fails the test, rather than letting it hang until its time runs out, when the thread that made this waits to open or
/// read a FIFO under `folder`, as a regression in a reader that should not wait would: once it has waited for a moment,
/// each FIFO there is opened for writing and closed again, which ends the wait.
class FifoWatch {
public:
    explicit FifoWatch(std::filesystem::path folder);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

private:
    void watch(const std::stop_token& stop) const;

    std::filesystem::path folder_;
    pid_t watched_;
    std::jthread watcher_;
};

/// A hundred times: forks a child that saves `first` and `second` by turns for ever, kills it at a random moment and
/// expects `load` to find one of the two. `first` is saved once before.
void expectWholeAfterKills(const std::function<void(const std::string&)>& save,
                           const std::function<std::string()>& load, const std::string& first,
                           const std::string& second);

}  // namespace rig
