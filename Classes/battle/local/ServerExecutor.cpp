/*
 * Routes skill uses and breaks to the SkillServer that one shared instance owns. setGameWorld and
 * setMiniWorld bind a world on both objects, and userAttack and breakSkill find the player's unit
 * through that binding, so they do nothing until an instance exists and a world is bound.
 */
#include "Classes/battle/local/ServerExecutor.h"

#include "Classes/battle/local/SkillServer.h"
#include "Classes/player/hero/User.h"
#include "Classes/story/miniworld/MiniWorld.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/GameWorld.h"

namespace velora {

ServerExecutor* ServerExecutor::s_pInstance = nullptr;

// s_pInstance holds no reference of its own: after autorelease() the object lives only while a
// caller retains it. The destructor clears the pointer, so a later call makes a new one.
ServerExecutor* ServerExecutor::createServerExecutor() {
    if (!s_pInstance) {
        s_pInstance = new ServerExecutor;
        s_pInstance->autorelease();
    }
    return s_pInstance;
}

ServerExecutor::ServerExecutor() : skillServer_(std::make_unique<SkillServer>()) {}

ServerExecutor::~ServerExecutor() {
    skillServer_.reset();
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

void ServerExecutor::update(float dt) {
    skillServer_->update(dt);
}

void ServerExecutor::setGameWorld(GameWorld* world) {
    gameWorld_ = world;
    skillServer_->setGameWorld(world);
}

void ServerExecutor::setMiniWorld(MiniWorld* world) {
    miniWorld_ = world;
    skillServer_->setMiniWorld(world);
}

void ServerExecutor::userAttack(uint32_t skillId, uint64_t targetId) {
    // A unit from playerUnit() also proves that s_pInstance is set, so it is used unchecked here.
    if (UnitSprite* caster = playerUnit()) {
        s_pInstance->skillServer_->useSkillLogic(skillId, caster->getUnitId(), targetId);
    }
}

void ServerExecutor::unitAttack(uint32_t skillId, uint64_t casterId, uint64_t targetId) {
    if (s_pInstance) {
        s_pInstance->skillServer_->useSkillLogic(skillId, casterId, targetId);
    }
}

void ServerExecutor::breakSkill() {
    if (UnitSprite* caster = playerUnit()) {
        s_pInstance->skillServer_->cancelSkill(caster);
    }
}

UnitSprite* ServerExecutor::playerUnit() {
    if (!s_pInstance) {
        return nullptr;
    }
    if (s_pInstance->gameWorld_) {
        return s_pInstance->gameWorld_->user;
    }
    if (s_pInstance->miniWorld_) {
        return s_pInstance->miniWorld_->getUser();
    }
    return nullptr;
}

}  // namespace velora
