/*
 * Lets a group of nodes be coloured and faded like a single one. The setters pass a value on to
 * the colorable children and the getters work it out from the children again, so a child added
 * later keeps its own colour until the next call. The rest measures the children's common box and
 * shifts them by its origin.
 */
#include "platform/engine/scene/NodeRGB.h"

#include "platform/engine/base/Clock.h"

namespace engine {
namespace {

template <class Channel>
uint8_t average(const Node& parent, Channel channel) {
    if (parent.getChildren().empty()) {
        return 255;
    }
    // Summed in a wide type, since 200 and 100 already exceed a byte; their average of 150 fits
    // again.
    size_t sum = 0;
    forEachColorableChild(parent, [&](const Colorable& child) { sum += channel(child); });
    return static_cast<uint8_t>(sum / parent.getChildren().size());
}

}  // namespace

void NodeRGB::setColor(const Color3B& color) {
    forEachColorableChild(*this, [&](Colorable& child) { child.setColor(color); });
}

Color3B NodeRGB::getColor() const {
    return {average(*this, [](const Colorable& child) { return child.getColor().r; }),
            average(*this, [](const Colorable& child) { return child.getColor().g; }),
            average(*this, [](const Colorable& child) { return child.getColor().b; })};
}

void NodeRGB::setOpacity(uint8_t opacity) {
    forEachColorableChild(*this, [&](Colorable& child) { child.setOpacity(opacity); });
}

uint8_t NodeRGB::getOpacity() const {
    return average(*this, [](const Colorable& child) { return child.getOpacity(); });
}

void NodeRGB::setOpacityModifyRGB(bool modify) {
    forEachColorableChild(*this, [&](Colorable& child) { child.setOpacityModifyRGB(modify); });
}

bool NodeRGB::isOpacityModifyRGB() const {
    if (getChildren().empty()) {
        return false;
    }
    const auto* first = dynamic_cast<const Colorable*>(getChildren().front().get());
    // The first child speaks for the group, and one that is not colorable counts as true.
    return !first || first->isOpacityModifyRGB();
}

Rect NodeRGB::unionBBoxOfChildren() const {
    Rect bounds;
    for (const Node* child : getChildren()) {
        if (const Rect box = child->boundingBox(); !rectEqual(box, bounds)) {
            bounds = rectUnion(bounds, box);
        }
    }
    return bounds;
}

void NodeRGB::arrangeChildrenPositionAccordingToSelfOrigin() {
    // Taken once before the loop, because moving the children changes their boxes. An origin of
    // (-30, -10) moves a child from (5, 0) to (35, 10).
    const Point origin = unionBBoxOfChildren().origin;
    forEachChild([&](Node* child) { child->setPosition(child->getPosition() - origin); });
}

double NodeRGB::getSystemTimeInSeconds() {
    return static_cast<double>(Clock::nowMicros()) / 1e6;
}

Rect NodeRGB::rectUnion(const Rect& a, const Rect& b) {
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    // Spans any gap as well: x ranges 0 to 10 and 15 to 25 give left 0 and width 25.
    return {left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left, std::max(a.getMaxY(), b.getMaxY()) - bottom};
}

}  // namespace engine
