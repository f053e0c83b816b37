/*
 * Shows a stretched picture with a caption and turns a touch that starts and ends inside into one
 * handler call. The touch calls and setters change a few flags, and `updateLook` derives the
 * picture, its scale and its tint from them. `tracking_` lasts from landing to lifting, while
 * `pressed_` follows whether the finger is inside.
 */
#include "platform/engine/builder/TapButton.h"

#include "platform/engine/input/Touch.h"
#include "platform/engine/text/Label.h"

namespace engine {

TapButton* TapButton::create(Texture* normal, Texture* pressed, Label* caption) {
    return make<TapButton>(normal, pressed, caption);
}

TapButton::TapButton(Texture* normal, Texture* pressed, Label* caption)
    : CascadingColor(this),
      normalTexture_(normal),
      pressedTexture_(pressed),
      picture_(Sprite::create()),
      caption_(caption) {
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchEnabled(true);
    addChild(picture_);
    addChild(caption);
    // The first size is the normal picture's, else the caption's, else zero. It must follow the
    // `addChild` calls' members, since it places both parts.
    TapButton::setContentSize(normal ? normal->getContentSize() : caption ? caption->getContentSize() : Size());
}

void TapButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling drops a touch in progress, so enabling the button again before the finger lifts
    // doesn't bring the tap back.
    tracking_ = tracking_ && enabled;
    setPressed(pressed_ && enabled);
}

void TapButton::setSelected(bool selected) {
    selected_ = selected;
    updateLook();
}

void TapButton::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    if (caption_) {
        caption_->setPosition(size.center());
    }
    updateLook();
}

bool TapButton::claims(const Touch& touch) const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return enabled_ && isHitBy(touch);
}

void TapButton::touchBegan(Touch*) {
    tracking_ = true;
    setPressed(true);
}

void TapButton::touchMoved(Touch* touch) {
    // Sliding out releases the look and sliding back in restores it, as long as the touch is still
    // tracked.
    setPressed(tracking_ && isHitBy(*touch));
}

void TapButton::touchEnded(Touch* touch) {
    // Must be worked out before `touchCancelled` clears `tracking_`.
    const bool tapped = tracking_ && isHitBy(*touch);
    touchCancelled(touch);
    // The handler is copied and the button held, so the call may replace the handler or release
    // the button.
    if (const Handler handler = tapped ? handler_ : nullptr) {
        const Ref<TapButton> self = this;
        handler(this, kTapped);
    }
}

void TapButton::touchCancelled(Touch*) {
    tracking_ = false;
    setPressed(false);
}

bool TapButton::isHitBy(const Touch& touch) const {
    return Rect({}, getContentSize()).containsPoint(touch.getLocalPoint(this));
}

void TapButton::setPressed(bool pressed) {
    pressed_ = pressed;
    updateLook();
}

void TapButton::updateLook() {
    const bool down = pressed_ || selected_;
    if (!picture_->initWithTexture(down && pressedTexture_ ? pressedTexture_ : normalTexture_)) {
        return picture_->setTexture(nullptr);
    }
    const Size size = getContentSize();
    picture_->setPosition(size.center());
    // A 50-pixel picture in a 200-pixel button is scaled by 4; each axis is stretched on its own.
    picture_->setScaleX(size.width / picture_->getContentSize().width);
    picture_->setScaleY(size.height / picture_->getContentSize().height);
    picture_->setColor(!enabled_ || (down && !pressedTexture_) ? kGray : kWhite);
}

}  // namespace engine
