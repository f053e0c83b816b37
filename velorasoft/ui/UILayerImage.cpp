/*
 * Draws one region of a picture through the 2D context, at its own size, stretched to a box or
 * placed in it by an anchor. The setters record the name, the image slot and the source rectangle,
 * and the plain and anchored draws both end in the sized one, which sets the blend and draws
 * nothing while no image is held.
 */
#include "velorasoft/ui/UILayerImage.h"

#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"
#include "velorasoft/graphics/values/ImageAnchor.h"

namespace vl {

Rectangle2D wholeImage(const IImage& image) {
    return {0, 0, static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight())};
}

UILayerImage::UILayerImage() : blend_(VLTexture2DManager::getOpacityBlend()) {}

std::unique_ptr<UILayerImage> UILayerImage::createFromPath(const std::string& path) {
    std::unique_ptr<IImage> image = IImage::createFromFile(path);
    if (!image) {
        return nullptr;
    }
    // Measured before the move below, which leaves `image` empty.
    const Rectangle2D source = wholeImage(*image);
    auto layerImage = std::make_unique<UILayerImage>();
    layerImage->setImage(path, std::move(image), source);
    return layerImage;
}

std::unique_ptr<UILayerImage> UILayerImage::copy() const {
    return std::make_unique<UILayerImage>(*this);
}

void UILayerImage::setImage(const std::string& name, IImage* image) {
    imageName_ = name;
    image_.set(image);
    // A null image keeps the earlier rectangle, so `getSourceRect` still reports the old size.
    if (image) {
        sourceRect_ = wholeImage(*image);
    }
}

void UILayerImage::setImage(const std::string& name, std::unique_ptr<IImage> image, const Rectangle2D& sourceRect) {
    imageName_ = name;
    image_.adopt(std::move(image));
    sourceRect_ = sourceRect;
}

void UILayerImage::render(Graphics2D* g, float x, float y) const {
    render(g, x, y, sourceRect_.width, sourceRect_.height);
}

void UILayerImage::render(Graphics2D* g, float x, float y, float w, float h) const {
    if (const IImage* image = getImage()) {
        g->setBlend(blend_);
        g->drawImageRegionSize(image->getTexture2D(), sourceRect_.x, sourceRect_.y, sourceRect_.width,
                               sourceRect_.height, x, y, w, h);
    }
}

void UILayerImage::renderAnchor(Graphics2D* g, float x, float y, float w, float h, int anchor) const {
    // Passes on the room left over: a region 40 wide in a box 100 wide leaves 60, and a region
    // wider than the box gives a negative amount.
    const Point2D offset = anchorOffset(anchor, w - sourceRect_.width, h - sourceRect_.height);
    render(g, x + offset.x, y + offset.y);
}

}  // namespace vl
