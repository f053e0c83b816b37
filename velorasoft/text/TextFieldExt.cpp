/*
 * Builds the field, guards its detaching against calls from inside itself, and hands keyboard
 * events to the one watched target as notifications.
 */
#include "velorasoft/text/TextFieldExt.h"

namespace vl {

TextFieldExt* TextFieldExt::textFieldWithPlaceHolder(const std::string& placeholder, const engine::Size& box,
                                                     engine::TextAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    return engine::initialised(new TextFieldExt, &TextFieldExt::initWithPlaceHolder, placeholder, fontName, fontSize,
                               box, alignment);
}

TextFieldExt* TextFieldExt::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
    return textFieldWithPlaceHolder(placeholder, {}, engine::TextAlignment::Center, fontName, fontSize);
}

bool TextFieldExt::detachWithIME() {
    if (detaching_) {
        return false;
    }
    // Listeners called while detaching may let go of the field, so this reference keeps it alive
    // until detaching_ has been written back.
    const engine::Ref<TextFieldExt> self = this;
    detaching_ = true;
    const bool detached = TextField::detachWithIME();
    detaching_ = false;
    return detached;
}

void TextFieldExt::keyboardWillShow(const engine::KeyboardInfo& info) {
    notify({&info, TextFieldNotify::kKeyboardWillShow});
}

void TextFieldExt::keyboardWillHide(const engine::KeyboardInfo& info) {
    notify({&info, TextFieldNotify::kKeyboardWillHide});
}

void TextFieldExt::keyboardDidHide(const engine::KeyboardInfo& info) {
    notify({&info, TextFieldNotify::kKeyboardDidHide});
}

void TextFieldExt::textinputControlWillClose(std::string_view) {
    // detachWithIME gives up its own reference when it returns, so the notification after it needs
    // this one.
    const engine::Ref<TextFieldExt> self = this;
    detachWithIME();
    notify({nullptr, TextFieldNotify::kControlWillClose});
}

void TextFieldExt::notify(const TextFieldNotify& notification) {
    // notify_ is bound to a bare pointer, so it may be called only while the weak reference still
    // finds the target.
    if (notifyTarget_) {
        notify_(this, &notification);
    }
}

}  // namespace vl
