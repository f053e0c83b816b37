/*
 * Maps picture paths to textures, each held by a counted reference. One mutex guards the
 * process-wide cache pointer and another the map of each cache.
 */
#include "platform/engine/render/TextureCache.h"

#include "platform/engine/base/Log.h"

namespace engine {

namespace {

std::mutex installMutex;

/// Never destroyed, as there may be no GL left when the process ends.
Ref<TextureCache>& installed() {
    static auto& cache = *new Ref<TextureCache>;
    return cache;
}

}  // namespace

TextureCache& TextureCache::shared() {
    const std::scoped_lock lock(installMutex);
    // `installed` returns a bare reference to the shared pointer, so its callers take
    // `installMutex` first.
    if (!installed()) {
        installed() = makeRef<TextureCache>();
    }
    return *installed();
}

TextureCache* TextureCache::getInstalled() {
    const std::scoped_lock lock(installMutex);
    return installed();
}

void TextureCache::install(TextureCache* cache) {
    const std::scoped_lock lock(installMutex);
    installed() = cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* known = findTexture(path)) {
        return known;
    }
    // Loaded without the lock, so that a slow file does not block other lookups. Two threads may
    // load the same path; `try_emplace` keeps the first one stored and both callers get that one.
    Ref<Texture> texture = makeRef<Texture>();
    if (!texture->initWithFile(path)) {
        log("TextureCache: cannot load %s", path.c_str());
        return nullptr;
    }
    const std::scoped_lock lock(mutex_);
    return textures_.try_emplace(path, std::move(texture)).first->second;
}

Texture* TextureCache::findTexture(const std::string& path) const {
    const std::scoped_lock lock(mutex_);
    const auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    const std::scoped_lock lock(mutex_);
    // A count of 1 is the cache's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    const std::scoped_lock lock(mutex_);
    textures_.clear();
}

}  // namespace engine
