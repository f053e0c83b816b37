#pragma once

#include "velorasoft/text/TextEditing.h"
#include "velorasoft/ui/UICompoment.h"

namespace vl {

/// Rich text wrapped to a component's width and clipped to its size. A finger drags it up and down, even past its ends.
class SimpleTextBox : public UICompoment, public TextEditing<SimpleTextBox> {
public:
    static SimpleTextBox* node(int width, int height) { return engine::make<SimpleTextBox>(width, height); }

    SimpleTextBox(int width, int height);

    /// Scrolls, within the text, and gives the text's offset, which is minus the position.
    virtual float setViewPosY(float position);
    /// There is no sideways scrolling, so the offset stays 0.
    virtual float setViewPosX(float /*position*/) { return 0; }
    virtual float getTextLayerWidth() const { return textLayer_.getWidth(); }
    virtual float getTextLayerHeigh() const { return textLayer_.getHeight(); }

    /// A touch has begun on a glyph.
    virtual void onTextClicked(const TouchEvent*, const TextLayerClickInfo&) {}

    void setSize(uint16_t width, uint16_t height) override;
    void render(Graphics2D* g) override;
    void onTouchBegan(const TouchEvent* event) override;
    void onTouchMoved(const TouchEvent* event) override;
    void onTouchEnded(const TouchEvent* event) override;
    void onTouchCancelled(const TouchEvent* event) override;

private:
    float textY_ = 0;
    float textYAtDragStart_ = 0;
    float touchStartY_ = 0;
    bool dragging_ = false;
};

}  // namespace vl
