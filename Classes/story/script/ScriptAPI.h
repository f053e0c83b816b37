#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/story/records/StoryEvent.h"
#include "Classes/story/script/ScriptAPIInterface.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class SCamera;
class SingleSpecialEffect;
class SMap;
class SSkill;
class STriggerZone;
class SUnit;
class ScriptData;
class StoryExecutor;

/// The object that a story script talks to; its executor owns it. Most calls queue a story event, which the script may
/// wait for; the API keeps each event in a wait list while it may be waited for, then in a finish list. It also owns
/// the script objects that it hands out. Main thread only.
class ScriptAPI : public ScriptAPIInterface {
public:
    /// Seconds of every black screen's fade, for all stories; `setGlobalValue(time, 1)` changes it.
    static inline float sm_fBlackGlobalTime = 0.3f;
    /// The kinds of `setGlobalValue`.
    enum GlobalValue : int { kBlackScreenTime = 1, kBlackExitAtStoryOver = 2 };
    /// The kinds of `setGameMainUiView` that are not a part of the HUD.
    static constexpr int kScreenTouchView = 100;

    explicit ScriptAPI(StoryExecutor* executor);
    ~ScriptAPI() override;

    // The script's calls. Those that wait are wrapped by the glue, which yields after them.

    void loading() override;
    void storyOver() override;
    void saveMap() override;
    void loadMap() override;
    void movieModeShow() override;
    void movieModeExit() override;
    void waitByFrame(int frames) override;
    void waitByFrame2(int frames, bool enableTouch) override;
    void waitAll() override;
    /// The time is not used: the fade lasts `sm_fBlackGlobalTime`.
    void blackScreenShow(float time, bool wait) override;
    void blackScreenExit(float time, bool wait) override;
    void dialog(std::string name, std::string words, bool left, int roleIcon, int faceIcon, bool close) override;
    void dialogScreen(std::string words, int fontSize) override;
    ScriptMapInterface* setMapData(int mapResourceId, int bornX, int bornY, int mapSound) override;
    ScriptUnitInterface* getUser() override;
    ScriptUnitInterface* createMonster(int resourceId, int x, int y, int8_t direction, bool canReborn,
                                       bool show) override;
    ScriptUnitInterface* createAPC(int resourceId, int x, int y, int8_t direction, bool show) override;
    /// -1 picks a profession or a sex at random.
    ScriptUnitInterface* createAPCPlayer(int profession, int sex, int x, int y, int8_t direction) override;
    ScriptUnitInterface* getMercenaryFromResId(int resourceId, int x, int y, int8_t direction) override;
    ScriptUnitInterface* createPet(int resourceId, int x, int y, int heightOffset) override;
    ScriptCameraInterface* getCamera() override;
    ScriptTriggerZoneInterface* createTriggerZone(int x, int y, int w, int h) override;
    ScriptSkillInterface* createSkill() override;
    void checkKillAllMonster() override;
    void removeAllMonster() override;
    void teachMove() override;
    void teachAttack() override;
    void teachAttack2(ScriptUnitInterface* unit, int actionList) override;
    void createDirectoryCue(int8_t direction, float time) override;
    void removeDirectoryCue() override;
    void mapAddEffect(std::string file, std::string effectId, float x, float y) override;
    void mapAddEffect2(std::string file, std::string effectId, float x, float y, bool cycle, float scale) override;
    ScriptUnitInterface* mapAddHourse(int horseId, int horseEffectId, int x, int y) override;
    void changeWeather(std::string weather, uint8_t level) override;
    void backupFast() override;
    void restoreFast() override;
    void apiEnd() override;
    void createButton(int buttonType, float x, float y) override;
    void removeButton(int buttonType) override;
    void unitAction(ScriptUnitInterface* unit, int8_t action, int8_t direction) override;
    void cameraShake(float duration, int times, int strengthX, int strengthY) override;
    void screenAddEffect(std::string file, std::string effectId, float x, float y, std::string type) override;
    void openScreenTouchMove() override;
    void setGlobalValue(std::string value, int kind) override;
    void setGameMainUiView(int kind, bool visible) override;
    void teachUseSkill() override;
    void playRepelEffect(ScriptUnitInterface* unit, int distance) override;
    void playSoundByTypeAndId(int kind, std::string id) override;
    void setArrowToMapAtPos(bool show, int tag, int x, int y) override;
    void cameraFocusFollowTarget(ScriptUnitInterface* unit, float value) override;
    void showHideGoArrowAtPos(bool show, int x, int y) override;
    void showOrRemoveChainEffect(int effectId, bool show, ScriptUnitInterface* unit, int b, int c) override;
    void focusChangeActionTo(ScriptUnitInterface* unit, int actionId, bool flag) override;
    void changeMapNoLoading(std::string mapId, std::string sceneId, int cameraX, int cameraY, int bornX, int bornY,
                            std::string effectId, std::string music) override;
    void stopUserAttackAndMove() override;
    /// Map pixels of a single-mode monster; 0 for any other unit.
    int getUnitPostionX(ScriptUnitInterface* unit) override;
    int getUnitPostionY(ScriptUnitInterface* unit) override;
    void pauseOrResumeUserAction(bool pause) override;
    void slowlyPlayBattle(ScriptUnitInterface* friendly, ScriptUnitInterface* boss) override;
    void showScaleCamera(int x, int y) override;
    void luaError() override {}

