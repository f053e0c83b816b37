/*
 * Gives monsters their actions, boss voices and ways of dying on top of the shared table-driven
 * playback. A change of action goes through setAction, which refuses it for a dead monster, keeps
 * a hurt from cutting off a strike, records the action, and then plays voice and art if the body
 * is loaded. Without a loaded body the action is still recorded, so the right art can start once
 * the model is shown.
 */
#include "Classes/units/avatars/MonsterSprite.h"

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/AvatarListeners.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"

namespace velora {

namespace {

// The Action values index these rows, so neither may be reordered alone. Ready and charge share
// art 6: going from one to the other changes current_ but does not restart the animation.
constexpr ActorSprite::ActionRow kActions[] = {
    {2, SpriteBase::kLoop, true},       // wait
    {4, SpriteBase::kLoop, true},       // walk
    {6, SpriteBase::kLoop, true},       // unused
    {8, MonsterSprite::kWait, false},   // attack
    {10, MonsterSprite::kWait, false},  // second attack
    {12, MonsterSprite::kWait, false},  // hurt
    {14, SpriteBase::kHold, false},     // dead
    {6, SpriteBase::kLoop, true},       // ready
    {6, SpriteBase::kLoop, true},       // charge
    {10, MonsterSprite::kWait, false},  // use item
    {0, MonsterSprite::kWait, false},   // born
};

constexpr const char* kVanishEffect = "uieffect/effect_petdead/output/effect.xml";
constexpr const char* kVanishSprite = "petdead";
constexpr uint32_t kStoryAttackSound = 14;

// The numeric value is passed to the lookup of the sound name, so reordering these would ask for
// other sounds.
enum BossVoice { kNoVoice, kAttackVoice, kSecondAttackVoice, kDeathVoice };

BossVoice voiceOf(int action) {
    switch (action) {
        case MonsterSprite::kAttack:
            return kAttackVoice;
        case MonsterSprite::kSecondAttack:
            return kSecondAttackVoice;
        case MonsterSprite::kDead:
            return kDeathVoice;
        default:
            return kNoVoice;
    }
}

}  // namespace

MonsterSprite* MonsterSprite::initMonsterSprite(int16_t direction, LoadResutlListener* listener) {
    return engine::initialised(new MonsterSprite(direction, listener), [](auto* avatar) { return avatar->init(); });
}

MonsterSprite::MonsterSprite(int16_t direction, LoadResutlListener* listener)
    : ActorSprite(kActions, direction), loadListener_(listener) {}

bool MonsterSprite::init() {
    createBody(loadListener_);
    setAction(kWait);
    return true;
}

void MonsterSprite::setShow(uint16_t animeId, bool async, bool isConst, float memLv) {
    requestModel(animeId, async, isConst, memLv);
}

SpriteBase* MonsterSprite::copySpriteSelf() {
    MonsterSprite* copy = initMonsterSprite(direction_, nullptr);
    copy->setShow(getAnimeId(), false, true, kKeptLevel);
    return copy;
}

void MonsterSprite::setAction(int action) {
    if (current_ == kDead) {
        engine::log("MonsterSprite::setAction------%d----", action);
        return;
    }
    // A hurt is dropped during a strike that is still playing, but it does interrupt a charge,
    // which is not counted here.
    const bool striking = current_ == kAttack || current_ == kSecondAttack || current_ == kUseItem;
    if (!hasAction(action) || (action == kHurt && striking && !body_->isEnd())) {
        return;
    }
    current_ = static_cast<int16_t>(action);
    // A vanishing death plays the effect alone, with neither the death art nor the death voice.
    if (action == kDead && deadEffect_ == kVanishOnDeath) {
        playDeathEffect(kVanishEffect, kVanishSprite);
        body_->setVisible(false);
    } else if (isBodyLoaded()) {
        // Reads current_, so it has to follow the assignment above. It speaks even when the art is
        // already running, since only playCurrentArt checks for that.
        playBossVoice();
        playCurrentArt();
    }
}

void MonsterSprite::playBossVoice() const {
    const BossVoice voice = voiceOf(current_);
    if (monsterModeId_ == 0 || voice == kNoVoice) {
        return;
    }
    const std::string name = UtilExt::getBossSoundForMonsterId(static_cast<int>(monsterModeId_), voice);
    if (!name.empty()) {
        SoundController::getInstance()->playBossSoundEffect(name, false);
    }
}

void MonsterSprite::toWait() {
    // Attack, hurt and born rows are not stoppable, so a call during them is ignored; doing brings
    // the monster to kWait after their last frame.
    if (canStopAction()) {
        setAction(kWait);
    }
}

void MonsterSprite::setWalk() {
    if (canStopAction() && (current_ == kWait || current_ == kReady || body_->isEnd())) {
        setAction(kWalk);
    }
}

void MonsterSprite::setAttackAction() {
    setAction(engine::Random::below(2) == 1 ? kSecondAttack : kAttack);
}

uint32_t MonsterSprite::setSkillFireAction(uint8_t fireType) {
    // The result of the base call is dropped: the caller gets 14 in story mode and 0 otherwise,
    // also while there is no user data.
    ActorSprite::setSkillFireAction(fireType);
    return MainController::userData && MainController::userData->isStoryMode() ? kStoryAttackSound : 0;
}

void MonsterSprite::reborn() {
    // Undoes what a vanishing death did. It has to read current_ before the base call can change
    // it, and deadEffect_ must still be what it was at the death.
    if (current_ == kDead && deadEffect_ == kVanishOnDeath) {
        removeChildByTag(kDeathEffectTag);
        body_->setVisible(true);
    }
    ActorSprite::reborn();
}

bool MonsterSprite::isFireAction() const {
    return current_ == kAttack || current_ == kSecondAttack || current_ == kCharge || current_ == kUseItem;
}

void MonsterSprite::changeDir(int16_t direction) {
    if (!getLockedDir()) {
        ActorSprite::changeDir(direction);
    }
}

void MonsterSprite::doing(float dt) {
    if (playing_) {
        ActorSprite::doing(dt);
    }
}

}  // namespace velora
