// A resource pack, as the update server sends it: its index, then every file that it lists.

#include <cstdint>
#include <vector>

#include "fuzz/support/Fuzz.h"
#include "velorasoft/core/files/FileSystemReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile pack({data, size}, "input.mpq");
    vl::FileSystemReader reader;
    if (reader.load(pack.path())) {
        std::vector<const vl::FileEntry*> entries;
        reader.getEntrys(entries);
        for (const vl::FileEntry* entry : entries) {
            reader.getData(entry);
        }
    }
    return 0;
}
