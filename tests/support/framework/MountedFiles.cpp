/*
 * Packs a map of files into one byte string, an index of entries followed by a trunk of their
 * contents, and mounts it from a temporary folder under an ever higher version.
 */
#include "tests/support/framework/MountedFiles.h"

#include <gtest/gtest.h>

#include "tests/support/engine/TempFolder.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/files/FileSystemReader.h"

namespace rig {
namespace {

// Lowest byte first: number(258, 2) gives the bytes 02 01. A value too large for `width` loses its
// top bytes.
std::string number(uint64_t value, int width) {
    std::string bytes;
    for (int index = 0; index < width; ++index) {
        bytes += static_cast<char>(value >> (8 * index));
    }
    return bytes;
}

std::string text(const std::string& value) {
    return number(value.size(), 2) + value;
}

}  // namespace

std::string packOf(const std::map<std::string, std::string>& contentByPath, int64_t version) {
    std::string index = "VLET" + number(contentByPath.size(), 4);
    std::string trunk;
    for (const auto& [path, content] : contentByPath) {
        const std::string name = "/" + path;
        index +=
            number(vl::FileSystemReader::hashString(name), 8) + number(0, 4) + text(name) + number(0, 4) + text("");
        // The trunk's size before the append is this file's offset: after contents of 3 and 5
        // bytes, the third file starts at 8.
        index += number(trunk.size(), 4) + number(content.size(), 4) + number(version, 8) + text("");
        trunk += content;
    }
    constexpr size_t kHeadSize = 16;
    const std::string body = index + "VLTK" + trunk + "VLED";
    return "VLFS" + number(0, 4) + number(kHeadSize + body.size(), 8) + body;
}

void mountFiles(const std::map<std::string, std::string>& contentByPath) {
    static const TempFolder folder;
    static int64_t version = int64_t{1} << 60;
    // Raised before use, since the version also names the file that this call writes.
    ++version;
    EXPECT_TRUE(vl::getFileSystem()->load(folder.write(std::to_string(version), packOf(contentByPath, version))));
}

}  // namespace rig
