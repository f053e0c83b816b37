/*
 * Runs a player's figure from its creation through loading, selection, attacks, death and rebirth.
 * Looks and equipment go to playerSprite_, which init must have made first, while waiting, item
 * use, visibility and rebirth go to avatar_, which may be a monster's sprite by then. The ring,
 * the cries and the head lines each keep a little state here, so that repeated calls neither
 * rebuild nor repeat them needlessly. Death hides the figure and its lines under an effect, and
 * rebirth undoes exactly that before the figure waits again.
 */
#include "Classes/units/kinds/Player.h"

#include "Classes/app/config/GameSetData.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

// In pixels a second, until another speed is set.
constexpr int16_t kStartSpeed = 180;
constexpr float kKeptMemoryLevel = 100;
/// After more attacks than these without a cry, there may be one, and there must be one.
constexpr int kSilentAttacks = 3;
constexpr int kMostSilentAttacks = 5;
constexpr int kAttackCries = 4;

}  // namespace

bool Player::init() {
    setRect(kFigureRect);
    setShowShadow();
    setUnitTouch(true, 0);
    setMoveSpeed(kStartSpeed);
    playerSprite_ = PlayerSprite::initPlayerSprite(pro_, gender_);
    playerSprite_->setAtkActionListener(this);
    setAvatar(playerSprite_);
    return true;
}

// Does nothing unless loading was delayed. A result of kLoadAgain goes straight back to the
// caller, and any other result ends the loading.
int Player::loadSprite() {
    if (!getDelayLoad()) {
        return kNothingLoaded;
    }
    const int result = playerSprite_->loadSprite();
    if (result != kLoadAgain) {
        finishLoading();
        // While the avatar is still waiting to load, Player::setShowName only stores the flag.
        // This call, after finishLoading, draws the lines that were asked for in the meantime.
        setShowName(showName_);
    }
    return result;
}

void Player::setGender(uint8_t gender) {
    // Any value but 0 is kept as 1, so getGender gives 0 or 1. The avatar gets the value as it
    // came.
    gender_ = gender == 0 ? 0 : 1;
    playerSprite_->setGender(gender);
}

void Player::setPro(uint8_t profession) {
    pro_ = profession;
    playerSprite_->setPro(profession);
}

void Player::changePro(uint8_t profession) {
    setPro(profession);
    playerSprite_->changePro(profession);
}

void Player::setTitle(std::string title) {
    title_ = std::move(title);
    // The settings decide here, not the last setShowName call, so a new title can also bring up or
    // clear the lines.
    setShowName(GameSetData::getInstance()->isPlayerInfo());
}

void Player::setPVPFlag(uint16_t flag) {
    // The base takes the flag first, so that the standing is worked out after the change when the
    // ring and the name are redrawn.
    UnitSprite::setPVPFlag(flag);
    updateSelectEff();
}

void Player::reset() {
    playerSprite_->reset();
}

const uint32_t* Player::getEquipArray() const {
    return playerSprite_->getEquipArray().data();
}

void Player::setEquipArray(const uint32_t* equipment) {
    // The span does not check its length: `equipment` must point to at least kSlotCount values.
    playerSprite_->setEquipArray(
        std::span<const uint32_t, PlayerSprite::kSlotCount>(equipment, PlayerSprite::kSlotCount));
}

int16_t Player::getHorseOffset() const {
    return playerSprite_->getHorseOffset();
}

uint32_t Player::getHorseEffectId() const {
    return playerSprite_->getHorseEffectId();
}

void Player::onlyHorse() {
    playerSprite_->onlyHorse();
}

void Player::showAll() {
    playerSprite_->showAll();
}

bool Player::isWaiting() const {
    return avatar_->isWaiting();
}

void Player::changeToMonsterAvatar(uint16_t modelId) {
    // Read before the avatar is replaced, so that the monster faces the way the player did.
    const int16_t direction = getDirection();
    if (monsterSprite_) {
        monsterSprite_->removeFromParent();
    }
    monsterSprite_ = MonsterSprite::initMonsterSprite(direction, nullptr);
    setAvatar(monsterSprite_);
    // The player's sprite is hidden, not dropped, because other methods go on using playerSprite_
    // without a check.
    playerSprite_->setVisible(false);
    monsterSprite_->setShow(modelId, false, true, kKeptMemoryLevel);
}

// Hostile needs both an enemy and one who can be fought; failing either gives Harmless. It never
// gives Unknown, which therefore serves as the mark for "nothing drawn yet". Without a hero, a
// hostile player counts as plainly Hostile.
Player::Standing Player::getStanding() const {
    if (!isEnemy() || !canPK()) {
        return Standing::Harmless;
    }
    const User* hero = User::getInstance();
    return hero && !hero->canPK() ? Standing::HostileToProtectedHero : Standing::Hostile;
}

