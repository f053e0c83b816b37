// An XML document, as layouts, scenes and server replies bring them.

#include <cstdint>
#include <string>

#include "fuzz/support/Fuzz.h"
#include "velorasoft/core/documents/XMLNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto root = vl::XMLNode::parseFromText(std::string(fuzz::text(data, size)))) {
        root->toString();
    }
    return 0;
}
