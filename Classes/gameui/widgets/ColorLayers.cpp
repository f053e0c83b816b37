/*
 * Provides a colour layer sized to the real screen and another that hands its opacity down to its
 * children.
 */
#include "Classes/gameui/widgets/ColorLayers.h"

#include "ui/decoder/UEEditDecode.h"

namespace velora {

bool LayerColorScreen::init(const engine::Color4B& color) {
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    return initWithColor(color, screen.width, screen.height);
}

LayerColorEx* LayerColorEx::layerWithColorWidthHeight(const engine::Color4B& color, float width, float height) {
    return engine::initialised(new LayerColorEx,
                               [&](LayerColorEx* layer) { return layer->initWithColor(color, width, height); });
}

void LayerColorEx::setOpacity(uint8_t opacity) {
    ColorLayer::setOpacity(opacity);
    // Children take the value as it is, not scaled by their own. A child added later keeps its
    // opacity until the next call.
    engine::forEachColorableChild(*this, [opacity](Colorable& child) { child.setOpacity(opacity); });
}

}  // namespace velora
