/*
 * Sets up and styles text inputs, and keeps the area inside a scroll view as tall as its text
 * needs. An edit of that area goes through the overrides down to the base class, then fitText sets
 * the new size and resetBounds moves the view. Focus hangs on two flags: editing_ decides whether
 * the next tap opens or closes the keyboard, and touchStarting_ masks a loss of focus raised while
 * a touch begins.
 */
#include "Classes/gameui/widgets/TextInputUI.h"

#include "platform/engine/base/Log.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {

TextInputUI* TextInputUI::node(const std::string& placeholder, const engine::Size& size) {
    auto* input = engine::make<TextInputUI>(placeholder);
    input->initUI(size);
    return input;
}

TextInputUI::TextInputUI(const std::string& placeholder) : SimpleTextInput(placeholder, "fonts/123.ttf", 18) {}

void TextInputUI::initUI(const engine::Size& size) {
    setLayerRect(nullptr);
    setSize(vl::toExtent(size.width), vl::toExtent(size.height));
}

void TextInputUI::setStyle(const engine::Color3B& color, const std::string& fontName, int fontSize,
                           engine::TextAlignment alignment, const std::string& placeholder) {
    // The field is initialised at the input's present content size, so initUI has to come first
    // for the two to match.
    getTextField()->initWithPlaceHolder(placeholder, fontName, static_cast<float>(fontSize), getContentSize(),
                                        alignment);
    getTextField()->setColor(color);
}

void TextInputAreaUI::setStyle(const vl::Color& color, const std::string& face, int size, vl::TextAnchor anchor) {
    getTextLayer()->setAnchor(anchor);
    setTextStyle({color, static_cast<float>(size), face});
}

void TextInputAreaUI::setStyleInt(vl::Color color, const std::string& face, int size, int anchor) {
    // The range is checked before the cast, so -1 becomes Left. Right is the upper bound: an
    // enumerator with a greater value would also end as Left.
    const bool known = anchor >= 0 && anchor <= static_cast<int>(vl::TextAnchor::Right);
    setStyle(color, face, size, known ? static_cast<vl::TextAnchor>(anchor) : vl::TextAnchor::Left);
}

void TextInputAreaUI::insertText(std::string_view text) {
    SimpleTextInputArea::insertText(text);
    if (textListener) {
        textListener->textChange();
    }
}

void TextInputAreaUI::deleteBackward() {
    // Read before anything is deleted. With one character left the listener gets textChange and
    // the character goes; the next press gets doDeleteBackward and the base class is not called.
    const bool empty = getTextSize() == 0;
    if (textListener) {
        empty ? textListener->doDeleteBackward() : textListener->textChange();
    }
    if (!empty) {
        SimpleTextInputArea::deleteBackward();
    }
}

ComboxTextInputArea* ComboxTextInputArea::node(int width, int height, vl::UIScrollView* view) {
    auto* area = engine::make<ComboxTextInputArea>(width, height);
    area->view_ = view;
    if (view) {
        view->addComponent(area);
        view->setEnableScrollH(false);
        view->setEnableScrollV(true);
        view->setEnableElasticity(false);
        view->setShowSlider(false);
    }
    return area;
}

void ComboxTextInputArea::setEnable(bool enable) {
    constexpr int kTouchPriority = -128;
    TextInputAreaUI::setEnable(enable, kTouchPriority);
    setEnableChildren(true);
}

void ComboxTextInputArea::setString(const std::string& text) {
    TextInputAreaUI::setString(text);
    fitText(0);
}

void ComboxTextInputArea::insertText(std::string_view text) {
    TextInputAreaUI::insertText(text);
    // The empty line that a return opens has not been laid out yet.
    const int lines = getTextLayer()->getLineCount();
    // Adds one average line: a text 60 high over 3 lines gives 20. Only a text that starts with
    // the return counts, and the check on lines prevents a division by zero.
    fitText(text.starts_with('\n') && lines > 0 ? getTextLayer()->getHeight() / static_cast<float>(lines) : 0);
}

void ComboxTextInputArea::deleteBackward() {
    TextInputAreaUI::deleteBackward();
    fitText(0);
}

void ComboxTextInputArea::fitText(float extraHeight) {
    if (view_) {
        // The area is at least as high as the view: in a view of 100, a text of 40 gives 100 and
        // one of 130 gives 130. The size is set before resetBounds, which works from it.
        const float height = std::max<float>(view_->getHeigh(), getTextLayer()->getContentHeight());
        setSize(view_->getWidth(), vl::toExtent(height + extraHeight));
        resetBounds();
    }
}

void ComboxTextInputArea::resetBounds() {
    if (view_) {
        view_->resetBounds();
        view_->lookAt(getContentSize().width / 2, editing_ ? getTextLayer()->getContentHeight() : 0, true);
    }
    engine::log("=============%f %f", getContentSize().width, getContentSize().height);
}

void ComboxTextInputArea::onLostFocus() {
    // A loss of focus raised while the base class handles the start of a touch is dropped.
    // Otherwise editing_ would be false by on_touchEnded, and the tap meant to close the keyboard
    // would open it again.
    if (!touchStarting_) {
        TextInputAreaUI::onLostFocus();
        editing_ = false;
    }
}

engine::Node* ComboxTextInputArea::on_touchBegan(engine::Touch* touch) {
    touchStarting_ = true;
    engine::Node* taker = TextInputAreaUI::on_touchBegan(touch);
    touchStarting_ = false;
    return taker;
}

void ComboxTextInputArea::on_touchEnded(engine::Touch* touch) {
    if (isEnable() && editing_) {
        onLostFocus();
    } else if (isEnable() && !(view_ && view_->getMoving())) {
        // The qualified call gets past this class's own onFocused, which does nothing. editing_ is
        // set before resetBounds so that the view goes to the end of the text and not to 0.
        TextInputAreaUI::onFocused();
        editing_ = true;
        resetBounds();
    }
    TextInputAreaUI::on_touchEnded(touch);
}

}  // namespace velora
