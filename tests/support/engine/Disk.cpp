#include "tests/support/engine/Disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>
#include <thread>

namespace rig {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit limit{bytes, previous_.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
}

FifoWatch::FifoWatch(std::filesystem::path folder)
    : folder_(std::move(folder)), watched_(gettid()), watcher_([this](const std::stop_token& stop) { watch(stop); }) {}

FifoWatch::~FifoWatch() {
    watcher_.request_stop();
}

void FifoWatch::watch(const std::stop_token& stop) const {
    constexpr auto kLook = std::chrono::milliseconds(50);
    constexpr int kPatience = 10;  // looks in a row
    const std::string wchan = "/proc/self/task/" + std::to_string(watched_) + "/wchan";
    for (int waited = 0; !stop.stop_requested(); std::this_thread::sleep_for(kLook)) {
        std::string where;
        std::ifstream(wchan) >> where;
        // Where the kernel keeps a reader of a FIFO that has no writer, in its open or in a read.
        const bool onFifo = where.find("wait_for_partner") != std::string::npos || where.starts_with("pipe_");
        waited = onFifo ? waited + 1 : 0;
        if (waited < kPatience) {
            continue;
        }
        ADD_FAILURE() << "the test waited on a FIFO under " << folder_;
        std::error_code error;
        for (auto entry = std::filesystem::recursive_directory_iterator(folder_, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            if (entry->is_fifo(error)) {
                if (const int writer = open(entry->path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
                    close(writer);
                }
            }
        }
        waited = 0;
    }
}

SmallDisk::SmallDisk(const std::string& path, size_t bytes) : path_(path) {
    // A mount namespace of the test's own, so that the disk is gone with the process whatever happens.
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount("velora-test", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        umount2(path_.c_str(), MNT_DETACH);
    }
}

FailingFile::FailingFile(const std::string& path) : path_(path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream{path, std::ios::app};
    // The memory of this very process, bound over the file: a plain file of 0600, whose first page is never mapped, so
    // that reading it from its start fails as a failing disk does.
    const std::string memory = "/proc/" + std::to_string(getpid()) + "/mem";
    mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount(memory.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

FailingFile::~FailingFile() {
    if (mounted_) {
        umount2(path_.c_str(), MNT_DETACH);
    }
}

void putObstacle(Obstacle obstacle, const std::filesystem::path& path, const std::filesystem::path& outside) {
    namespace fs = std::filesystem;
    fs::create_directories(path.parent_path());
    switch (obstacle) {
        case Obstacle::Folder:
            fs::create_directories(path / "deep");
            std::ofstream(path / "deep/held.txt") << "held";
            fs::create_directory_symlink(outside.parent_path(), path / "deep/out");
            break;
        case Obstacle::LinkToFile:
            fs::create_symlink(outside, path);
            break;
        case Obstacle::LinkToFolder:
            fs::create_directory_symlink(outside.parent_path(), path);
            break;
        case Obstacle::DanglingLink:
            fs::create_symlink(outside.parent_path() / "missing", path);
            break;
        case Obstacle::HardLink:
            fs::create_hard_link(outside, path);
            break;
        case Obstacle::Fifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            break;
    }
}

void expectWholeAfterKills(const std::function<void(const std::string&)>& save,
                           const std::function<std::string()>& load, const std::string& first,
                           const std::string& second) {
    constexpr int kRounds = 100;
    save(first);
    std::mt19937 random(7);
    for (int round = 0; round < kRounds; ++round) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (int i = 0;; ++i) {
                save(i % 2 == 0 ? second : first);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
        const std::string found = load();
        ASSERT_TRUE(found == first || found == second) << "killed in round " << round << ", found " << found;
    }
}

}  // namespace rig
