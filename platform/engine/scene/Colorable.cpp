/*
 * Combines a node's own colour and opacity with what its parent passes down. A setter stores the
 * new value, asks the parent for its displayed one, and sends the product down the tree level by
 * level.
 */
#include "platform/engine/scene/Colorable.h"

namespace engine {

Color3B inheritedColor(const Node& node) {
    const auto* parent = dynamic_cast<const Colorable*>(node.getParent());
    return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : kWhite;
}

uint8_t inheritedOpacity(const Node& node) {
    const auto* parent = dynamic_cast<const Colorable*>(node.getParent());
    return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
}

void CascadingColor::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(inheritedColor(*node_));
}

void CascadingColor::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(inheritedOpacity(*node_));
}

void CascadingColor::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = modulate(color_, parentColor);
    // A child that does not cascade still gets its new displayed value, but the walk ends there.
    // It also ends at a child that is not a Colorable.
    if (cascadesColor_) {
        forEachColorableChild(*node_, [this](Colorable& child) { child.updateDisplayedColor(displayedColor_); });
    }
}

void CascadingColor::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = modulate(opacity_, parentOpacity);
    if (cascadesOpacity_) {
        forEachColorableChild(*node_, [this](Colorable& child) { child.updateDisplayedOpacity(displayedOpacity_); });
    }
}

}  // namespace engine
