/*
 * Paints a component's background in one of three ways: a bordered colour fill, an animated
 * sprite, or an image cut into patches. `render` moves the origin to the frame's corner and picks
 * the way by style, so the painting code below it works from (0, 0). For images, `renderImage`
 * prepares the context and hands the source region, target size and corner width to a
 * `PatchPainter`, whose methods each lay out one style. The setters keep the source rectangle in
 * step with the image or sprite, since every patch is cut from it.
 */
#include "velorasoft/ui/UILayerRect.h"

#include <algorithm>

#include "velorasoft/graphics/draw/DrawingShift.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"
#include "velorasoft/ui/UILayerImage.h"

namespace vl {

namespace {

/// Spreads a region (sx, sy, sw, sh) of the context's current image over the area (0, 0, w, h), with corners c wide.
struct PatchPainter {
    Graphics2D* g;
    float sx, sy, sw, sh;
    float w, h;
    // Serves as width and height alike, and in the source as well as on the target, so corners
    // keep their size whatever the frame measures.
    float c;
    bool repeat;

    /// The part's position is relative to the source region.
    void loop(float x, float y, float width, float height, float dx, float dy, float dw, float dh) const {
        // An empty source part has nothing to tile: a region 16 wide with corners of 8 leaves a
        // middle 0 wide, which turns repeating off.
        g->drawRegionLoop(sx + x, sy + y, width, height, dx, dy, dw, dh, repeat && width > 0 && height > 0);
    }

    void stretch(float x, float y, float width, float height, float dx, float dy, float dw, float dh) const {
        g->drawImageRegionSize(sx + x, sy + y, width, height, dx, dy, dw, dh);
    }

    void putCorner(float x, float y, float dx, float dy) const { g->drawImageRegion(sx + x, sy + y, c, c, dx, dy); }

    void renderLeftColumn() const {
        loop(0, c, c, sh - 2 * c, 0, c, c, h - 2 * c);
        putCorner(0, 0, 0, 0);
        putCorner(0, sh - c, 0, h - c);
    }

    void renderTopRow() const {
        loop(c, 0, sw - 2 * c, c, c, 0, w - 2 * c, c);
        putCorner(0, 0, 0, 0);
        putCorner(sw - c, 0, w - c, 0);
    }

    /// The edges and corners.
    void render0123_5678() const {
        // With a region of 30 by 30, corners of 8 and a target of 100 by 50, the top edge takes a
        // 14 by 8 piece to 84 by 8, and the left edge an 8 by 14 piece to 8 by 34.
        loop(c, 0, sw - 2 * c, c, c, 0, w - 2 * c, c);
        loop(c, sh - c, sw - 2 * c, c, c, h - c, w - 2 * c, c);
        loop(0, c, c, sh - 2 * c, 0, c, c, h - 2 * c);
        loop(sw - c, c, c, sh - 2 * c, w - c, c, c, h - 2 * c);
        putCorner(0, 0, 0, 0);
        putCorner(sw - c, 0, w - c, 0);
        putCorner(0, sh - c, 0, h - c);
        putCorner(sw - c, sh - c, w - c, h - c);
    }

    void renderAll9() const {
        loop(c, c, sw - 2 * c, sh - 2 * c, c, c, w - 2 * c, h - 2 * c);
        render0123_5678();
    }

    void renderAll8(const Color& fill) const {
        g->setColor(fill);
        g->fillRect(c, c, w - 2 * c, h - 2 * c);
        render0123_5678();
    }

    void renderH012() const {
        // Two caps must fit into the width. At w = 10 and c = 8 each shrinks to 5, cut from the
        // outer ends of the region, and no middle is drawn. A width of 0 or less draws nothing at
        // all.
        const float cap = std::min(c, w / 2);
        if (w - 2 * cap > 0) {
            const float middle = sw - 2 * cap;
            g->drawRegionLoopH(sx + cap, sy, middle, sh, cap, 0, w - 2 * cap, h, repeat && middle > 0);
        }
        if (w > 0) {
            stretch(0, 0, cap, sh, 0, 0, cap, h);
            stretch(sw - cap, 0, cap, sh, w - cap, 0, cap, h);
        }
    }

