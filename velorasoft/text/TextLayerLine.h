#pragma once

#include <cstdint>
#include <vector>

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

    /// The line's picture: its glyphs side by side, standing on its foot, with their outline drawn across them.
    void copyGlyphs(engine::Image& image) const;

private:
    /// Where a glyph of text lies across the line, and the colour of its letters, 0xAARRGGBB.
    struct Placed {
        int x;
        int width;
        uint32_t colour;
    };
    static void ringAcrossJoins(engine::Image& image, const std::vector<Placed>& placed, uint32_t border);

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
