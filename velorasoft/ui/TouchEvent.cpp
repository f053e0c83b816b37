/*
 * Captures the current and previous points of a touch, with the local ones fixed by the
 * component's place at the time of the call.
 */
#include "velorasoft/ui/TouchEvent.h"

#include "platform/engine/input/Touch.h"
#include "velorasoft/ui/UICompoment.h"

namespace vl {

TouchEvent TouchEvent::fromTouchEvent(const UICompoment* component, const engine::Touch* touch) {
    const engine::Point now = touch->getLocationInView();
    const engine::Point before = touch->getPreviousLocationInView();
    return {now, before, component->screenToLocal(now), component->screenToLocal(before)};
}

}  // namespace vl
