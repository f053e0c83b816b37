/*
 * Builds the picture of one text line and draws it at its anchored place. The texture takes the
 * line itself as its loader, so `onContentReload` composes the pixels from glyph images that the
 * layer holds, and drawing uses the finished texture. The layer is held by a plain pointer and
 * must outlive the line.
 */
#include "velorasoft/text/TextLayerLine.h"

#include <algorithm>

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Image.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/text/TextLayer.h"

namespace vl {

namespace {

constexpr uint32_t kOversizeColor = 0xFF0000FF;  // RGBA

}  // namespace

TextLayerLine::TextLayerLine(int start, int end, float w, float h, const TextLayer* layer)
    : layer_(layer),
      texture_(engine::PixelFormat::RGBA4444, layer->isAntialias(), GL_CLAMP_TO_EDGE),
      w_(w),
      h_(h),
      start_(start),
      end_(end) {
    texture_.initWithLoader(this);
}

void TextLayerLine::setPosition(float x, float y) {
    x_ = x;
    y_ = y;
}

float TextLayerLine::getAnchoredX(float layerWidth, TextAnchor anchor) const {
    return x_ + textAnchorOffset(anchor, layerWidth - w_);
}

void TextLayerLine::renderLine(Graphics2D* g, float layerWidth, TextAnchor anchor) {
    texture_.drawAtPointOpacity({getAnchoredX(layerWidth, anchor), y_}, g->getAlpha());
}

bool TextLayerLine::onContentReload(VLTexture2D* texture) {
    const auto limit = static_cast<float>(engine::gl::maxTextureSize());
    // The limit changes the line's own size too, as `renderLine` anchors by `w_`: a width of 5000
    // becomes 4096 under a limit of 4096. `oversize_` stays set, so a later load does not take the
    // clamped size for one that fits.
    if (w_ > limit || h_ > limit) {
        oversize_ = true;
        w_ = std::min(w_, limit);
        h_ = std::min(h_, limit);
    }
    // A side below 1 would truncate to 0 pixels, so no image is made.
    if (w_ < 1 || h_ < 1) {
        return true;
    }

    engine::Image image;
    image.initWithSize(static_cast<int>(w_), static_cast<int>(h_));
    if (oversize_) {
        image.setPixels(kOversizeColor, 0, 0, image.getWidth(), image.getHeight());
    } else {
        copyGlyphs(image);
    }
    texture->initWithImageData(&image);
    texture->beginRender();
    return true;
}

void TextLayerLine::copyGlyphs(engine::Image& image) const {
    int x = 0;
    for (int i = start_; i <= end_; ++i) {
        if (const engine::Image* glyph = layer_->getCharImage(i)) {
            const int top = image.getHeight() - glyph->getHeight();
            image.copyPixels(*glyph, 0, 0, glyph->getWidth(), glyph->getHeight(), x, top);
            x += glyph->getWidth();
        }
    }
}

}  // namespace vl
