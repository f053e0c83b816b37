/*
 * Feeds what the keyboard sends into the text layer and draws a pulsing caret after its last
 * character. Gaining and losing focus go through attachWithIME and detachWithIME, which switch the
 * keyboard and fire the delegates, while canAttachWithIME and canDetachWithIME switch the caret
 * and tell the listeners. Typing and resetting are held to the maximum and post kEventTextTyped; a
 * plain setString does neither. stageMoved_ notes that a keyboard announced itself while this area
 * had it open, and a hidden keyboard ends the input only then.
 */
#include "velorasoft/text/SimpleTextInputArea.h"

#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/NotificationCenter.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/core/text/StringConvert.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/ui/UIStage.h"

namespace vl {

namespace {

constexpr size_t kMaxContentBytes = 4095;
constexpr float kCaretWidth = 2;
constexpr float kCaretPhaseStep = 0.314f;  // Radians a frame: a pulse every 20 frames.

}  // namespace

// Bases are built in the order the class lists them, so UICompoment already knows its width when
// that becomes the wrap width of RichTextHolder.
SimpleTextInputArea::SimpleTextInputArea(int width, int height)
    : UICompoment(static_cast<uint16_t>(width), static_cast<uint16_t>(height)), RichTextHolder(getWidth()) {
    setClipBounds(true);
}

void SimpleTextInputArea::setSize(uint16_t width, uint16_t height) {
    UICompoment::setSize(width, height);
    textLayer_.setWidth(width);
}

void SimpleTextInputArea::setTextStyle(const TextAttribute& style) {
    textStyle_ = style;
    if (textLayer_.getTextLength() > 0) {
        // Colour and face are part of the drawn glyphs, so the text is set anew, and any mixed
        // styles in it become one.
        textLayer_.setString(AttributedString(textLayer_.getText().toWString(), style));
    }
}

void SimpleTextInputArea::setString(const std::string& text) {
    textLayer_.setString(AttributedString(StringConvert::utf8ToWS(text), textStyle_));
}

void SimpleTextInputArea::onExit() {
    detachWithIME();
    UICompoment::onExit();
}

bool SimpleTextInputArea::attachWithIME() {
    const engine::Ref<SimpleTextInputArea> self = this;  // A listener may close the window.
    if (!ImeDelegate::attachWithIME()) {
        return false;
    }
    keyboardOpen_ = true;
    engine::ime::setIMEKeyboardState(true, this);
    attachDelegate(this);
    return true;
}

bool SimpleTextInputArea::detachWithIME() {
    const engine::Ref<SimpleTextInputArea> self = this;
    if (!ImeDelegate::detachWithIME()) {
        return false;
    }
    keyboardOpen_ = false;
    stageMoved_ = false;
    engine::ime::setIMEKeyboardState(false, this);
    detachDelegate(this);
    return true;
}

bool SimpleTextInputArea::canAttachWithIME() {
    if (!std::exchange(caretShown_, true)) {
        dispatcher_.attachWithIME(this);
    }
    return true;
}

bool SimpleTextInputArea::canDetachWithIME() {
    // The flag drops before the stage and the listeners are called, so a call that comes back in
    // here finds it false and tells nobody twice.
    if (std::exchange(caretShown_, false)) {
        if (UIStage* stage = getUIStage()) {
            stage->clearFocuse(this);  // as a single line does, so that the next tap opens the keyboard again
            stage->stopIMEInput(this);
        }
        dispatcher_.detachWithIME(this);
    }
    return true;
}

void SimpleTextInputArea::insertText(std::string_view text) {
    const size_t lineFeed = text.find('\n');
    if (const std::u32string typed = StringConvert::utf8ToWS(text.substr(0, lineFeed)); !typed.empty()) {
        // With a maximum of 10 and 8 characters present, three typed ones would make 11 and are
        // refused, while two still go in.
        if (maxCount_ < 0 || textLayer_.getTextLength() + std::ssize(typed) <= maxCount_) {
            textLayer_.append(AttributedString(typed, textStyle_));
        }
        cutToMaximum();
    }
    if (lineFeed != std::string_view::npos) {
        // A line feed counts as a character: at a full maximum of 5 it becomes the sixth, and
        // cutToMaximum takes it off again.
        textLayer_.appendEndLine();
        cutToMaximum();
    }
    engine::NotificationCenter::instance().post(kEventTextTyped, this);
}

void SimpleTextInputArea::resetText(std::string_view text) {
    // The qualified call keeps to this class's setString even where a derived class overrides it.
    SimpleTextInputArea::setString(std::string(text));
    cutToMaximum();
    engine::NotificationCenter::instance().post(kEventTextTyped, this);
}

void SimpleTextInputArea::cutToMaximum() {
    if (maxCount_ >= 0) {
        textLayer_.deleteString(maxCount_, textLayer_.getTextLength() - maxCount_);
    }
}

void SimpleTextInputArea::deleteBackward() {
    textLayer_.deleteString(textLayer_.getTextLength() - 1, 1);
    engine::NotificationCenter::instance().post(kEventTextTyped, this);
}

std::string SimpleTextInputArea::getContentText() {
    std::string text = getString().substr(0, kMaxContentBytes);
    engine::log("getContentText %s", text.c_str());
    return text;
}

void SimpleTextInputArea::keyboardWillShow(const engine::KeyboardInfo& info) {
    if (!keyboardOpen_) {
        return;
    }
    stageMoved_ = true;
    if (UIStage* stage = getUIStage()) {
        stage->startIMEInput(this, info);
    }
}

void SimpleTextInputArea::keyboardDidHide(const engine::KeyboardInfo&) {
    const engine::Ref<SimpleTextInputArea> self = this;
    // Detaching clears stageMoved_ and runs listeners that may take the area off its stage, so the
    // test comes first and both objects are held until stopIMEInput is done.
    if (const engine::Ref<UIStage> stage = getUIStage(); stage && stageMoved_ && hidingKeyboardEndsInput()) {
        detachWithIME();
        stage->stopIMEInput(this);
    }
}

void SimpleTextInputArea::render(Graphics2D* g) {
    UICompoment::render(g);
    textLayer_.render(g, 0, 0, getWidth(), getHeigh(), 0, 0);
    if (caretShown_) {
        renderCaret(g);
    }
}

// An empty text has no last character and gives a rectangle of zeros, so the caret stands at the
// top left, as high as the style's size. After a line feed the rectangle is 1 wide at the start of
// the line below, which puts the caret at x 1 there.
void SimpleTextInputArea::renderCaret(Graphics2D* g) {
    Rectangle2D last = textLayer_.getCharRect(textLayer_.getTextLength() - 1);
    if (last.height == 0) {
        last = {0, 0, 0, textStyle_.size};
    }
    // A fill takes no notice of the context's alpha, so the pulse goes into its colour.
    g->pushColor();
    g->setBlend(BLEND_ALPHA);
    g->setColor(1, 1, 1, std::sin(caretPhase_) / 2 + 0.5f);
    g->fillRect(last.x + last.width, last.y, kCaretWidth, last.height);
    g->popColor();
    caretPhase_ = Math::normalizeRadian(caretPhase_ + kCaretPhaseStep);
}

}  // namespace vl
