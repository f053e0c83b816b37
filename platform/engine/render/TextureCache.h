#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/engine/base/Object.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/Texture.h"

namespace engine {

/// Keeps one texture for each picture file.
class TextureCache : public Object {
public:
    /// The installed cache, or a plain one made on first use.
    static TextureCache& shared();
    /// Null until one is installed or `shared` has made one.
    static TextureCache* getInstalled();
    static void install(TextureCache* cache);

    /// The file's texture, loaded if need be; null, with a log line, when it cannot be. Any thread.
    Texture* addImage(const std::string& path);
    /// Null unless it is cached.
    Texture* findTexture(const std::string& path) const;

    /// Drops the textures that nothing else holds.
    void removeUnusedTextures();
    /// Sprites keep the textures that they show.
    void removeAllTextures();

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Ref<Texture>> textures_;
};

}  // namespace engine
