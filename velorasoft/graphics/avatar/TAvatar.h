#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/base/Watchable.h"

namespace vl {
class XMLNode;
}

namespace vl_vista2d {

/// One sprite of a figure. Every part is drawn at the node's origin, whatever its coordinates.
struct AvatarPart {
    std::string projectName;
    std::string objectId;  ///< The sprite's name in that project.
    float x = 0;
    float y = 0;
    float z = 0;
};

/// Where an emitter sits from one frame on.
struct AvatarFramePosition {
    int animation = 0;
    int frame = 0;
    float x = 0;
    float y = 0;
    float z = 0;
    bool hidden = false;
};

/// A particle effect attached to a figure.
struct AvatarParticleEmitter {
    int effectId = 0;
    int priority = 0;  ///< The effect's first z order.
    std::vector<AvatarFramePosition> positions;
    bool followAnimation = false;  ///< The particles show the figure's frame, and the positions are not used.

    /// The position at this frame of the animation or else at the nearest earlier one; null without any.
    const AvatarFramePosition* findFirstPos(int animation, int frame) const;
    /// The position at exactly this frame, or null.
    const AvatarFramePosition* getPos(int animation, int frame) const;
};

/// The template of a figure: a body, further sprites drawn over it in step, and effects that follow it.
class TAvatar : public engine::Watchable {
public:
    /// Null when the file cannot be parsed, holds no template or lacks a required element.
    static std::unique_ptr<TAvatar> createFromFile(const std::string& path);

    int id = 0;
    std::string name;
    std::optional<AvatarPart> body;
    std::vector<AvatarPart> parts;
    std::vector<AvatarParticleEmitter> emitters;
};

/// The same from a parsed document.
std::unique_ptr<TAvatar> createAvatar(const vl::XMLNode* root);

}  // namespace vl_vista2d
