#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {

class Node;

/// Is told when a sequence has ended.
class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;

    virtual void completedAnimationSequenceNamed(const std::string& name) = 0;
};

/// Maps the share of the time between two keys to the share of the way.
using Easing = float (*)(float progress);

/// One property of one node over time.
struct Track {
    /// As many numbers as the property has.
    using Value = std::array<float, 3>;

    struct Key {
        float time;
        Value value;
        /// Shapes the way to the next key.
        Easing ease;
    };

    Value valueAt(float time) const;

    Weak<Node> node;
    void (*apply)(Node& node, const Value& value);
    /// At least one, in order of time.
    std::vector<Key> keys;
};

/// Tracks that play together.
struct Sequence {
    std::string name;
    float duration = 0;
    /// What follows it, if anything.
    std::string next;
    std::vector<Track> tracks;
};

/// Plays the sequences of a scene-builder file, one at a time.
class AnimationManager : public Object {
public:
    explicit AnimationManager(std::vector<Sequence> sequences) : sequences_(std::move(sequences)) {}

    /// Starts from the beginning, in place of the one that runs. An unknown name is logged and changes nothing.
    bool runSequence(const std::string& name);
    /// Empty when none runs.
    std::string getRunningSequenceName() const { return running_ ? running_->name : std::string(); }
    /// How far the one that runs has played, in seconds.
    float getRunningTime() const { return running_ ? time_ : 0; }
    const std::string& getLastCompletedSequenceName() const { return lastCompleted_; }

    /// Both hear of the end of every sequence, the delegate first, and may be cleared or replaced meanwhile.
    void setCompletionCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    void setDelegate(AnimationDelegate* delegate) { delegate_ = delegate; }

    /// Called by the file's root node in each frame.
    void advance(float seconds);

private:
    void applyTracks() const;
    void complete();

    const std::vector<Sequence> sequences_;
    const Sequence* running_ = nullptr;
    float time_ = 0;
    std::string lastCompleted_;
    std::function<void()> callback_;
    Weak<AnimationDelegate> delegate_;
};

}  // namespace engine
