#pragma once

#include <gmock/gmock.h>

#include <random>
#include <string>

#include "platform/engine/services/Files.h"
#include "tests/support/engine/TempFolder.h"

/// A test with an empty package and an empty writable root, which has a folder around it for what must not get out.
class StorageTest : public testing::Test {
protected:
    StorageTest() {
        disk.write("root/.keep", "");
        engine::files::setResourceDirectory(package.path());
        engine::files::setWritableDirectory(disk.path("root/"));
    }

    std::string put(const std::string& name, std::string_view content) const {
        return disk.write("root/" + name, content);
    }
    std::string saved(const std::string& name) const { return disk.read("root/" + name); }
    bool isSaved(const std::string& name) const { return disk.has("root/" + name); }
    /// A name at which every write fails for want of space.
    void putFullDisk(const std::string& name) const {
        std::filesystem::create_symlink("/dev/full", disk.path("root/" + name));
    }

    /// Bytes that do not compress.
    static std::string noise(size_t size) {
        std::minstd_rand random(size);
        std::string bytes(size, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random() >> 8);
        }
        return bytes;
    }

    rig::TempFolder package;
    rig::TempFolder disk;
};
