/*
 * Shifts the model-view matrix and records in `saved_` how to take that back, so each `apply`
 * needs its `undo` before the object's next `apply`.
 */
#include "velorasoft/graphics/draw/DrawingShift.h"

#include <cmath>

#include "platform/engine/render/MatrixStack.h"

namespace vl {

void DrawingShift::apply(engine::Point by) {
    by_ = by;
    saved_ = !std::isfinite(by.x) || !std::isfinite(by.y);
    if (saved_) {
        engine::modelView().push();
    }
    engine::modelView().translate(by.x, by.y);
}

void DrawingShift::undo() {
    if (saved_) {
        engine::modelView().pop();
    } else {
        engine::modelView().translate(-by_.x, -by_.y);
    }
}

}  // namespace vl
