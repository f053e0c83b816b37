/*
 * Loads a picture twice, as the sprite's texture and as pixels in memory, and looks up the pixel
 * under a point to tell whether the sprite paints there.
 */
#include "ui/components/SeeThroughSprite.h"

#include <cmath>

#include "platform/engine/base/Object.h"
#include "platform/engine/render/Image.h"
#include "velorasoft/ui/UITextureCache.h"

namespace ui {

SeeThroughSprite* SeeThroughSprite::create(const std::string& path) {
    return engine::initialised(new SeeThroughSprite, &SeeThroughSprite::initWithPicture, path);
}

SeeThroughSprite::SeeThroughSprite() = default;
SeeThroughSprite::~SeeThroughSprite() = default;

bool SeeThroughSprite::initWithPicture(const std::string& path) {
    if (!initWithFile(path)) {
        return false;
    }
    // Just the texture decides success; without these pixels `paintsAt` falls back to the box.
    pixels_ = vl::UITextureCache::createImage(path);
    return true;
}

bool SeeThroughSprite::paintsAt(engine::Point point) const {
    const engine::Size size = getContentSize();
    const engine::Point local = convertToNodeSpace(point);
    // A box without width or height also leaves here, before the divisions below.
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) {
        return false;
    }
    if (!pixels_ || !pixels_->hasAlpha()) {
        return true;
    }
    // The picture's rows run down from its top, the node's points up from its foot.
    const auto x = static_cast<int>(std::floor(local.x / size.width * static_cast<float>(pixels_->getWidth())));
    // In a box 100 high with a picture of 200 rows, a point at height 75 falls on row 25 / 100 *
    // 200 = 50.
    const auto y =
        static_cast<int>(std::floor((size.height - local.y) / size.height * static_cast<float>(pixels_->getHeight())));
    return pixels_->getPixel(x, y) != 0;
}

}  // namespace ui
