/*
 * Builds an avatar template from an XML document and finds the emitter positions for a given
 * frame. createFromFile parses the file and hands the root to createAvatar, which reads the body
 * with its parts and then the emitters with their positions. The template holds its own strings,
 * so the XML tree can be freed once it is built. The flag complete decides at the end whether the
 * caller gets the template or null.
 */
#include "velorasoft/graphics/avatar/TAvatar.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/graphics/editor/TemplateElement.h"

namespace vl_vista2d {

namespace {

constexpr std::string_view kAvatarClass = "com.tessel.rpg.template.TAvatar";
constexpr std::string_view kPositionClass = "com.tessel.rpg.template.TAvatar_-FramePosition";

AvatarPart createPart(const TemplateElement& e) {
    // The values are matched by position, so their order must follow the fields of AvatarPart.
    // Swapped coordinates would still compile.
    return {e.text("cpj__project__name"), e.text("cpj__object__id"), e.real("x"), e.real("y"), e.real("z")};
}

AvatarFramePosition createFramePosition(const TemplateElement& e) {
    return {e.integer("anim"), e.integer("frame"), e.real("x"), e.real("y"), e.real("z"), e.flag("hide")};
}

AvatarParticleEmitter createParticleEmitter(const TemplateElement& element) {
    AvatarParticleEmitter emitter;
    emitter.effectId = element.integer("effectID");
    emitter.priority = element.integer("priority");
    // find is asked first because the element is optional: where it is absent, the emitter simply
    // does not follow the animation.
    emitter.followAnimation = element.find("sync__anim") && element.flag("sync__anim");
    for (const TemplateElement& position : element.child("pos").children()) {
        // Children with another name are passed over.
        if (position.name() == kPositionClass) {
            emitter.positions.push_back(createFramePosition(position));
        }
    }
    return emitter;
}

}  // namespace

const AvatarFramePosition* AvatarParticleEmitter::findFirstPos(int animation, int frame) const {
    const AvatarFramePosition* nearest = nullptr;
    for (const AvatarFramePosition& position : positions) {
        // The positions may be in any order. With frames 0, 10 and 20, frame 15 accepts 0, then
        // 10, and rejects 20. Starting from -1 lets frame 0 qualify, and the strict comparison
        // keeps the first of two equal frames.
        if (position.animation == animation && position.frame <= frame &&
            position.frame > (nearest ? nearest->frame : -1)) {
            nearest = &position;
        }
    }
    return nearest;
}

const AvatarFramePosition* AvatarParticleEmitter::getPos(int animation, int frame) const {
    for (const AvatarFramePosition& position : positions) {
        if (position.animation == animation && position.frame == frame) {
            return &position;
        }
    }
    return nullptr;
}

std::unique_ptr<TAvatar> TAvatar::createFromFile(const std::string& path) {
    const std::unique_ptr<vl::XMLNode> root = vl::XMLNode::parseFromFile(path);
    return root ? createAvatar(root.get()) : nullptr;
}

std::unique_ptr<TAvatar> createAvatar(const vl::XMLNode* root) {
    // Handed on by address, so it must outlive every element read below.
    bool complete = true;
    const TemplateElement element = TemplateElement(root, &complete).child(kAvatarClass);

    auto avatar = std::make_unique<TAvatar>();
    avatar->id = element.integer("id");
    avatar->name = element.text("name");
    // A template without a body is valid, but it then has no parts either, since they are nested
    // in the body.
    if (element.find("body")) {
        const TemplateElement body = element.child("body");
        avatar->body = createPart(body);
        for (const TemplateElement& part : body.child("sub__nodes").children()) {
            avatar->parts.push_back(createPart(part));
        }
    }
    for (const TemplateElement& emitter : element.child("particles").children()) {
        avatar->emitters.push_back(createParticleEmitter(emitter));
    }
    // Tested last, after everything has been read. The move is needed because a unique_ptr cannot
    // be copied out of a conditional expression.
    return complete ? std::move(avatar) : nullptr;
}

}  // namespace vl_vista2d
