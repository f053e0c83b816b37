#pragma once

#include <string>
#include <string_view>

#include "platform/engine/input/Ime.h"
#include "platform/engine/text/Label.h"

namespace engine {

class TextField;

/// The owner of a text field. Each call comes before the change, and true refuses it.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(TextField*) { return false; }
    virtual bool onTextFieldDetachWithIME(TextField*) { return false; }
    /// The return key comes as "\n" alone, and ends the input unless it is refused.
    virtual bool onTextFieldInsertText(TextField*, std::string_view /*text*/) { return false; }
    virtual bool onTextFieldDeleteBackward(TextField*, std::string_view /*deleted*/) { return false; }
    /// `text` ends before the first newline; `length` is that of the editor's whole text, in bytes.
    virtual bool onTextFieldResetText(TextField*, std::string_view /*text*/, size_t /*length*/) { return false; }
    /// True keeps the field from drawing itself.
    virtual bool onDraw(TextField*) { return false; }
};

/// A label that one line of text can be typed into. Lengths are counted in characters.
class TextField : public Label, public ImeDelegate {
public:
    static constexpr int kNoMaximum = -1;

    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize,
                             const Size& box = {}, TextAlignment alignment = TextAlignment::Center);

    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize,
                             const Size& box = {}, TextAlignment alignment = TextAlignment::Center);

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    /// The entered text.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return entered_; }
    int getCharCount() const { return charCount_; }
    /// Forgets the entered text, but leaves the count and what is shown until the next change.
    virtual void clearString() { entered_.clear(); }

    /// Shown while nothing has been entered.
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color3B& color) { placeholderColor_ = color; }
    const Color3B& getPlaceHolderColor() const { return placeholderColor_; }

    /// Shows a dot for each character.
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return secure_; }
    /// Applies to later input; nothing is cut now.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    virtual void setKeyboardType(int type) { keyboardType_ = type; }

    /// These also open and close the keyboard.
    bool attachWithIME() override;
    bool detachWithIME() override;
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(std::string_view text) override;
    void markText(std::string_view text) override;
    void deleteBackward() override;
    void resetText(std::string_view text) override;
    std::string getContentText() override { return entered_; }
    int keyboardType() override { return keyboardType_; }
    bool isPassword() override { return secure_; }

    void draw() override;

protected:
    Color3B getTint() const override;

private:
    void show(const std::string& text);

    Weak<TextFieldDelegate> delegate_;
    std::string entered_;
    std::string placeholder_;
    Color3B placeholderColor_{127, 127, 127};
    int charCount_ = 0;
    int maxLength_ = kNoMaximum;
    int keyboardType_ = 0;
    bool secure_ = false;
    bool showsPlaceholder_ = true;
};

}  // namespace engine
