/*
 * Keeps guide events alive and passes each one on to the listener that plays it. Constructing an
 * event puts it into one class-wide array, and its doAction hands it to the matching operation of
 * the listener, which must be set beforehand. Once the work is done, setEventFinish resumes a
 * waiting script through the executor's interface and marks the event finished.
 */
#include "Classes/story/guide/records/PlayerHelpEvent.h"

#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "Classes/story/guide/PlayerHelpScriptAPI.h"
#include "Classes/story/guide/records/PlayerHelpEvents.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace velora {
namespace {

/// Calls the event's one operation, once it is being played.
void play(PlayerHelpEvent* event, void (PlayerHelpEventActionListener::*operation)(PlayerHelpEvent*)) {
    // Without a listener the event does nothing, and nothing here marks it finished.
    if (PlayerHelpEventActionListener* listener = event->getPlayerHelpEventActionListener()) {
        (listener->*operation)(event);
    }
}

}  // namespace

// The array is made on demand, so the first event after releaseEventArray starts a new one. The
// push takes the reference count from 1 to 2 and the release brings it back to 1; otherwise
// emptying the array would not destroy the event.
PlayerHelpEvent::PlayerHelpEvent(PlayerHelpEventType type) : eventType_(type) {
    ++s_nPlayerHelpEventNum;
    if (!sm_pEventArray) {
        sm_pEventArray = std::make_unique<std::vector<engine::Ref<PlayerHelpEvent>>>();
    }
    sm_pEventArray->emplace_back(this);
    release();  // the array holds the only reference
}

PlayerHelpEvent::~PlayerHelpEvent() {
    // The step's link back to the event is a watch, so it clears itself.
    if (--s_nPlayerHelpEventNum == 0) {
        engine::log("PlayerHelpEvent Num = %d type = %d", s_nPlayerHelpEventNum, static_cast<int>(eventType_));
    }
}

// Drops the events of every guide, as the array is shared; the local lets go of them at the
// closing brace.
void PlayerHelpEvent::releaseEventArray() {
    // Taken out first, so that no destructor finds a half-emptied array.
    std::unique_ptr<std::vector<engine::Ref<PlayerHelpEvent>>> events = std::move(sm_pEventArray);
}

engine::Node* PlayerHelpEvent::getAddNode() const {
    return addNode_;
}

void PlayerHelpEvent::setAddNode(engine::Node* node) {
    addNode_ = node;
}

void PlayerHelpEvent::setEventFinish() {
    if (wait_) {
        // The listener type has no getApi, hence the cast. With another kind of listener, or none,
        // it gives null and the event is just marked finished.
        if (auto* executor = dynamic_cast<PlayerHelpExecutor*>(listener_); executor && executor->getApi()) {
            executor->getApi()->eventResume(0);
        }
    }
    // Cleared after the resume, so code that the resume runs still sees the event as waited for
    // and unfinished. A later second call finds false here and resumes nothing.
    wait_ = false;
    actionFinish_ = true;
}

void PHECloseAllMenu::doAction() {
    if (getPlayerHelpEventActionListener() && getEventType() == kHelpCloseAllMenu) {
        getPlayerHelpEventActionListener()->doCloseAllMenu(this);
    }
}

void PHEGetUI::doAction() {
    play(this, &PlayerHelpEventActionListener::doGetUI);
}

void PHEGetUIItem::doAction() {
    play(this, &PlayerHelpEventActionListener::doGetUIItem);
}

void PHEBlackScreen::doAction() {
    play(this, &PlayerHelpEventActionListener::doSetBlackScreenShow);
}

void PHENodeWaitTouch::doAction() {
    play(this, &PlayerHelpEventActionListener::doTouchNode);
}

void PHERemoveNode::doAction() {
    play(this, &PlayerHelpEventActionListener::doRemoveNode);
}

void PHEShowInfo::doAction() {
    play(this, &PlayerHelpEventActionListener::doShowInfo);
}

void PHEShowPic::doAction() {
    play(this, &PlayerHelpEventActionListener::doShowPic);
}

// Shares the type value 27 with PHEShowPic, so the class, not the type, leads to the right
// operation.
void PHEShowAnime::doAction() {
    play(this, &PlayerHelpEventActionListener::doShowAnime);
}

void PHECreateUI::doAction() {
    play(this, &PlayerHelpEventActionListener::doCreateUI);
}

void PHESetUiItemPosition::doAction() {
    play(this, &PlayerHelpEventActionListener::doSetUiItemPosition);
}

void PHEUIVisible::doAction() {
    play(this, &PlayerHelpEventActionListener::doUiVisible);
}

void PHEGetItemRect::doAction() {
    play(this, &PlayerHelpEventActionListener::doGetItemRect);
}

void PHEWait::doAction() {
    play(this, &PlayerHelpEventActionListener::doWait);
}

void PHEShowMoveTeach::doAction() {
    play(this, &PlayerHelpEventActionListener::doShowMoveTeach);
}

void PHEWaitToAutoRun::doAction() {
    play(this, &PlayerHelpEventActionListener::doWaitToAutoRun);
}

void PHEWaitToTaskComplete::doAction() {
    play(this, &PlayerHelpEventActionListener::doWaitToTaskComplete);
}

void PHEShowDialog::doAction() {
    play(this, &PlayerHelpEventActionListener::doShowDialog);
}

void SEHelpOver::doAction() {
    play(this, &PlayerHelpEventActionListener::doHelpOver);
}

engine::Node* PHEBlackScreen::getItemNode() const {
    return itemNode_;
}

void PHEBlackScreen::setItemNode(engine::Node* node) {
    itemNode_ = node;
}

// Null once the step has been destroyed, since the link is weak and does not keep it alive.
engine::Node* PHERemoveNode::getAddPHENode() const {
    return addPHENode_;
}

void PHERemoveNode::setAddPHENode(engine::Node* node) {
    addPHENode_ = node;
}

}  // namespace velora
