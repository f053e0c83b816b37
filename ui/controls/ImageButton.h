#pragma once

#include "platform/engine/base/Color.h"
#include "ui/controls/UIComponent.h"

namespace engine {
class Texture;
}

namespace ui {

/// The base of the buttons that are built in code.
class UIButton : public UIComponent {
public:
    bool init() override = 0;
    void onTouchBegan(const vl::TouchEvent* event) override = 0;
    void onTouchMoved(const vl::TouchEvent* event) override = 0;
    void onTouchEnded(const vl::TouchEvent* event) override = 0;
    void onTouchCancelled(const vl::TouchEvent* event) override = 0;
};

/// A button that shows one node, and perhaps another while it is pressed. A release inside fires its action.
class ImageButton : public UIButton {
public:
    // Each is null without a normal node, and as large as that unless it is given a size.

    static ImageButton* buttonWithNode(engine::Node* normal, engine::Node* selected = nullptr);
    static ImageButton* buttonWithNode(engine::Node* normal, engine::Node* selected, const engine::Size& size);
    static ImageButton* buttonWithFile(const std::string& file);
    static ImageButton* buttonWithFile(const std::string& file, const engine::Rect& rect);
    static ImageButton* buttonWithSpriteFrameName(const std::string& name);
    static ImageButton* buttonWithTexture(engine::Texture* texture);
    static ImageButton* buttonWithTexture(engine::Texture* texture, const engine::Rect& rect);
    static ImageButton* buttonWithColorRect(const engine::Color4B& color, float width, float height, bool centred);

    /// For subclasses. These store the nodes and call `init`.
    bool createButtonWithNode(engine::Node* normal, engine::Node* selected);
    bool createButtonWithNode(engine::Node* normal, engine::Node* selected, const engine::Size& size);
    bool init() override;
    virtual bool init(const engine::Size& size);

    virtual engine::Node* getButtonSprite() const { return normal_; }
    virtual engine::Node* getSelectSprite() const { return selected_; }
    /// Keeps the normal node under the selected one while the button is pressed.
    void setIsMultShow(bool showsBoth) { showsBoth_ = showsBoth; }
    /// Adds a decoration over the centre.
    void setTop(engine::Node* node);
    /// Centres the normal node anew, but not the selected one.
    virtual void setBtnContentSize(const engine::Size& size);

    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
    void onTouchCancelled(const vl::TouchEvent*) override { showPressed(false); }

private:
    bool isInside(const vl::TouchEvent* event) const { return includeBounds(event->localPos.x, event->localPos.y); }
    void showPressed(bool pressed);

    engine::Ref<engine::Node> normal_;
    engine::Ref<engine::Node> selected_;
    bool showsBoth_ = false;
};

}  // namespace ui
