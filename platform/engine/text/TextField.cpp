/*
 * Takes typed text from the input method and shows it through Label, as it is, as dots, or
 * replaced by the placeholder. entered_ holds the real text, and show only decides what is
 * displayed. Typing, deleting and resetting first ask the delegate, which can refuse, and then go
 * through setString, which keeps entered_, the count and the display in step.
 */
#include "platform/engine/text/TextField.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/text/Unicode.h"

namespace engine {

namespace {

/// Large enough to count at a glance, as a phone shows a password.
constexpr std::string_view kDot = "\u25CF";

// Without a newline, find gives npos and substr returns the whole text.
std::string_view firstLineOf(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

int countOf(std::string_view text) {
    return static_cast<int>(countCharacters(text));
}

}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize,
                             const Size& box, TextAlignment alignment) {
    return initialised(new TextField, &TextField::initWithPlaceHolder, placeholder, fontName, fontSize, box, alignment);
}

bool TextField::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize,
                                    const Size& box, TextAlignment alignment) {
    placeholder_ = placeholder;
    return initWithString(placeholder, {fontName, fontSize, box, alignment});
}

// Applies no length limit of its own.
void TextField::setString(const std::string& text) {
    entered_ = text;
    charCount_ = countOf(entered_);
    show(entered_);
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    if (entered_.empty()) {
        show(entered_);
    }
}

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    show(entered_);
}

void TextField::setMaxLength(int characters) {
    log("setMaxLength: %d", characters);
    maxLength_ = characters;
}

// Calls Label::setString, because this class's own setString would store the dots or the
// placeholder as entered text.
void TextField::show(const std::string& text) {
    showsPlaceholder_ = text.empty();
    if (showsPlaceholder_ || !secure_) {
        return Label::setString(showsPlaceholder_ ? placeholder_ : text);
    }
    std::string dots;
    for (int i = countOf(text); i > 0; --i) {
        dots += kDot;
    }
    Label::setString(dots);
}

bool TextField::attachWithIME() {
    // Keeps the field alive through the callbacks, which may drop the last other reference to it.
    const Ref<TextField> self = this;
    const bool attached = ImeDelegate::attachWithIME();
    if (attached) {
        ime::setIMEKeyboardState(true, this);
    }
    return attached;
}

bool TextField::detachWithIME() {
    const Ref<TextField> self = this;
    const bool detached = ImeDelegate::detachWithIME();
    // The delegate may have passed the input on to another field, which needs the keyboard.
    if (detached && !ime::attached()) {
        ime::setIMEKeyboardState(false, this);
    }
    return detached;
}

bool TextField::canAttachWithIME() {
    return !delegate_ || !delegate_->onTextFieldAttachWithIME(this);
}

bool TextField::canDetachWithIME() {
    return !delegate_ || !delegate_->onTextFieldDetachWithIME(this);
}

void TextField::insertText(std::string_view text) {
    const Ref<TextField> self = this;
    const std::string_view line = firstLineOf(text);
    if (!line.empty()) {
        // A refusal drops the whole input, including a newline after the line.
        if (delegate_ && delegate_->onTextFieldInsertText(this, line)) {
            return;
        }
        const int allowed = maxLength_ - charCount_;
        setString(entered_ + std::string(allowed < 0 ? line : firstCharacters(line, allowed)));
    }
    // A shorter line means that the text held a newline. For "ab\ncd", ab is offered for
    // insertion, cd is dropped, and the input ends unless the delegate refuses the newline.
    if (line.size() < text.size() && !(delegate_ && delegate_->onTextFieldInsertText(this, "\n"))) {
        detachWithIME();
    }
}

void TextField::markText(std::string_view text) {
    // Text still being composed is only shown, so the next call replaces it rather than adding to
    // it.
    show(entered_ + std::string(text));
}

void TextField::deleteBackward() {
    if (entered_.empty()) {
        return;
    }
    const Ref<TextField> self = this;
    // Cuts by characters, not bytes, so a character of three bytes goes as a whole and the
    // delegate is given all three.
    const std::string kept(firstCharacters(entered_, std::max(0, countOf(entered_) - 1)));
    if (!(delegate_ && delegate_->onTextFieldDeleteBackward(this, entered_.substr(kept.size())))) {
        setString(kept);
    }
}

void TextField::resetText(std::string_view text) {
    const Ref<TextField> self = this;
    const std::string_view line = firstLineOf(text);
    if (delegate_ && delegate_->onTextFieldResetText(this, line, text.size())) {
        return;
    }
    log("resetText: %d %d", countOf(line), maxLength_);
    // A negative maximum means no limit; with 5, the first 5 characters are kept.
    setString(std::string(maxLength_ < 0 ? line : firstCharacters(line, maxLength_)));
}

void TextField::draw() {
    if (!(delegate_ && delegate_->onDraw(this))) {
        Label::draw();
    }
}

Color3B TextField::getTint() const {
    // Follows what show last displayed, so text being composed in an empty field already has the
    // normal tint.
    return showsPlaceholder_ ? placeholderColor_ : Label::getTint();
}

}  // namespace engine
