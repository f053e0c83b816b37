/*
 * Holds a guide script until a number of frames has passed, the hero stands still or a task
 * reaches state 0. The base initFactory starts the updates, each update tests its condition, and
 * setFinish then finishes the event and takes the step away.
 */
#include "Classes/story/guide/steps/PFWaits.h"

#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/hero/User.h"
#include "Classes/quests/tasks/TaskFrame.h"
#include "Classes/story/guide/records/PlayerHelpEvents.h"

namespace velora {

PFWait* PFWait::createWait(PlayerHelpEvent* event) {
    auto* step = engine::make<PFWait>();
    // The event is only read here; setStoryEvent still has to link it. Another kind of event
    // leaves 0 frames, which finish on the first update.
    if (const auto* wait = dynamic_cast<const PHEWait*>(event)) {
        step->frames_ = wait->getFrame();
    }
    return step;
}

PFWait::PFWait() {
    releaseOnFinish_ = true;
}

void PFWait::update(float) {
    if (frames_-- <= 0) {
        setFinish();
    }
}

PFWaitToAutoRun* PFWaitToAutoRun::create(PlayerHelpEvent*) {
    return engine::make<PFWaitToAutoRun>();
}

PFWaitToAutoRun::PFWaitToAutoRun() {
    releaseOnFinish_ = true;
}

void PFWaitToAutoRun::update(float) {
    const User* hero = User::getInstance();
    if (!hero || !hero->isMoving()) {
        setFinish();
    }
}

PFWaitToTaskComplete* PFWaitToTaskComplete::create() {
    return engine::make<PFWaitToTaskComplete>();
}

PFWaitToTaskComplete::PFWaitToTaskComplete() {
    releaseOnFinish_ = true;
}

void PFWaitToTaskComplete::initFactory() {
    if (const auto* wait = eventAs<PHEWaitToTaskComplete>()) {
        taskId_ = wait->getTaskId();
    }
    // Without this call no update would run and the step would never finish.
    PlayerHelpFactory::initFactory();
}

void PFWaitToTaskComplete::update(float) {
    const TaskFrame* frame = taskId_.empty() ? nullptr : hudPart(&MainUI::getTaskFrame);
    // An empty id or a missing task frame also ends the wait, so the script cannot hang on it.
    if (!frame || frame->getTaskState(taskId_) == 0) {
        setFinish();
    }
}

}  // namespace velora
