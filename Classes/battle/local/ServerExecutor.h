#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/base/Object.h"

namespace velora {

class GameWorld;
class MiniWorld;
class SkillServer;
class UnitSprite;

/// The one entry to the battle that the device resolves itself while a story or a scripted mini world runs. The
/// player data keeps it; the world that is live binds itself to it and drives it every frame, and units simulated on
/// the device hand it their skill uses in place of the network. GL thread only.
class ServerExecutor : public engine::Object {
public:
    /// The executor, made on first use.
    static ServerExecutor* createServerExecutor();
    /// Null while there is none.
    static ServerExecutor* getInstance() { return s_pInstance; }

    ServerExecutor(const ServerExecutor&) = delete;
    ServerExecutor& operator=(const ServerExecutor&) = delete;
    ~ServerExecutor() override;

    virtual SkillServer* getSkillServer() const { return skillServer_.get(); }
    virtual void update(float dt);

    GameWorld* getGameWorld() const { return gameWorld_; }
    MiniWorld* getMiniWorld() const { return miniWorld_; }
    void setGameWorld(GameWorld* world);
    void setMiniWorld(MiniWorld* world);

    /// A skill use of the player's unit of the bound world.
    static void userAttack(uint32_t skillId, uint64_t targetId);
    static void unitAttack(uint32_t skillId, uint64_t casterId, uint64_t targetId);
    /// Breaks off the player unit's cast, whichever unit asked.
    static void breakSkill();

private:
    ServerExecutor();
    /// The player's unit of the bound world, if there is an executor.
    static UnitSprite* playerUnit();

    GameWorld* gameWorld_ = nullptr;
    MiniWorld* miniWorld_ = nullptr;
    std::unique_ptr<SkillServer> skillServer_;

    static ServerExecutor* s_pInstance;
};

}  // namespace velora
