#pragma once

#include <memory>
#include <string>

#include "platform/engine/base/Watchable.h"
#include "velorasoft/graphics/values/Blend.h"
#include "velorasoft/graphics/values/Shapes.h"
#include "velorasoft/ui/ImageSlot.h"

namespace vl {

class Graphics2D;

/// A region of a picture, drawn at its own size, stretched or anchored: a button's caption, an image box's content.
class UILayerImage : public engine::Watchable {
public:
    UILayerImage();

    /// Null when the file cannot be loaded.
    static std::unique_ptr<UILayerImage> createFromPath(const std::string& path);
    virtual std::unique_ptr<UILayerImage> copy() const;

    /// Borrows the whole image.
    void setImage(const std::string& name, IImage* image);
    /// Owns the image, together with its copies.
    void setImage(const std::string& name, std::unique_ptr<IImage> image, const Rectangle2D& sourceRect);

    IImage* getImage() const { return image_.get(); }
    const ImageSlot& getImageSlot() const { return image_; }
    const std::string& getImgName() const { return imageName_; }
    const Rectangle2D& getSourceRect() const { return sourceRect_; }
    void setAutoReleaseData(bool autoRelease) { image_.setAutoRelease(autoRelease); }
    bool isAutoReleaseData() const { return image_.isAutoRelease(); }

    void render(Graphics2D* g, float x, float y) const;
    void render(Graphics2D* g, float x, float y, float w, float h) const;
    /// At its own size, placed in the box by an `ImageAnchor`.
    void renderAnchor(Graphics2D* g, float x, float y, float w, float h, int anchor) const;

private:
    ImageSlot image_;
    Rectangle2D sourceRect_;
    std::string imageName_;
    Blend blend_;
};

/// The rectangle that covers all of an image.
Rectangle2D wholeImage(const IImage& image);

}  // namespace vl
