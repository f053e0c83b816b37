/*
 * Tracks a picture by weak reference and, when the slot owns it, through a box shared with its
 * copies.
 */
#include "velorasoft/ui/ImageSlot.h"

#include <tuple>

#include "velorasoft/graphics/draw/IImage.h"

namespace vl {

IImage* ImageSlot::get() const {
    return image_ && image_->getTexture2D() ? image_.get() : nullptr;
}

void ImageSlot::set(IImage* image) {
    // Setting the same image again must not reset `owner_`, which could free the image about to be
    // stored.
    if (image && image == get()) {
        return;
    }
    image_ = image;
    owner_.reset();
    if (autoRelease_) {
        takeOver();
    }
}

void ImageSlot::adopt(std::unique_ptr<IImage> image) {
    autoRelease_ = true;
    set(image.release());
}

void ImageSlot::share(const ImageSlot& other) {
    image_ = other.image_;
    owner_ = other.owner_;
}

void ImageSlot::setAutoRelease(bool autoRelease) {
    if (autoRelease == autoRelease_) {
        return;
    }
    autoRelease_ = autoRelease;
    if (autoRelease) {
        takeOver();
    } else if (owner_) {
        // Emptying the shared box ends the ownership for every slot that shares it, not just this
        // one.
        std::ignore = owner_->release();
        owner_.reset();
    }
}

void ImageSlot::takeOver() {
    if (image_ && !owner_) {
        owner_ = std::make_shared<std::unique_ptr<IImage>>(image_.get());
    }
}

}  // namespace vl
