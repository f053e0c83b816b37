/*
 * Plays one sequence at a time. `runSequence` chooses it and applies its values for time 0 at
 * once; `advance` then moves the clock, never past the duration, and writes each track's value to
 * its node if that is still alive. At the end `complete` tells the listeners and may start the
 * sequence that follows, from 0.
 */
#include "platform/engine/builder/AnimationManager.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace engine {

Track::Value Track::valueAt(float time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin() || next == keys.end()) {
        return next == keys.begin() ? keys.front().value : keys.back().value;
    }
    // `next` is strictly later than `time` and `last` is not, so the divisor is above zero even
    // where keys share a time. With 10 at 0 s and 20 at 2 s, 0.5 s gives a share of 0.25, and 12.5
    // if the ease returns its input.
    const Key& last = *std::prev(next);
    const float share = last.ease((time - last.time) / (next->time - last.time));
    Value value;
    std::ranges::transform(last.value, next->value, value.begin(),
                           [share](float from, float to) { return std::lerp(from, to, share); });
    return value;
}

bool AnimationManager::runSequence(const std::string& name) {
    const auto found = std::ranges::find(sequences_, name, &Sequence::name);
    if (found == sequences_.end()) {
        log("AnimationManager: no sequence is named %s", name.c_str());
        return false;
    }
    running_ = &*found;
    time_ = 0;
    applyTracks();
    return true;
}

void AnimationManager::advance(float seconds) {
    if (!running_) {
        return;
    }
    time_ = std::min(time_ + seconds, running_->duration);
    applyTracks();
    if (time_ >= running_->duration) {
        complete();
    }
}

void AnimationManager::applyTracks() const {
    for (const Track& track : running_->tracks) {
        if (track.node) {
            track.apply(*track.node, track.valueAt(time_));
        }
    }
}

void AnimationManager::complete() {
    // A listener may let go of the last reference to this manager; `self` keeps it, and with it
    // `ended`, alive to the end of the call.
    const Ref<AnimationManager> self = this;
    const Sequence& ended = *std::exchange(running_, nullptr);
    lastCompleted_ = ended.name;
    if (delegate_) {
        delegate_->completedAnimationSequenceNamed(ended.name);
    }
    // Called through a copy, since the callback may replace `callback_` while it runs.
    if (const auto callback = callback_) {
        callback();
    }
    // A sequence that a listener has just started takes precedence over `next`.
    if (!running_ && !ended.next.empty()) {
        runSequence(ended.next);
    }
}

}  // namespace engine
