#pragma once

#include <cstdint>
#include <string>

#include "Classes/story/script/ScriptInterfaces.h"
#include "platform/engine/base/Watchable.h"
#include "velorasoft/script/MultiDelegate.h"

namespace velora {

/// What a story or mini-world script calls, through the object that `ScriptExecutorLua::getGameFunInterface` gives.
/// The story's API and the mini world's implement it; a default body is what an API without that call does. Tile
/// coordinates unless said otherwise.
///
/// A story script waits by yielding its coroutine: the glue wraps the calls that wait, and `eventResume` continues the
/// script. Scripts may add fields to the object, which then stand in for its methods.
class ScriptAPIInterface : public engine::Watchable {
public:
    ScriptAPIInterface() = default;
    ScriptAPIInterface(const ScriptAPIInterface&) = delete;
    ScriptAPIInterface& operator=(const ScriptAPIInterface&) = delete;
    ~ScriptAPIInterface() override = default;

    /// Fired with 0 when what the script waits for has finished.
    delegates::CMultiDelegate1<int> eventResume;
    /// Suspends the script; nothing native fires it.
    delegates::CMultiDelegate1<int> eventYield;

    virtual void loading() {}
    virtual void storyOver() {}
    virtual void saveMap() {}
    virtual void loadMap() {}
    virtual void movieModeShow() {}
    virtual void movieModeExit() {}
    /// Frames of 1/30 s.
    virtual void waitByFrame(int) {}
    virtual void waitByFrame2(int, bool) {}
    virtual void waitAll() {}
    virtual void blackScreenShow(float, bool) {}
    virtual void blackScreenExit(float, bool) {}
    virtual void dialog(std::string, std::string, bool, int, int, bool) {}
    virtual void dialogScreen(std::string, int) {}
    virtual ScriptMapInterface* setMapData(int, int, int, int) { return nullptr; }
    virtual ScriptUnitInterface* getUser() { return nullptr; }
    virtual ScriptUnitInterface* createMonster(int, int, int, int8_t, bool, bool) { return nullptr; }
    virtual ScriptUnitInterface* createAPC(int, int, int, int8_t, bool) { return nullptr; }
    virtual ScriptUnitInterface* createAPCPlayer(int, int, int, int, int8_t) { return nullptr; }
    virtual ScriptUnitInterface* getMercenaryFromResId(int, int, int, int8_t) { return nullptr; }
    virtual ScriptUnitInterface* createPet(int, int, int, int) { return nullptr; }
    virtual ScriptCameraInterface* getCamera() { return nullptr; }
    virtual ScriptTriggerZoneInterface* createTriggerZone(int, int, int, int) { return nullptr; }
    virtual ScriptSkillInterface* createSkill() { return nullptr; }
    virtual void checkKillAllMonster() {}
    virtual void removeAllMonster() {}
    virtual void teachMove() {}
    virtual void teachAttack() {}
    virtual void teachAttack2(ScriptUnitInterface*, int) {}
    virtual void createDirectoryCue(int8_t, float) {}
    virtual void removeDirectoryCue() {}
    /// Map pixels.
    virtual void mapAddEffect(std::string, std::string, float, float) {}
    virtual void mapAddEffect2(std::string, std::string, float, float, bool, float) {}
    virtual ScriptUnitInterface* mapAddHourse(int, int, int, int) { return nullptr; }
    virtual void changeWeather(std::string, uint8_t) {}
    virtual void backupFast() {}
    virtual void restoreFast() {}
    virtual void apiEnd() {}
    virtual void createButton(int, float, float) {}
    virtual void removeButton(int) {}
    virtual ScriptUnitInterface* createTripUnit(int, int, int, int) { return nullptr; }
    virtual void unitAction(ScriptUnitInterface*, int8_t, int8_t) {}
    virtual void cameraShake(float, int, int, int) {}
    virtual void screenAddEffect(std::string, std::string, float, float, std::string) {}
    virtual void openScreenTouchMove() {}
    virtual void setGlobalValue(std::string, int) {}
    virtual void setGameMainUiView(int, bool) {}
    virtual void teachUseSkill() {}
    virtual void playRepelEffect(ScriptUnitInterface*, int) {}
    virtual void playSoundByTypeAndId(int, std::string) {}
    virtual void setArrowToMapAtPos(bool, int, int, int) {}
    virtual void cameraFocusFollowTarget(ScriptUnitInterface*, float) {}
    virtual void showHideGoArrowAtPos(bool, int, int) {}
    virtual void showOrRemoveChainEffect(int, bool, ScriptUnitInterface*, int, int) {}
    virtual void focusChangeActionTo(ScriptUnitInterface*, int, bool) {}
    virtual void changeMapNoLoading(std::string, std::string, int, int, int, int, std::string, std::string) {}
    virtual void stopUserAttackAndMove() {}
    virtual int getUnitPostionX(ScriptUnitInterface*) { return 0; }
    virtual int getUnitPostionY(ScriptUnitInterface*) { return 0; }
    virtual void pauseOrResumeUserAction(bool) {}
    virtual void slowlyPlayBattle(ScriptUnitInterface*, ScriptUnitInterface*) {}
    virtual void showScaleCamera(int, int) {}
    virtual int getUserPro() { return 1; }
    virtual void luaError() {}
};

}  // namespace velora