// Switching on again with the same standing leaves the ring alone. Switching off forgets the
// standing, so the next switching on builds the ring anew. Both hostile standings use ring 1, and
// Harmless uses ring 0.
void Player::setSelectedEffect(bool on) {
    if (!on) {
        setSelect(false, 0);
        selectKind_ = Standing::Unknown;
    } else if (const Standing standing = getStanding(); standing != selectKind_) {
        selectKind_ = standing;
        removeSelectEffect();
        setSelect(true, standing == Standing::Harmless ? 0 : 1);
    }
}

void Player::updateSelectEff() {
    // Must be read before the ring is removed, or a selected player would lose the ring for good.
    const bool selected = selectEffect_ && selectEffect_->isVisible();
    removeSelectEffect();
    selectKind_ = Standing::Unknown;
    if (selected) {
        setSelectedEffect(true);
    }
    if (selected || GameSetData::getInstance()->isPlayerInfo()) {
        setShowName(true);
    }
}

void Player::useItem(float tenths) {
    // For example, 25 tenths run the channel for 2.5 seconds. Zero or less starts neither the
    // action nor the channel.
    if (tenths > 0) {
        avatar_->toUseItemAction();
        channel_.start(tenths / kTenthsPerSecond);
    }
}

void Player::toSkillFire(uint8_t finishAction) {
    playAttackSound();
    UnitSprite::toSkillFire(finishAction);
}

void Player::getAtkFrame() {
    // A waiting new attack takes the place of pendingAttack_; without one, the present attack
    // stays.
    if (pendingNewAttack_) {
        pendingAttack_ = pendingNewAttack_.take();
    }
}

void Player::playVoice(const std::string& cry) const {
    if (soundOn_) {
        // The gender picks the voice by a prefix: cry "atk2" becomes "matk2" for gender 0 and
        // "fatk2" otherwise.
        SoundController::getInstance()->playOggEffect((gender_ == 0 ? "m" : "f") + cry);
    }
}

void Player::playAttackSound() {
    if (!soundOn_) {
        return;
    }
    int cry = 0;
    if (atkSoundCount_ > kSilentAttacks) {
        // With a count of 4 or 5 the roll starts at 0, which means silence and raises the count.
        // From 6 on it starts at 1, so a cry is certain and the count goes back to 0. Up to 3
        // nothing is rolled.
        cry = vl::getRandomI(atkSoundCount_ > kMostSilentAttacks ? 1 : 0, kAttackCries + 1);
    }
    if (cry == 0) {
        ++atkSoundCount_;
    } else {
        playVoice("atk" + std::to_string(cry));
        atkSoundCount_ = 0;
    }
}

void Player::playHitSound(int8_t kind) {
    if (kind == 1) {
        playVoice("hit1" + std::to_string(vl::getRandomI(1, 3)));
    } else if (soundOn_ && (kind == 2 || kind == 3)) {
        playSound(Sound::UseItem);
    }
}

void Player::showBody(bool show) {
    avatar_->setVisible(show);
    if (Node* marker = getChildByTag(kMarkerTag)) {
        marker->setVisible(show);
    }
}

// Hiding hides all the lines, but showing brings back only those that the settings want. What
// stands with the names simply follows `show`.
void Player::showHeadLines(bool show) {
    for (Node* child : getChildren()) {
        if (const int tag = child->getTag(); tag == kNameTag || tag == kTitleTag || tag == kLegionTag) {
            child->setVisible(show && isHeadLineWanted(tag));
        } else if (decorations::standsWithTheNames(*child)) {
            child->setVisible(show);
        }
    }
}

void Player::toDeath() {
    UnitSprite::toDeath();
    playVoice("die1");
    showBody(false);
    // More than the avatar and the marker: his names and what stands with them go too, in the frame that he falls
    // in. With his figure gone, a name over the empty place would tell that he still stands there, as a beaten
    // duellist's over the ring, and keep the hero's from its place. The world keeps them hidden while he lies dead.
    showHeadLines(false);
    // The tag keeps a second death order from stacking another effect; reborn removes the holder
    // by the same tag.
    if (!getChildByTag(kDeathEffectTag)) {
        Node* holder = Node::create();
        addChild(holder, kAvatarZOrder, kDeathEffectTag);
        decorations::addAnimation(holder, "vista2d/effect/effect_dead/output/effect.xml.bin", "dead", 0);
    }
}

void Player::reborn() {
    setDead(false);
    setBattle(false);
    stopAllActions();
    // Actions that were stopped halfway may have left the figure at another scale.
    setScale(1);
    removeChildByTag(kDeathEffectTag);
    showBody(true);
    showHeadLines(true);
    // A monster's avatar takes no other order while it is dead.
    avatar_->reborn();
    toWait();
}

}  // namespace velora
