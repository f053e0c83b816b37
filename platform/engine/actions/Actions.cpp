/*
 * Builds the ready-made actions from small functions instead of a class for each. Except for
 * blinking, every factory here ends in `tweenFrom`, whose action reads a state off the node at its
 * start and hands it, with the progress, to a function that changes the node. Motions to a
 * position go through `follow` and motions by an offset through `followRelative`. Instant actions
 * are tweens of zero duration, which a `seek` takes straight to progress 1. Blinking has its own
 * class because it must restore the node when it stops.
 */
#include "platform/engine/actions/Actions.h"

#include "platform/engine/scene/Colorable.h"

namespace engine::act {
namespace {

/// Reads a state off the node when it starts, and then calls `apply(node, state, progress)`.
template <class Read, class Apply>
class Tween : public Action {
public:
    Tween(float seconds, Read read, Apply apply) : Action(seconds), read_(std::move(read)), apply_(std::move(apply)) {}

    Action* clone() const override { return make<Tween>(*this); }

    void start(Node* target) override {
        Action::start(target);
        // Read at each start and not at construction, so an action that is run again, or after
        // another one, begins from what the node is like by then.
        state_ = read_(*target);
    }

private:
    // The state is passed as a member that lasts through the run, so `apply` can take it by
    // reference and keep changes in it between updates, as `followRelative` does.
    void update(float progress) override { apply_(*getTarget(), state_, progress); }

    Read read_;
    Apply apply_;
    std::invoke_result_t<Read, Node&> state_{};
};

template <class Read, class Apply>
Action* tweenFrom(float seconds, Read read, Apply apply) {
    return make<Tween<Read, Apply>>(seconds, std::move(read), std::move(apply));
}

class Blink : public Action {
public:
    Blink(float seconds, int blinks) : Action(seconds), blinks_(blinks) {}

    Action* clone() const override { return make<Blink>(*this); }

    void start(Node* target) override {
        Action::start(target);
        wasVisible_ = target->isVisible();
    }

    void stop() override {
        // The last update leaves the node hidden, since a whole number of blinks has no remainder.
        // This has to come before the base call, which clears the target.
        getTarget()->setVisible(wasVisible_);
        Action::stop();
    }

private:
    void update(float progress) override {
        // Each blink is hidden in its first half and shown in its second: with 2 blinks, progress
        // 0.2 gives 0.4 and hides, 0.4 gives 0.8 and shows.
        getTarget()->setVisible(std::fmod(progress * static_cast<float>(blinks_), 1.0f) > 0.5f);
    }

    int blinks_;
    bool wasVisible_ = true;
};

Point positionOf(const Node& node) {
    return node.getPosition();
}

Point scaleOf(const Node& node) {
    return {node.getScaleX(), node.getScaleY()};
}

float rotationOf(const Node& node) {
    return node.getRotation();
}

Point lerp(Point from, Point to, float progress) {
    return {std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)};
}

/// `path(start, progress)` gives the position.
template <class Path>
Action* follow(float seconds, Path path) {
    return tweenFrom(seconds, positionOf,
                     [=](Node& node, Point start, float progress) { node.setPosition(path(start, progress)); });
}

/// `path(progress)` gives the offset from the start, which shifts along when something else moves the node.
template <class Path>
Action* followRelative(float seconds, Path path) {
    struct Track {
        Point start;
        Point last;
    };
    return tweenFrom(
        seconds, [](const Node& node) { return Track{node.getPosition(), node.getPosition()}; },
        [=](Node& node, Track& track, float progress) {
            // Whatever else moved the node since the last update is added to the start. If this
            // action left it at x = 10 and it is now at 13, the rest of the path runs 3 further
            // along.
            track.start += node.getPosition() - track.last;
            node.setPosition(track.start + path(progress));
            track.last = node.getPosition();
        });
}

Point hop(float height, int jumps, float progress) {
    // Each jump runs its own phase from 0 to 1, and the factor 4 makes the parabola peak at
    // `height` halfway. With 2 jumps of height 40, progress 0.25 gives phase 0.5 and an offset of
    // 40; progress 1 wraps to phase 0, so the node lands on its path.
    const float phase = std::fmod(progress * static_cast<float>(jumps), 1.0f);
    return {0, 4 * height * phase * (1 - phase)};
}

Point cubic(Point start, Point control1, Point control2, Point end, float t) {
    const float rest = 1 - t;
    // The four weights add up to 1: at t = 0 only `start` counts, at 1 only `end`, and at 0.5 they
    // are 1/8, 3/8, 3/8 and 1/8.
    return start * (rest * rest * rest) + control1 * (3 * rest * rest * t) + control2 * (3 * rest * t * t) +
           end * (t * t * t);
}

void setScale(Node& node, Point scale) {
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
}

/// From the node's own opacity when `from` is empty.
Action* fade(float seconds, std::optional<uint8_t> from, uint8_t to) {
    struct Start {
        Colorable* colorable;
        float opacity;
    };
    return tweenFrom(
        seconds,
        [=](Node& node) {
            // Looked up once per run; null for a node that is not a `Colorable`, and then every
            // update does nothing.
            auto* colorable = dynamic_cast<Colorable*>(&node);
            return Start{colorable, static_cast<float>(from.value_or(colorable ? colorable->getOpacity() : 0))};
        },
        [=](Node&, const Start& start, float progress) {
            if (start.colorable) {
                // The cast drops the fraction, so halfway from 0 to 255 is 127; at progress 1 the
                // result is exactly `to`.
                start.colorable->setOpacity(static_cast<uint8_t>(std::lerp(start.opacity, to, progress)));
            }
        });
}

}  // namespace

