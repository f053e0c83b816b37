// The version file of the update server, and the lines of the sound list.

#include <cstdint>

#include "Classes/update/download/VersionFile.h"
#include "fuzz/support/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = fuzz::lines(fuzz::text(data, size));
    velora::parseVersionFile(lines);
    for (const auto& line : lines) {
        velora::ListedFile::parse(line);
    }
    return 0;
}
