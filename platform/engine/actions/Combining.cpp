/*
 * Builds actions out of other actions: in a row, side by side, repeated, or with their time bent
 * by a curve. The factory functions at the end wrap the parts in a `Sequence`, a `Spawn` or an
 * `Ease`, and `Compound` holds the parts for all three. Time comes in through `seek` as seconds
 * from the action's own start, and is passed on as seconds from the part's start. A part may run a
 * callback that stops or restarts the whole, so the loops compare `runNumber()` before and after
 * and give up once it has changed.
 */
#include <limits>

#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Scheduler.h"

namespace engine::act {
namespace {

/// An action made of others, which it copies with itself and stops with itself.
class Compound : public Action {
public:
    void stop() override {
        for (Action* part : parts_) {
            if (part->getTarget()) {
                part->stop();
            }
        }
        Action::stop();
    }

protected:
    // Null parts are dropped, so `parts_` may be shorter than the list given, or empty.
    explicit Compound(const std::vector<Action*>& parts) {
        for (Action* part : parts) {
            if (part) {
                parts_.emplace_back(adoptPart(part));
            }
        }
    }

    // Clones each part, since a part carries its own target and progress and cannot serve two
    // owners.
    Compound(const Compound& other) : Action(other) {
        for (const Action* part : other.parts_) {
            parts_.emplace_back(adoptPart(part->clone()));
        }
    }

    /// Brings a part to `seconds` from its own start, starting and stopping it as needed. True if it has ended and this
    /// action goes on, which it does not if a callback has stopped or restarted it.
    bool runPart(Action& part, double seconds, bool toTheEnd) {
        // Taken before the part is started or sought, as either may call back into this action.
        const uint32_t run = runNumber();
        if (!part.getTarget()) {
            part.start(getTarget());
        }
        // A part that ends is sought to exactly its duration, never past it, so that it lands on
        // its final state. `toTheEnd` forces this even where rounding leaves `seconds` a little
        // short.
        const bool ends = toTheEnd || hasReached(seconds, part.getDuration());
        part.seek(ends ? part.getDuration() : seconds);
        // After a restart the part may already belong to the new run, so it must not be stopped
        // here.
        if (!ends || runNumber() != run) {
            return false;
        }
        part.stop();
        return true;
    }

    std::vector<Ref<Action>> parts_;
};

/// Runs its parts one after another, for a number of rounds.
class Sequence : public Compound {
public:
    static constexpr int64_t kEndless = std::numeric_limits<int64_t>::max();

    // Without parts the rounds become 0, which keeps `seek` from indexing an empty list, even for
    // an endless repeat.
    Sequence(const std::vector<Action*>& steps, int64_t rounds)
        : Compound(steps), rounds_(parts_.empty() ? 0 : rounds) {
        for (const Action* step : parts_) {
            roundLength_ += step->getDuration();
        }
        if (rounds_ == kEndless) {
            // No finite time reaches this duration, so `toTheEnd` stays false for an endless
            // sequence.
            setDuration(std::numeric_limits<float>::infinity());
        } else if (rounds_ > 0) {
            setDuration(static_cast<float>(roundLength_ * static_cast<double>(rounds_)));
        }
    }

    Action* clone() const override { return make<Sequence>(*this); }

    // Only rewinds. Each step is started by `runPart` when its turn comes, so it begins from the
    // state that the step before it left.
    void start(Node* target) override {
        Compound::start(target);
        round_ = 0;
        step_ = 0;
        stepStart_ = 0;
    }

