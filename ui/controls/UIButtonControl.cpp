/*
 * Runs a button made of up to three pictures, two captions and an optional frame for the selected
 * state. It works as a push button or, with toggles_, as a switch. Touch handlers lead to selected
 * and unselected, which change visibility, caption colour and effects, while pressed_ records that
 * a touch is still valid for a release. Parts are exchanged through replacePart, which places each
 * by the button's size at that moment, so the size should be settled first.
 */
#include "ui/controls/UIButtonControl.h"

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/text/Label.h"
#include "ui/resources/UIResourcesManage.h"

namespace ui {
namespace {

constexpr int kNormalTag = 1;
constexpr int kSelectedTag = 2;
constexpr int kDisabledTag = 3;
constexpr int kCaptionTag = 4;
constexpr int kSelectEffectTag = 0xFF;
constexpr int kUnselectEffectTag = 0xFFF;

void setShown(engine::Node* node, bool shown) {
    if (node) {
        node->setVisible(shown);
    }
}

engine::Colorable* colorOf(engine::Node* node) {
    return dynamic_cast<engine::Colorable*>(node);
}

// Frames are flipped vertically here, while pictures loaded from files keep their scale.
engine::Node* uprightFrame(const char* name) {
    engine::Sprite* sprite = name ? UIResourcesManage::spriteWithFrameName(name) : nullptr;
    if (sprite) {
        sprite->setScaleY(-1);
    }
    return sprite;
}

engine::Node* picture(const char* file) {
    return file ? UIResourcesManage::create(file) : nullptr;
}

engine::Action* tagged(engine::Action* effect, int tag) {
    if (effect) {
        effect->setTag(tag);
    }
    return effect;
}

}  // namespace

UIButtonControl* UIButtonControl::create() {
    // With no file names all three pictures are null, and the button has no size until a normal
    // image or the caller gives it one.
    return buttonWithFileName(nullptr);
}

UIButtonControl* UIButtonControl::buttonWithSpriteFrameName(const char* normal, const char* selected,
                                                            const char* disabled) {
    return engine::initialised(new UIButtonControl, &UIButtonControl::initFromNormalImg, uprightFrame(normal),
                               uprightFrame(selected), uprightFrame(disabled));
}

UIButtonControl* UIButtonControl::buttonWithFileName(const char* normal, const char* selected, const char* disabled) {
    return engine::initialised(new UIButtonControl, &UIButtonControl::initFromNormalImg, picture(normal),
                               picture(selected), picture(disabled));
}

bool UIButtonControl::initFromNormalImg(engine::Node* normal, engine::Node* selected, engine::Node* disabled) {
    // The normal image goes first because it can set the size by which the other two are centred.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setEnable(true);
    return true;
}

void UIButtonControl::replacePart(Part& part, engine::Node* node, int zOrder, int tag, bool visible) {
    // Setting the same node again would otherwise add a child that is already there and then
    // remove it.
    if (part.get() == node) {
        return;
    }
    if (node) {
        addChild(node, zOrder, tag);
        node->setVisible(visible);
        node->setPosition(getContentSize().center());
    }
    if (part) {
        removeChild(part);
    }
    // A null node ends up here too, which clears the part.
    part = node;
}

void UIButtonControl::replaceCaption(Part& caption, engine::Node* node, bool visible) {
    // The orientation is read only when a caption is set, so setUiPosition has to come before it.
    if (node && yDown_) {
        centreUpright(node);
    } else if (node) {
        node->setAnchorPoint({0.5f, 0.5f});
    }
    replacePart(caption, node, 1, kCaptionTag, visible);
}

void UIButtonControl::setNormalImage(engine::Node* image) {
    // Only a button without a width takes the image's size. One already 100 wide keeps that when a
    // picture 80 wide is set.
    if (image && getContentSize().width == 0) {
        setContentSize(image->getContentSize());
    }
    replacePart(normalImage_, image, 0, kNormalTag, true);
}

void UIButtonControl::setSelectedImage(engine::Node* image) {
    replacePart(selectedImage_, image, 0, kSelectedTag, false);
}

void UIButtonControl::setDisabledImage(engine::Node* image) {
    replacePart(disabledImage_, image, 0, kDisabledTag, false);
}

void UIButtonControl::setLabel(engine::Node* label) {
    // The two captions start with opposite visibility, so one set while the button is selected
    // already fits its state.
    replaceCaption(label_, label, !selected_);
}

void UIButtonControl::setSelectLabel(engine::Node* label) {
    replaceCaption(selectLabel_, label, selected_);
}

void UIButtonControl::setText(const std::string& text, const engine::Color3B& color, unsigned fontSize,
                              const std::string& fontName) {
    engine::Label* label = engine::Label::create(text, fontName, static_cast<float>(fontSize));
    label->setColor(color);
    if (engine::Texture* texture = label->getTexture()) {
        texture->setAntialias(false);
    }
    text_ = text;
    setLabel(label);
}

void UIButtonControl::setText(const std::string& text) {
    // A caption of another kind is left as it is, and so is the stored text.
    if (auto* label = dynamic_cast<engine::Label*>(label_.get())) {
        label->setString(text);
        text_ = text;
    }
}

void UIButtonControl::setSelectEffectAction(engine::Action* effect, bool restoresScale) {
    selectEffect_ = tagged(effect, kSelectEffectTag);
    restoresScale_ = restoresScale;
}

void UIButtonControl::setUnselectEffectAction(engine::Action* effect) {
    unselectEffect_ = tagged(effect, kUnselectEffectTag);
}

void UIButtonControl::setUiPosition(bool yDown) {
    yDown_ = yDown;
    for (engine::Node* image : images()) {
        // Undoes just the flip that uprightFrame gives. Other scales stay, and going back to
        // y-down does not flip the pictures again.
        if (!yDown && image && image->getScaleY() == -1) {
            image->setScaleY(1);
        }
    }
}

void UIButtonControl::showCaption(bool selected) {
    const std::optional<engine::Color3B>& color = selected ? selectColor_ : unselectColor_;
    if (engine::Colorable* caption = colorOf(label_); caption && color) {
        caption->setColor(*color);
    }
    // Without a caption for the selected state, the ordinary one stays visible in both and at most
    // changes colour.
    if (selectLabel_) {
        selectLabel_->setVisible(selected);
        setShown(label_, !selected);
    }
}

void UIButtonControl::selected() {
    setShown(disabledImage_, false);
    setShown(selectedImage_, true);
    // The normal image is hidden only if something takes its place, so a button with a single
    // picture does not vanish when pressed.
    if (selectedImage_ || selectFrame_) {
        setShown(normalImage_, false);
    }
    showCaption(true);
    selected_ = true;
    if (selectEffect_) {
        // Saved before the effect starts. If the scale is 1 and the effect shrinks it to 0.9,
        // unselected sets it back to 1.
        if (restoresScale_) {
            savedScale_ = getScale();
        }
        runAction(selectEffect_);
    }
}

void UIButtonControl::unselected() {
    setShown(normalImage_, true);
    setShown(selectedImage_, false);
    setShown(disabledImage_, false);
    showCaption(false);
    if (unselectEffect_) {
        runAction(unselectEffect_);
    }
    if (restoresScale_) {
        setScale(savedScale_);
    }
    selected_ = false;
}

// Changes the pictures alone. Whether a touch is taken depends on touchEnabled_, which is not set
// here.
void UIButtonControl::setIsEnabled(bool enabled) {
    setShown(disabledImage_, !enabled);
    // With no disabled image the normal one stays visible.
    if (enabled || disabledImage_) {
        setShown(normalImage_, enabled);
    }
    if (!enabled) {
        setShown(selectedImage_, false);
    }
}

// Tints the pictures that can take a colour, not the captions.
void UIButtonControl::setColor(const engine::Color3B& color) {
    for (engine::Node* image : images()) {
        if (engine::Colorable* colorable = colorOf(image)) {
            colorable->setColor(color);
        }
    }
}

engine::Color3B UIButtonControl::getColor() const {
    const engine::Colorable* normal = colorOf(normalImage_);
    // White stands in when there is no normal image or it has no colour, as 255 does for the
    // opacity.
    return normal ? normal->getColor() : engine::kWhite;
}

void UIButtonControl::setOpacity(uint8_t opacity) {
    for (engine::Node* image : images()) {
        if (engine::Colorable* colorable = colorOf(image)) {
            colorable->setOpacity(opacity);
        }
    }
}

uint8_t UIButtonControl::getOpacity() const {
    const engine::Colorable* normal = colorOf(normalImage_);
    return normal ? normal->getOpacity() : 255;
}

void UIButtonControl::render(vl::Graphics2D* g) {
    // A selected switch shows its ordinary frame as soon as it is pressed, ahead of the release
    // that will unselect it.
    const bool aboutToUnselect = toggles_ && pressed_ && !staysSelected_;
    renderFrame(g, selected_ && selectFrame_ && !aboutToUnselect ? selectFrame_.get() : getLayerRect());
}

void UIButtonControl::onTouchBegan(const vl::TouchEvent*) {
    if (!touchEnabled_) {
        return;
    }
    // A push button looks selected from the press on, whereas a switch changes only on release.
    if (!toggles_) {
        selected();
    }
    pressed_ = true;
}

void UIButtonControl::onTouchMoved(const vl::TouchEvent* event) {
    if (selected_ && !toggles_ && !includeBounds(event->localPos.x, event->localPos.y)) {
        unselected();
        // Makes the coming release do nothing. A switch is not given up this way, so it changes
        // wherever the finger is lifted.
        pressed_ = false;
    }
}

void UIButtonControl::onTouchEnded(const vl::TouchEvent*) {
    if (!pressed_) {
        return;
    }
    // The action may remove the button, and pressed_ is written after it.
    const engine::KeepAlive self(this);
    // A push button was selected by the press, so it unselects and acts. A switch that is off
    // turns on and acts, and one that is on turns off without acting. With staysSelected_ a switch
    // that is on is selected again and acts again.
    const bool unselects = selected_ && !(toggles_ && staysSelected_);
    if (unselects) {
        unselected();
    } else {
        selected();
    }
    if (!(unselects && toggles_)) {
        stopAllActions();
        doAction();
    }
    pressed_ = false;
}

void UIButtonControl::onTouchCancelled(const vl::TouchEvent*) {
    // Takes back what the press did to a push button, without its action. A switch has not changed
    // yet, so it keeps its state.
    if (selected_ && !toggles_) {
        unselected();
    }
    pressed_ = false;
}

}  // namespace ui
