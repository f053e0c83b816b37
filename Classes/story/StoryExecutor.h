#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "Classes/story/records/StoryEvent.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/base/Ref.h"

namespace ui {
class UIComponent;
}

namespace velora {

class GameScene;
class GameWorld;
class SEChangeMap;
class SERealMap;
class SMap;
class ScriptAPI;
class StoryExecutorCloseListener;
class StoryFactory;
class UnitSprite;

/// Plays one story: the script queues events through its API, and once a frame the executor plays them through its
/// handlers, which act at once or put an action node on the story layer. It also owns what a story does to the whole
/// screen: the layer, the black screen, the touch lock, skipping, pausing, a change of map and the end. The player's
/// record owns it; the game scene and the loading scene drive it. Main thread only; `addStoryEvent` may be called
/// from any thread.
class StoryExecutor : public engine::Object, public StoryEventActionListener {
public:
    /// Tags on the story layer and the game layer.
    static constexpr int kMovieModeTag = kStoryMovieModeShow;
    static constexpr int kBlackScreenTag = kStoryBlackScreenShow;
    static constexpr int kDialogTag = kStoryDialog;
    static constexpr int kCameraTag = kStoryCameraMove;
    static constexpr int kDirectoryCueTag = kStoryDirectoryCue;
    static constexpr int kTouchBlockerTag = 1101;
    /// The depth of the story layer among the game layer's children.
    static constexpr int kStoryLayerDepth = 8;

    /// The caller owns the result.
    static StoryExecutor* createStoryExecutor(const std::string& path, StoryExecutorCloseListener* listener);
    StoryExecutor(const std::string& path, StoryExecutorCloseListener* listener);
    ~StoryExecutor() override;

    // The handlers of the events (StoryExecutorHandlers.cpp, and the units' in StoryExecutorUnits.cpp)

    void doInitialize(StoryEvent* event) override;
    void doMovieModeShow(StoryEvent* event) override;
    void doMovieModeExit(StoryEvent* event) override;
    void doDialog(StoryEvent* event) override;
    void doDialogScreen(StoryEvent* event) override;
    void doWait(StoryEvent* event) override;
    void doWaitAll(StoryEvent* event) override;
    void doBlackScreenShow(StoryEvent* event) override;
    void doBlackScreenExit(StoryEvent* event) override;
    void doMoveTo(StoryEvent* event) override;
    void doJumpTo(StoryEvent* event) override;
    void doChangeMap(StoryEvent* event) override;
    void doMonsterBorn(StoryEvent* event) override;
    void doPlayerCreate(StoryEvent* event) override;
    void doMercenaryCreate(StoryEvent* event) override;
    void doPetCreate(StoryEvent* event) override;
    void doCameraMove(StoryEvent* event) override;
    void doRestoreCamera(StoryEvent* event) override;
    void doCameraShake(StoryEvent* event) override;
    void doScreenAddEffect(StoryEvent* event) override;
    void doOpenScreenTouchMove(StoryEvent* event) override;
    void doUnitActoin(StoryEvent* event) override;
    void doTriggerZone(StoryEvent* event) override;
    void doUnitAddSkill(StoryEvent* event) override;
    void doUnitPlaySkill(StoryEvent* event) override;
    void doUnitSetValue(StoryEvent* event) override;
    void doCheckKillAllMonster(StoryEvent* event) override;
    void doRemoveAllMonster(StoryEvent* event) override;
    void doAddSkill(StoryEvent* event) override;
    void doTeachMove(StoryEvent* event) override;
    void doTeachAttack(StoryEvent* event) override;
    void doTeachSkill(StoryEvent* event) override;
    void doDirectoryCue(StoryEvent* event) override;
    void doRemoveDirectoryCue(StoryEvent* event) override;
    void doSaveMap(StoryEvent* event) override;
    void doLoadMap(StoryEvent* event) override;
    void doLoading(StoryEvent* event) override;
    /// Also called without an event, when the story is skipped or unbound.
    void doStoryOver(StoryEvent* event) override;
    void doMapAddEffect(StoryEvent* event) override;
    void doChangeWeather(StoryEvent* event) override;
    void doUnitChangeAvatar(StoryEvent* event) override;
    void doSetTerrianBlock(StoryEvent* event) override;
    void doAddPortalEffect(StoryEvent* event) override;
    void doBackupFast(StoryEvent* event) override;
    void doRestoreFast(StoryEvent* event) override;
    void doCreateButton(StoryEvent* event) override;
    void doRemoveButton(StoryEvent* event) override;
    void doMonsterScale(StoryEvent* event) override;
    void doPlayRepelEffect(StoryEvent* event) override;
    void doSetUserControl(StoryEvent* event) override;
    void doChangeMapNoLoading(StoryEvent* event) override;
    void doSlowlyPlayBattle(StoryEvent* event) override;

