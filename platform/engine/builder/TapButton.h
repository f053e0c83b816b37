#pragma once

#include <functional>

#include "platform/engine/scene/Colorable.h"
#include "platform/engine/scene/Layer.h"

namespace engine {

class Label;
class Sprite;
class Texture;

/// The button of scene-builder files: a picture stretched to its size, under a caption. It listens for touches itself;
/// after `setTouchEnabled(false)` its owner may hand them to the four touch calls instead.
class TapButton : public Layer, public CascadingColor {
public:
    /// A member whose name contains this is expected to be a button.
    static constexpr const char* kClassName = "TapButton";
    /// The one event that is reported: the finger was lifted inside.
    static constexpr unsigned kTapped = 1;
    using Handler = std::function<void(Object* sender, unsigned event)>;

    /// Each part may be null. Without a pressed picture the normal one is dimmed.
    static TapButton* create(Texture* normal, Texture* pressed, Label* caption);

    TapButton(Texture* normal, Texture* pressed, Label* caption);

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// A selected button keeps the pressed look.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    bool isPressed() const { return pressed_; }

    void setContentSize(const Size& size) override;

    /// Takes a touch inside an enabled button that is visible, with all its ancestors.
    bool claims(const Touch& touch) const override;
    void touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

private:
    bool isHitBy(const Touch& touch) const;
    void setPressed(bool pressed);
    void updateLook();

    Ref<Texture> normalTexture_;
    Ref<Texture> pressedTexture_;
    Ref<Sprite> picture_;
    Ref<Label> caption_;
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
    bool pressed_ = false;
    bool tracking_ = false;
};

}  // namespace engine
