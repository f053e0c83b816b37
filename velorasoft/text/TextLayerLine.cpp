#include "velorasoft/text/TextLayerLine.h"

#include <algorithm>
#include <utility>
#include <vector>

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
    if (w_ > limit || h_ > limit) {
        oversize_ = true;
        w_ = std::min(w_, limit);
        h_ = std::min(h_, limit);
    }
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
    std::vector<Placed> placed;
    for (int i = start_; i <= end_; ++i) {
        if (const engine::Image* glyph = layer_->getCharImage(i)) {
            const int top = image.getHeight() - glyph->getHeight();
            image.copyPixels(*glyph, 0, 0, glyph->getWidth(), glyph->getHeight(), x, top);
            const TextAttribute& attribute = layer_->getText().getAttributes()[static_cast<size_t>(i)];
            // A picture in the text has no outline of its own.
            if (attribute.image.empty()) {
                placed.push_back({x, glyph->getWidth(), attribute.color.toARGB()});
            }
            x += glyph->getWidth();
        }
    }
    if (layer_->getBorderWidth() > 0 && placed.size() > 1) {
        ringAcrossJoins(image, placed, layer_->getBorderColor().toARGB());
    }
}

/// Each glyph's picture is its advance wide, and the outline that the host draws about its letters is cut at its
/// edges, where the next glyph's picture begins: about a letter that reaches its edge, as the bar of a "T" beside an
/// "o", what lies beneath would show through the gap. The outline is drawn again about the letters on either side of
/// each join, as thick as the host drew it above and below them, under what the glyphs drew there.
void TextLayerLine::ringAcrossJoins(engine::Image& image, const std::vector<Placed>& placed, uint32_t border) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    std::vector<uint8_t> pixels(image.getData().begin(), image.getData().end());
    const auto channel = [](uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); };
    const int ring[3] = {channel(border, 16), channel(border, 8), channel(border, 0)};
    // The letters' own pixels: whole, and nearer the letters' colour than the outline's.
    std::vector<uint8_t> letter(static_cast<size_t>(width) * height);
    // How thick the host drew each glyph's outline, read above and below its letters, where no join cut it: in each
    // column, from the first pixel drawn to the first of the letters, and from the last of the letters to the last
    // drawn. The least of these is the ring; where the letters are thinner than a pixel or two, few of their pixels are
    // whole, and a column's own span reads far thicker than the ring, so that a join filled as thick would stand the
    // name on a box.
    std::vector<int> rings(placed.size(), 0);
    for (size_t index = 0; index < placed.size(); ++index) {
        const Placed& glyph = placed[index];
        const int colour[3] = {channel(glyph.colour, 16), channel(glyph.colour, 8), channel(glyph.colour, 0)};
        int apart = 0;
        for (int c = 0; c < 3; ++c) {
            apart += (colour[c] - ring[c]) * (colour[c] - ring[c]);
        }
        if (apart == 0) {
            continue;
        }
        int least = height;
        for (int x = glyph.x; x < glyph.x + glyph.width && x < width; ++x) {
            int topInk = height;
            int bottomInk = -1;
            int topLetter = height;
            int bottomLetter = -1;
            for (int y = 0; y < height; ++y) {
                const uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                if (pixel[3] == 0) {
                    continue;
                }
                topInk = std::min(topInk, y);
                bottomInk = std::max(bottomInk, y);
                int along = 0;
                for (int c = 0; c < 3; ++c) {
                    along += (pixel[c] - ring[c]) * (colour[c] - ring[c]);
                }
                if (pixel[3] >= 250 && 2 * along >= apart) {
                    letter[static_cast<size_t>(y) * width + x] = 1;
                    topLetter = std::min(topLetter, y);
                    bottomLetter = std::max(bottomLetter, y);
                }
            }
            if (bottomLetter < 0) {
                continue;
            }
            // An outline that the picture's edge cut above or below tells nothing of its thickness.
            if (topInk > 0) {
                least = std::min(least, topLetter - topInk);
            }
            if (bottomInk < height - 1) {
                least = std::min(least, bottomInk - bottomLetter);
            }
        }
        rings[index] = least == height ? 0 : least;
    }
    const int opacity = channel(border, 24) == 0 ? 255 : channel(border, 24);
    // How many letters' pixels lie above and left of each point, so that a square about a pixel is counted at once.
    const size_t stride = static_cast<size_t>(width) + 1;
    std::vector<int> before(stride * (height + 1));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            before[(y + 1) * stride + x + 1] = letter[static_cast<size_t>(y) * width + x] + before[y * stride + x + 1] +
                                               before[(y + 1) * stride + x] - before[y * stride + x];
        }
    }
    const auto nearALetter = [&](int x, int y, int thickness) {
        const size_t left = static_cast<size_t>(std::max(0, x - thickness));
        const size_t right = static_cast<size_t>(std::min(width, x + thickness + 1));
        const size_t top = static_cast<size_t>(std::max(0, y - thickness));
        const size_t bottom = static_cast<size_t>(std::min(height, y + thickness + 1));
        return before[bottom * stride + right] - before[top * stride + right] - before[bottom * stride + left] +
                   before[top * stride + left] >
               0;
    };
    for (size_t join = 1; join < placed.size(); ++join) {
        const int at = placed[join].x;
        const int thickness = std::max(rings[join - 1], rings[join]);
        for (int x = std::max(0, at - thickness); x < std::min(width, at + thickness); ++x) {
            for (int y = 0; y < height; ++y) {
                uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                if (pixel[3] == 255 || !nearALetter(x, y, thickness)) {
                    continue;
                }
                // Under what is there: the glyphs' pixels are premultiplied.
                const int under = opacity * (255 - pixel[3]) / 255;
                for (int c = 0; c < 3; ++c) {
                    pixel[c] = static_cast<uint8_t>(pixel[c] + ring[c] * under / 255);
                }
                pixel[3] = static_cast<uint8_t>(pixel[3] + under);
            }
        }
    }
    image.initWithPixels(std::move(pixels), width, height, image.hasAlpha(), image.isPremultipliedAlpha());
}

}  // namespace vl
