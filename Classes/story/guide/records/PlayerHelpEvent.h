#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
}

namespace velora {

class PlayerHelpEvent;

/// What a step of a guide asks for. The picture and the animation share 27; no step has 32 or 33.
enum PlayerHelpEventType : int32_t {
    kHelpCloseAllMenu = 20,
    kHelpGetUI = 21,
    kHelpGetUIItem = 22,
    kHelpBlackScreen = 23,
    kHelpNodeWaitTouch = 24,
    kHelpRemoveNode = 25,
    kHelpShowInfo = 26,
    kHelpShowPic = 27,
    kHelpShowAnime = 27,
    kHelpCreateUI = 28,
    kHelpSetUiItemPosition = 29,
    kHelpUIVisible = 30,
    kHelpGetItemRect = 31,
    kHelpWait = 34,
    kHelpShowMoveTeach = 35,
    kHelpWaitToAutoRun = 36,
    kHelpWaitToTaskComplete = 37,
    kHelpShowDialog = 38,
    kHelpOver = 39,
};

/// Plays guide events: each event's `doAction` calls exactly one of these with itself.
class PlayerHelpEventActionListener {
public:
    virtual ~PlayerHelpEventActionListener() = default;

    virtual void doWait(PlayerHelpEvent* event) = 0;
    virtual void doWaitToAutoRun(PlayerHelpEvent* event) = 0;
    virtual void doWaitToTaskComplete(PlayerHelpEvent* event) = 0;
    virtual void doCloseAllMenu(PlayerHelpEvent* event) = 0;
    virtual void doGetUI(PlayerHelpEvent* event) = 0;
    virtual void doGetUIItem(PlayerHelpEvent* event) = 0;
    virtual void doTouchNode(PlayerHelpEvent* event) = 0;
    virtual void doSetBlackScreenShow(PlayerHelpEvent* event) = 0;
    virtual void doRemoveNode(PlayerHelpEvent* event) = 0;
    virtual void doShowInfo(PlayerHelpEvent* event) = 0;
    virtual void doShowPic(PlayerHelpEvent* event) = 0;
    virtual void doCreateUI(PlayerHelpEvent* event) = 0;
    virtual void doSetUiItemPosition(PlayerHelpEvent* event) = 0;
    virtual void doUiVisible(PlayerHelpEvent* event) = 0;
    virtual void doGetItemRect(PlayerHelpEvent* event) = 0;
    virtual void doShowAnime(PlayerHelpEvent* event) = 0;
    virtual void doHelpOver(PlayerHelpEvent* event) = 0;
    virtual void doShowMoveTeach(PlayerHelpEvent* event) = 0;
    virtual void doShowDialog(PlayerHelpEvent* event) = 0;
};

/// One request of a guide script, played by the guide executor. Every event belongs to one class-wide array, which the
/// guide's script interface empties when it goes: create events with `new` and never release them. Main thread only.
class PlayerHelpEvent : public engine::Object {
public:
    explicit PlayerHelpEvent(PlayerHelpEventType type);
    ~PlayerHelpEvent() override;

    /// Destroys every event. The script interface of a guide calls it as it goes.
    static void releaseEventArray();
    /// How many events live.
    static int getEventNum() { return s_nPlayerHelpEventNum; }

    virtual bool getWait() const { return wait_; }
    virtual void setWait(bool wait) { wait_ = wait; }
    virtual bool getActionFinish() const { return actionFinish_; }
    virtual void setActionFinish(bool finished) { actionFinish_ = finished; }
    virtual PlayerHelpEventType getEventType() const { return eventType_; }
    virtual void setEventType(PlayerHelpEventType type) { eventType_ = type; }
    virtual int getLayerIndex() const { return layerIndex_; }
    virtual void setLayerIndex(int index) { layerIndex_ = index; }
    /// The step that the event was played into, while it lives.
    virtual engine::Node* getAddNode() const;
    virtual void setAddNode(engine::Node* node);
    virtual PlayerHelpEventActionListener* getPlayerHelpEventActionListener() const { return listener_; }
    virtual void setPlayerHelpEventActionListener(PlayerHelpEventActionListener* listener) { listener_ = listener; }
    virtual void doAction() = 0;

    /// Resumes a script that waits for the event, once; then marks it finished.
    void setEventFinish();
    /// The events that still play while a guide is being skipped: its end, and the removal of what it showed.
    bool isHelpOverEvent() const { return eventType_ == kHelpOver || eventType_ == kHelpRemoveNode; }

private:
    static inline std::unique_ptr<std::vector<engine::Ref<PlayerHelpEvent>>> sm_pEventArray;
    static inline uint16_t s_nPlayerHelpEventNum = 0;

    bool wait_ = false;
    bool actionFinish_ = false;
    PlayerHelpEventType eventType_;
    int layerIndex_ = 0;
    engine::Weak<engine::Node> addNode_;
    PlayerHelpEventActionListener* listener_ = nullptr;
};

}  // namespace velora
