/*
 * Decides which mount a player's avatar shows, then loads, places and fades its parts. changeHorse
 * is the main way in: allowedMount cuts the request down to what the display settings permit, then
 * setHorse, addHorse and setEquipPos apply the result, or a pending flag is raised while loading
 * is delayed. The outcome stays in mount_ and riding_, which the later visibility and load checks
 * read. The tail is an effect of its own, which syncTail fits to the current action and direction.
 */
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/battle/effects/SpecialSkillEffects.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"

namespace velora {

namespace {

constexpr uint32_t kMountFiles = 5000;
constexpr float kHeroMountMemoryLevel = 100;
constexpr float kMountMemoryLevel = 80;

/// Of the node that holds the mount's skill effect, and of the effect in it.
constexpr int kMountEffectTag = 100;
constexpr int kMountNodeZOrder = 50;

/// What other players ride at the first resource-limited level.
constexpr uint16_t kSharedMountId = 4;
constexpr int16_t kSharedMountOffset = -7;

/// The resource-limited level, or 0 if the player has declined a reduced display.
int reduction() {
    return GameSetData::getInstance()->getIsAgreeLowShow() ? PublicConst::getInstance()->resLimitedLevel : 0;
}

int mountShowLevel() {
    return GameSetData::getInstance()->getHorseShowLevel();
}

bool isMountPart(int part) {
    return part == PlayerSprite::kHorsePart || part == PlayerSprite::kBackHorsePart;
}

}  // namespace

// With a reduction of 0, or for the user's own avatar, the mount passes unchanged unless the show
// level hides it. Otherwise a mount survives only at reduction 1 with everybody shown, and then as
// the shared one: a request for mount 9 with offset -12 and effect 3 becomes mount 4 with offset
// -7 and no effect.
PlayerSprite::Mount PlayerSprite::allowedMount(Mount mount) const {
    if (reduction() == 0 || getIsUser()) {
        return isHiddenAt(mountShowLevel()) ? Mount{} : mount;
    }
    const bool rides = reduction() == 1 && mount.id != 0 && mountShowLevel() == GameSetData::kShowEverybody;
    return rides ? Mount{kSharedMountId, kSharedMountOffset, 0} : Mount{};
}

void PlayerSprite::changeHorse(uint16_t horse, int16_t offset, uint32_t effect, bool mustShow) {
    if (horse != mount_.id) {
        removeParticleOnParts(0, 0);
    }
    mustShowHorse_ = mustShow;
    const Mount wanted{horse, offset, effect};
    // What is stored is the filtered mount, not the request, so mount_.id can differ from the
    // number passed in. mustShow skips the filter.
    mount_ = mustShow ? wanted : allowedMount(wanted);
    // mount_ is already up to date here; only the loading and placing are put off, and riding_
    // keeps its old value until setHorse runs.
    if (getDelayLoad()) {
        pendingHorse_ = true;
        pendingMustShow_ = mustShow;
        return;
    }
    setHorse(mount_.id);
    addHorse(mount_.id, mount_.effect, true, false);
    setEquipPos(mount_.offset);
    setAction(current_);
}

// Records the mount without loading anything; riding_ stays false until setHorse is called.
void PlayerSprite::setHorseData(uint16_t horse, int16_t offset, uint32_t effect) {
    mount_ = {horse, offset, effect};
    riding_ = false;
}

void PlayerSprite::setHorse(uint16_t horse) {
    mount_.id = horse;
    riding_ = horse != 0;
}

void PlayerSprite::addHorse(uint16_t horse, uint32_t effect, bool async, bool isConst) {
    mount_.effect = effect;
    // The old tail and skill effect go before the check for mount 0, so dismounting clears them
    // too and repeated calls do not pile them up.
    if (tailEffect_) {
        tailEffect_->removeFromParent();
        tailEffect_.reset();
    }
    engine::Node* mountNode = getChildByTag(kMountEffectTag);
    if (!mountNode) {
        mountNode = engine::create<engine::Node>();
        addChild(mountNode, kMountNodeZOrder, kMountEffectTag);
    }
    mountNode->removeAllChildren(true);
    if (horse == 0) {
        parts_[kHorsePart]->removeAnim();
        parts_[kBackHorsePart]->removeAnim();
        return;
    }

    // Mount 12 reads file 5012 for both layers; the back layer differs only in its sprite number,
    // which is shifted by kBackLayerSprites.
    const uint32_t file = kMountFiles + horse;
    const float memoryLevel = getIsUser() ? kHeroMountMemoryLevel : kMountMemoryLevel;
    loadItemFile(kHorsePart, file, file, async, isConst, memoryLevel);
    loadItemFile(kBackHorsePart, file, kBackLayerSprites + file, async, isConst, memoryLevel);
    tailEffect_ = HorseTailEffect::initHorseTailEffect(this, static_cast<int>(file), nullptr);
    layerNode_->addChild(tailEffect_, tailZOrder());
    if (effect != 0) {
        horseSkillEffect_ = SkillHorseEffect::initSkillElement(this, nullptr);
        horseSkillEffect_->setShow(0, static_cast<uint16_t>(effect));
        horseSkillEffect_->setIsBuff(true);
        mountNode->addChild(horseSkillEffect_, 0, kMountEffectTag);
    }
}

// Shifts the rider's parts against the mount, whose own two layers stay put. The sign is turned
// round: offset -7 places the parts at y = 7, and offset 0 puts them back.
void PlayerSprite::setEquipPos(int16_t offset) {
    for (int part = 0; part < kPartCount; ++part) {
        if (!isMountPart(part)) {
            parts_[part]->setPosition(0, static_cast<float>(-offset));
        }
    }
}

// Withdraws only the owner's wish to show these layers; showAll restores it, yet a layer that
// lacks the current animation still stays hidden.
void PlayerSprite::onlyHorse() {
    for (int part = 0; part < kPartCount; ++part) {
        if (!isMountPart(part)) {
            parts_[part]->setNeedVisible(false);
        }
    }
}

void PlayerSprite::showAll() {
    for (SpriteExt1* layer : parts_) {
        layer->setNeedVisible(true);
    }
}

int PlayerSprite::showHorseQuality() const {
    if (reduction() == 0) {
        return mountShowLevel();
    }
    return reduction() == 1 ? GameSetData::kShowOwn : GameSetData::kShowNobody;
}

void PlayerSprite::dismountIfHidden() {
    if (riding_ && !mustShowHorse_ && isHiddenAt(mountShowLevel())) {
        changeHorse(0, 0, 0, false);
        // While loading is delayed, changeHorse returns before its own setAction, so the action is
        // played again from here.
        setAction(current_);
    }
}

// A mount that will not be shown counts as loaded, so that nobody waits for it. One that is wanted
// needs both its layers.
bool PlayerSprite::isMountLoaded() const {
    const bool othersShown = reduction() < 2 && mountShowLevel() != GameSetData::kShowNobody;
    const bool wanted = riding_ && (mustShowHorse_ || getIsUser() || othersShown);
    return !wanted || (parts_[kHorsePart]->isLoadFinish(true) && parts_[kBackHorsePart]->isLoadFinish(true));
}

// Seen from behind, the tail lies just over the front mount layer; seen from the front, just under
// the back one. The answer changes with direction_, hence the renewed check in syncTail.
int PlayerSprite::tailZOrder() const {
    return facesAway(direction_) ? zOrderOf(kHorsePart) + 1 : zOrderOf(kBackHorsePart) - 1;
}

void PlayerSprite::syncTail() {
    if (!tailEffect_) {
        return;
    }
    const bool standing = current_ == kWait || current_ == kBattleWait;
    tailEffect_->setVisible(standing);
    if (standing && tailEffect_->getZOrder() != tailZOrder()) {
        tailEffect_->setZOrder(tailZOrder());
    }
}

void PlayerSprite::fadeMountEffects(float alpha) {
    if (horseSkillEffect_) {
        horseSkillEffect_->setAlpha(alpha);
    }
    if (tailEffect_) {
        tailEffect_->setAlpha(alpha);
    }
}

}  // namespace velora
