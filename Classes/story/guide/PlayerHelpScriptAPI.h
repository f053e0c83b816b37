#pragma once

#include <string>
#include <vector>

#include "Classes/story/guide/records/PlayerHelpScriptData.h"
#include "velorasoft/script/MultiDelegate.h"

namespace velora {

class PlayerHelpEvent;
class PlayerHelpExecutor;

/// Everything that a guide script may call. Scripts reach it through
/// `PlayerHelpScriptExecutorLua::getGameFunInterface`.
class PlayerHelpInterface : public engine::Watchable {
public:
    /// Fired with 0 when an event that the script waits for has finished; the coroutine glue resumes the script.
    delegates::CMultiDelegate1<int> eventResume;
    /// Suspends the script; the guide never fires it.
    delegates::CMultiDelegate1<int> eventYield;

    virtual void apiEnd() = 0;
    virtual void wait(int frames) = 0;
    virtual void waitAll() = 0;
    virtual void closeAllMenu() = 0;
    virtual PlayerHelpUIInterface* getUI(int index, int waitFrame) = 0;
    virtual PlayerHelpUIInterface* getHeroIcon() = 0;
    virtual PlayerHelpNodeInterface* setBlackScreen(int x, int y, int w, int h) = 0;
    virtual PlayerHelpNodeInterface* showInfo(const std::string& info, int x, int y, int w, bool showClose) = 0;
    virtual PlayerHelpNodeInterface* showPic(const std::string& picPath, int x, int y, float anchorX, float anchorY,
                                             bool mirror) = 0;
    virtual PlayerHelpUIInterface* createUI(const std::string& xmlPath, bool visible) = 0;
    virtual PlayerHelpUIInterface* createUnableTouchUI() = 0;
    virtual PlayerHelpNodeInterface* showAnime(const std::string& resPath, const std::string& animeName, int x, int y,
                                               float anchorX, float anchorY, bool mirror, int moveTimes, float moveDisX,
                                               float moveDisY, float moveUseTime) = 0;
    virtual int getTaskAccept(const std::string& taskId) = 0;
    virtual int getTaskState(const std::string& taskId) = 0;
    virtual int getCurrentUIId() = 0;
    virtual bool checkUIOpen(int uiId) = 0;
    virtual PlayerHelpUIInterface* getNpc(const std::string& npcId) = 0;
    virtual PlayerHelpUIInterface* getPopUp() = 0;
    virtual PlayerHelpUIInterface* getRightPad() = 0;
    virtual void setForceMode(bool forced) = 0;
    virtual void sendFinish(bool send) = 0;
    virtual int getUserPro() = 0;
    virtual PlayerHelpNodeInterface* showMoveTeach(int degree) = 0;
    virtual void setCanCover(bool canCover) = 0;
    virtual void waitToAutoRun() = 0;
    virtual void waitToTaskComplete(const std::string& taskId) = 0;
    virtual void showDialog(const std::string& dialogStr, int headPicId, int headPicPos,
                            const std::string& talkRoleName, const std::string& soundName, float soundTime) = 0;
    virtual void showDialog2(const std::string& dialogStr, int headPicId, int headPicPos,
                             const std::string& talkRoleName, const std::string& soundName, float soundTime) = 0;
    virtual void luaError() = 0;
};

/// The guide script interface of one guide: it turns the script's calls into guide events, queued on its executor or
/// played at once, and owns the script's objects. It lives exactly as long as its executor. Main thread only.
class PlayerHelpScriptAPI : public PlayerHelpInterface {
public:
    explicit PlayerHelpScriptAPI(PlayerHelpExecutor* executor);
    /// Destroys every script object and every guide event.
    ~PlayerHelpScriptAPI() override;
    PlayerHelpScriptAPI(const PlayerHelpScriptAPI&) = delete;
    PlayerHelpScriptAPI& operator=(const PlayerHelpScriptAPI&) = delete;

