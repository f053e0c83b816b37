#pragma once

#include <memory>

#include "platform/engine/base/Ref.h"

namespace vl {

class IImage;

/// The picture of a frame or a layered image: borrowed, or owned together with the slot's copies and freed with the
/// last of them.
class ImageSlot {
public:
    /// Null as well once a borrowed image or its texture has been freed.
    IImage* get() const;

    /// Borrows the image, or takes it over when the slot is set to release its data.
    void set(IImage* image);
    void adopt(std::unique_ptr<IImage> image);
    /// Shows what `other` shows and keeps it alive as `other` does, whatever this slot's own setting is.
    void share(const ImageSlot& other);

    /// Switching this off leaves an owned image to the caller.
    void setAutoRelease(bool autoRelease);
    bool isAutoRelease() const { return autoRelease_; }

private:
    void takeOver();

    engine::Weak<IImage> image_;
    std::shared_ptr<std::unique_ptr<IImage>> owner_;
    bool autoRelease_ = false;
};

}  // namespace vl
