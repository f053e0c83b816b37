#pragma once

#include "platform/engine/text/Label.h"
#include "velorasoft/graphics/values/Font.h"
#include "velorasoft/ui/UILayerImage.h"
#include "velorasoft/uiedit/LayoutValues.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace vl_uiedit {

/// A button with a frame, a caption picture and a text for being pressed and released, and a frame for being disabled.
/// It gives the touch up when the finger slides off. What a press means is left to the widget layer.
class UEButton : public UEComponent {
public:
    UEButton();

    virtual std::string getText() const { return text_; }
    /// Shown at once, even while the button is pressed.
    virtual void setText(const std::string& text);
    /// Shown in place of the text while the button is pressed, unless it is empty.
    virtual void setDownText(const std::string& text);
    /// These also give the layout's text anchor and offsets to each pointer that is not null.
    virtual std::string getText(vl::ImageAnchor* anchor, int* x, int* y) const;
    virtual std::string getDownText(vl::ImageAnchor* anchor = nullptr, int* x = nullptr, int* y = nullptr) const;

    /// Both place the label anew, so offsets do not add up.
    virtual void setTextOffet(float dx, float dy);
    virtual void setTextAnchor(int anchor, float dx, float dy);
    /// Null until the button has been read or copied into.
    virtual engine::Label* getLabel() const { return label_; }
    const vl::Font& getFont() const { return textStyle_.font; }
    const vl::Color& getTextColor() const { return textStyle_.color; }
    const vl::Color& getFocusTextColor() const { return textStyle_.focusColor; }

    vl::UILayerRect* getlayerDown() const { return pressedFrame_.get(); }
    void setlayerDown(std::unique_ptr<vl::UILayerRect> frame) { pressedFrame_ = std::move(frame); }
    /// The caption pictures, with their anchor and offsets to each pointer that is not null.
    vl::UILayerImage* getImgTextDown(vl::ImageAnchor* anchor = nullptr, int* x = nullptr, int* y = nullptr) const;
    vl::UILayerImage* getImgTextUp(vl::ImageAnchor* anchor = nullptr, int* x = nullptr, int* y = nullptr) const;
    void setImgTextDown(std::unique_ptr<vl::UILayerImage> image) { pressedCaption_ = std::move(image); }
    void setImgTextUp(std::unique_ptr<vl::UILayerImage> image) { releasedCaption_ = std::move(image); }

    void setTouchPressed(bool pressed);
    bool isTouchPressed() const { return pressed_; }

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;
    bool checkOwnNode(const engine::Node* node) const override { return node == label_.get(); }
    /// For a new button. It gets neither the pressed text nor the disabled frame, and its label is centred.
    void copyTo(engine::Node* target) override;
    void render(vl::Graphics2D* g) override;
    void onTouchBegan(const vl::TouchEvent*) override { setTouchPressed(true); }
    void onTouchMoved(const vl::TouchEvent* event) override { releaseTouchIfOutside(*event); }
    void onTouchEnded(const vl::TouchEvent*) override { setTouchPressed(false); }
    void on_touchForceCancel() override { setTouchPressed(false); }

private:
    struct TextStyle {
        vl::Font font;
        vl::Color color;
        vl::Color focusColor;
        vl::Color borderColor;
    };

    /// A box of (0, 0) fits the text.
    void createLabel(UIEdit* reader, const engine::Size& box, bool antialias);
    void showText(const std::string& text);

    std::unique_ptr<vl::UILayerRect> pressedFrame_;
    std::unique_ptr<vl::UILayerRect> disabledFrame_;
    std::unique_ptr<vl::UILayerImage> pressedCaption_;
    std::unique_ptr<vl::UILayerImage> releasedCaption_;
    ImagePlacement captionPlacement_;

    engine::Ref<engine::Label> label_;
    std::string text_;
    std::string pressedText_;
    TextStyle textStyle_;
    /// As the layout gives it. The label's anchor differs when there is none: it is centred then.
    ImagePlacement textPlacement_;
    vl::ImageAnchor labelAnchor_ = vl::C_C;
    bool antialias_ = false;
    bool pressed_ = false;
};

/// A button that flips when a touch ends on it, and looks pressed while it is checked.
class UEToggleButton : public UEButton {
public:
    virtual bool getIsChecked() const { return checked_; }
    /// The look follows in the next frame.
    virtual void setChecked(bool checked) { checked_ = checked; }

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;
    void copyTo(engine::Node* target) override;
    void render(vl::Graphics2D* g) override;
    void onTouchBegan(const vl::TouchEvent*) override {}
    void onTouchEnded(const vl::TouchEvent*) override { setChecked(!checked_); }

private:
    bool checked_ = false;
};

}  // namespace vl_uiedit
