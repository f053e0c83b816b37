// A 7z archive from the update server, listed and then unpacked into a folder of its own under the writable root.
// Nothing may be written beside that folder.

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/support/Fuzz.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/archive/Un7zArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile archive({data, size}, "input.7z");
    const std::filesystem::path root = std::filesystem::path(archive.path()).parent_path();
    engine::files::setWritableDirectory(root.string() + "/");
    vl::Un7zArchive reader;
    if (reader.open7zArchive("input.7z", nullptr)) {
        reader.uncompressAllFile("unpacked/");
    }
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.path().filename() != "input.7z" && entry.path().filename() != "unpacked") {
            std::abort();  // an entry escaped its folder
        }
    }
    std::filesystem::remove_all(root / "unpacked");
    return 0;
}
