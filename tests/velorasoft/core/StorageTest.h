#pragma once

#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/services/Files.h"
#include "tests/support/engine/Disk.h"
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
    /// A folder in which every write fails for want of space: the root itself with "", as the game's own data folder
    /// on a full disk, since a change in a disk mounted further inside is refused whatever its room. False where the
    /// test may not mount a disk.
    bool putFullDisk(const std::string& folder) {
        std::filesystem::create_directories(disk.path("root/" + folder));
        fullDisk = std::make_unique<rig::SmallDisk>(disk.path("root/" + folder), kPage);
        if (!fullDisk->isMounted()) {
            return false;
        }
        std::ofstream filler(disk.path("root/" + folder + "/filler"), std::ios::binary);
        const std::string page(kPage, 'f');
        while (filler.write(page.data(), page.size()) && filler.flush()) {
        }
        return true;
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

    static constexpr size_t kPage = 4096;

    rig::TempFolder package;
    rig::TempFolder disk;
    std::unique_ptr<rig::SmallDisk> fullDisk;
};
