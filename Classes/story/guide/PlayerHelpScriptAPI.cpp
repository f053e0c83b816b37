/*
 * Turns the calls of a guide script into event objects and hands them to the executor. Calls that
 * change the screen are queued through addStoryEvent() and take effect when the executor next
 * plays its queue, while item lookups, measurements and state queries are answered before they
 * return. The script gets small objects for windows, items and shown nodes, which stay empty until
 * the matching event has been played. Queued events stand in a waiting list until one of the check
 * methods moves them to the finished list.
 */
#include "Classes/story/guide/PlayerHelpScriptAPI.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "Classes/story/guide/records/PlayerHelpEvents.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "Classes/story/guide/records/PlayerHelpUIIndex.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/forms/VLFormBase.h"

namespace velora {

// Only stores the pointer, as the executor is still being constructed when it makes this object.
PlayerHelpScriptAPI::PlayerHelpScriptAPI(PlayerHelpExecutor* executor) : executor_(executor) {}

// The array is moved out before it is cleared, so an object that reaches back here while it is
// destroyed finds an empty list. Once the event array is released, the pointers in the waiting and
// finished lists must not be followed.
PlayerHelpScriptAPI::~PlayerHelpScriptAPI() {
    // Script objects first: events watch nothing of theirs, and steps only watch events.
    std::vector<engine::Ref<PlayerHelpScriptData>> data = std::move(scriptDataArray_);
    data.clear();
    PlayerHelpEvent::releaseEventArray();
}

// Takes a reference that lasts until the destructor, so the script can go on using the object for
// as long as the guide exists.
void PlayerHelpScriptAPI::addScriptData(PlayerHelpScriptData* data) {
    scriptDataArray_.emplace_back(data);
}

// An event refused here is neither queued nor listed, and its wait is not honoured, so a skipped
// script runs on without stopping. waitByAction() comes last, when the event is already queued,
// listed and marked; the executor could not finish an event it had not been given.
void PlayerHelpScriptAPI::addStoryEvent(PlayerHelpEvent* event, bool wait) {
    if (exiting_ || (executor_->getSkipHelp() && !event->isHelpOverEvent())) {
        return;
    }
    executor_->addStoryEvent(event);
    waitList_.push_back(event);
    event->setWait(wait);
    if (wait) {
        waitByAction(event);
    }
}

// Moves the events nobody waits for any more to the finished list. Erasing makes the iterator
// invalid, so the scan starts again from the front: with A waiting, B done and C waiting, B is
// moved and A is looked at once more before C.
void PlayerHelpScriptAPI::checkActionIsWait() {
    for (auto event = waitList_.begin(); event != waitList_.end();) {
        if ((*event)->getWait()) {
            ++event;
            continue;
        }
        finishList_.push_back(*event);
        waitList_.erase(event);
        event = waitList_.begin();
        engine::log("Wait WaitList=%d,FinishList=%d", static_cast<int>(waitList_.size()),
                    static_cast<int>(finishList_.size()));
    }
}

// The same scan, but by whether the action has finished. The two differ for a shown picture: it is
// queued without a wait, so checkActionIsWait() moves it at once, while this leaves it until its
// action is done.
void PlayerHelpScriptAPI::checkActionIsAllFinish() {
    for (auto event = waitList_.begin(); event != waitList_.end();) {
        if (!(*event)->getActionFinish()) {
            ++event;
            continue;
        }
        finishList_.push_back(*event);
        waitList_.erase(event);
        event = waitList_.begin();
        engine::log("finish WaitList=%d,FinishList=%d", static_cast<int>(waitList_.size()),
                    static_cast<int>(finishList_.size()));
    }
}

// Looks at the waiting events first, so one still pending is preferred to a finished one of the
// same type. Within a list the oldest wins, and null means there is none.
PlayerHelpEvent* PlayerHelpScriptAPI::getPlayerHelpEvent(PlayerHelpEventType type) const {
    for (const std::vector<PlayerHelpEvent*>* list : {&waitList_, &finishList_}) {
        const auto found = std::ranges::find(*list, type, &PlayerHelpEvent::getEventType);
        if (found != list->end()) {
            return *found;
        }
    }
    return nullptr;
}

// Ends the guide directly, not through the queue, so events still queued at this point are
// finished without being played. During the teardown the executor is left alone.
void PlayerHelpScriptAPI::apiEnd() {
    if (!exiting_) {
        executor_->setOver(false);
    }
}

// Events are made with new and not deleted by the methods here; the event array holds them until
// the destructor releases it.
void PlayerHelpScriptAPI::wait(int frames) {
    auto* event = new PHEWait;
    event->setFrame(frames);
    addStoryEvent(event, true);
}

// Waits, so that a lookup on the script's next line already finds the menus closed.
void PlayerHelpScriptAPI::closeAllMenu() {
    addStoryEvent(new PHECloseAllMenu(kHelpCloseAllMenu), true);
}

// The index goes on both objects: the event needs it for the search, and the window object keeps
// it for later item lookups, which choose their way of searching by it.
PHEUi* PlayerHelpScriptAPI::queueGetUI(int index, int waitFrame, const std::string& additionData) {
    auto* ui = new PHEUi(this);
    ui->setUIIndex(index);
    ui->setAdditionData(additionData);
    auto* event = new PHEGetUI(kHelpGetUI);
    event->setUI(ui);
    event->setUIIndex(index);
    event->setWaitFrame(waitFrame);
    addStoryEvent(event, true);
    return ui;
}

PlayerHelpUIInterface* PlayerHelpScriptAPI::getUI(int index, int waitFrame) {
    return queueGetUI(index, waitFrame);
}

PlayerHelpUIInterface* PlayerHelpScriptAPI::getHeroIcon() {
    return queueGetUI(kHelpHeroPortrait, -1);
}

PlayerHelpUIInterface* PlayerHelpScriptAPI::getRightPad() {
    return queueGetUI(kHelpRightPad, -1);
}

// Has a lasting effect beyond the lookup: the executor lifts the guide layer to its higher depth
// when it plays this event.
PlayerHelpUIInterface* PlayerHelpScriptAPI::getPopUp() {
    return queueGetUI(kHelpPopUp, -1);
}

// All NPCs share one index, so the id travels as the additional data.
PlayerHelpUIInterface* PlayerHelpScriptAPI::getNpc(const std::string& npcId) {
    return queueGetUI(kHelpNpc, -1, npcId);
}

// The node is listed before its event is queued, so that removeNode() and the executor's
// removeAllHelpNode() can find it. It does not wait, so a script can put up several things in a
// row and they appear in the same pass.
PHENode* PlayerHelpScriptAPI::queueShown(PlayerHelpEvent* event) {
    auto* node = new PHENode(this);
    nodeList_.push_back(node);
    node->setEvent(event);
    addStoryEvent(event, false);
    return node;
}

PlayerHelpNodeInterface* PlayerHelpScriptAPI::setBlackScreen(int x, int y, int w, int h) {
    auto* event = new PHEBlackScreen;
    event->setRect({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
    return queueShown(event);
}

PlayerHelpNodeInterface* PlayerHelpScriptAPI::showInfo(const std::string& info, int x, int y, int w, bool showClose) {
    auto* event = new PHEShowInfo;
    event->setInfo(info);
    event->setX(x);
    event->setY(y);
    event->setW(w);
    event->setShowClose(showClose);
    return queueShown(event);
}

PlayerHelpNodeInterface* PlayerHelpScriptAPI::showPic(const std::string& picPath, int x, int y, float anchorX,
                                                      float anchorY, bool mirror) {
    auto* event = new PHEShowPic;
    event->setPicPath(picPath);
    event->setX(x);
    event->setY(y);
    event->setAnchorX(anchorX);
    event->setAnchorY(anchorY);
    event->setMirror(mirror);
    return queueShown(event);
}

PlayerHelpNodeInterface* PlayerHelpScriptAPI::showAnime(const std::string& resPath, const std::string& animeName, int x,
                                                        int y, float anchorX, float anchorY, bool mirror, int moveTimes,
                                                        float moveDisX, float moveDisY, float moveUseTime) {
    auto* event = new PHEShowAnime;
    event->setResPath(resPath);
    event->setAnimeName(animeName);
    event->setX(x);
    event->setY(y);
    event->setAnchorX(anchorX);
    event->setAnchorY(anchorY);
    event->setMirror(mirror);
    event->setMoveTimes(moveTimes);
    event->setMoveDisX(moveDisX);
    event->setMoveDisY(moveDisY);
    event->setMoveUseTime(moveUseTime);
    return queueShown(event);
}

PlayerHelpNodeInterface* PlayerHelpScriptAPI::showMoveTeach(int degree) {
    auto* event = new PHEShowMoveTeach;
    event->setDegree(degree);
    return queueShown(event);
}

// The window object comes back before the window exists, as the event does not wait. The node made
// by queueShown() is not returned, but it stays in the list, so removeAllHelpNode() covers this
// window too.
PlayerHelpUIInterface* PlayerHelpScriptAPI::createUI(const std::string& xmlPath, bool visible) {
    auto* ui = new PHEUi(this);
    auto* event = new PHECreateUI;
    event->setUI(ui);
    event->setXmlPath(xmlPath);
    event->setVisible(visible);
    queueShown(event);
    return ui;
}

PlayerHelpUIInterface* PlayerHelpScriptAPI::createUnableTouchUI() {
    return createUI("", true);
}

// Asked at once, past the queue, so the answer does not include the effect of events still waiting
// to be played.
int PlayerHelpScriptAPI::getTaskAccept(const std::string& taskId) {
    return executor_->doGetTaskAccept(taskId);
}

int PlayerHelpScriptAPI::getTaskState(const std::string& taskId) {
    return executor_->doGetTaskState(taskId);
}

int PlayerHelpScriptAPI::getCurrentUIId() {
    return executor_->doGetCurrentUIId();
}

bool PlayerHelpScriptAPI::checkUIOpen(int uiId) {
    return ui::VLFormBase::checkIsOpen(uiId);
}

// Takes effect at once, ahead of events that were queued earlier and not yet played.
void PlayerHelpScriptAPI::setForceMode(bool forced) {
    executor_->doSetForceMode(forced);
}

// Only sets a flag, which the executor reads when the guide ends, so it may be called at any point
// before that.
void PlayerHelpScriptAPI::sendFinish(bool send) {
    executor_->setSendFinish(send);
}

int PlayerHelpScriptAPI::getUserPro() {
    return MainController::userData->getPro();
}

// The trigger has to learn of it as well, and 0 stands for no guide that may be replaced. For a
// guide with id 12, true registers 12 and false registers 0.
void PlayerHelpScriptAPI::setCanCover(bool canCover) {
    executor_->setCanCover(canCover);
    PlayerHelpTrigger::getInstance()->setCoverHelp(canCover ? executor_->getHelpId() : 0);
}

void PlayerHelpScriptAPI::waitToAutoRun() {
    addStoryEvent(new PHEWaitToAutoRun, true);
}

void PlayerHelpScriptAPI::waitToTaskComplete(const std::string& taskId) {
    auto* event = new PHEWaitToTaskComplete;
    event->setTaskId(taskId);
    addStoryEvent(event, true);
}

// The wait is given twice: the event carries it for the dialog step, and addStoryEvent() uses it
// to hold the script. The two have to agree.
void PlayerHelpScriptAPI::queueDialog(const std::string& dialogStr, int headPicId, int headPicPos,
                                      const std::string& talkRoleName, const std::string& soundName, float soundTime,
                                      bool waits) {
    auto* event = new PHEShowDialog;
    event->setDialogStr(dialogStr);
    event->setHeadPicId(headPicId);
    event->setHeadPicPos(headPicPos);
    event->setTalkRoleName(talkRoleName);
    event->setSoundName(soundName);
    event->setSoundTime(soundTime);
    event->setIsNeedWait(waits);
    addStoryEvent(event, waits);
}

// The script runs on while the dialog is up; showDialog2() holds it until the dialog's event lets
// it go.
void PlayerHelpScriptAPI::showDialog(const std::string& dialogStr, int headPicId, int headPicPos,
                                     const std::string& talkRoleName, const std::string& soundName, float soundTime) {
    queueDialog(dialogStr, headPicId, headPicPos, talkRoleName, soundName, soundTime, false);
}

void PlayerHelpScriptAPI::showDialog2(const std::string& dialogStr, int headPicId, int headPicPos,
                                      const std::string& talkRoleName, const std::string& soundName, float soundTime) {
    queueDialog(dialogStr, headPicId, headPicPos, talkRoleName, soundName, soundTime, true);
}

// Runs the event on the spot, so the item is ready on return. The listener is set by hand, because
// update() does that only for queued events. The window has to have been looked up before. The
// result is never null, but its node may be, and then the guide has already been set over.
PHEUiItem* PlayerHelpScriptAPI::doGetUIItem(PHEUi* ui, const std::string& name, int childIndex) {
    auto* item = new PHEUiItem(this);
    item->setUIIndex(ui->getUIIndex());
    auto* event = new PHEGetUIItem;
    event->setUI(ui);
    event->setUIItem(item);
    event->setTouchName(name);
    event->setTouchChildIndex(childIndex);
    event->setPlayerHelpEventActionListener(executor_);
    event->doAction();
    return item;
}

// Also runs at once, so the script can use the numbers on its next line. An item without a node
// gives a reset rectangle and does not end the guide.
PHERect* PlayerHelpScriptAPI::getRect(PHEUiItem* item) {
    auto* rect = new PHERect(this);
    rect->setUiItem(item);
    auto* event = new PHEGetItemRect;
    event->setRect(rect);
    event->setPlayerHelpEventActionListener(executor_);
    event->doAction();
    return rect;
}

void PlayerHelpScriptAPI::doWaitTouch(PHEUiItem* item, int time) {
    auto* event = new PHENodeWaitTouch;
    event->setUIItem(item);
    event->setTime(time);
    addStoryEvent(event, true);
}

// An item whose node was not found still queues the black screen, but without a node or rectangle
// set on it.
PHENode* PlayerHelpScriptAPI::doSetBlackScreen(PHEUiItem* item) {
    auto* event = new PHEBlackScreen;
    if (engine::Node* node = item->getItemNode()) {
        // As the lookup reports it; only the size counts for the hole, which is placed from the node itself.
        const engine::Point world = node->convertToWorldSpace(node->getPosition());
        const engine::Point zero = ui::UEEditDecode::getRealZeroPositon();
        const float screenHeight = ui::UEEditDecode::getRealUsedScreenSize().height;
        event->setItemNode(node);
        event->setRect({world.x - zero.x, screenHeight - world.y + zero.y, node->getContentSize().width,
                        node->getContentSize().height});
        event->setOffsetRect(item->getOffsetRect());
    }
    return queueShown(event);
}

void PlayerHelpScriptAPI::removeNode(PHENode* node) {
    // The list is searched by address before the node is read, so a node that removeAllHelpNode()
    // has forgotten is turned away without being touched.
    if (std::ranges::count(nodeList_, node) == 0 || !node->getEvent()) {
        return;
    }
    auto* event = new PHERemoveNode;
    event->setAddPHENode(node->getEvent()->getAddNode());
    addStoryEvent(event, false);
}

// x and y count from the top-left corner; doSetUiItemPosition() converts them when the event is
// played. Until then the item stays where it was.
void PlayerHelpScriptAPI::setItemPosition(PHEUiItem* item, int x, int y, float anchorX, float anchorY) {
    auto* event = new PHESetUiItemPosition;
    event->setUIItem(item);
    event->setX(x);
    event->setY(y);
    event->setAnchorX(anchorX);
    event->setAnchorY(anchorY);
    addStoryEvent(event, false);
}

// Queued, not applied at once, so it keeps its order among the events before it: hiding a window
// right after createUI() acts after the creation has been started.
void PlayerHelpScriptAPI::setVisible(PHEUi* ui, bool visible) {
    auto* event = new PHEUIVisible;
    event->setUI(ui);
    event->setVisible(visible);
    addStoryEvent(event, false);
}

}  // namespace velora