Action* tween(float seconds, std::function<void(Node*, float)> apply) {
    return tweenFrom(
        seconds, [](const Node&) { return nullptr; },
        [apply = std::move(apply)](Node& node, std::nullptr_t, float progress) { apply(&node, progress); });
}

Action* delay(float seconds) {
    return tween(seconds, [](Node*, float) {});
}

Action* callWithNode(std::function<void(Node*)> function, const Object* keep) {
    // `kept` is never read: holding the reference in the function is what keeps the object alive.
    return tween(0, [function = std::move(function), kept = Ref(keep)](Node* node, float) { function(node); });
}

Action* call(std::function<void()> function) {
    return callWithNode([function = std::move(function)](Node*) { function(); });
}

Action* show() {
    return callWithNode([](Node* node) { node->setVisible(true); });
}

Action* hide() {
    return callWithNode([](Node* node) { node->setVisible(false); });
}

Action* place(Point position) {
    return moveTo(0, position);
}

Action* removeSelf(bool cleanup) {
    return callWithNode([=](Node* node) { node->removeFromParent(cleanup); });
}

Action* moveTo(float seconds, Point position) {
    return follow(seconds, [=](Point start, float t) { return lerp(start, position, t); });
}

Action* moveBy(float seconds, Point offset) {
    return followRelative(seconds, [=](float t) { return offset * t; });
}

Action* jumpTo(float seconds, Point position, float height, int jumps) {
    return follow(seconds, [=](Point start, float t) { return lerp(start, position, t) + hop(height, jumps, t); });
}

Action* jumpBy(float seconds, Point offset, float height, int jumps) {
    return followRelative(seconds, [=](float t) { return offset * t + hop(height, jumps, t); });
}

Action* bezierTo(float seconds, Point control1, Point control2, Point end) {
    return follow(seconds, [=](Point start, float t) { return cubic(start, control1, control2, end, t); });
}

Action* bezierBy(float seconds, Point control1, Point control2, Point end) {
    // The curve starts at the zero offset, because `followRelative` adds the node's own start.
    return followRelative(seconds, [=](float t) { return cubic({}, control1, control2, end, t); });
}

Action* scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action* scaleTo(float seconds, float scaleX, float scaleY) {
    return tweenFrom(seconds, scaleOf,
                     [=](Node& node, Point start, float t) { setScale(node, lerp(start, {scaleX, scaleY}, t)); });
}

Action* scaleBy(float seconds, float factor) {
    return scaleBy(seconds, factor, factor);
}

Action* scaleBy(float seconds, float factorX, float factorY) {
    return tweenFrom(seconds, scaleOf, [=](Node& node, Point start, float t) {
        // The goal is worked out from the scale at the start, so the factor is applied once and
        // does not compound: scale 2 by 1.5 is 2.5 halfway and 3 at the end.
        setScale(node, lerp(start, {start.x * factorX, start.y * factorY}, t));
    });
}

Action* rotateTo(float seconds, float degrees) {
    return tweenFrom(seconds, rotationOf, [=](Node& node, float start, float t) {
        // The remainder lies between -180 and 180. From 350 to 10 the difference of -340 becomes
        // 20, so the node turns forward and ends at 370, the same direction as 10.
        node.setRotation(start + std::remainder(degrees - start, 360.0f) * t);
    });
}

Action* rotateBy(float seconds, float degrees) {
    // Not reduced to the shorter way, so 720 makes two full turns.
    return tweenFrom(seconds, rotationOf,
                     [=](Node& node, float start, float t) { node.setRotation(start + degrees * t); });
}

Action* orbit(float seconds, float angleZ, float deltaZ, float angleX, float deltaX) {
    return tween(seconds, [=](Node* node, float t) { node->setViewAngles(angleZ + deltaZ * t, angleX + deltaX * t); });
}

Action* fadeIn(float seconds) {
    return fade(seconds, 0, 255);
}

Action* fadeOut(float seconds) {
    return fade(seconds, 255, 0);
}

Action* fadeTo(float seconds, uint8_t opacity) {
    return fade(seconds, std::nullopt, opacity);
}

Action* blink(float seconds, int blinks) {
    return make<Blink>(seconds, blinks);
}

}  // namespace engine::act
