/*
 * Connects the script's side with the game world: MiniWorldLuaExecutor implements these operations
 * and forwards them to the world it was created with. An operation that takes an event only
 * borrows it; the ScriptApiData object that made the event goes on owning it, so an implementation
 * must not delete it. The two questions take no event and return their answer directly.
 */
#pragma once

#include <cstdint>

#include "Classes/story/miniworld/script/ScriptApiData.h"

namespace velora {

/// The world that plays a mini-world script's events, one operation per kind of event. Main thread, under the
/// executor's list lock, except `getPro`, which the script's thread calls.
class MiniWorldActionInterface {
public:
    using Event = ScriptApiData::Event;

    virtual void doMoveTo(Event* event) = 0;
    virtual void doChangeMap(Event* event) = 0;
    virtual void setSceneMap(Event* event) = 0;
    virtual void setUnitValue(Event* event) = 0;
    virtual void createUser(Event* event) = 0;
    virtual void changeClothes(Event* event) = 0;
    virtual void changePants(Event* event) = 0;
    virtual void changeHair(Event* event) = 0;
    virtual void changeWeapon(Event* event) = 0;
    virtual void changeHead(Event* event) = 0;
    virtual void changeFace(Event* event) = 0;
    virtual void changeBack(Event* event) = 0;
    virtual void changeHorse(Event* event) = 0;
    virtual void addFastSkill(Event* event) = 0;
    virtual void addAttackSkill(Event* event) = 0;
    virtual void checkMoveToFinish(Event* event) = 0;
    virtual void doFastSkill(Event* event) = 0;
    virtual void createMonster(Event* event) = 0;
    // Called once per wait: MiniWorldScriptAPI moves the event from kNew to kStarted just before.
    virtual void doWaitFrame(Event* event) = 0;
    // Called on the later turns of the same wait. MiniWorldScriptAPI does not finish this event
    // itself, so the world has to, or the script goes on waiting.
    virtual void checkWaitFrameFinish(Event* event) = 0;
    virtual int getPro(uint64_t unitId) = 0;
    virtual int getUserPro() = 0;
    virtual void cameraMoveToPoint(Event* event) = 0;
    virtual void cameraMoveToUnit(Event* event) = 0;
    virtual void cameraFollowUnit(Event* event) = 0;
    virtual void setMapVisible(Event* event) = 0;
    virtual void setMapScale(Event* event) = 0;
    virtual void doDeadAct(Event* event) = 0;
    virtual void doUnitRemove(Event* event) = 0;
    virtual void setAim(Event* event) = 0;
    virtual void addUnitEffect(Event* event) = 0;
    virtual void removeAllMonster(Event* event) = 0;
    virtual void createTripEffect(Event* event) = 0;
    virtual void isBuffEnded(Event* event) = 0;

protected:
    // Protected and not virtual, so that a world cannot be deleted through a pointer to this
    // interface.
    ~MiniWorldActionInterface() = default;
};

}  // namespace velora
