/*
 * Keeps a frame's picture in memory and answers whether a point lies within it and on a pixel that
 * is not zero. A frame whose picture did not load still counts as a frame, and its mask is then
 * opaque everywhere while covering nothing.
 */
#include "ui/components/PixelTested.h"

#include "platform/engine/render/Image.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/ui/UITextureCache.h"

namespace ui {
namespace {

constexpr const char* kPictureFolder = "ui_edit/res/";

}  // namespace

TouchMask::TouchMask() = default;
TouchMask::~TouchMask() = default;

bool TouchMask::read(const vl::XMLNode& element) {
    const vl::XMLNode* frame = element.findChild("layout");
    if (frame && !image_) {
        image_ = vl::UITextureCache::createImage(kPictureFolder + frame->getAttribute("img"));
    }
    return frame != nullptr;
}

bool TouchMask::covers(engine::Point point) const {
    return image_ && point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(image_->getWidth()) &&
           point.y < static_cast<float>(image_->getHeight());
}

bool TouchMask::isOpaqueAt(engine::Point point) const {
    // `covers` comes first because it keeps the pixel's indices within the picture.
    return !image_ || (covers(point) && image_->getPixel(static_cast<int>(point.x), static_cast<int>(point.y)) != 0);
}

}  // namespace ui
