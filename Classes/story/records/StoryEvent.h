#pragma once

#include <cstdint>

#include "platform/engine/base/Object.h"

namespace velora {

class StoryEvent;

/// The number of a story event, which chooses the executor's handler. Numbers below 20, 41 and above 71 are unused.
enum StoryEventType : int32_t {
    kStoryMovieModeShow = 20,
    kStoryMovieModeExit = 21,
    kStoryWait = 22,
    kStoryBlackScreenShow = 23,
    kStoryBlackScreenExit = 24,
    kStoryDialog = 25,
    kStoryDialogScreen = 26,
    kStoryMoveTo = 27,
    kStoryJumpTo = 28,
    kStoryChangeMap = 29,
    kStorySaveMap = 30,
    kStoryLoadMap = 31,
    kStoryMonsterBorn = 32,
    kStoryCameraMove = 33,
    kStoryCameraRestore = 34,
    kStoryUnitAction = 35,
    kStoryTriggerZone = 36,
    /// Carried by two records, each of which reaches its own handler.
    kStoryUnitSkill = 37,
    kStoryUnitSetValue = 38,
    kStoryCheckKillAllMonster = 39,
    kStoryRemoveAllMonster = 40,
    kStoryTeachMove = 42,
    kStoryTeachAttack = 43,
    kStoryDirectoryCue = 44,
    kStoryRemoveDirectoryCue = 45,
    kStoryMapAddEffect = 46,
    kStoryChangeWeather = 47,
    kStoryUnitChangeAvatar = 48,
    kStoryTerrianBlock = 49,
    kStoryAddPortalEffect = 50,
    kStoryLoading = 51,
    kStoryBackupFast = 52,
    kStoryRestoreFast = 53,
    kStoryCreateButton = 54,
    kStoryRemoveButton = 55,
    kStoryInitialize = 56,
    kStoryOver = 57,
    kStoryPlayerCreate = 58,
    kStoryCameraShake = 59,
    kStoryScreenAddEffect = 60,
    kStoryOpenScreenTouchMove = 61,
    kStoryWaitAll = 62,
    kStoryMercenaryCreate = 63,
    kStoryMonsterScale = 64,
    kStoryPlayRepelEffect = 65,
    kStoryUnitPlaySkill = 66,
    kStoryTeachSkill = 67,
    kStorySetUserControl = 68,
    kStoryPetCreate = 69,
    kStoryChangeMapNoLoading = 70,
    kStorySlowlyPlayBattle = 71,
};

/// What plays story events: one operation for each kind, given the event. The story executor is the one implementer.
class StoryEventActionListener {
public:
    virtual ~StoryEventActionListener() = default;
    virtual void doInitialize(StoryEvent* event) = 0;
    virtual void doMovieModeShow(StoryEvent* event) = 0;
    virtual void doMovieModeExit(StoryEvent* event) = 0;
    virtual void doDialog(StoryEvent* event) = 0;
    virtual void doDialogScreen(StoryEvent* event) = 0;
    virtual void doWait(StoryEvent* event) = 0;
    virtual void doWaitAll(StoryEvent* event) = 0;
    virtual void doBlackScreenShow(StoryEvent* event) = 0;
    virtual void doBlackScreenExit(StoryEvent* event) = 0;
    virtual void doMoveTo(StoryEvent* event) = 0;
    virtual void doJumpTo(StoryEvent* event) = 0;
    virtual void doChangeMap(StoryEvent* event) = 0;
    virtual void doMonsterBorn(StoryEvent* event) = 0;
    virtual void doPlayerCreate(StoryEvent* event) = 0;
    virtual void doMercenaryCreate(StoryEvent* event) = 0;
    virtual void doPetCreate(StoryEvent* event) = 0;
    virtual void doCameraMove(StoryEvent* event) = 0;
    virtual void doRestoreCamera(StoryEvent* event) = 0;
    virtual void doCameraShake(StoryEvent* event) = 0;
    virtual void doScreenAddEffect(StoryEvent* event) = 0;
    virtual void doOpenScreenTouchMove(StoryEvent* event) = 0;
    virtual void doUnitActoin(StoryEvent* event) = 0;
    virtual void doTriggerZone(StoryEvent* event) = 0;
    virtual void doUnitAddSkill(StoryEvent* event) = 0;
    virtual void doUnitPlaySkill(StoryEvent* event) = 0;
    virtual void doUnitSetValue(StoryEvent* event) = 0;
    virtual void doCheckKillAllMonster(StoryEvent* event) = 0;
    virtual void doRemoveAllMonster(StoryEvent* event) = 0;
    virtual void doAddSkill(StoryEvent* event) = 0;
    virtual void doTeachMove(StoryEvent* event) = 0;
    virtual void doTeachAttack(StoryEvent* event) = 0;
    virtual void doTeachSkill(StoryEvent* event) = 0;
    virtual void doDirectoryCue(StoryEvent* event) = 0;
    virtual void doRemoveDirectoryCue(StoryEvent* event) = 0;
    virtual void doSaveMap(StoryEvent* event) = 0;
    virtual void doLoadMap(StoryEvent* event) = 0;
    virtual void doLoading(StoryEvent* event) = 0;
    virtual void doStoryOver(StoryEvent* event) = 0;
    virtual void doMapAddEffect(StoryEvent* event) = 0;
    virtual void doChangeWeather(StoryEvent* event) = 0;
    virtual void doUnitChangeAvatar(StoryEvent* event) = 0;
    virtual void doSetTerrianBlock(StoryEvent* event) = 0;
    virtual void doAddPortalEffect(StoryEvent* event) = 0;
    virtual void doBackupFast(StoryEvent* event) = 0;
    virtual void doRestoreFast(StoryEvent* event) = 0;
    virtual void doCreateButton(StoryEvent* event) = 0;
    virtual void doRemoveButton(StoryEvent* event) = 0;
    virtual void doMonsterScale(StoryEvent* event) = 0;
    virtual void doPlayRepelEffect(StoryEvent* event) = 0;
    virtual void doSetUserControl(StoryEvent* event) = 0;
    virtual void doChangeMapNoLoading(StoryEvent* event) = 0;
    virtual void doSlowlyPlayBattle(StoryEvent* event) = 0;
};

/// One thing that a story script asked for, queued with the story executor and played by one of its handlers. Every
/// event belongs to one shared registry from its construction on, and all die together when the story's script
/// interface goes (`releaseAll`); the executor, the interface and the nodes only point at them. Main thread only.
class StoryEvent : public engine::Object {
public:
    explicit StoryEvent(StoryEventType type);
    ~StoryEvent() override;