    void apiEnd() override;
    void wait(int frames) override;
    void waitAll() override {}
    void closeAllMenu() override;
    PlayerHelpUIInterface* getUI(int index, int waitFrame) override;
    PlayerHelpUIInterface* getHeroIcon() override;
    PlayerHelpNodeInterface* setBlackScreen(int x, int y, int w, int h) override;
    PlayerHelpNodeInterface* showInfo(const std::string& info, int x, int y, int w, bool showClose) override;
    PlayerHelpNodeInterface* showPic(const std::string& picPath, int x, int y, float anchorX, float anchorY,
                                     bool mirror) override;
    PlayerHelpUIInterface* createUI(const std::string& xmlPath, bool visible) override;
    PlayerHelpUIInterface* createUnableTouchUI() override;
    PlayerHelpNodeInterface* showAnime(const std::string& resPath, const std::string& animeName, int x, int y,
                                       float anchorX, float anchorY, bool mirror, int moveTimes, float moveDisX,
                                       float moveDisY, float moveUseTime) override;
    int getTaskAccept(const std::string& taskId) override;
    int getTaskState(const std::string& taskId) override;
    int getCurrentUIId() override;
    bool checkUIOpen(int uiId) override;
    PlayerHelpUIInterface* getNpc(const std::string& npcId) override;
    PlayerHelpUIInterface* getPopUp() override;
    PlayerHelpUIInterface* getRightPad() override;
    void setForceMode(bool forced) override;
    void sendFinish(bool send) override;
    int getUserPro() override;
    PlayerHelpNodeInterface* showMoveTeach(int degree) override;
    void setCanCover(bool canCover) override;
    void waitToAutoRun() override;
    void waitToTaskComplete(const std::string& taskId) override;
    void showDialog(const std::string& dialogStr, int headPicId, int headPicPos, const std::string& talkRoleName,
                    const std::string& soundName, float soundTime) override;
    void showDialog2(const std::string& dialogStr, int headPicId, int headPicPos, const std::string& talkRoleName,
                     const std::string& soundName, float soundTime) override;
    void luaError() override { apiEnd(); }

    /// Queues an event on the executor, unless the guide is going or being skipped.
    void addStoryEvent(PlayerHelpEvent* event, bool wait);
    void waitByAction(PlayerHelpEvent*) { checkActionIsWait(); }
    /// Moves the events that are no longer waited for to the finish list.
    void checkActionIsWait();
    /// Moves the finished events to the finish list.
    void checkActionIsAllFinish();
    /// The first event of the type, waited for or not; null if there is none.
    PlayerHelpEvent* getPlayerHelpEvent(PlayerHelpEventType type) const;
    std::vector<PHENode*>& getAddNodeList() { return nodeList_; }
    /// The executor is going: nothing more is queued.
    void setThreadExit() { exiting_ = true; }

    /// Takes over a new script object.
    void addScriptData(PlayerHelpScriptData* data);
    /// Every script object of the guide.
    virtual const std::vector<engine::Ref<PlayerHelpScriptData>>& getScriptDataArray() const {
        return scriptDataArray_;
    }
    /// The old objects go, unless the new array holds them too.
    virtual void setScriptDataArray(std::vector<engine::Ref<PlayerHelpScriptData>> array) {
        scriptDataArray_ = std::move(array);
    }

    // Behind the script objects.
    PHEUiItem* doGetUIItem(PHEUi* ui, const std::string& name, int childIndex);
    PHERect* getRect(PHEUiItem* item);
    void doWaitTouch(PHEUiItem* item, int time);
    PHENode* doSetBlackScreen(PHEUiItem* item);
    void removeNode(PHENode* node);
    void setItemPosition(PHEUiItem* item, int x, int y, float anchorX, float anchorY);
    void setVisible(PHEUi* ui, bool visible);

private:
    PHEUi* queueGetUI(int index, int waitFrame, const std::string& additionData = {});
    PHENode* queueShown(PlayerHelpEvent* event);
    void queueDialog(const std::string& dialogStr, int headPicId, int headPicPos, const std::string& talkRoleName,
                     const std::string& soundName, float soundTime, bool waits);

    std::vector<engine::Ref<PlayerHelpScriptData>> scriptDataArray_;
    PlayerHelpExecutor* executor_;
    std::vector<PlayerHelpEvent*> finishList_;
    std::vector<PlayerHelpEvent*> waitList_;
    std::vector<PHENode*> nodeList_;
    bool exiting_ = false;
};

}  // namespace velora
