#pragma once

#include <functional>
#include <vector>

#include "platform/engine/scene/Node.h"

namespace rig {

/// Every node under `root`, itself among them, that shows and is a `Kind`, in the order of the tree. A hidden node
/// hides all that it holds.
template <class Kind>
std::vector<const Kind*> everyShown(const engine::Node& root) {
    std::vector<const Kind*> found;
    const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (!node.isVisible()) {
            return;
        }
        if (const auto* kind = dynamic_cast<const Kind*>(&node)) {
            found.push_back(kind);
        }
        for (const engine::Node* child : node.getChildren()) {
            walk(*child);
        }
    };
    walk(root);
    return found;
}

}  // namespace rig
