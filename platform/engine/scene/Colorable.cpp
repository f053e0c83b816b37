#include "platform/engine/scene/Colorable.h"

namespace engine {
namespace {

uint8_t modulate(uint8_t value, uint8_t factor) {
    return static_cast<uint8_t>(value * factor / 255);
}

}  // namespace

void CascadingColor::setColor(const Color3B& color) {
    color_ = color;
    const Colorable* parent = colorableParent();
    updateDisplayedColor(parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : kWhite);
}

void CascadingColor::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    const Colorable* parent = colorableParent();
    updateDisplayedOpacity(parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255);
}

void CascadingColor::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {modulate(color_.r, parentColor.r), modulate(color_.g, parentColor.g),
                       modulate(color_.b, parentColor.b)};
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

const Colorable* CascadingColor::colorableParent() const {
    return dynamic_cast<const Colorable*>(node_->getParent());
}

}  // namespace engine
