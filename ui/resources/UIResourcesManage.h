#pragma once

#include <string>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Sprite;
}

namespace ui {

/// Where widgets and windows get their engine sprites. It also keeps the interface's memory settings, which at present
/// refuse nothing. Sprites come autoreleased, and are null when the picture or the frame is missing.
class UIResourcesManage {
public:
    static UIResourcesManage* sharedResManage();

    static engine::Sprite* create(const std::string& path, bool checksMemory = false);
    static engine::Sprite* create(const std::string& path, const engine::Rect& rect, bool checksMemory = false);
    static engine::Sprite* spriteWithFrameName(const std::string& name, bool checksMemory = false);

    static void addSpriteFramesWithFile(const std::string& listPath, const std::string& texturePath);
    static void removeSpriteFramesFromFile(const std::string& listPath);
    template <class Texture>
    static Texture* textureManage(Texture* texture) {
        return texture;
    }

    void setMaxMemory(int megabytes) { maxBytes_ = megabytes * kBytesPerMegabyte; }
    /// In bytes.
    int getMaxMemory() const { return maxBytes_; }
    /// The percentage of the textures to release at the maximum.
    void setReleaseProportion(int percent) { releasePercent_ = percent; }
    int getReleaseProportion() const { return releasePercent_; }
    /// Whether another sprite may be made.
    bool checkMemory(bool) const { return true; }

private:
    static constexpr int kBytesPerMegabyte = 1 << 20;

    int maxBytes_ = 0;
    int releasePercent_ = 0;
};

}  // namespace ui
