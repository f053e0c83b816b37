#pragma once

#include <memory>
#include <string>

#include "platform/engine/render/TextureCache.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace vl {

/// The engine's texture cache, with ways to make sprites and pictures in main memory.
class UITextureCache : public engine::TextureCache {
public:
    /// The engine's shared cache; one of this class is installed when there is none yet.
    static engine::TextureCache* sharedTextureCache();

    /// An autoreleased sprite, or null when the picture cannot be loaded.
    static engine::Sprite* spriteByName(const std::string& path);
    static engine::Sprite* spriteByName(const std::string& path, const engine::Rect& rect);

    /// Decodes a JPEG (by its extension) or a PNG. Null when the file is missing, or damaged, which shows a message.
    static std::unique_ptr<engine::Image> createImage(const std::string& path);
    /// Renders text, centred vertically in the box. Null on failure.
    static std::unique_ptr<engine::Image> createImage(const std::string& text, engine::Size box,
                                                      engine::TextAlignment alignment, const std::string& fontName,
                                                      float fontSize, uint8_t r, uint8_t g, uint8_t b);
};

}  // namespace vl
