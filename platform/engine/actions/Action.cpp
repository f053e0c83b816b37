/*
 * Keeps the bookkeeping of a run: `start` and `stop` set and clear the target, and `seek` turns
 * seconds into the progress that `update` receives.
 */
#include "platform/engine/actions/Action.h"

#include <algorithm>

#include "platform/engine/scene/Scheduler.h"

namespace engine {

Action::Action(float duration) {
    setDuration(duration);
}

void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    ++runNumber_;
}

void Action::stop() {
    target_ = nullptr;
    ++runNumber_;
}

void Action::seek(double seconds) {
    // A zero duration is complete at once and never reaches the division; over 2 seconds, 0.5
    // gives 0.25 and 3 gives 1.
    const bool complete = duration_ == 0 || seconds >= duration_;
    update(complete ? 1 : static_cast<float>(std::max(seconds, 0.0) / duration_));
}

bool Action::isDone() const {
    return hasReached(elapsed_, duration_);
}

Action* Action::setTag(int tag) {
    tag_ = tag;
    return this;
}

Action* Action::adoptPart(Action* part) {
    if (part->isInUse()) {
        part = part->clone();
    }
    part->whole_ = this;
    return part;
}

void Action::setDuration(float seconds) {
    duration_ = seconds > 0 ? seconds : 0;
}

}  // namespace engine