    void renderV036() const {
        // A region 40 high with c = 8 has a middle of 24, which covers 84 of a target 100 high.
        // The caps keep their height and stretch across the width.
        const float middle = sh - 2 * c;
        g->drawRegionLoopV(sx, sy + c, sw, middle, 0, c, w, h - 2 * c, repeat && middle > 0);
        stretch(0, 0, sw, c, 0, 0, w, c);
        stretch(0, sh - c, sw, c, 0, h - c, w, c);
    }

    void renderHLM() const {
        // The region holds a left column and a middle but no right column, so the middle runs to
        // its right end: 20 wide with c = 8 gives 12, not 4.
        loop(c, c, sw - c, sh - 2 * c, c, c, w - 2 * c, h - 2 * c);
        loop(c, 0, sw - c, c, c, 0, w - 2 * c, c);
        loop(c, sh - c, sw - c, c, c, h - c, w - 2 * c, c);
        // Mirrors x to w - x, which puts the left column's outer edge at the right side of the
        // target. The pop must come before the second call, or that would land on the right too.
        g->pushTransform();
        g->translate(w, 0);
        g->scale(-1, 1);
        renderLeftColumn();
        g->popTransform();
        renderLeftColumn();
    }

    void renderVTM() const {
        // The same scheme turned upright: the region has no bottom row, so its middle reaches down
        // to the lower end, and the top row is drawn a second time with y mirrored to h - y.
        loop(c, c, sw - 2 * c, sh - c, c, c, w - 2 * c, h - 2 * c);
        loop(0, c, c, sh - c, 0, c, c, h - 2 * c);
        loop(sw - c, c, c, sh - c, w - c, c, c, h - 2 * c);
        g->pushTransform();
        g->translate(0, h);
        g->scale(1, -1);
        renderTopRow();
        g->popTransform();
        renderTopRow();
    }

    void renderBack4() const { stretch(0, 0, sw, sh, 0, 0, w, h); }