    // What the script objects forward.

    void changeMap(SMap* map);
    void setTerrianBlock(int x, int y, int w, int h);
    void addPortalEffect(int x, int y, std::string name, std::string info, int infoColour);
    void unitMoveTo(SUnit* unit, int x, int y, int8_t direction);
    void unitJumpTo(SUnit* unit, int x, int y, int8_t direction);
    void unitVisible(SUnit* unit, bool show, float time);
    void cameraMoveToPoint(SCamera* camera);
    void cameraMoveToUnit(SCamera* camera);
    void cameraFollowUnit(SCamera* camera);
    void cameraRestore();
    void startTriggerZone(STriggerZone* zone);
    void unitAddSkill(SUnit* unit, SSkill* skill, int8_t slot);
    void unitPlaySkill(SUnit* caster, SUnit* target, SSkill* skill);
    void unitSetValue(SUnit* unit, int8_t kind, int value);
    void unitSetValue(SUnit* unit, int8_t kind, std::string value);
    void unitAddEffect(SUnit* unit, int res, int sound, bool action);
    void unitChangeAvatar(SUnit* unit, int part, int resourceId, int param, int horseEffectId);

    // For the executor, the events and the objects.

    /// Queues the event, unless the story is over or skipped; `wait` says whether the script waits for it.
    void addStoryEvent(StoryEvent* event, bool wait);
    void checkActionIsWait();
    /// Whether nothing is waited for any more.
    bool checkActionIsAllFinish();
    /// Finishes every waited event but the changes of map: the map is changing under them.
    void changeMapResetEventList();
    /// The first of that type in the wait list, or else in the finish list.
    StoryEvent* getStoryEvent(StoryEventType type) const;
    void setThreadExit() { threadExit_ = true; }
    void waitByAction(StoryEvent*) { checkActionIsWait(); }
    /// Takes over a new script object.
    void adoptScriptData(ScriptData* data);
    /// Every script object of the story, which dies with the interface.
    const std::vector<engine::Ref<ScriptData>>& getScriptDataArray() const { return scriptData_; }
    void setScriptDataArray(std::vector<engine::Ref<ScriptData>> objects) { scriptData_ = std::move(objects); }
    StoryExecutor* getExecutor() const { return executor_; }

private:
    /// A new object of the data list; its temp id is its place there, from 1.
    template <class Object>
    Object* addData();
    /// Plays the event at once, outside the queue.
    void playNow(StoryEvent* event);
    void blackScreen(StoryEventType type, bool wait);
    void moveEvent(StoryEventType type, SUnit* unit, int x, int y, int8_t direction);
    void cameraEvent(SCamera* camera, bool toUnit, bool follow);
    /// Moves the events that pass the test from the wait list to the finish list.
    template <class Test>
    void moveFinished(Test test, const char* pattern);

    std::vector<engine::Ref<ScriptData>> scriptData_;
    StoryExecutor* executor_;
    std::vector<ScriptData*> dataList_;
    std::vector<StoryEvent*> finishList_;
    std::vector<StoryEvent*> waitList_;
    bool threadExit_ = false;
    bool blackExitAtStoryOver_ = false;
    std::vector<engine::Ref<SingleSpecialEffect>> chainEffects_;
};

}  // namespace velora
