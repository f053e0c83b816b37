/*
 * Shows one effect as a front layer, which is the unit's own picture, and a back layer that hangs
 * in the owner if there is one. It shows either numbered animations, which `update` steps frame by
 * frame, or two scenes, which report their own ends. Each update refreshes the direction, steps
 * the front and then the back, and casts at most one queued packet. When the play is over,
 * `finish` takes the effect out, through the listener if it has no owner. The back layer of an
 * owned effect is not its child, so it has to be removed separately.
 */
#include "Classes/battle/effects/SkillElement.h"

#include "Classes/battle/effects/EffectArt.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace velora {

SkillElement::SkillElement(unsigned direction, Unit* owner, AddSpriteListener* listener)
    : direction_(static_cast<int>(direction % 4)), backSprite_(SpriteExt1::spriteWithNULL()), owner_(owner) {
    setAddSpriteListner(listener);
    (owner ? owner : this)->addChild(backSprite_, kShadowZOrder);
    createCellSprite();
}

SkillElement::~SkillElement() {
    if (owner_) {
        removeNode1();
    }
}

void SkillElement::onExit() {
    if (owner_) {
        removeNode1();
    }
    Unit::onExit();
}

void SkillElement::removeNode1() {
    // The pointer is cleared first, so a second call, as from `onExit` and then the destructor,
    // does nothing.
    if (SpriteExt1* back = std::exchange(backSprite_, nullptr)) {
        back->removeFromParent();
    }
}

void SkillElement::finish() {
    if (!owner_ && addSpriteListener_) {
        addSpriteListener_->removeSp(this);
    } else {
        safeRemoveFromParent(true);
    }
}

void SkillElement::setShow(uint16_t sound, uint16_t resource) {
    setShow(sound, resource, UtilExt::getSkillIsCCbiAnim(resource));
}

void SkillElement::setShow(uint16_t sound, uint16_t resource, int sceneForm) {
    if (sceneForm == 0) {
        setOldShow(sound, resource);
        return;
    }
    if (backSprite_) {
        backScene_ =
            effect_art::addScene(backSprite_, engine::format("%db.ccbi", resource), [this] { endScene(backScene_); });
    }
    // Resource 12 gives "12b.ccbi" behind and "12f.ccbi" in front.
    frontScene_ =
        effect_art::addScene(cellSprite_, engine::format("%df.ccbi", resource), [this] { endScene(frontScene_); });
    setDirection(direction_);
    effect_art::playTone(sound);
}

void SkillElement::endScene(engine::Weak<SceneBuilderBaseLayer>& scene) {
    // A buff keeps its scenes when they end.
    if (isBuff_ || !scene) {
        return;
    }
    std::exchange(scene, nullptr)->removeFromParent();
    // The first of two scenes to end leaves the other playing; the last one finishes the effect.
    if (!backScene_ && !frontScene_) {
        finish();
    }
}

void SkillElement::setOldShow(uint16_t sound, uint16_t resource) {
    if (resource == 0) {
        return;
    }
    aniIndex_ = resource;
    effect_art::loadNumbered(cellSprite_, resource, false);
    if (backSprite_ && cellSprite_->isLoadFinish()) {
        effect_art::loadNumbered(backSprite_, resource, false);
    }
    setDirection(direction_);
    effect_art::playTone(sound);
}

void SkillElement::setAlpha(float alpha) {
    cellSprite_->setAlpha(alpha);
    if (backSprite_) {
        backSprite_->setAlpha(alpha);
    }
}

void SkillElement::setNode2Postion(float x, float y) {
    cellSprite_->setPosition(x, y);
}

void SkillElement::setRotation(float degrees) {
    cellSprite_->setRotation(degrees);
    if (backSprite_) {
        backSprite_->setRotation(degrees);
    }
}

void SkillElement::setDirection(int direction) {
    // The mask wraps any number into the tables: 5 becomes 1, and -1 becomes 3.
    direction_ = direction & 3;
    if (const vl::CSpriteMeta* art = cellSprite_->getMeta()) {
        setDefaut(art->getAnimateCount());
        changeDirection();
    }
}

