/*
 * Fills the layer's content rectangle with its displayed colour and opacity, both read afresh at
 * every draw, so a change of size or colour needs no further call.
 */
#include "platform/engine/sprites/ColorLayer.h"

#include "platform/engine/render/Primitives.h"

namespace engine {

ColorLayer* ColorLayer::create(const Color4B& color) {
    auto* layer = make<ColorLayer>();
    layer->initWithColor(color);
    return layer;
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* layer = create(color);
    layer->setContentSize({width, height});
    return layer;
}

// The alpha goes to the node's opacity and the rest to its colour, so either can be changed later
// without the other.
bool ColorLayer::initWithColor(const Color4B& color) {
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    setContentSize({width, height});
    return initWithColor(color);
}

void ColorLayer::draw() {
    const Size size = getContentSize();
    gl::setBlendFunc(blend_);
    primitives::fillRect({}, {size.width, size.height},
                         Color4F::from(Color4B::from(getDisplayedColor(), getDisplayedOpacity())));
}

}  // namespace engine
