/*
 * Supplies the behaviour that avatars share unless their kind overrides it: sounds for skills,
 * rebirth, opacity and load tracking, mostly by way of the body layer.
 */
#include "Classes/units/avatars/SpriteBase.h"

#include "Classes/units/avatars/AvatarListeners.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/update/cache/MyResourceManager.h"

namespace velora {

namespace {
constexpr uint8_t kFireWithoutAttack = 2;
}  // namespace

uint32_t SpriteBase::setSkillFireAction(uint8_t fireType) {
    if (fireType != kFireWithoutAttack) {
        setAttackAction();
    }
    // Read after the attack has started, because setAttackAction may change current_.
    return getDefaultSoundFromAction(current_);
}

void SpriteBase::reborn() {
    current_ = 0;
    setAction(0);
}

void SpriteBase::startDoingSchdu(float interval) {
    schedule(&SpriteBase::doing, interval);
}

void SpriteBase::setPlayerSpriteListner(PlayerSpriteListner* listener) {
    playerSpriteListner_ = listener;
}

bool SpriteBase::isLoadFinish() {
    return isBodyLoaded();
}

void SpriteBase::setAlpha(float alpha) {
    if (body_) {
        body_->setAlpha(alpha);
    }
}

// Maps 0 to 255 onto an alpha of 0 to 1, so 51 gives 0.2. A direct setAlpha does not change what
// getOpacity reports.
void SpriteBase::setOpacity(uint8_t opacity) {
    setAlpha(opacity / 255.0f);
    opacity_ = opacity;
}

void SpriteBase::loadLayer(SpriteExt1* layer, const std::string& path, const std::string& name, bool async,
                           bool isConst, float memLv) {
    // Must be asked before loadAnimation, which itself adds the file to the cache.
    if (!MyResourceManager::getInstance()->isResourceLoaded(path)) {
        notResident_ = true;
    }
    layer->loadAnimation(path, name, async, isConst, memLv);
}

bool SpriteBase::isBodyLoaded() const {
    return body_ && body_->isLoadFinish();
}

}  // namespace velora