    // Keeps the region's own size. One that is 60 wide over a target 40 wide starts at -10 and
    // sticks out by 10 on either side.
    void renderBack4Center() const { g->drawImageRegion(sx, sy, sw, sh, (w - sw) / 2, (h - sh) / 2); }
};

}  // namespace

UILayerRect::UILayerRect(UILayerStyle style) : blend_(VLTexture2DManager::getOpacityBlend()), style_(style) {}

std::unique_ptr<UILayerRect> UILayerRect::createWithColor(const Color& fill, const Color& border) {
    auto frame = std::make_unique<UILayerRect>(UILAYER_STYLE_COLOR);
    frame->fillColor_ = fill;
    frame->borderColor_ = border;
    frame->borderSize_ = 0;
    return frame;
}

std::unique_ptr<UILayerRect> UILayerRect::createWithImage(IImage* image, UILayerStyle style, uint16_t clip) {
    auto frame = std::make_unique<UILayerRect>(UILAYER_STYLE_COLOR);
    // Style and clip are taken over only along with an image; otherwise the frame stays a colour
    // frame and still paints something.
    if (image) {
        frame->style_ = style;
        frame->clipSize_ = clip;
        frame->setImage(image);
    }
    return frame;
}

std::unique_ptr<UILayerRect> UILayerRect::copy() const {
    auto frame = std::make_unique<UILayerRect>(*this);
    // Clearing the sprite does not reset the style, so the copy of a sprite frame draws nothing
    // until it is given a sprite or another style.
    frame->setSprite(nullptr, 0);
    return frame;
}

void UILayerRect::setImage(const std::string& name, IImage* image, uint16_t clip, const Rectangle2D& sourceRect) {
    imageName_ = name;
    image_.set(image);
    clipSize_ = clip;
    sourceRect_ = sourceRect;
}

void UILayerRect::setImage(const std::string& name, IImage* image, uint16_t clip) {
    clipSize_ = clip;
    setImage(name, image);
}

void UILayerRect::setImage(const std::string& name, IImage* image) {
    imageName_ = name;
    setImage(image);
}

void UILayerRect::setImage(IImage* image) {
    image_.set(image);
    if (image) {
        sourceRect_ = wholeImage(*image);
    }
}

void UILayerRect::setImage(std::unique_ptr<IImage> image) {
    // Must precede `adopt`, because the move empties the pointer. Null leaves the former rectangle
    // in place.
    if (image) {
        sourceRect_ = wholeImage(*image);
    }
    image_.adopt(std::move(image));
}

void UILayerRect::setImage(const UILayerImage& source, uint16_t clip) {
    imageName_ = source.getImgName();
    image_.share(source.getImageSlot());
    clipSize_ = clip;
    sourceRect_ = source.getSourceRect();
}

void UILayerRect::setSprite(CSpriteMeta* sprite, uint16_t animation) {
    sprite_ = sprite;
    spriteAnimation_ = animation;
    spriteFrame_ = 0;
    if (!sprite) {
        return;
    }
    style_ = UILAYER_STYLE_SPRITE;
    // Lets `getPreferSize` answer with the sprite's visible size. If no bounds are found, the
    // earlier size remains.
    if (CCD bounds; sprite->getVisibleBounds(animation, bounds)) {
        sourceRect_.width = bounds.getWidth();
        sourceRect_.height = bounds.getHeight();
    }
}

void UILayerRect::render(Graphics2D* g, float x, float y, float w, float h) {
    if (style_ == UILAYER_STYLE_NULL) {
        return;
    }
    // Stays in force until the function returns, so it covers whichever branch paints.
    const ScopedDrawingShift shift({x, y});
    if (style_ == UILAYER_STYLE_COLOR) {
        renderColor(g, w, h);
    } else if (style_ == UILAYER_STYLE_SPRITE) {
        // This branch comes before the image test because a sprite frame needs no image.
        // `renderImage` relies on that test, as it uses the image unchecked.
        renderSprite(g, w, h);
    } else if (getImage()) {
        renderImage(g, w, h);
    }
}

void UILayerRect::renderColor(Graphics2D* g, float w, float h) const {
    const float border = borderSize_;
    // The border is a full rectangle that the fill then covers except at the rim: 100 by 40 with a
    // border of 2 leaves a fill of 96 by 36 at (2, 2).
    if (border > 0) {
        g->setColor(borderColor_);
        g->fillRect(0, 0, w, h);
    }
    g->setColor(fillColor_);
    g->fillRect(border, border, w - 2 * border, h - 2 * border);
}

void UILayerRect::renderSprite(Graphics2D* g, float w, float h) {
    g->setBlend(blend_);
    // The sprite is only watched, so it may be gone by now. Returning on 0 also keeps the modulo
    // below from dividing by zero.
    const int frameCount = sprite_ ? sprite_->getFrameCount(spriteAnimation_) : 0;
    if (frameCount == 0) {
        return;
    }
    {
        const ScopedDrawingShift centre({w / 2, h / 2});
        sprite_->render(g, spriteAnimation_, spriteFrame_);
    }
    // Counts draws, not time: three frames run 0, 1, 2, 0, and drawing one frame object in two
    // places advances it twice.
    spriteFrame_ = static_cast<uint16_t>((spriteFrame_ + 1) % frameCount);
}

void UILayerRect::renderImage(Graphics2D* g, float w, float h) const {
    g->setBlend(blend_);
    // Replaces whatever colour an earlier draw left in the context.
    g->setColor(COLOR_WHITE);
    // Has to come before the painter runs, whose calls name source coordinates but no texture.
    g->beginImage(getImage()->getTexture2D());
    const Rectangle2D& from = sourceRect_;
    const PatchPainter painter{g,      from.x, from.y, from.width, from.height, w, h, static_cast<float>(clipSize_),
                               repeat_};
    switch (style_) {
        case UILAYER_STYLE_IMAGE_ALL_9:
            return painter.renderAll9();
        case UILAYER_STYLE_IMAGE_ALL_8:
            return painter.renderAll8(fillColor_);
        case UILAYER_STYLE_IMAGE_H_012:
            return painter.renderH012();
        case UILAYER_STYLE_IMAGE_V_036:
            return painter.renderV036();
        case UILAYER_STYLE_IMAGE_HLM:
            return painter.renderHLM();
        case UILAYER_STYLE_IMAGE_VTM:
            return painter.renderVTM();
        case UILAYER_STYLE_IMAGE_BACK_4:
            return painter.renderBack4();
        case UILAYER_STYLE_IMAGE_BACK_4_CENTER:
            return painter.renderBack4Center();
        default:
            return;
    }
}

}  // namespace vl
