/*
 * Walks a node tree depth first and gathers the style sizes of its rich texts into one set, which
 * drops duplicates.
 */
#include "tests/support/game/LetterSizes.h"

#include "Classes/gameui/text/TextShow.h"
#include "velorasoft/text/TextLayer.h"

namespace rig {
namespace {

void collect(const engine::Node& node, std::set<float>& sizes) {
    // A text without a layer adds no sizes, yet its children are still walked.
    if (const auto* text = dynamic_cast<const velora::TextShow*>(&node); text && text->getLayer()) {
        for (const vl::TextAttribute& style : text->getLayer()->getText().getAttributes()) {
            sizes.insert(style.size);
        }
    }
    for (const auto& child : node.getChildren()) {
        collect(*child, sizes);
    }
}

}  // namespace

std::set<float> letterSizes(const engine::Node& node) {
    std::set<float> sizes;
    collect(node, sizes);
    return sizes;
}

}  // namespace rig
