#pragma once

#include <memory>
#include <string>

#include "Classes/story/miniworld/script/LuaExecutor.h"
#include "Classes/story/miniworld/script/MiniWorldActionInterface.h"

namespace velora {

/// The mini world's worker executor: runs its script, releases the script's API at the end, and passes every event to
/// the world that it was made for.
class MiniWorldLuaExecutor : public LuaExecutor, public MiniWorldActionInterface {
public:
    static std::unique_ptr<MiniWorldLuaExecutor> create(const std::string& path, MiniWorldActionInterface* world);
    ~MiniWorldLuaExecutor() override;

    /// Runs the script, then lets its API and every object of it go.
    void run() override;

    void doMoveTo(Event* event) override { world_->doMoveTo(event); }
    void doChangeMap(Event* event) override { world_->doChangeMap(event); }
    void setSceneMap(Event* event) override { world_->setSceneMap(event); }
    void setUnitValue(Event* event) override { world_->setUnitValue(event); }
    void createUser(Event* event) override { world_->createUser(event); }
    void changeClothes(Event* event) override { world_->changeClothes(event); }
    void changePants(Event* event) override { world_->changePants(event); }
    void changeHair(Event* event) override { world_->changeHair(event); }
    void changeWeapon(Event* event) override { world_->changeWeapon(event); }
    void changeHead(Event* event) override { world_->changeHead(event); }
    void changeFace(Event* event) override { world_->changeFace(event); }
    void changeBack(Event* event) override { world_->changeBack(event); }
    void changeHorse(Event* event) override { world_->changeHorse(event); }
    void addFastSkill(Event* event) override { world_->addFastSkill(event); }
    void addAttackSkill(Event* event) override { world_->addAttackSkill(event); }
    void checkMoveToFinish(Event* event) override { world_->checkMoveToFinish(event); }
    void doFastSkill(Event* event) override { world_->doFastSkill(event); }
    void createMonster(Event* event) override { world_->createMonster(event); }
    void doWaitFrame(Event* event) override { world_->doWaitFrame(event); }
    void checkWaitFrameFinish(Event* event) override { world_->checkWaitFrameFinish(event); }
    /// From the script's thread: read under the list lock, which the main thread holds while it changes the world.
    int getPro(uint64_t unitId) override;
    void cameraMoveToPoint(Event* event) override { world_->cameraMoveToPoint(event); }
    void cameraMoveToUnit(Event* event) override { world_->cameraMoveToUnit(event); }
    void cameraFollowUnit(Event* event) override { world_->cameraFollowUnit(event); }
    void setMapVisible(Event* event) override { world_->setMapVisible(event); }
    void setMapScale(Event* event) override { world_->setMapScale(event); }
    void doDeadAct(Event* event) override { world_->doDeadAct(event); }
    void doUnitRemove(Event* event) override { world_->doUnitRemove(event); }
    void setAim(Event* event) override { world_->setAim(event); }
    void addUnitEffect(Event* event) override { world_->addUnitEffect(event); }
    void removeAllMonster(Event* event) override { world_->removeAllMonster(event); }
    void createTripEffect(Event* event) override { world_->createTripEffect(event); }
    void isBuffEnded(Event* event) override { world_->isBuffEnded(event); }
    int getUserPro() override { return world_->getUserPro(); }

    /// Moves the player's shortcuts into their backup, leaving empty slots. Main thread.
    static void backupAllFast();

private:
    MiniWorldLuaExecutor() = default;

    MiniWorldActionInterface* world_ = nullptr;
};

}  // namespace velora
