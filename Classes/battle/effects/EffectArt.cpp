/*
 * Loads named or numbered effect animations, plays their sounds, and hangs scene files and
 * particle emitters under a node. An emitter passes through the functions in order: createEmitter
 * makes it, useFireTexture may replace its picture, and addEmitter comes last because it builds
 * the batch from the texture the emitter has by then. Scenes and emitter batches are both flipped
 * vertically when they are added.
 */
#include "Classes/battle/effects/EffectArt.h"

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/builder/AnimationManager.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/sprites/BatchNode.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/ui/UITextureCache.h"

namespace velora::effect_art {
namespace {

constexpr float kPassingMemoryLevel = 90;
constexpr float kKeptMemoryLevel = 100;
constexpr size_t kBatchCapacity = 500;
constexpr int kParticlesZOrder = 10;

}  // namespace

void load(SpriteExt1* layer, const std::string& folder, const std::string& sprite, bool keep) {
    layer->loadAnimation(engine::format("vista2d/effect/%s/output/effect.xml.bin", folder.c_str()), sprite, false, keep,
                         keep ? kKeptMemoryLevel : kPassingMemoryLevel);
}

// With the default prefix, number 42 gives sprite "000042" in folder "effect_000042"; the zero
// padding is part of both names.
void loadNumbered(SpriteExt1* layer, int number, bool keep, const char* prefix) {
    const std::string name = engine::format("%06d", number);
    load(layer, prefix + name, name, keep);
}

void playTone(uint16_t tone) {
    if (tone != 0) {
        SoundController::getInstance()->playEffect(tone);
    }
}

SceneBuilderBaseLayer* addScene(engine::Node* parent, const std::string& file, std::function<void()> onEnd) {
    SceneBuilderBaseLayer* layer = SceneBuilderBaseLayer::create();
    engine::Node* root = layer->loadFile(file);
    // A failed load returns before addChild, so the parent is left unchanged.
    if (!root) {
        return nullptr;
    }
    root->setAnchorPoint({0.5f, 0.5f});
    root->ignoreAnchorPointForPosition(true);
    layer->setContentSize(root->getContentSize());
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(-root->getContentSize().center());
    layer->setScaleY(-1);
    parent->addChild(layer);
    // Without an animation manager the scene is still returned, but onEnd is never called.
    if (engine::AnimationManager* animations = layer->m_pAnimationManager) {
        animations->setCompletionCallback([animations, onEnd = std::move(onEnd)] {
            // The callback is copied first, because clearing it on the next line can destroy this
            // lambda along with the onEnd it captured. Clearing before the call keeps a later
            // sequence from calling it again.
            const std::function<void()> once = onEnd;
            animations->setCompletionCallback({});
            once();
        });
    }
    return layer;
}

engine::ParticleEmitter* createEmitter(const std::string& name) {
    engine::ParticleEmitter* emitter = engine::ParticleEmitter::createFromFile(
        vl::stringFormat("ui_edit/res/big_picture/donghua/particle/{0%s}.plist", name));
    if (!emitter) {
        emitter = engine::ParticleEmitter::create({});
        emitter->stop();
    }
    emitter->setAutoRemoveOnFinish(true);
    return emitter;
}

void useFireTexture(engine::ParticleEmitter* emitter) {
    emitter->setTexture(vl::UITextureCache::sharedTextureCache()->addImage("res://fire.png"));
}

void addEmitter(engine::Node* unit, engine::ParticleEmitter* emitter) {
    emitter->settings().anchoring = engine::ParticleAnchoring::Grouped;
    engine::BatchNode* batch = engine::BatchNode::create(emitter->getTexture(), kBatchCapacity);
    batch->addChild(emitter);
    batch->setScaleY(-1);
    unit->addChild(batch, kParticlesZOrder);
}

}  // namespace velora::effect_art
