#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/story/guide/records/PlayerHelpEvent.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/services/NotificationCenter.h"

namespace ui {
class UIComponent;
}

namespace velora {

class PlayerHelpExecutorCloseListener;
class PlayerHelpFactory;
class PlayerHelpScriptAPI;
class PlayerHelpScriptExecutor;

/// Runs one guide: a script "helplua/help<id>.lua" asks for steps through its script interface, and the executor plays
/// them once a frame on a full-screen guide layer over the game. When the guide is over it tells its close listener,
/// which lets go of it. Main thread only.
class PlayerHelpExecutor : public engine::Object, public PlayerHelpEventActionListener {
public:
    PlayerHelpExecutor(PlayerHelpExecutorCloseListener* listener, uint32_t helpId, std::string scriptPath);
    /// Takes the guide layer away, with whatever steps are still on it.
    ~PlayerHelpExecutor() override;

    void doWait(PlayerHelpEvent* event) override;
    void doWaitToAutoRun(PlayerHelpEvent* event) override;
    void doWaitToTaskComplete(PlayerHelpEvent* event) override;
    void doCloseAllMenu(PlayerHelpEvent* event) override;
    void doGetUI(PlayerHelpEvent* event) override;
    void doGetUIItem(PlayerHelpEvent* event) override;
    void doTouchNode(PlayerHelpEvent* event) override;
    void doSetBlackScreenShow(PlayerHelpEvent* event) override;
    void doRemoveNode(PlayerHelpEvent* event) override;
    void doShowInfo(PlayerHelpEvent* event) override;
    void doShowPic(PlayerHelpEvent* event) override;
    void doCreateUI(PlayerHelpEvent* event) override;
    void doSetUiItemPosition(PlayerHelpEvent* event) override;
    void doUiVisible(PlayerHelpEvent* event) override;
    void doGetItemRect(PlayerHelpEvent* event) override;
    void doShowAnime(PlayerHelpEvent* event) override;
    void doHelpOver(PlayerHelpEvent* event) override;
    void doShowMoveTeach(PlayerHelpEvent* event) override;
    void doShowDialog(PlayerHelpEvent* event) override;

    virtual uint32_t getHelpId() const { return helpId_; }
    virtual void setHelpId(uint32_t id) { helpId_ = id; }
    /// Set by the creator from its kind of guide.
    virtual bool getHelpType() const { return helpType_; }
    virtual void setHelpType(bool type) { helpType_ = type; }
    /// Events are finished without being played.
    virtual bool getSkipHelp() const { return skipHelp_; }
    virtual void setSkipHelp(bool skip) { skipHelp_ = skip; }
    /// The guide layer takes every touch.
    virtual bool getForcepHelp() const { return forcepHelp_; }
    virtual void setForcepHelp(bool forced) { forcepHelp_ = forced; }
    /// The server hears of the end even when the guide ends abnormally.
    virtual bool getSendFinish() const { return sendFinish_; }
    virtual void setSendFinish(bool send) { sendFinish_ = send; }
    /// A newer guide may replace this one.
    virtual bool getCanCover() const { return canCover_; }
    virtual void setCanCover(bool canCover) { canCover_ = canCover; }

    /// May be called while the queue is being played.
    virtual void addStoryEvent(PlayerHelpEvent* event);
    /// Both give -1 without a task frame.
    virtual int doGetTaskAccept(const std::string& taskId);
    virtual int doGetTaskState(const std::string& taskId);
    /// The tag of the window added last, or -1 when none is open.
    virtual int doGetCurrentUIId();
    virtual void doSetForceMode(bool forced);

    /// Puts the guide layer on the game scene and runs the script up to its first wait. From then on the layer and its
    /// steps are laid out again whenever the screen takes a new size.
    void start();
    /// Plays the queue, and tells the listener once the guide is over.
    void update(float seconds);
    /// Through the Lua runner, unless another was given.
    void run();
    /// A runner of the executor's own in place of the Lua script's.
    void setScriptExecutor(std::unique_ptr<PlayerHelpScriptExecutor> runner);
    /// Binds a step to its event, puts it on the guide layer and starts it.
    void doFactoryAction(PlayerHelpFactory* step, PlayerHelpEvent* event);
    /// Ends the guide at the end of the pass; `abnormal` when its target could not be used.
    void setOver(bool abnormal);
    void cancelHelp() {}
    /// Forgets the script's removable nodes, and with `removeSteps` takes their steps away.
    void removeAllHelpNode(bool removeSteps);
    /// Whether the node and all its ancestors are visible.
    static bool isVisibleNode(const engine::Node* node);

    PlayerHelpScriptAPI* getApi() const { return api_.get(); }
    ui::UIComponent* getGuideLayer() const;
    int getCurrentUIIndex() const { return currentUIIndex_; }

private:
    engine::Node* findUIItem(engine::Node* node, int index, const std::string& name, int childIndex) const;
    engine::Node* findLayoutItem(engine::Node* node, const std::string& name, int childIndex) const;
    void updateLayerVisibility();
    /// Spreads the guide layer over the whole screen as it is now.
    void coverTheScreen();
    /// Lays the guide layer and each of its steps out on the screen's new size.
    void followScreen();

    std::string scriptPath_;
    std::unique_ptr<PlayerHelpScriptAPI> api_;
    std::unique_ptr<PlayerHelpScriptExecutor> runner_;
    std::recursive_mutex queueLock_;
    std::vector<PlayerHelpEvent*> queue_;  ///< the event array owns them
    PlayerHelpExecutorCloseListener* listener_;
    uint32_t helpId_;
    bool helpType_ = false;
    bool skipHelp_ = false;
    bool forcepHelp_ = false;
    bool sendFinish_ = false;
    bool canCover_ = false;
    engine::Ref<ui::UIComponent> guideLayer_;
    /// The screen on which the layer was laid out last.
    engine::Rect screen_;
    engine::Subscription resized_;
    int currentUIIndex_ = 0;
    bool over_ = false;
    bool endedAbnormally_ = false;
};

}  // namespace velora
