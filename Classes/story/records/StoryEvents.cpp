/*
 * Routes each queued record to its handler on the listener. Records that share a class between
 * several kinds choose by event number, while the others name one fixed handler through
 * dispatchTo. The record passes itself along, so the handler can read its data. Nothing here marks
 * an event done; that is left to whoever plays it.
 */
#include "Classes/story/records/StoryEvents.h"

namespace velora {

void SEMovieMode::doAction() {
    StoryEventActionListener* handlers = listener();
    if (!handlers) {
        return;
    }
    // The number is read at dispatch time, so a later setEventType changes the route. A new kind
    // carried by this class needs its own case here, or it falls to the default and reaches no
    // handler.
    switch (getEventType()) {
        case kStoryMovieModeShow:
            handlers->doMovieModeShow(this);
            break;
        case kStoryMovieModeExit:
            handlers->doMovieModeExit(this);
            break;
        case kStoryLoadMap:
            handlers->doLoadMap(this);
            break;
        case kStoryCheckKillAllMonster:
            handlers->doCheckKillAllMonster(this);
            break;
        case kStoryRemoveAllMonster:
            handlers->doRemoveAllMonster(this);
            break;
        case kStoryTeachMove:
            handlers->doTeachMove(this);
            break;
        case kStoryTeachAttack:
            handlers->doTeachAttack(this);
            break;
        case kStoryRemoveDirectoryCue:
            handlers->doRemoveDirectoryCue(this);
            break;
        case kStoryLoading:
            handlers->doLoading(this);
            break;
        case kStoryBackupFast:
            handlers->doBackupFast(this);
            break;
        case kStoryRestoreFast:
            handlers->doRestoreFast(this);
            break;
        case kStoryOver:
            handlers->doStoryOver(this);
            break;
        case kStoryTeachSkill:
            handlers->doTeachSkill(this);
            break;
        default:
            break;
    }
}

// The meaning of the time depends on the kind: 60 is about 2 s for a wait, which counts frames,
// but a full minute for a black screen. The wait for everything does not use it.
void SETime::doAction() {
    StoryEventActionListener* handlers = listener();
    if (!handlers) {
        return;
    }
    switch (getEventType()) {
        case kStoryWait:
            handlers->doWait(this);
            break;
        case kStoryBlackScreenShow:
            handlers->doBlackScreenShow(this);
            break;
        case kStoryBlackScreenExit:
            handlers->doBlackScreenExit(this);
            break;
        case kStoryWaitAll:
            handlers->doWaitAll(this);
            break;
        default:
            break;
    }
}

// Appends rather than replaces: 3 lines copied to a dialog that holds 2 give it 5 in order, and
// leave 0 here. The close flag is overwritten, not merged. `other` must be a different dialog,
// since appending to the list being walked would invalidate the loop.
void SEDialog::copyTo(SEDialog* other) {
    if (!other) {
        return;
    }
    other->closeDialog_ = closeDialog_;
    for (std::unique_ptr<StoryDialogItem>& item : items_) {
        other->items_.push_back(std::move(item));
    }
    // The moved-from pointers are null but still counted, so they have to go.
    items_.clear();
}

// The pointer names a virtual method, so the listener's own override runs.
void SEDialog::doAction() {
    dispatchTo(&StoryEventActionListener::doDialog);
}

void SEDialogScreen::doAction() {
    dispatchTo(&StoryEventActionListener::doDialogScreen);
}

void SECamera::doAction() {
    dispatchTo(&StoryEventActionListener::doCameraMove);
}

void SECameraRestore::doAction() {
    dispatchTo(&StoryEventActionListener::doRestoreCamera);
}

void SECameraShake::doAction() {
    dispatchTo(&StoryEventActionListener::doCameraShake);
}

void SEScreenAddAnim::doAction() {
    dispatchTo(&StoryEventActionListener::doScreenAddEffect);
}

void SEOpenScreenTouchMove::doAction() {
    dispatchTo(&StoryEventActionListener::doOpenScreenTouchMove);
}

void SESetUserControl::doAction() {
    dispatchTo(&StoryEventActionListener::doSetUserControl);
}

void SEDirectoryCue::doAction() {
    dispatchTo(&StoryEventActionListener::doDirectoryCue);
}

void SECreateButton::doAction() {
    dispatchTo(&StoryEventActionListener::doCreateButton);
}

// Finds its button by type alone: type 1 gives tag 540 here and in SECreateButton, so both must
// keep using buttonTagOf.
void SERemoveButton::doAction() {
    dispatchTo(&StoryEventActionListener::doRemoveButton);
}

// The record only points at its zone, which must outlive the handler's use of it.
void SETriggerZone::doAction() {
    dispatchTo(&StoryEventActionListener::doTriggerZone);
}

void SEStoryInitialize::doAction() {
    dispatchTo(&StoryEventActionListener::doInitialize);
}

}  // namespace velora
