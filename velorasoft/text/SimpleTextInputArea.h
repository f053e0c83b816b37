#pragma once

#include "platform/engine/input/Ime.h"
#include "velorasoft/script/MultiDelegate.h"
#include "velorasoft/text/IMEListener.h"
#include "velorasoft/text/TextEditing.h"
#include "velorasoft/ui/UICompoment.h"

namespace vl {

/// Several lines of typed text with a caret at their end. It opens the keyboard when it gets the stage's focus. What
/// does not fit is clipped; the area does not scroll.
class SimpleTextInputArea : public UICompoment, public engine::ImeDelegate, public RichTextHolder {
public:
    static constexpr int kNoMaximum = -1;

    static SimpleTextInputArea* node(int width, int height) { return engine::make<SimpleTextInputArea>(width, height); }

    SimpleTextInputArea(int width, int height);

    /// For the present text and for what is typed from now on.
    virtual void setTextStyle(const TextAttribute& style);
    virtual TextAttribute getTextAttribute() const { return textStyle_; }
    /// In characters. Typed text that would pass it is refused whole.
    virtual void SetMaxCount(int count) { maxCount_ = count; }
    virtual int getMaxCount() const { return maxCount_; }

    virtual void addIMEListener(IMEListener* listener) { dispatcher_.addIMEListener(listener); }
    virtual void removeIMEListener(IMEListener* listener) { dispatcher_.removeIMEListener(listener); }
    velora::delegates::CMultiDelegate1<SimpleTextInputArea*> attachDelegate;
    velora::delegates::CMultiDelegate1<SimpleTextInputArea*> detachDelegate;

    /// In the area's style, and not cut to the maximum.
    void setString(const std::string& text) override;

    void setSize(uint16_t width, uint16_t height) override;
    void render(Graphics2D* g) override;
    void onExit() override;
    void onFocused() override { attachWithIME(); }
    void onLostFocus() override { detachWithIME(); }

    /// These also open and close the keyboard.
    bool attachWithIME() override;
    bool detachWithIME() override;
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    /// What follows a line feed in the same insertion is dropped.
    void insertText(std::string_view text) override;
    void resetText(std::string_view text) override;
    void deleteBackward() override;
    /// At most the first 4095 bytes.
    std::string getContentText() override;
    void keyboardWillShow(const engine::KeyboardInfo& info) override;
    void keyboardDidHide(const engine::KeyboardInfo& info) override;
    void textinputControlWillOk(std::string_view text) override { resetText(text); }
    void textinputControlWillClose(std::string_view) override { detachWithIME(); }

private:
    void cutToMaximum();
    void renderCaret(Graphics2D* g);

    IMEListenerDispatcher dispatcher_;
    TextAttribute textStyle_{COLOR_WHITE, 12, "song"};
    float caretPhase_ = 0;
    int32_t maxCount_ = kNoMaximum;
    bool caretShown_ = false;
    bool keyboardOpen_ = false;
    bool stageMoved_ = false;
};

}  // namespace vl
