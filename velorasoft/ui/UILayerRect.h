#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/base/Watchable.h"
#include "velorasoft/graphics/values/Blend.h"
#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/graphics/values/Shapes.h"
#include "velorasoft/ui/ImageSlot.h"
#include "velorasoft/ui/UILayerStyle.h"

namespace vl {

class CSpriteMeta;
class Graphics2D;
class UILayerImage;

/// A frame: what paints the background of a component over any width and height.
class UILayerRect : public engine::Watchable {
public:
    /// The corner width that callers pass for the styles which have no corners.
    static constexpr uint16_t kDefaultClip = 8;

    explicit UILayerRect(UILayerStyle style = UILAYER_STYLE_COLOR);

    /// Has a border size of 0, so only the fill shows.
    static std::unique_ptr<UILayerRect> createWithColor(const Color& fill, const Color& border);
    /// Borrows the image; without one the result is the default colour frame.
    static std::unique_ptr<UILayerRect> createWithImage(IImage* image, UILayerStyle style, uint16_t clip);

    /// Shares the image. A sprite is not carried over.
    virtual std::unique_ptr<UILayerRect> copy() const;
    /// Leaves the context's colour and blend changed. A sprite advances by one frame with each call.
    virtual void render(Graphics2D* g, float x, float y, float w, float h);

    // The image is borrowed unless `setAutoReleaseData` is on. Without a rectangle, all of it is the source.
    void setImage(const std::string& name, IImage* image, uint16_t clip, const Rectangle2D& sourceRect);
    void setImage(const std::string& name, IImage* image, uint16_t clip);
    void setImage(const std::string& name, IImage* image);
    void setImage(IImage* image);
    /// Owns the image, together with the frame's copies.
    void setImage(std::unique_ptr<IImage> image);
    /// Takes the name, image and region of `source`, which may then be destroyed even if it owns its image.
    void setImage(const UILayerImage& source, uint16_t clip);
    /// A sprite that is not null also selects the sprite style. It is only watched.
    void setSprite(CSpriteMeta* sprite, uint16_t animation);

    void setAutoReleaseData(bool autoRelease) { image_.setAutoRelease(autoRelease); }
    bool isAutoReleaseData() const { return image_.isAutoRelease(); }

    IImage* getImage() const { return image_.get(); }
    CSpriteMeta* getSprite() const { return sprite_; }
    const Rectangle2D& getSourceRect() const { return sourceRect_; }
    Size2D getPreferSize() const { return {sourceRect_.width, sourceRect_.height}; }

    const std::string& getImgName() const { return imageName_; }
    void setImgName(const std::string& name) { imageName_ = name; }
    UILayerStyle getStyle() const { return style_; }
    void setStyle(UILayerStyle style) { style_ = style; }
    const Color& getFillColor() const { return fillColor_; }
    void setFillColor(const Color& color) { fillColor_ = color; }
    const Color& getBorderColor() const { return borderColor_; }
    void setBorderColor(const Color& color) { borderColor_ = color; }
    uint16_t getBorderSize() const { return borderSize_; }
    void setBorderSize(uint16_t size) { borderSize_ = size; }
    /// The width of the caps, edges and corners of the image styles.
    uint16_t getClipSize() const { return clipSize_; }
    void setClipSize(uint16_t size) { clipSize_ = size; }
    /// Whether the middle parts are tiled instead of stretched.
    bool isRepeat() const { return repeat_; }
    void setRepeat(bool repeat) { repeat_ = repeat; }

private:
    void renderColor(Graphics2D* g, float w, float h) const;
    void renderSprite(Graphics2D* g, float w, float h);
    void renderImage(Graphics2D* g, float w, float h) const;

    ImageSlot image_;
    Blend blend_;
    engine::Weak<CSpriteMeta> sprite_;
    uint16_t spriteAnimation_ = 0;
    uint16_t spriteFrame_ = 0;
    Rectangle2D sourceRect_{0, 0, 0, 0};
    UILayerStyle style_;
    Color fillColor_ = COLOR_GRAY;
    Color borderColor_ = COLOR_WHITE;
    uint16_t borderSize_ = 2;
    uint16_t clipSize_ = 0;
    std::string imageName_;
    bool repeat_ = false;
};

}  // namespace vl
