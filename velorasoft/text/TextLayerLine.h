#pragma once

#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/text/TextAnchor.h"

namespace vl {

class Graphics2D;
class TextLayer;

/// One laid-out line of a text layer, drawn as one texture that is composed from the layer's glyph images.
class TextLayerLine final : public VLTexture2DListener {
public:
    /// `start` and `end` are character indices, both inclusive.
    TextLayerLine(int start, int end, float w, float h, const TextLayer* layer);

    float getX() const { return x_; }
    float getY() const { return y_; }
    float getW() const { return w_; }
    float getH() const { return h_; }
    int getStart() const { return start_; }
    int getEnd() const { return end_; }
    void setPosition(float x, float y);

    /// The left edge once the line is anchored within the layer's width.
    float getAnchoredX(float layerWidth, TextAnchor anchor) const;
    void renderLine(Graphics2D* g, float layerWidth, TextAnchor anchor);

    bool onContentReload(VLTexture2D* texture) override;

private:
    void copyGlyphs(engine::Image& image) const;

    const TextLayer* layer_;
    VLTexture2D texture_;
    float w_;
    float h_;
    float x_ = 0;
    float y_ = 0;
    int start_;
    int end_;
    bool oversize_ = false;  ///< Too large for a texture, and shown as a red block.
};

}  // namespace vl
