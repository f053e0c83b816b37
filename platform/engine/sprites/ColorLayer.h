/*
 * Joins a layer with a cascading colour and a blend function, which together with the content size
 * decide what `draw` fills.
 */
#pragma once

#include "platform/engine/render/GlState.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour.
class ColorLayer : public Layer, public CascadingColor {
public:
    /// As large as the window.
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    // `Layer` is the first base, so the node part is already built when the colour part is given
    // its pointer.
    ColorLayer() : CascadingColor(this) {}

    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw() override;

private:
    BlendFunc blend_ = kBlendStraight;
};

}  // namespace engine
