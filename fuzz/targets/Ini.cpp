// An ini document, as the settings and the packaged configuration bring them.

#include <cstdint>

#include "fuzz/support/Fuzz.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vl::IniSimpleToolA document;
    const auto text = fuzz::text(data, size);
    if (document.LoadData(text.data(), text.size()) == SI_OK) {
        document.GetString("Switch", "NewPlayerHelper");
        document.GetString("IP", "address", nullptr);
    }
    return 0;
}
