// The span markup of item, task and notice texts.

#include <cstdint>

#include "Classes/gameui/text/SpanMarkup.h"
#include "fuzz/support/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velora::parseSpans(fuzz::text(data, size), 0xFFFFFF);
    return 0;
}
