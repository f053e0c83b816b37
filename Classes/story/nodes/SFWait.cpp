/*
 * Plays waits, unit fades and the direction arrow as nodes on the story layer. The create
 * functions take what a node needs from its event, and the two timed nodes then count down in
 * update. The end is reported through setFinish, which can resume the script.
 */
#include "Classes/story/nodes/SFWait.h"

#include "Classes/story/records/StoryEvents.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/world/GameWorld.h"

namespace velora {

SFWait::SFWait() {
    takeFullScreen();
    takeTouches();
}

SFWait* SFWait::createWait(StoryEvent* event) {
    auto* node = new SFWait;
    // With any other event the time stays 0 and the first update finishes the node. A time of 60
    // frames becomes about 2 s.
    if (auto* timed = dynamic_cast<SETime*>(event)) {
        node->remaining_ = timed->getTime() * kFrameSeconds;
        node->event_ = timed;
        // Undoes the constructor's takeTouches.
        if (!timed->getEnableTouch()) {
            node->setEnable(false, -128, true);
        }
    }
    return node;
}

void SFWait::update(float seconds) {
    // This kind is polled each frame and ignores the time.
    if (event_ && event_->getEventType() == kStoryWaitAll) {
        if (event_->isAllEventFinish()) {
            setFinish();
        }
        return;
    }
    if (remaining_ > 0) {
        remaining_ -= seconds;
    }
    if (remaining_ <= 0) {
        setFinish();
    }
}

SFUnitAlpha* SFUnitAlpha::createSFUnitAlpha(GameWorld* world, StoryEvent* event) {
    auto* node = new SFUnitAlpha;
    node->world_ = world;
    if (auto* action = dynamic_cast<SEUnitAction*>(event)) {
        node->unitId_ = action->getUnit() ? action->getUnit()->getUnitId() : 0;
        node->fadingIn_ = action->getAction() != SEUnitAction::kHide;
        node->total_ = node->remaining_ = action->getTime();
    }
    return node;
}

void SFUnitAlpha::update(float seconds) {
    // Looked up by id every frame, because the unit may leave the world during the fade.
    auto* unit = world_ ? world_->findUnit<UnitSprite>(unitId_) : nullptr;
    if (!unit) {
        setFinish();
        return;
    }
    if (remaining_ <= 0) {
        return;
    }
    remaining_ -= seconds;
    bool done = false;
    if (remaining_ <= 0) {
        remaining_ = 0;
        done = true;
    }
    // With a total of 2 and 0.5 left, the ratio is 0.25: alpha 0.75 fading in, 0.25 fading out.
    const float ratio = total_ > 0 ? remaining_ / total_ : 0;
    unit->setAlpha(fadingIn_ ? 1 - ratio : ratio);
    if (done) {
        setFinish();
    }
}

SFDirectoryCue* SFDirectoryCue::createDirectoryCue(GameWorld* world) {
    auto* node = new SFDirectoryCue;
    node->world_ = world;
    return node;
}

// The base init is not called, so no update gets scheduled. Direction and time must be set before
// this runs.
bool SFDirectoryCue::init() {
    if (dynamic_cast<SEDirectoryCue*>(getStoryEvent()) && world_) {
        world_->showDirArrowAnim(curDir_, curTime_);
    }
    setFinish();
    return true;
}

}  // namespace velora
