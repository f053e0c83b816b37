/*
 * Sets up a companion with fixed values and lets its sprite AI fight through the local executor.
 * Each update runs the AI, then the cooldowns, then hands over the pending attack, while
 * doSkillFast is the gate a skill passes before it is cast from its slot.
 */
#include "Classes/battle/local/SingleAPCPlayer.h"

#include "Classes/app/GameScene.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/units/ai/SpriteAI.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

constexpr uint16_t kLevel = 150;
constexpr int kMoveSpeed = 280;
constexpr int32_t kHp = 10000;
constexpr int32_t kMp = 500;
constexpr SingleAttackAttribute kCompanion{{10, 100, 0, 0, 1000, 1000, 0, 0, 0, 0}};
constexpr int16_t kShortestReach = 3;
constexpr uint8_t kFriendly = 1;
constexpr int kTouchOffset = -6;

}  // namespace

SingleAPCPlayer::SingleAPCPlayer() {
    singleFlag_ = true;
}

void SingleAPCPlayer::initData(int profession, int gender, int tileX, int tileY, char direction) {
    setPosition(tiles::centreOf({tileX, tileY}));
    avatar_->changeDir(static_cast<int16_t>(direction));
    setLevel(kLevel);
    setGender(static_cast<uint8_t>(gender));
    setMoveSpeed(kMoveSpeed);
    setPro(static_cast<uint8_t>(profession));
    setMaxHP(kHp);
    setHP(kHp);
    setMaxMP(kMp);
    setMP(kMp);
    setSingleAttackAttribute(kCompanion);
    setAIMinRange(kShortestReach);
    setPeaceFlag(kFriendly);
    setUnitTouch(false, kTouchOffset);
    GameScene* scene = GameScene::getInstance();
    // Without a scene or a game world the listener is null.
    setAddSpriteListner(scene && scene->getGameWorld() ? scene->getGameWorld() : nullptr);
    reset();
    // Camp 0 lies within the limit of 9 up to which SkillServer::doCountValue marks damage in a
    // game world as hurtsSelf.
    setAICamp(0);
    setPVPFlag(0);
}

void SingleAPCPlayer::update(float dt) {
    Player::update(dt);
    // Without an AI neither cooldowns nor attacks are handled here. Sending comes last, so an
    // attack pending after the AI's turn leaves in the same frame.
    if (SpriteAI* ai = getSpriteAI()) {
        ai->updateAI(dt);
        updateSkillCD(dt);
        processSendSkill();
    }
}

void SingleAPCPlayer::processSendSkill() {
    if (const PendingAttack attack = pendingAttack_.take()) {
        ServerExecutor::unitAttack(attack.skillId, getUnitId(), attack.targetId);
    }
}

uint8_t SingleAPCPlayer::doSkillFast(SkillFast* skill) {
    if (!isSkillUsable(skill).usable) {
        return kSkillRefused;
    }
    // The channel is broken off before the busy test, so it ends even when kSkillBusy is returned.
    cancelChannel();
    if (!avatar_->isWaiting() && getChargeTime() > 0) {
        return kSkillBusy;
    }
    setDirectionToTarget();
    setSkillCastType(skill->getSkillDisplay()->getFinishAction());
    castFromSlot(*skill);
    skill->setCdNow(skill->getSkillDisplay()->getCDMaxTime());
    return kSkillUsed;
}

}  // namespace velora
