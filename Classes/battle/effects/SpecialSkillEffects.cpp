/*
 * Varies how the basic effect steps and turns. A trap runs an arming animation and then hands over
 * to the basic update, while a story's effect replaces that update with one that can freeze. The
 * two mount effects have no owner; they hold their rider weakly and read the facing from it on
 * each update.
 */
#include "Classes/battle/effects/SpecialSkillEffects.h"

#include "Classes/battle/effects/EffectArt.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace velora {
namespace {

/// The full set, and the arming in both facings.
constexpr int kFullTrapSet = 7;
constexpr int kTailArt = 2;

int sideOf(const PlayerSprite* avatar) {
    return avatar && SpriteBase::facesLeft(avatar->getDirection()) ? 1 : 0;
}

}  // namespace

void TripSkillEffect::setDefaut(int animationCount) {
    if (animationCount == kFullSet) {
        return;
    }
    if (animationCount != kFullTrapSet) {
        removeNode1();
    }
    if (animationCount <= 3) {
        frontActions_.fill(animationCount <= 1 ? 0 : 1);
        // With so few animations the same one serves twice, first as the arming and then as the
        // effect.
        armingActions_ = frontActions_;
        return;
    }
    // `setDirection` calls this only when the picture has its data, so the pointer is not null
    // here.
    if (cellSprite_->getMeta()->getFrameCount(1) == 0) {
        backActions_.fill(0);
    }
    if (animationCount >= kFullTrapSet) {
        armingActions_ = {6, -6, -5, 5};
    }
}

void TripSkillEffect::changeDirection() {
    face(backSprite_, backActions_[direction_]);
    face(cellSprite_, (armed_ ? frontActions_ : armingActions_)[direction_]);
}

void TripSkillEffect::update(float dt) {
    if (armed_) {
        SkillElement::update(dt);
        return;
    }
    if (!cellSprite_->isLoadFinish()) {
        return;
    }
    if (cellSprite_->isEnd()) {
        armed_ = true;
        // `face` does nothing if the arming and the usual animation are the same, so the rewind
        // and the showing must be done here. They come first because `face` may still hide a layer
        // that lacks its animation.
        cellSprite_->setCurrentFrame(0);
        cellSprite_->setVisible(true);
        changeDirection();
    } else {
        cellSprite_->changeToNextFrame();
        // A queued attack is cast during the arming too.
        actProcess();
    }
}

void SingleSpecialEffect::update(float) {
    // Tested before the freeze, so a frozen effect can still be removed.
    if (removeNow_) {
        finish();
        return;
    }
    updateDirection();
    if (stopped_ || !cellSprite_->isLoadFinish()) {
        return;
    }
    if (!cellSprite_->isEnd()) {
        cellSprite_->changeToNextFrame();
        stopped_ = cellSprite_->getCurentFrame() == stopFrame_;
    } else if (isBuff_) {
        // A buff that reaches its end rests on its stop frame if it has one; otherwise it starts
        // again from frame 0.
        stopped_ = stopFrame_ != kNeverStop;
        cellSprite_->setCurrentFrame(stopped_ ? stopFrame_ : 0);
    } else if (!backSprite_) {
        finish();
    }
}

SkillHorseEffect::SkillHorseEffect(PlayerSprite* avatar, AddSpriteListener* listener)
    : SkillElement(sideOf(avatar), nullptr, listener), avatar_(avatar) {}

void SkillHorseEffect::updateDirection() {
    setDirection(sideOf(avatar_));
}

void SkillHorseEffect::changeDirection() {
    if (backSprite_) {
        backSprite_->setAction(backActions_[direction_], false);
    }
    cellSprite_->setAction(frontActions_[direction_], false);
}

HorseTailEffect* HorseTailEffect::initHorseTailEffect(PlayerSprite* avatar, int tailId, AddSpriteListener* listener) {
    auto* tail = engine::make<HorseTailEffect>(avatar, listener);
    tail->loadingTailEffect(tailId);
    return tail;
}

HorseTailEffect::HorseTailEffect(PlayerSprite* avatar, AddSpriteListener* listener)
    : SkillElement(0, nullptr, listener), avatar_(avatar) {}

void HorseTailEffect::loadingTailEffect(int tailId) {
    effect_art::loadNumbered(cellSprite_, tailId, false, "tail_");
    setIsBuff(true);
    updateDirection();
}

void HorseTailEffect::updateDirection() {
    // The last facing starts at -1, so the first call sets an animation; later ones do so only
    // when the rider has turned. Without a rider the tail keeps its facing.
    if (avatar_ && std::exchange(lastFacing_, avatar_->getDirection()) != avatar_->getDirection()) {
        cellSprite_->setAction(SpriteBase::facingArt(kTailArt, lastFacing_), true);
    }
}

}  // namespace velora
