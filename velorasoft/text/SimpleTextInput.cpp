/*
 * Wraps an engine text field as a component and ties focus, fading and the stage's keyboard
 * handling together. Gaining or losing focus asks the field to attach or detach; the field reports
 * back to this delegate, whose callbacks update the state, the stage and the listeners. Keyboard
 * notices come in separately through `notifyCallBack` and count only while attached.
 */
#include "velorasoft/text/SimpleTextInput.h"

#include "platform/engine/actions/Actions.h"
#include "platform/engine/services/NotificationCenter.h"
#include "velorasoft/ui/UIStage.h"

namespace vl {

namespace {

namespace act = engine::act;

constexpr float kFadeSeconds = 0.25f;

}  // namespace

SimpleTextInput::SimpleTextInput(const std::string& placeholder, const std::string& fontName, int fontSize)
    : UICompoment(100, 100),
      textField_(TextFieldExt::textFieldWithPlaceHolder(placeholder, fontName, static_cast<float>(fontSize))),
      blinkAction_(act::repeatForever(act::sequence(act::fadeOut(kFadeSeconds), act::fadeIn(kFadeSeconds)))) {
    textField_->setNotifyCallBack(this, &SimpleTextInput::notifyCallBack);
    textField_->setScaleY(-1);
    textField_->setDelegate(this);
    centreField();
    addChild(textField_);
}

SimpleTextInput::~SimpleTextInput() {
    stopFlashing();  // The action would keep the field alive.
}

void SimpleTextInput::setMaxCharCount(uint16_t count) {
    maxCharCount_ = count;
    textField_->setMaxLength(count);
}

void SimpleTextInput::centreField() {
    textField_->setPosition({getWidth() / 2, getHeigh() / 2});
}

void SimpleTextInput::onEnter() {
    UICompoment::onEnter();
    // The constructor centred the field for a size of 100 by 100, which may have changed since.
    centreField();
}

void SimpleTextInput::onExit() {
    // Comes before the base class's exit, as the detach callback looks up the stage.
    textField_->detachWithIME();
    UICompoment::onExit();
}

void SimpleTextInput::onFocused() {
    textField_->attachWithIME();
}

void SimpleTextInput::onLostFocus() {
    textField_->detachWithIME();
}

void SimpleTextInput::startFlashing() {
    // The flag keeps one blink action running at a time, though every insertion calls this again.
    if (!std::exchange(flashing_, true)) {
        textField_->runAction(blinkAction_);
    }
}

void SimpleTextInput::stopFlashing() {
    if (std::exchange(flashing_, false)) {
        textField_->stopAction(blinkAction_);
        // The action may stop in the middle of a fade, which would leave the field half
        // transparent.
        textField_->setOpacity(255);
    }
}

bool SimpleTextInput::onTextFieldAttachWithIME(engine::TextField*) {
    const engine::Ref<SimpleTextInput> self = this;  // A listener may close the window.
    attached_ = true;
    startFlashing();
    dispatcher_.attachWithIME(this);
    attachDelegate(this);
    return false;
}

bool SimpleTextInput::onTextFieldDetachWithIME(engine::TextField*) {
    const engine::Ref<SimpleTextInput> self = this;
    attached_ = false;
    stageMoved_ = false;
    stopFlashing();
    detachDelegate(this);
    if (UIStage* stage = getUIStage()) {
        // The keyboard may close without the focus moving (Enter, the host's editor closing). A focus left behind
        // would make the next tap on this input take the focus away instead of opening the keyboard again.
        stage->clearFocuse(this);
        stage->stopIMEInput(this);
    }
    // Listeners are told last, when the flags and the stage are already settled; `self` keeps this
    // object alive should one of them release it.
    dispatcher_.detachWithIME(this);
    return false;
}

bool SimpleTextInput::onTextFieldInsertText(engine::TextField* field, std::string_view text) {
    startFlashing();
    if (text == "\n") {
        return false;
    }
    // With a maximum of 10 and 10 characters present, the text is refused and no event is posted.
    const bool refused = field->getCharCount() >= maxCharCount_;
    if (!refused) {
        engine::NotificationCenter::instance().post(kEventTextTyped, this);
    }
    return refused;
}

bool SimpleTextInput::onTextFieldResetText(engine::TextField*, std::string_view, size_t) {
    engine::NotificationCenter::instance().post(kEventTextTyped, this);
    return false;
}

bool SimpleTextInput::onTextFieldDeleteBackward(engine::TextField* field, std::string_view deleted) {
    // Equal sizes mean that this deletion empties the field. Blinking resumes with the next
    // insertion or attachment.
    if (field->getString().size() == deleted.size()) {
        stopFlashing();
    }
    engine::NotificationCenter::instance().post(kEventTextTyped, this);
    return false;
}

void SimpleTextInput::notifyCallBack(engine::Node*, const TextFieldNotify* notification) {
    if (!attached_ || !notification->info) {
        return;
    }
    // Any notice but this one passes the keyboard's details to the stage and sets `stageMoved_`. A
    // hide therefore ends the input only if another notice came first during the same attachment.
    if (notification->code != TextFieldNotify::kKeyboardDidHide) {
        stageMoved_ = true;
        if (UIStage* stage = getUIStage()) {
            stage->startIMEInput(this, *notification->info);
        }
    } else if (stageMoved_ && hidingKeyboardEndsInput()) {
        textField_->detachWithIME();
    }
}

}  // namespace vl