    // The executor's own state

    /// The change-map, load-map or loading event that waits for the map.
    virtual StoryEvent* getStoryEvent() const { return mapEvent_; }
    virtual bool getThreadRun() const { return threadRun_; }
    virtual void setThreadRun(bool run) { threadRun_ = run; }
    /// The loading scene may go on.
    virtual bool getCanLoading() const { return canLoading_; }
    virtual void setCanLoading(bool can) { canLoading_ = can; }
    virtual bool getIsStoryOver() const { return isStoryOver_; }
    virtual void setIsStoryOver(bool over) { isStoryOver_ = over; }
    /// While set, the story offers no skip button.
    virtual bool getFirst() const { return first_; }
    virtual void setFirst(bool first) { first_ = first; }
    /// The connection was lost during the story.
    virtual bool getStoryNetError() const { return storyNetError_; }
    virtual void setStoryNetError(bool error) { storyNetError_ = error; }
    virtual bool getIsNeedOverReload() const { return isNeedOverReload_; }
    virtual void setIsNeedOverReload(bool reload) { isNeedOverReload_ = reload; }
    /// The HUD's move and skill controls are hidden while the story plays.
    virtual bool getHideUI() const { return hideUI_; }
    virtual void setHideUI(bool hide) { hideUI_ = hide; }
    /// Queues an event for the next frame.
    virtual void addStoryEvent(StoryEvent* event);
    /// The close listener is told in the next frame.
    virtual void setStoryOver();

    bool getSkipAll() const { return skipAll_; }
    /// Switched on, it ends the story: what is queued finishes unplayed, and only story-over events still play.
    void setSkipAll(bool skip);
    GameScene* getGameScene() const { return gameScene_; }
    /// Binds the story to a scene; null ends it, and the close listener may delete the executor during the call.
    void setGameScene(GameScene* scene);
    GameWorld* getGameWorld() const;
    /// Whether the story has moved to a map of its own.
    bool isChangeMap() const { return changeMap_; }
    ScriptAPI* getScriptAPI() const { return api_.get(); }
    const std::string& getScriptPath() const { return scriptPath_; }
    ui::UIComponent* getStoryLayer() const { return storyLayer_; }

    void start() { run(); }
    /// Runs the script up to its first wait.
    void run();
    /// Plays the queue; once a frame.
    void update(float seconds);
    /// Binds the node to the event, puts it on the story layer (under `tag`, or else the event's type) and starts it.
    void doFactoryAction(StoryFactory* node, StoryEvent* event, int tag);
    /// Puts up a black screen, unless there is one, which ends no event.
    void setBlackScreen();
    /// Locks or frees the screen's touches and the hero.
    void closeScreenTouch(bool close);
    void pauseStoryFactory(bool pause);

    // Changes of map

    /// The map is ready: the waiting event finishes.
    void changeMapFinish();
    SEChangeMap* getChangeMapData() const;
    /// The map that `saveMap` kept.
    SERealMap* getRealMapData() const;
    void checkMapResouceId(SMap* map);

    /// The world unit of a script unit, or null.
    UnitSprite* findUnit(const class SUnit* unit) const;

private:
    template <class Node>
    Node* storyNode(int tag) const;
    void goToMap(SMap* map);

    std::string scriptPath_;
    std::unique_ptr<ScriptAPI> api_;
    bool changeMap_ = false;
    std::deque<StoryEvent*> queue_;
    /// Recursive: a handler that resumes the script at once lets it queue more during the drain.
    std::recursive_mutex queueLock_;
    StoryExecutorCloseListener* closeListener_;
    StoryEvent* mapEvent_ = nullptr;
    bool threadRun_ = false;
    bool canLoading_ = false;
    bool isStoryOver_ = false;
    bool first_ = true;
    bool storyNetError_ = false;
    bool isNeedOverReload_ = false;
    bool hideUI_ = false;
    /// Watched: the story may outlive the scene during a change of map.
    engine::Weak<GameScene> gameScene_;
    engine::Ref<ui::UIComponent> storyLayer_;
    engine::Weak<ui::UIComponent> touchBlocker_;
    bool skipAll_ = false;
    bool storyOverPending_ = false;
    bool resumePending_ = false;
};

}  // namespace velora
