/*
 * Makes a folder read-only through a bind mount, in a mount namespace that the process enters
 * during static initialisation; if that failed, isPossible() is false and the constructor fails
 * the test.
 */
#include "tests/support/engine/ReadOnlyFolder.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>

namespace rig {
namespace {

bool hasOneThread() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Threads:")) {
            return std::stoi(line.substr(8)) == 1;
        }
    }
    return false;
}

/// Before main, while no thread has been started: a thread keeps the namespace in which it was made.
const bool privateMounts =
    hasOneThread() && unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;

}  // namespace

bool ReadOnlyFolder::isPossible() {
    return privateMounts;
}

ReadOnlyFolder::ReadOnlyFolder(const std::string& path) : path_(path) {
    std::filesystem::create_directories(path);
    mounted_ = privateMounts && mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
    EXPECT_TRUE(mounted_) << path;
    // Linux ignores the read-only flag on a first bind, so it takes this second call to set it.
    EXPECT_EQ(mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0) << path;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (mounted_) {
        // Detaching works even while files in the folder are still open, where a plain unmount
        // would be refused as busy.
        umount2(path_.c_str(), MNT_DETACH);
    }
}

}  // namespace rig
