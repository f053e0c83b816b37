#pragma once

#include <map>
#include <string>

#include "platform/engine/render/Texture.h"

namespace engine {

/// A named rectangle of a texture.
struct SpriteFrame : Object {
    SpriteFrame(Texture* frameTexture, const Rect& frameRect) : texture(frameTexture), rect(frameRect) {}

    Ref<Texture> texture;
    Rect rect;
};

/// The frames of the frame lists that have been loaded, by name. The format is in docs/engine-formats.md.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    /// Names that are known already keep their frames. `texturePath` overrides the list's own picture. False, with a
    /// log line, when the list or the picture cannot be loaded.
    bool addSpriteFramesWithFile(const std::string& listPath, const std::string& texturePath = {});
    /// Null for an unknown name.
    SpriteFrame* findFrame(const std::string& name) const;

    /// Drops the frames that nothing else holds. A sprite holds only the texture, which it keeps either way.
    void removeUnusedSpriteFrames();
    /// Drops the frames that have the names in a list.
    void removeSpriteFramesFromFile(const std::string& listPath);
    void removeSpriteFrames() { frames_.clear(); }

private:
    std::map<std::string, Ref<SpriteFrame>> frames_;
};

}  // namespace engine