    void seek(double seconds) override {
        const bool toTheEnd = seconds >= getDuration();
        // One call may pass several steps. With steps of 1 s and 2 s, `seek(3.5)` ends the first
        // (3.5 of 1) and the second (2.5 of 2), then brings the first to 0.5 s in round 1.
        while (round_ < rounds_ && runPart(*parts_[step_], seconds - stepStart_, toTheEnd)) {
            stepStart_ += parts_[step_]->getDuration();
            if (++step_ == parts_.size()) {
                step_ = 0;
                ++round_;
                // With no length `stepStart_` would never catch up with `seconds`, and the loop
                // would not end.
                if (rounds_ == kEndless && hasReached(0, static_cast<float>(roundLength_))) {
                    return;  // Rounds that take no time come one to a frame.
                }
            }
        }
    }

private:
    int64_t rounds_;
    double roundLength_ = 0;
    int64_t round_ = 0;
    size_t step_ = 0;
    double stepStart_ = 0;
};

// Runs its parts side by side and lasts as long as the longest.
class Spawn : public Compound {
public:
    explicit Spawn(const std::vector<Action*>& parts) : Compound(parts) {
        for (const Action* part : parts_) {
            setDuration(std::max(getDuration(), part->getDuration()));
        }
    }

    Action* clone() const override { return make<Spawn>(*this); }

    void start(Node* target) override {
        Compound::start(target);
        for (Action* part : parts_) {
            part->start(target);
        }
    }

    void seek(double seconds) override {
        const uint32_t run = runNumber();
        for (Action* part : parts_) {
            // A part without a target has ended or was stopped; `runPart` would start it again.
            if (runNumber() == run && part->getTarget()) {
                runPart(*part, seconds, seconds >= getDuration());
            }
        }
    }
};

// Plays one action along a curve, over the same duration. The action must not be null, which
// `ease` sees to.
class Ease : public Compound {
public:
    Ease(Action* action, std::function<float(float)> curve) : Compound({action}), curve_(std::move(curve)) {
        setDuration(action->getDuration());
    }

    Action* clone() const override { return make<Ease>(*this); }

    void start(Node* target) override {
        Compound::start(target);
        parts_.front()->start(target);
    }

private:
    void update(float progress) override {
        // The ends bypass the curve, as some curves miss them: the exponential one gives 2^-10 at
        // 0, and the action would start with a small jump.
        const float eased = progress > 0 && progress < 1 ? curve_(progress) : progress;
        parts_.front()->seek(eased * getDuration());
    }

    std::function<float(float)> curve_;
};

}  // namespace

Action* sequence(const std::vector<Action*>& steps) {
    return make<Sequence>(steps, 1);
}

Action* spawn(const std::vector<Action*>& parts) {
    return make<Spawn>(parts);
}

// A count of zero or less gives an action that has no length and plays nothing.
Action* repeat(Action* action, int times) {
    return make<Sequence>(std::vector{action}, times);
}

Action* repeatForever(Action* action) {
    return make<Sequence>(std::vector{action}, Sequence::kEndless);
}

Action* ease(Action* action, std::function<float(float)> curve) {
    return action ? make<Ease>(action, std::move(curve)) : nullptr;
}

Action* easeSineIn(Action* action) {
    return ease(action, [](float t) { return 1 - std::cos(toRadians(90 * t)); });
}

// Halfway through the time this gives 2^-5, about 0.03 of the way.
Action* easeExponentialIn(Action* action) {
    return ease(action, [](float t) { return std::exp2(10 * (t - 1)); });
}

Action* easeExponentialOut(Action* action) {
    return ease(action, [](float t) { return 1 - std::exp2(-10 * t); });
}

// Four arcs of one parabola, each shallower than the last. They meet at height 1: where `t *
// kSpan` is 1, the first gives 1 and the second 0.25 + 0.75.
float bounceOut(float t) {
    constexpr float kSpan = 2.75f;
    const auto arc = [&](float middle, float lowest) {
        const float offset = t * kSpan - middle;
        return offset * offset + lowest;
    };
    if (t < 1 / kSpan) {
        return arc(0, 0);
    }
    if (t < 2 / kSpan) {
        return arc(1.5f, 0.75f);
    }
    return t < 2.5f / kSpan ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

Action* easeBounceOut(Action* action) {
    return ease(action, bounceOut);
}

// A rate above 1 starts fast and ends slowly: with 2, a quarter of the time gives half of the way.
Action* easeOut(Action* action, float rate) {
    return ease(action, [rate](float t) { return std::pow(t, 1 / rate); });
}

}  // namespace engine::act
