/*
 * Plays effect animations as units of the world. The setShow calls load the art and note in
 * lacksArt_ whether it came; update then advances the frames, holds the last one or leaves the
 * world. SkillEvent keeps no such note and never leaves by itself.
 */
#include "Classes/battle/effects/BlinkSkill.h"

#include <array>

#include "Classes/battle/effects/EffectArt.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace velora {
namespace {

// Indexed by the two lowest bits of the direction, so any value finds an entry: 4 reads the first
// and -1 the last.
constexpr std::array kActionByDirection{2, -1, 0, 1};
constexpr float kKeptMemoryLevel = 100;

}  // namespace

BlinkSkill::BlinkSkill(int16_t direction) : direction_(direction) {
    createCellSprite();
}

void BlinkSkill::setShow(uint16_t sound, uint16_t resource) {
    if (resource == 0) {
        // Nothing is loaded for 0, so an effect without earlier art leaves at its next update.
        lacksArt_ = !cellSprite_->isLoadFinish();
        return;
    }
    effect_art::loadNumbered(cellSprite_, resource, true);
    const vl::CSpriteMeta* art = cellSprite_->getMeta();
    // Art with two animations or fewer has no facings and plays action 0.
    cellSprite_->setAction(art && art->getAnimateCount() > 2 ? kActionByDirection[direction_ & 3] : 0, true);
    effect_art::playTone(sound);
    lacksArt_ = !cellSprite_->isLoadFinish();
}

void BlinkSkill::setShow(const std::string& name, const std::string& spriteName) {
    effect_art::load(cellSprite_, name, spriteName, false);
    cellSprite_->setAction(0, true);
    lacksArt_ = !cellSprite_->isLoadFinish();
}

void BlinkSkill::setShowByPath(const std::string& path, const std::string& spriteName) {
    cellSprite_->loadAnimation(path, spriteName, false, true, kKeptMemoryLevel);
    cellSprite_->setAction(0, true);
    lacksArt_ = !cellSprite_->isLoadFinish();
}

void BlinkSkill::setCCBResource(const std::string& file) {
    // lacksArt_ is left untouched, so update does not end the unit for its missing sprite while
    // the scene plays; the callback removes it.
    effect_art::addScene(this, file, [this] { removeFromParent(); });
}

void BlinkSkill::update(float) {
    if (!cellSprite_->isLoadFinish()) {
        if (lacksArt_) {
            leaveWorld();  // it would wait for good: a server may name any number of effects that the packs lack
        }
        return;
    }
    // Looping comes first: for a buff, holdsEnd_ has no effect.
    if (isBuff_ || !cellSprite_->isEnd()) {
        cellSprite_->updateFrame();
    } else if (!holdsEnd_) {
        leaveWorld();
    }
}

void SkillEvent::setShow(uint16_t sound, uint16_t resource) {
    if (resource != 0) {
        effect_art::loadNumbered(cellSprite_, resource, false);
        cellSprite_->setAction(0, true);
        effect_art::playTone(sound);
    }
}

void SkillEvent::update(float) {
    cellSprite_->updateFrame();
}

}  // namespace velora
