// A zip archive from the update server, unpacked into a folder of its own, and a bare zlib stream.

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/support/Fuzz.h"
#include "velorasoft/core/archive/UnzipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vl::UnzipArchive::unzipData({data, size});

    const fuzz::InputFile archive({data, size}, "input.zip");
    const std::filesystem::path into = std::filesystem::path(archive.path()).parent_path() / "unpacked";
    std::filesystem::create_directories(into);
    vl::UnzipArchive::unzip(archive.path(), into.string() + "/");
    std::filesystem::remove_all(into);
    return 0;
}