void SkillElement::setDefaut(int animationCount) {
    if (animationCount != kFullSet) {
        removeNode1();
        // All directions then share one animation: 0 if the file has at most one, 1 for two or
        // three, otherwise 3.
        frontActions_.fill(animationCount <= 1 ? 0 : animationCount <= 3 ? 1 : 3);
    }
}

void SkillElement::face(SpriteExt1* layer, int action) {
    // `update` comes here every frame, so an animation already playing must be left alone or it
    // would restart each time.
    if (layer && layer->isLoadFinish() && layer->getCurrentAction() != action) {
        layer->setAction(action, true);
        layer->setVisible(layer->getCurrentAction() == action);
    }
}

void SkillElement::changeDirection() {
    face(backSprite_, backActions_[direction_]);
    face(cellSprite_, frontActions_[direction_]);
}

void SkillElement::update(float) {
    updateDirection();
    if (cellSprite_->isLoadFinish()) {
        // When the front has finished the effect, the back is not stepped, so `finish` is not
        // called twice and nothing is cast afterwards.
        if (stepFront() && stepBack()) {
            actProcess();
        }
    } else if (owner_ && !isBuff_ && !frontScene_ && !backScene_) {
        // With nothing to play it would never end, and its owner would collect one for every hit.
        finish();
    }
}

bool SkillElement::stepFront() {
    if (isBuff_) {
        cellSprite_->updateFrame();
    } else if (!cellSprite_->isEnd()) {
        cellSprite_->changeToNextFrame();
    } else if (!backSprite_) {
        // A front that ends first waits for the back; the effect is over when both are.
        finish();
        return false;
    }
    return true;
}

bool SkillElement::stepBack() {
    if (backSprite_) {
        if (isBuff_) {
            backSprite_->updateFrame();
        } else if (backSprite_->changeToNextFrame(); backSprite_->isEnd()) {
            removeNode1();
        }
    }
    // Checked after the back may have gone: an effect with no visible layer is over, even a buff.
    const bool shown = cellSprite_->isVisible() || (backSprite_ && backSprite_->isVisible());
    if (!shown) {
        finish();
    }
    return shown;
}

void SkillElement::actProcess() {
    if (actList_.empty()) {
        return;
    }
    // The packet is taken out before it is looked at, so one that is dropped does not block the
    // queue.
    const ActPack pack = std::move(actList_.front());
    actList_.pop_front();
    if (pack.kind != ActPack::kAttack) {
        return;
    }
    aimAtSprite(pack.aim);
    if (pack.skillId != kNormalAttackSkill) {
        doSkill(pack.skillDisplay ? &*pack.skillDisplay : nullptr, pack.skillId, getAim());
    }
}

void SkillElement::doSkill(const SkillDisplay* display, uint32_t, Unit* target) {
    // Without a target the earlier aim stands.
    if (target) {
        setAim(target);
    }
    if (!display) {
        return;
    }
    // An effect fires at once, so all that is left of the wind-up is its sound.
    const bool charges = display->getChargeEffectRes() != 0 || display->getChargeEffectSound() != 0;
    // The sound depends on its picture: a charge picture of 7 plays the charge sound. The
    // channel's pair counts only if the display has neither a charge picture nor a charge sound.
    if ((charges ? display->getChargeEffectRes() : display->getChannelEffectRes()) != 0) {
        effect_art::playTone(charges ? display->getChargeEffectSound() : display->getChannelEffectSound());
    }
    toSkillFire(*display);
}

void SkillElement::toSkillFire(const SkillDisplay& display) {
    if (display.getFireEffectRes() != 0) {
        // This effect is the owner, so the fire's back layer lies in it and the fire removes
        // itself directly, not through the listener.
        SkillElement* fire = initSkillElement(direction_, this, addSpriteListener_);
        fire->setShow(0, display.getFireEffectRes());
        addChild(fire, kEffectZOrder);
    }
}

}  // namespace velora
