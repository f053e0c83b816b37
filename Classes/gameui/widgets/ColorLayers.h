#pragma once

#include "platform/engine/sprites/ColorLayer.h"

namespace velora {

/// A colour layer as large as the whole screen, beyond the design area too. Its creator places it.
class LayerColorScreen : public engine::ColorLayer {
public:
    static LayerColorScreen* create(const engine::Color4B& color) { return engine::create<LayerColorScreen>(color); }

    bool init(const engine::Color4B& color);
};

/// A colour layer that gives its opacity to its direct children as well.
class LayerColorEx : public engine::ColorLayer {
public:
    static LayerColorEx* layerWithColorWidthHeight(const engine::Color4B& color, float width, float height);

    void setOpacity(uint8_t opacity) override;
};

}  // namespace velora
