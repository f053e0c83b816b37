/*
 * Loads named texture rectangles from property lists into one map for the whole process. A list is
 * first read into a map of its own and joins the shared one only when everything has succeeded, so
 * a failed load adds no frames.
 */
#include "platform/engine/sprites/SpriteFrameCache.h"

#include "platform/engine/render/Documents.h"
#include "platform/engine/render/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    // Never destroyed, as there may be no GL left when the process ends.
    static auto& cache = *new SpriteFrameCache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& listPath, const std::string& texturePath) {
    const auto list = PropertyList::load(listPath);
    const auto rects = list ? list->dictionary("frames") : std::nullopt;
    if (!rects) {
        return false;
    }
    Texture* texture = TextureCache::shared().addImage(texturePath.empty() ? list->path("texture") : texturePath);
    std::map<std::string, Ref<SpriteFrame>> frames;
    for (const std::string& name : rects->keys()) {
        Rect rect;
        rects->read(name, {&rect.origin.x, &rect.origin.y, &rect.size.width, &rect.size.height});
        frames.emplace(name, makeRef<SpriteFrame>(texture, rect));
    }
    // Asked only after the reads above, so that damage met while reading the rectangles counts
    // too.
    if (!texture || list->isDamaged()) {
        return false;
    }
    // merge() moves only names that are not in the cache yet; the other new frames go away with
    // the local map.
    frames_.merge(frames);
    return true;
}

SpriteFrame* SpriteFrameCache::findFrame(const std::string& name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& listPath) {
    // The list is read again because the cache does not record which list a frame came from.
    const auto list = PropertyList::load(listPath);
    if (const auto rects = list ? list->dictionary("frames") : std::nullopt) {
        for (const std::string& name : rects->keys()) {
            frames_.erase(name);
        }
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the map's own reference.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace engine
