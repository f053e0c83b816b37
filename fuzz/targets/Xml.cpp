// An XML document, as layouts, scenes, the channel's configuration and server replies bring them: parsed, then read by
// the game's own readers of a parsed tree, which is where the checks are (the parser itself is a system library).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/gameui/util/UtilExt.h"
#include "Classes/update/scenes/UpdateScene.h"
#include "fuzz/support/Fuzz.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/documents/XMLNode.h"

namespace {

/// Every value and attribute in each of its readings, as the game's readers take them.
void readAll(const vl::XMLNode& node, int depth) {
    if (depth > vl::XMLNode::kDeepestNesting) {
        std::abort();  // deeper than any text may be read, as the parser and the tree recurse once a level
    }
    node.getValueAsInt();
    node.getValueAsFloat();
    node.getValueAsBool();
    node.getValueAsHexU32();
    node.getValueAsU64();
    for (const auto& [name, value] : node.attributes()) {
        node.getAttributeAsInt(name);
        node.getAttributeAsFloat(name);
        node.getAttributeAsBool(name);
        node.getAttributeAsHexU32(name);
    }
    for (const auto& child : node.children()) {
        if (child->getParent() != &node || !node.findChild(child->getName())) {
            std::abort();  // a tree that its readers would lose their way in
        }
        readAll(*child, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::text(data, size));
    if (const auto root = vl::XMLNode::parseFromText(text)) {
        readAll(*root, 1);
        root->toString();
    }
    // The update service's reply, whose content is rich text.
    velora::UpdateScene::parserServerState(text);
    // The channel's file, read with the packaged configuration at start.
    const fuzz::InputFile channel({data, size}, "gs.xml");
    engine::files::setResourceDirectory(channel.folder());
    {
        engine::AutoreleasePool pool;
        velora::UtilExt::readConfig();
    }
    return 0;
}
