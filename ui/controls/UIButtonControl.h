#pragma once

#include <array>
#include <optional>

#include "platform/engine/scene/Colorable.h"
#include "ui/controls/UIComponent.h"

namespace ui {

/// The full button that is built in code: a picture, caption, caption colour, frame and effect for each state. It is
/// selected while the finger is on it, or in toggle mode from one tap to the next.
class UIButtonControl : public UIComponent, public engine::Colorable {
public:
    // A name may be null. Only the pictures of sprite frames are turned upright.

    static UIButtonControl* create();
    static UIButtonControl* buttonWithSpriteFrameName(const char* normal, const char* selected = nullptr,
                                                      const char* disabled = nullptr);
    static UIButtonControl* buttonWithFileName(const char* normal, const char* selected = nullptr,
                                               const char* disabled = nullptr);

    bool initFromNormalImg(engine::Node* normal, engine::Node* selected, engine::Node* disabled);

    // Pictures and captions are centred, and replace the old ones. Null clears.

    /// It gives its size to a control that has no width yet.
    virtual void setNormalImage(engine::Node* image);
    virtual engine::Node* getNormalImage() const { return normalImage_; }
    virtual void setSelectedImage(engine::Node* image);
    virtual engine::Node* getSelectedImage() const { return selectedImage_; }
    virtual void setDisabledImage(engine::Node* image);
    virtual engine::Node* getDisabledImage() const { return disabledImage_; }
    virtual void setLabel(engine::Node* label);
    virtual engine::Node* getLabel() const { return label_; }
    virtual void setSelectLabel(engine::Node* label);
    virtual engine::Node* getSelectLabel() const { return selectLabel_; }

    void setText(const std::string& text, const engine::Color3B& color, unsigned fontSize, const std::string& fontName);
    /// Only for a caption that is a text already.
    void setText(const std::string& text);
    const std::string& getTextString() const { return text_; }

    /// The frame while the control is selected.
    virtual void setSelectLayerOut(std::unique_ptr<vl::UILayerRect> frame) { selectFrame_ = std::move(frame); }
    virtual vl::UILayerRect* getSelectLayerOut() const { return selectFrame_.get(); }

    /// What the caption gets on selecting and on unselecting.
    void setSelectColor(const engine::Color3B& color) { selectColor_ = color; }
    std::optional<engine::Color3B> getSelectColor() const { return selectColor_; }
    void setUnSelectColor(const engine::Color3B& color) { unselectColor_ = color; }
    std::optional<engine::Color3B> getUnSelectColor() const { return unselectColor_; }

    /// A release stops the effects, so they are seen only at a press and when the finger slides off.
    void setSelectEffectAction(engine::Action* effect, bool restoresScale);
    void setUnselectEffectAction(engine::Action* effect);

    /// Whether the control lies in a tree whose y axis points down. Switching it off turns the pictures back.
    virtual void setUiPosition(bool yDown);
    virtual bool getUiPosition() const { return yDown_; }
    virtual void setToggleButton(bool toggles) { toggles_ = toggles; }
    virtual bool getToggleButton() const { return toggles_; }
    /// A tap on the selected toggle then fires again instead of unselecting it.
    virtual void setToggleNoUnselect(bool stays) { staysSelected_ = stays; }
    virtual bool getToggleNoUnselect() const { return staysSelected_; }
    virtual void setTouchEnable(bool enable) { touchEnabled_ = enable; }
    virtual bool getTouchEnable() const { return touchEnabled_; }

    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    /// Changes only the look: the control goes on taking taps.
    virtual void setIsEnabled(bool enabled);

    /// Of the pictures. Without a normal one the answers are white and opaque.
    void setColor(const engine::Color3B& color) override;
    engine::Color3B getColor() const override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;

    void render(vl::Graphics2D* g) override;
    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
    void onTouchCancelled(const vl::TouchEvent* event) override;

private:
    using Part = engine::Ref<engine::Node>;

    std::array<engine::Node*, 3> images() const { return {normalImage_, selectedImage_, disabledImage_}; }
    void replacePart(Part& part, engine::Node* node, int zOrder, int tag, bool visible);
    void replaceCaption(Part& caption, engine::Node* node, bool visible);
    void showCaption(bool selected);

    Part normalImage_;
    Part selectedImage_;
    Part disabledImage_;
    Part label_;
    Part selectLabel_;
    std::string text_;
    std::unique_ptr<vl::UILayerRect> selectFrame_;
    std::optional<engine::Color3B> selectColor_;
    std::optional<engine::Color3B> unselectColor_;
    engine::Ref<engine::Action> selectEffect_;
    engine::Ref<engine::Action> unselectEffect_;
    float savedScale_ = 1;
    bool restoresScale_ = false;
    bool yDown_ = true;
    bool toggles_ = false;
    bool staysSelected_ = false;
    bool touchEnabled_ = true;
    bool selected_ = false;
    bool pressed_ = false;
};

}  // namespace ui