    /// Destroys every event. The script interface of the story calls it when it goes.
    static void releaseAll();
    /// How many events are alive.
    static uint16_t getLiveCount() { return s_nStoryEventNum; }

    /// On the story-over event: the scene is hidden when the story ends.
    virtual bool getNeedBlackExit() const { return needBlackExit_; }
    virtual void setNeedBlackExit(bool value) { needBlackExit_ = value; }
    /// The script waits for this event.
    virtual bool getWait() const { return wait_; }
    virtual void setWait(bool value) { wait_ = value; }
    virtual bool getActionFinish() const { return actionFinish_; }
    virtual void setActionFinish(bool value) { actionFinish_ = value; }
    /// The script is to be resumed once the executor's pass is over.
    virtual bool getWaitEventFinish() const { return waitEventFinish_; }
    virtual void setWaitEventFinish(bool value) { waitEventFinish_ = value; }
    virtual StoryEventType getEventType() const { return eventType_; }
    virtual void setEventType(StoryEventType type) { eventType_ = type; }
    /// The depth of the event's node on the story layer.
    virtual int getLayerIndex() const { return layerIndex_; }
    virtual void setLayerIndex(int index) { layerIndex_ = index; }
    /// Hands the event to its handler on the listener; nothing without one.
    virtual void doAction() = 0;
    /// Story over, remove a button and restore the shortcut bar: the kinds that a skipped story still plays.
    virtual bool isStoryOverEvent() const;

    void setStoryEventActionListener(StoryEventActionListener* listener) { listener_ = listener; }
    StoryEventActionListener* getStoryEventActionListener() const { return listener_; }
    /// Marks the event done. A waiting script is resumed at once, or, if `later`, after the executor's pass.
    void setEventFinish(bool later);
    /// Lets the waiting script go on, when the listener is the story executor.
    void resumeEvent();
    /// Whether every event that the script waits for has finished; true outside a story.
    bool isAllEventFinish();

protected:
    StoryEventActionListener* listener() const { return listener_; }
    /// Calls the handler on the listener, if there is one.
    void dispatchTo(void (StoryEventActionListener::*handler)(StoryEvent*)) {
        if (listener_) {
            (listener_->*handler)(this);
        }
    }

private:
    static inline uint16_t s_nStoryEventNum = 0;

    bool needBlackExit_ = false;
    bool wait_ = true;
    bool actionFinish_ = false;
    bool waitEventFinish_ = false;
    StoryEventActionListener* listener_ = nullptr;
    StoryEventType eventType_;
    int layerIndex_ = 0;
};

}  // namespace velora
