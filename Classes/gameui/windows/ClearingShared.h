#pragma once

#include "platform/engine/scene/Node.h"

/// What the files that judge where a notice or a window stands on the screen share among themselves; a caller
/// outside them asks their headers instead.
namespace velora::clearing {

/// Between a notice and what it gives way to.
constexpr float kGap = 4;

/// The largest share of the screen that a picture which tells something of its own covers: a larger one is a frame.
constexpr float kLargestIconShare = 1.0f / 6;

inline bool isShown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

inline bool hasArea(const engine::Node& node) {
    return node.getContentSize().width > 0 && node.getContentSize().height > 0;
}

}  // namespace velora::clearing
