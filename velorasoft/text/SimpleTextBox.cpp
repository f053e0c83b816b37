/*
 * Draws wrapped text through a layer shifted by `textY_`, which is 0 at the top and turns negative
 * as the text moves up. `setViewPosY` keeps it in range, while a drag sets it from the values
 * saved when the touch began.
 */
#include "velorasoft/text/SimpleTextBox.h"

#include <algorithm>
#include <cstdio>

namespace vl {

SimpleTextBox::SimpleTextBox(int width, int height)
    : UICompoment(static_cast<uint16_t>(width), static_cast<uint16_t>(height)), TextEditing(getWidth()) {
    UICompoment::setLayerRect(std::make_unique<UILayerRect>(UILAYER_STYLE_NULL));
    setClipBounds(true);
}

void SimpleTextBox::setSize(uint16_t width, uint16_t height) {
    UICompoment::setSize(width, height);
    textLayer_.setWidth(width);
}

float SimpleTextBox::setViewPosY(float position) {
    // Text 300 high in a box of 100 gives a range of 200, so position 250 stores -200. Text that
    // fits stores 0.
    const float range = std::max(textLayer_.getHeight() - getHeigh(), 0.0f);
    return textY_ = -std::clamp(position, 0.0f, range);
}

void SimpleTextBox::render(Graphics2D* g) {
    UICompoment::render(g);
    textLayer_.render(g, 0, textY_, getWidth(), getHeigh(), 0, -textY_);
}

void SimpleTextBox::onTouchBegan(const TouchEvent* event) {
    dragging_ = true;
    touchStartY_ = event->localPos.y;
    textYAtDragStart_ = textY_;
    // Subtracting the offset turns box coordinates into text ones: a touch at 10 with `textY_` at
    // -50 hits 60.
    if (TextLayerClickInfo info; textLayer_.click(event->localPos.x, event->localPos.y - textY_, info)) {
        onTextClicked(event, info);
    }
}

void SimpleTextBox::onTouchMoved(const TouchEvent* event) {
    if (dragging_) {
        textY_ = textYAtDragStart_ + (event->localPos.y - touchStartY_);
    }
}

void SimpleTextBox::onTouchEnded(const TouchEvent*) {
    dragging_ = false;
}

void SimpleTextBox::onTouchCancelled(const TouchEvent*) {
    std::puts("onTouchCancelled");
}

}  // namespace vl
