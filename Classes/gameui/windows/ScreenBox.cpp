/*
 * Takes the four corners of a node's content box to the world and gives the upright box around
 * them, so a flipped or turned node has no negative size.
 */
#include "Classes/gameui/windows/ScreenBox.h"

#include <algorithm>

#include "platform/engine/scene/Node.h"

namespace velora {

engine::Rect screenBoxOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    float left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    for (const engine::Point corner : {engine::Point(0, 0), engine::Point(size.width, 0), engine::Point(0, size.height),
                                       engine::Point(size.width, size.height)}) {
        const engine::Point at = node.convertToWorldSpace(corner);
        // Starting from the zeros instead would stretch a box at 100 to 150 back to 0.
        left = first ? at.x : std::min(left, at.x);
        right = first ? at.x : std::max(right, at.x);
        bottom = first ? at.y : std::min(bottom, at.y);
        top = first ? at.y : std::max(top, at.y);
        first = false;
    }
    return {left, bottom, right - left, top - bottom};
}

}  // namespace velora
