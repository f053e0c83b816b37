/*
 * Keeps particle effects by key and counts them against a budget that the managers share. The
 * first manager has the cap read from the configuration; adding an effect raises the shared count,
 * and removing effects or destroying a manager lowers it. The frame, scale and visibility calls
 * pass the same values on to each effect held.
 */
#include "Classes/units/avatars/ParticleManage.h"

#include <algorithm>

#include "Classes/app/Session.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/graphics/avatar/AvatarNodes.h"

namespace velora {

namespace {

constexpr int16_t kDefaultCap = 10;

// A missing file and a missing entry both give 10.
int16_t readCap() {
    vl::IniSimpleToolA parameters;
    if (parameters.LoadFile("parameter.ini") != SI_OK) {
        return kDefaultCap;
    }
    return static_cast<int16_t>(parameters.GetLongValue("particlenum", "number", kDefaultCap));
}

void countRemoved(int count) {
    int16_t& alive = ParticleManage::budget().s_nCurrentParticleMaxNum;
    // Keeps the shared count from falling below zero: 2 alive less 3 removed leaves 0.
    alive = static_cast<int16_t>(std::max(alive - count, 0));
}

}  // namespace

ParticleManage::Budget& ParticleManage::budget() {
    return *RunSession::hold<Budget>(RunStore::particles, [] { return new Budget{readCap()}; });
}

ParticleManage::ParticleManage() {
    budget();  // the configuration is read once, by the first
}

ParticleManage::~ParticleManage() {
    // Gives back the places of effects still held, which would otherwise go on using up the budget
    // of the other managers.
    countRemoved(getEffectNum());
}

// False means just that the budget is spent. A key in use keeps its effect, whatever effectId is
// passed, and an effect that cannot be created is neither stored nor counted; both cases give
// true.
bool ParticleManage::addParticleEffect(int key, int effectId, engine::Node* layer, engine::Node* target) {
    if (effects_.contains(key)) {
        return true;
    }
    Budget& shared = budget();
    if (shared.s_nCurrentParticleMaxNum > shared.s_nParticleMaxNum) {
        return false;
    }
    if (vl::AvatarEffectNode* effect = MyResourceManager::getInstance()->createAvatarEffectNode(effectId)) {
        ++shared.s_nCurrentParticleMaxNum;
        layer->addChild(effect);
        effect->setEffectTargetLayer(target ? target : layer);
        effects_[key] = effect;
    }
    return true;
}

void ParticleManage::removeParticleEffect(int key) {
    vl::AvatarEffectNode* effect = getAvatarEffectNode(key);
    if (effect && effect->getParent()) {
        effect->safeRemoveFromParent(true);
        countRemoved(1);
    }
    effects_.erase(key);
}

void ParticleManage::removeAllEffect() {
    for (const auto& [key, effect] : effects_) {
        if (effect->getParent()) {
            effect->removeFromParent(true);
            countRemoved(1);
        }
    }
    // Cleared after the loop, as erasing entries inside it would invalidate the iteration.
    effects_.clear();
}

vl::AvatarEffectNode* ParticleManage::getAvatarEffectNode(int key) const {
    const auto found = effects_.find(key);
    return found == effects_.end() ? nullptr : found->second.get();
}

void ParticleManage::resetLayerNode(int key, engine::Node* target) {
    // A null target changes nothing here, whereas addParticleEffect takes it to mean the layer
    // itself.
    if (vl::AvatarEffectNode* effect = getAvatarEffectNode(key); effect && target) {
        effect->setEffectTargetLayer(target);
    }
}

void ParticleManage::updateFrame(int animate, int frame, float scaleX) {
    for (const auto& [key, effect] : effects_) {
        effect->setScaleX(scaleX);
        effect->setCurrentFrame(animate, frame);
    }
}

void ParticleManage::setVisible(bool visible) {
    for (const auto& [key, effect] : effects_) {
        effect->setVisible(visible);
    }
}

}  // namespace velora
