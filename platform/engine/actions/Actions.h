#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Geometry.h"

/// The ready-made actions, all autoreleased. Times are in seconds and angles in clockwise degrees.
///
///     toast->runAction(act::sequence(act::easeSineIn(act::moveBy(0.3f, {0, 40})), act::delay(1),
///                                    act::call(this, &Shop::onToastShown), act::removeSelf()));
namespace engine::act {

// Combining. Null entries are left out.

Action* sequence(const std::vector<Action*>& steps);
template <std::convertible_to<Action*>... Steps>
Action* sequence(const Steps&... steps) {
    return sequence(std::vector<Action*>{steps...});
}

/// All at once, for as long as the longest takes.
Action* spawn(const std::vector<Action*>& parts);
template <std::convertible_to<Action*>... Parts>
Action* spawn(const Parts&... parts) {
    return spawn(std::vector<Action*>{parts...});
}

Action* repeat(Action* action, int times);
Action* repeatForever(Action* action);
Action* delay(float seconds);

// Easing, of any action that ends.

/// `curve` maps progress to progress, 0 to 0 and 1 to 1.
Action* ease(Action* action, std::function<float(float)> curve);
Action* easeSineIn(Action* action);
Action* easeExponentialIn(Action* action);
Action* easeExponentialOut(Action* action);
Action* easeBounceOut(Action* action);
/// The curve of `easeBounceOut`: a fall and three ever smaller bounces.
float bounceOut(float t);
/// Progress to the power of 1 / `rate`.
Action* easeOut(Action* action, float rate);

// Instant.

/// Calls a function with the node that runs the action. `keep`, if any, lives as long as the action.
Action* callWithNode(std::function<void(Node*)> function, const Object* keep = nullptr);
/// What the function captures is not kept alive.
Action* call(std::function<void()> function);
/// Calls `method(data...)`, or `method(node, data...)` if it takes that, and keeps a counted receiver alive.
template <class Receiver, class Method, class... Data>
    requires std::is_member_function_pointer_v<Method>
Action* call(Receiver* receiver, Method method, Data... data) {
    const Object* keep = nullptr;
    if constexpr (std::is_polymorphic_v<Receiver>) {
        keep = baseOf<Object>(receiver);
    }
    return callWithNode(
        [=]([[maybe_unused]] Node* node) {
            if constexpr (std::is_invocable_v<Method, Receiver*, const Data&...>) {
                (receiver->*method)(data...);
            } else {
                (receiver->*method)(node, data...);
            }
        },
        keep);
}

Action* show();
Action* hide();
Action* place(Point position);
Action* removeSelf(bool cleanup = true);

// Motion. The "by" forms add to whatever else moves the node meanwhile; the "to" forms end where they say.

Action* moveTo(float seconds, Point position);
Action* moveBy(float seconds, Point offset);
/// Parabolic hops; a negative height hops the other way.
Action* jumpTo(float seconds, Point position, float height, int jumps);
Action* jumpBy(float seconds, Point offset, float height, int jumps);
/// A cubic curve from where the node is; the three points are positions for "to" and offsets for "by".
Action* bezierTo(float seconds, Point control1, Point control2, Point end);
Action* bezierBy(float seconds, Point control1, Point control2, Point end);

Action* scaleTo(float seconds, float scale);
Action* scaleTo(float seconds, float scaleX, float scaleY);
/// Multiplies the scale.
Action* scaleBy(float seconds, float factor);
Action* scaleBy(float seconds, float factorX, float factorY);
/// Takes the shorter way round.
Action* rotateTo(float seconds, float degrees);
Action* rotateBy(float seconds, float degrees);
/// Flips the node about its anchor by circling the camera; see `Node::setViewAngles`. The projection has no
/// perspective, so the camera's distance makes no difference and is not asked for.
Action* orbit(float seconds, float angleZ, float deltaZ, float angleX = 0, float deltaX = 0);

// Appearance. Fades act on any `Colorable` and leave other nodes alone.

/// Always from transparent.
Action* fadeIn(float seconds);
/// Always from opaque.
Action* fadeOut(float seconds);
Action* fadeTo(float seconds, uint8_t opacity);
/// Leaves the node as visible as it found it.
Action* blink(float seconds, int blinks);

/// Calls `apply(node, progress)` in every frame, for a change that has no action of its own.
Action* tween(float seconds, std::function<void(Node*, float)> apply);

}  // namespace engine::act
