#include "tests/support/engine/Disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "tests/support/engine/TempFolder.h"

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

namespace {

/// A mount namespace of the test's own, so that what it mounts is gone with the process whatever happens.
bool ownMounts() {
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool succeeds(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

/// A loop device that shows the image, and lets it go once the last that holds it open (the caller, then a mount)
/// closes it; empty when there is none to be had.
std::string attachLoop(const std::string& image, bool readOnly, int& held) {
    const int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    const int number = control >= 0 ? ioctl(control, LOOP_CTL_GET_FREE) : -1;
    if (control >= 0) {
        close(control);
    }
    const std::string device = "/dev/loop" + std::to_string(number);
    held = number >= 0 ? open(device.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC) : -1;
    const int backing = open(image.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    loop_info64 info{};
    info.lo_flags = LO_FLAGS_AUTOCLEAR | (readOnly ? LO_FLAGS_READ_ONLY : 0);
    const bool attached = held >= 0 && backing >= 0 && ioctl(held, LOOP_SET_FD, backing) == 0 &&
                          ioctl(held, LOOP_SET_STATUS64, &info) == 0;
    if (backing >= 0) {
        close(backing);
    }
    if (!attached && held >= 0) {
        ioctl(held, LOOP_CLR_FD, 0);
        close(held);
        held = -1;
    }
    return attached ? device : "";
}

/// Makes, in `folder`, a compressed read-only image that holds the file "failing" of the test's user alone: its first
/// block is stored as it is and its second is damaged, so that a read past the first fails with EIO. The image's path,
/// or empty.
std::string partlyFailingImage(const TempFolder& folder) {
    std::string first(FailingFile::kReadBeforeFailing, '\0');
    std::mt19937 random(11);
    for (char& byte : first) {
        byte = static_cast<char>(random());  // does not compress, and so stands in the image as it is
    }
    std::string second;
    while (second.size() < FailingFile::kReadBeforeFailing) {
        second += "a line that compresses well\n";
    }
    const std::string file = folder.write("content/failing", first + second);
    chmod(file.c_str(), 0600);
    const std::string image = folder.path("failing.image");
    const std::string owner = std::to_string(geteuid()) + " -force-gid " + std::to_string(getegid());
    if (!succeeds("mksquashfs '" + folder.path("content") + "' '" + image + "' -noappend -quiet -no-progress -b " +
                  std::to_string(FailingFile::kReadBeforeFailing) + " -no-fragments -force-uid " + owner)) {
        return "";
    }
    std::fstream bytes(image, std::ios::in | std::ios::out | std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(bytes), {}};
    const size_t at = whole.find(first.substr(0, 64));
    if (at == std::string::npos || at + first.size() + 16 > whole.size()) {
        return "";
    }
    bytes.seekp(static_cast<std::streamoff>(at + first.size()));
    bytes.write(std::string(16, '\xff').data(), 16);  // the start of the second block, which no longer inflates
    return bytes.good() ? image : "";
}

}  // namespace

FailingFile::FailingFile(const std::string& path, Fails fails) : path_(path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream{path, std::ios::app};
    if (!ownMounts()) {
        whyNot_ = "no right to mount a failing file here";
        return;
    }
    if (fails == Fails::AtOnce) {
        // The memory of this very process, bound over the file: a plain file of 0600, whose first page is never
        // mapped, so that reading it from its start fails as a failing disk does.
        const std::string memory = "/proc/" + std::to_string(getpid()) + "/mem";
        mounted_ = mount(memory.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
        whyNot_ = mounted_ ? "" : "no right to mount a failing file here";
        return;
    }
    const TempFolder work;
    const std::string image = partlyFailingImage(work);
    int held = -1;
    const std::string device = image.empty() ? "" : attachLoop(image, true, held);
    const std::string inside = work.path("mounted");
    std::filesystem::create_directories(inside);
    const bool imageMounted =
        !device.empty() && mount(device.c_str(), inside.c_str(), "squashfs", MS_RDONLY, nullptr) == 0;
    if (held >= 0) {
        close(held);
    }
    mounted_ = imageMounted && mount((inside + "/failing").c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (imageMounted) {
        umount2(inside.c_str(), MNT_DETACH);  // the file bound over the path keeps it
    }
    whyNot_ = mounted_        ? ""
              : image.empty() ? "no image that fails part of the way can be made here (it takes mksquashfs)"
                              : "no loop device or squashfs mount here for a file that fails part of the way";
}

FailingFile::~FailingFile() {
    if (mounted_) {
        umount2(path_.c_str(), MNT_DETACH);
    }
}

CardMount::CardMount(const std::string& path) : path_(path) {
    constexpr long kFuse = 0x65735546;
    std::filesystem::create_directories(path);
    const std::string image = path + ".card";
    if (!ownMounts()) {
        whyNot_ = "no right to mount a card here";
        return;
    }
    std::ofstream{image};
    std::filesystem::resize_file(image, 8 * 1024 * 1024);
    if (!succeeds("mkfs.exfat '" + image + "'") || !succeeds("command -v mount.exfat-fuse")) {
        std::filesystem::remove(image);
        whyNot_ = "no exFAT tools here to make a card (mkfs.exfat, mount.exfat-fuse)";
        return;
    }
    int held = -1;
    const std::string device = attachLoop(image, false, held);
    std::filesystem::remove(image);  // the loop device keeps it while the card is mounted
    if (device.empty()) {
        whyNot_ = "no loop device here for a card";
        return;
    }
    const std::string options = "uid=" + std::to_string(geteuid()) + ",gid=" + std::to_string(getegid()) + ",umask=0";
    // In the foreground, as a child that ends with the test, so that no card outlives it.
    driver_ = std::make_unique<Child>("the card's FUSE driver", [&] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("mount.exfat-fuse", "mount.exfat-fuse", "-d", "-o", options.c_str(), device.c_str(), path.c_str(),
               nullptr);
        return 127;
    });
    bool running = driver_->started();
    struct statfs system{};
    for (int tries = 0; tries < 500 && running && !(statfs(path.c_str(), &system) == 0 && system.f_type == kFuse);
         ++tries) {
        running = !driver_->ended();
        if (running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    close(held);
    whyNot_ = running && system.f_type == kFuse ? "" : "no FUSE mount of a card here";
}

CardMount::~CardMount() {
    if (isMounted()) {
        umount2(path_.c_str(), MNT_DETACH);
    }
    if (!driver_) {
        return;
    }
    // The driver ends of itself once its mount has gone; one that does not within a moment is killed.
    for (int tries = 0; tries < 200 && driver_->started() && !driver_->ended(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    driver_->kill();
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
        Child saver("a child that saves until it is killed", [&] {
            for (int i = 0;; ++i) {
                save(i % 2 == 0 ? second : first);
            }
            return 0;
        });
        ASSERT_TRUE(saver.started());
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        saver.kill();
        const std::string found = load();
        ASSERT_TRUE(found == first || found == second) << "killed in round " << round << ", found " << found;
    }
}

}  // namespace rig
