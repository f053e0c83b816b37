#pragma once

#include <functional>

#include "platform/engine/text/TextField.h"

namespace vl {

/// What the keyboard is doing, as a text field reports it to its owner.
struct TextFieldNotify {
    enum Code : int32_t { kKeyboardWillShow = 0, kKeyboardWillHide = 2, kKeyboardDidHide = 3, kControlWillClose = 4 };

    /// Null for `kControlWillClose`.
    const engine::KeyboardInfo* info;
    Code code;
};

/// The engine's text field, which also follows the host's own editor and passes keyboard events on.
class TextFieldExt : public engine::TextField {
public:
    using NotifyCallBack = std::function<void(engine::Node* field, const TextFieldNotify* notification)>;

    static TextFieldExt* textFieldWithPlaceHolder(const std::string& placeholder, const engine::Size& box,
                                                  engine::TextAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    static TextFieldExt* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);

    /// The target is watched, not kept.
    template <class Target>
    void setNotifyCallBack(Target* target, void (Target::*method)(engine::Node*, const TextFieldNotify*)) {
        notifyTarget_ = target;
        notify_ = std::bind_front(method, target);
    }

    /// False when called from inside itself, as happens when a listener closes the window.
    bool detachWithIME() override;
    void keyboardWillShow(const engine::KeyboardInfo& info) override;
    void keyboardWillHide(const engine::KeyboardInfo& info) override;
    void keyboardDidHide(const engine::KeyboardInfo& info) override;
    void textinputControlWillOk(std::string_view text) override { resetText(text); }
    void textinputControlWillClose(std::string_view text) override;

private:
    void notify(const TextFieldNotify& notification);

    engine::Weak<engine::Object> notifyTarget_;
    NotifyCallBack notify_;
    bool detaching_ = false;
};

}  // namespace vl
