/*
 * Makes sprites from textures in the shared cache, and images in main memory through
 * VLTexture2DManager, which bypass that cache. The caller owns an image through its unique_ptr.
 */
#include "velorasoft/ui/UITextureCache.h"

#include "platform/engine/base/Color.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/sprites/Sprite.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

namespace vl {

engine::TextureCache* UITextureCache::sharedTextureCache() {
    // Whatever cache is already installed is used as it is, even one of another class, which is
    // why the result has the engine's type.
    if (!getInstalled()) {
        install(engine::makeRef<UITextureCache>());
    }
    return getInstalled();
}

engine::Sprite* UITextureCache::spriteByName(const std::string& path) {
    engine::Texture* texture = sharedTextureCache()->addImage(path);
    // A failed load gives no texture, and it is caught here so that no sprite is built on null.
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

engine::Sprite* UITextureCache::spriteByName(const std::string& path, const engine::Rect& rect) {
    engine::Texture* texture = sharedTextureCache()->addImage(path);
    return texture ? engine::Sprite::createWithTexture(texture, rect) : nullptr;
}

std::unique_ptr<engine::Image> UITextureCache::createImage(const std::string& path) {
    return VLTexture2DManager::createImage(path);
}

std::unique_ptr<engine::Image> UITextureCache::createImage(const std::string& text, engine::Size box,
                                                           engine::TextAlignment alignment, const std::string& fontName,
                                                           float fontSize, uint8_t r, uint8_t g, uint8_t b) {
    // The text renderer takes its colour as a single ARGB number, so the three channels are packed
    // first.
    const uint32_t color = engine::Color4B::from({r, g, b}).toARGB();
    return VLTexture2DManager::createImage(text, box, alignment, fontName, fontSize, 0, color, 0);
}

}  // namespace vl
