#pragma once

#include "platform/engine/base/Geometry.h"
#include "velorasoft/graphics/values/Shapes.h"

namespace engine {
class Touch;
}

namespace vl {

class UICompoment;

/// A touch as one component sees it.
struct TouchEvent {
    static TouchEvent fromTouchEvent(const UICompoment* component, const engine::Touch* touch);

    /// In view coordinates: pixels from the screen's top-left corner.
    engine::Point screenPos;
    engine::Point previousScreenPos;
    /// From the component's top-left corner, y down.
    Point2D localPos;
    Point2D previousLocalPos;
};

}  // namespace vl
