#include "desktop/replay/layout/Geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Node.h"

namespace desktop::layout {

/// Whether the node, or one that holds it, is growing or shrinking: a window that opens out of a point or closes into
/// it, whose letters are read once it rests. One that rests small is read as it is.
bool isGrowing(const Node& node) {
    for (const Node* part = &node; part; part = part->getParent()) {
        // An action that never ends, as a pulse repeated forever, brings it to no rest: it is read as it stands.
        const bool smaller = std::abs(part->getScaleX()) < 1 || std::abs(part->getScaleY()) < 1;
        if (smaller && part->numberOfRunningActions() > 0 && !part->runsAnEndlessAction()) {
            return true;
        }
    }
    return false;
}

/// Where a rectangle of the node's own space lies on the screen, in GL points.
Rect onScreen(const Node& node, const Rect& local) {
    const Point corners[] = {node.convertToWorldSpace(local.origin),
                             node.convertToWorldSpace({local.getMaxX(), local.getMinY()}),
                             node.convertToWorldSpace({local.getMinX(), local.getMaxY()}),
                             node.convertToWorldSpace({local.getMaxX(), local.getMaxY()})};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

Rect boundsOf(const Node& node) {
    return onScreen(node, {{0, 0}, node.getContentSize()});
}

bool isEmpty(const Rect& rect) {
    return rect.size.width <= 0 || rect.size.height <= 0;
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

/// The part that both cover, empty when they only touch.
Rect common(const Rect& a, const Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float top = std::min(a.getMaxY(), b.getMaxY());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

bool overlaps(const Rect& a, const Rect& b) {
    const Rect both = common(a, b);
    return both.size.width > kSlack && both.size.height > kSlack;
}

}  // namespace desktop::layout
