// The XML parser's bound of nesting against the tree that the parser builds. On every document the depth that the
// bound counted, as the parser began each element, must be the depth of the tree of elements that the parser built:
// where the two part, the bound reads the text otherwise than the parser, and a deeper text overflows the stack.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/support/Fuzz.h"
#include "velorasoft/core/documents/XMLNode.h"

namespace {

/// The depth of a converted tree, walked without recursion: a tree too deep is told, not crashed on.
int depthOf(const vl::XMLNode& root) {
    int deepest = 0;
    std::vector<std::pair<const vl::XMLNode*, int>> open{{&root, 1}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        for (const auto& child : node->children()) {
            open.emplace_back(child.get(), depth + 1);
        }
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::text(data, size));
    const vl::XMLNode::Parsed parsed = vl::XMLNode::parse(text.c_str());
    if (parsed.deepest != parsed.built) {
        std::abort();  // the bound counted other levels than the parser built
    }
    if (parsed.deepest > vl::XMLNode::kDeepestNesting + 1) {
        std::abort();  // the parser began an element below the one that the bound refused
    }
    if (parsed.root && (parsed.deepest > vl::XMLNode::kDeepestNesting || depthOf(*parsed.root) > parsed.built)) {
        std::abort();  // a tree deeper than a document may be, or than the parser built
    }
    return 0;
}
