#pragma once

#include <cstdint>

#include "platform/engine/base/Ref.h"

namespace engine {

class Node;

/// A change to a node over time. The ready-made ones are in Actions.h; a new kind overrides `update` and `clone`, and
/// `start` if it needs to look at the node first. An action can be run again once it has ended or been stopped.
class Action : public Object {
public:
    static constexpr int kNoTag = -1;

    /// An autoreleased copy, tag included, that is not running: `return engine::make<Shake>(*this);`.
    virtual Action* clone() const = 0;

    /// Overrides call the base first.
    virtual void start(Node* target);
    /// At the end, or when the action is stopped early. Overrides call the base last.
    virtual void stop();
    /// Brings the action to a moment counted from its start; at its duration it must be complete.
    virtual void seek(double seconds);

    /// In seconds; infinite for an action that never ends.
    float getDuration() const { return duration_; }
    /// The seconds for which a node has run it.
    float getElapsed() const { return static_cast<float>(elapsed_); }
    bool isDone() const;
    /// Null unless it is running.
    Node* getTarget() const { return target_; }

    int getTag() const { return tag_; }
    /// Gives the action, so that it can be tagged where it is made.
    Action* setTag(int tag);

protected:
    explicit Action(float duration = 0);
    Action(const Action& other) : Object(other), duration_(other.duration_), tag_(other.tag_) {}

    /// `progress` goes from 0 to 1, and ends on exactly 1.
    virtual void update(float /*progress*/) {}

    void setDuration(float seconds);
    /// Changes whenever the action is started or stopped, which a callback may do in the middle of a `seek`.
    uint32_t runNumber() const { return runNumber_; }

    /// Makes another action a part of this one. Gives a copy of it if it is in use already.
    Action* adoptPart(Action* part);

private:
    friend class Node;

    bool isInUse() const { return target_ || whole_; }

    float duration_ = 0;
    int tag_ = kNoTag;
    Node* target_ = nullptr;
    Weak<Action> whole_;
    double elapsed_ = 0;
    uint32_t runNumber_ = 0;
    uint64_t startedInTick_ = 0;
};

}  // namespace engine
