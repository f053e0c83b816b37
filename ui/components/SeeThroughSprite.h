#pragma once

#include <memory>
#include <string>

#include "platform/engine/sprites/Sprite.h"

namespace engine {
class Image;
}

namespace ui {

/// A picture that keeps its pixels' alpha in main memory, so that what asks where it paints, as `drawsAt`, leaves out
/// where it is clear: the air above a portrait's head, the sides that it fades out at. GL thread only.
class SeeThroughSprite : public engine::Sprite {
public:
    /// Null when the file cannot be loaded.
    static SeeThroughSprite* create(const std::string& path);

    SeeThroughSprite();
    ~SeeThroughSprite() override;

    /// Whether the GL point lies on a pixel of the picture, as it is drawn, that is not wholly clear. Without the
    /// pixels, the whole of its box paints.
    bool paintsAt(engine::Point point) const;

private:
    bool initWithPicture(const std::string& path);

    std::unique_ptr<engine::Image> pixels_;
};

}  // namespace ui
