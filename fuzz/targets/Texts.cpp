// A text table of the packs, lines of "id=text".

#include <cstdint>

#include "Classes/app/config/TextParse.h"
#include "fuzz/support/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile table({data, size}, "table.txt");
    velora::TextParse::Table entries;
    velora::TextParse::readFile("res://" + table.path(), &entries);
    return 0;
}
