/*
 * Draws an avatar's figure and keeps its particle effects in step with it. The effect node makes
 * one child system per emitter and places each of them on every draw according to animation_ and
 * frame_. The display node shares these two fields: it renders body and parts with them, lets the
 * base class place the effects, and then steps the frame. Sprites, systems and the template are
 * held weakly, so each use has to cope with their absence.
 */
#include "velorasoft/graphics/avatar/AvatarNodes.h"

#include "velorasoft/graphics/avatar/TAvatar.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/editor/Vista2DStudio.h"
#include "velorasoft/graphics/particle/ParticleSystem.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/graphics/values/Truncate.h"

namespace vl {

using vl_vista2d::AvatarFramePosition;
using vl_vista2d::AvatarPart;
using vl_vista2d::AvatarParticleEmitter;
using vl_vista2d::TAvatar;

namespace {

CSpriteMeta* spriteOf(const AvatarPart& part, const CellResource* resource) {
    return resource ? resource->getSpriteMeta(part.objectId) : nullptr;
}

}  // namespace

AvatarEffectNode* AvatarEffectNode::node(TAvatar* avatar, Vista2DStudio* studio) {
    return engine::create<AvatarEffectNode>(avatar, studio);
}

bool AvatarEffectNode::init(TAvatar* avatar, Vista2DStudio* studio) {
    avatar_ = avatar;
    for (AvatarParticleEmitter& emitter : avatar->emitters) {
        if (ParticleSystem* system = studio->createEffect(emitter.effectId)) {
            // The pointer leads into the avatar's emitters vector, which must therefore not be
            // resized afterwards. place reads it back, and draw checks avatar_ before calling
            // place.
            system->setUserData(&emitter);
            // Stays hidden until place has found out whether this frame shows it.
            system->setVisible(false);
            addChild(system, emitter.priority);
            systems_.emplace_back(system);
        }
    }
    return true;
}

const std::vector<engine::Weak<ParticleSystem>>& AvatarEffectNode::ownSystems() {
    // The null test must come first, as only a live system can be looked up. The search is
    // recursive, so a system moved deeper into this node's tree still belongs to it.
    std::erase_if(systems_, [this](const ParticleSystem* system) { return !system || !findChildRecursion(system); });
    return systems_;
}

void AvatarEffectNode::setEffectTargetLayer(engine::Node* layer) {
    for (ParticleSystem* system : ownSystems()) {
        system->setSpawnTargetSpace(layer);
    }
}

void AvatarEffectNode::reloadImage() {
    for (ParticleSystem* system : ownSystems()) {
        system->reloadImage();
    }
}

void AvatarEffectNode::setCurrentFrame(int animation, int frame) {
    animation_ = animation;
    frame_ = frame;
}

void AvatarEffectNode::draw() {
    if (avatar_) {
        for (ParticleSystem* system : ownSystems()) {
            place(system);
        }
    }
}

void AvatarEffectNode::place(ParticleSystem* system) {
    const auto* emitter = static_cast<const AvatarParticleEmitter*>(system->getUserData());
    if (emitter->followAnimation) {
        // A following effect ignores its positions, so it sits at the origin with the node's scale
        // and gets the figure's animation and frame.
        system->offset = {};
        system->nodeScale = {getScaleX(), getScaleY()};
        system->setVisible(true);
        system->setAnimateFrame(true, animation_, frame_);
        return;
    }
    const AvatarFramePosition* position = emitter->findFirstPos(animation_, frame_);
    if (position) {
        system->offset = {position->x, position->y};
        system->setZOrderWithoutReorder(truncateToInt(position->z));
    }
    // Without a position at or before this frame the system is hidden and keeps its last offset
    // and z order. A hidden position still moves it.
    system->setVisible(position && !position->hidden);
}

AvatarDisplayNode* AvatarDisplayNode::node(TAvatar* avatar, Vista2DStudio* studio) {
    return engine::create<AvatarDisplayNode>(avatar, studio);
}

bool AvatarDisplayNode::init(TAvatar* avatar, Vista2DStudio* studio) {
    AvatarEffectNode::init(avatar, studio);
    if (avatar->body) {
        // The body is looked up among the actor resources, the parts among the avatar resources. A
        // missing sprite is tolerated in both cases, but without a body frameCount() stays 0.
        body_ = spriteOf(*avatar->body, studio->getActorResource(avatar->body->projectName));
    }
    for (const AvatarPart& part : avatar->parts) {
        if (CSpriteMeta* sprite = spriteOf(part, studio->getAvatarResource(part.projectName))) {
            parts_.emplace_back(sprite);
        }
    }
    return true;
}

void AvatarDisplayNode::draw() {
    Graphics2D* g = Graphics2D::getGobal();
    auto render = [&](const CSpriteMeta* sprite) {
        if (sprite) {
            sprite->render(g, animation_, frame_);
        }
    };
    g->setBlend(BLEND_PREMULTIPLIED);
    g->setAlpha(getAlpha());
    // The body comes first so that the parts cover it.
    render(body_);
    std::ranges::for_each(parts_, render);
    // The graphics object is shared, so the node's alpha would otherwise carry over to whatever is
    // drawn next.
    g->setAlpha(1);

    // The effects must be placed before the frame moves on, or they would run one frame ahead of
    // the figure just drawn.
    AvatarEffectNode::draw();
    if (frameCount() > 0) {
        nextCycFrame();
    }
}

unsigned AvatarDisplayNode::frameCount() const {
    return body_ ? body_->getFrameCount(animation_) : 0;
}

void AvatarDisplayNode::setCurrentAnimate(const std::string& name) {
    // An unknown name or a missing body leaves the current animation running.
    if (const int animation = body_ ? body_->getAnimateIndex(name) : -1; animation >= 0) {
        setCurrentAnimate(animation);
    }
}

void AvatarDisplayNode::setCurrentFrame(int animation, int frame) {
    // The animation has to be set first, because frameCount() reads animation_ and the frame must
    // fit the new animation.
    animation_ = Math::cycNum(animation, 0, body_ ? body_->getAnimateCount() : 0);
    frame_ = Math::cycNum(frame, 0, static_cast<int>(frameCount()));
}

bool AvatarDisplayNode::nextFrame() {
    // True is returned only by a step past the end: with 3 frames, 1 to 2 gives false, and the
    // next call stays at 2 and gives true.
    if (static_cast<unsigned>(++frame_) < frameCount()) {
        return false;
    }
    frame_ = static_cast<int>(frameCount()) - 1;
    return true;
}

void AvatarDisplayNode::nextCycFrame() {
    ++frame_;
    // Prevents a division by zero. With 3 frames, frame 2 becomes 3 and wraps to 0.
    if (frameCount() > 0) {
        frame_ = static_cast<int>(static_cast<unsigned>(frame_) % frameCount());
    }
}

void AvatarDisplayNode::nextCycFrame(int restart) {
    // restart matters only when the step leaves the animation: with 4 frames, going from 3 to 4
    // makes it take over, while going from 1 to 2 ignores it.
    if (static_cast<unsigned>(++frame_) >= frameCount() && frameCount() > 0) {
        frame_ = Math::cycNum(restart, 0, static_cast<int>(frameCount()));
    }
}

bool AvatarDisplayNode::prewFrame() {
    --frame_;
    return false;
}

}  // namespace vl
