#pragma once

#include "velorasoft/script/MultiDelegate.h"
#include "velorasoft/text/IMEListener.h"
#include "velorasoft/text/TextFieldExt.h"
#include "velorasoft/ui/UICompoment.h"

namespace vl {

/// One line of typed text. It opens the keyboard when it gets the stage's focus, and flashes while it has it. Masking
/// and the kind of keyboard are set on its text field.
class SimpleTextInput : public UICompoment, public engine::TextFieldDelegate {
public:
    SimpleTextInput(const std::string& placeholder, const std::string& fontName, int fontSize);
    ~SimpleTextInput() override;

    /// UTF-8.
    std::string getText() const { return textField_->getString(); }
    TextFieldExt* getTextField() const { return textField_; }

    /// In characters, not bytes.
    virtual void setMaxCharCount(uint16_t count);
    virtual uint16_t getMaxCharCount() const { return maxCharCount_; }

    virtual void addIMEListener(IMEListener* listener) { dispatcher_.addIMEListener(listener); }
    virtual void removeIMEListener(IMEListener* listener) { dispatcher_.removeIMEListener(listener); }
    velora::delegates::CMultiDelegate1<SimpleTextInput*> attachDelegate;
    velora::delegates::CMultiDelegate1<SimpleTextInput*> detachDelegate;

    virtual void notifyCallBack(engine::Node* field, const TextFieldNotify* notification);

    void onEnter() override;
    void onExit() override;
    void onFocused() override;
    void onLostFocus() override;

    bool onTextFieldAttachWithIME(engine::TextField* field) override;
    bool onTextFieldDetachWithIME(engine::TextField* field) override;
    bool onTextFieldInsertText(engine::TextField* field, std::string_view text) override;
    bool onTextFieldDeleteBackward(engine::TextField* field, std::string_view deleted) override;
    bool onTextFieldResetText(engine::TextField* field, std::string_view text, size_t length) override;

private:
    void centreField();
    void startFlashing();
    void stopFlashing();

    engine::Ref<TextFieldExt> textField_;
    engine::Ref<engine::Action> blinkAction_;
    IMEListenerDispatcher dispatcher_;
    uint16_t maxCharCount_ = UINT16_MAX;
    bool flashing_ = false;
    bool attached_ = false;
    bool stageMoved_ = false;
};

}  // namespace vl
